/*
 * Keeps one QTimer per id, made by the first SetTimer and reused after a kill, and passes each
 * timeout to the shared handler with that id.
 */
#include "platform/qt/qt_timer_host.h"

#include <QTimer>

namespace platform::qt {

QtTimerHost::QtTimerHost(std::function<void(int id)> handler) : onTimer(std::move(handler)) {}

QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::SetTimer(int id, int elapseMs) {
  std::unique_ptr<QTimer>& timer = m_timers[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
      if (onTimer) onTimer(id);
    });
  }
  // Starting a running timer begins its interval again with the new period, so a second SetTimer
  // never adds a second tick.
  timer->start(elapseMs);
}

void QtTimerHost::KillTimer(int id) {
  const auto it = m_timers.find(id);
  if (it != m_timers.end()) it->second->stop();
}

bool QtTimerHost::Running(int id) const {
  const auto it = m_timers.find(id);
  return it != m_timers.end() && it->second->isActive();
}

}  // namespace platform::qt
