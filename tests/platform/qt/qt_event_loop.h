#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>

// The Qt event loop the transports' tests need: one application object, and a pump that runs
// the loop until a condition holds or two seconds pass.
namespace qt_test {

inline void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "platform_comm_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

inline bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace qt_test
