#pragma once

// Numbered timers, as window timers are: once set, the host calls its owner back with the id
// every period until the id is killed.
namespace platform {

class TimerHost {
 public:
  TimerHost() = default;
  TimerHost(const TimerHost&) = delete;
  TimerHost& operator=(const TimerHost&) = delete;
  virtual ~TimerHost() = default;

  // Setting a running id restarts it with the new period.
  virtual void SetTimer(int id, int elapseMs) = 0;
  // Killing an id that does not run does nothing.
  virtual void KillTimer(int id) = 0;
};

}  // namespace platform
