#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/timer_host.h"

class QTimer;

// Numbered timers on the Qt event loop, for hosts without a window (the command line).
namespace platform::qt {

class QtTimerHost final : public TimerHost {
 public:
  explicit QtTimerHost(std::function<void(int id)> onTimer = {});
  ~QtTimerHost() override;

  void SetTimer(int id, int elapseMs) override;
  void KillTimer(int id) override;
  bool Running(int id) const;

  std::function<void(int id)> onTimer;

 private:
  // Killed timers are stopped, never destroyed: a kill may come from inside their own timeout.
  std::map<int, std::unique_ptr<QTimer>> m_timers;
};

}  // namespace platform::qt
