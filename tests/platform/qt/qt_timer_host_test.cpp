/*
 * Runs timers under a live Qt event loop and counts their firings by id. They fire only while the
 * loop is pumped, so each test sets a timer, pumps, then checks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "platform/qt/qt_timer_host.h"
#include "qt_event_loop.h"

namespace {

using platform::qt::QtTimerHost;

TEST(QtTimerHost, FiresWithItsIdUntilKilledFromInsideItsOwnTimeout) {
  qt_test::EnsureApplication();
  QtTimerHost timers;
  std::vector<int> fired;
  timers.onTimer = [&](int id) {
    fired.push_back(id);
    // Killing from the callback must hold at once: no fourth firing may follow.
    if (fired.size() == 3) timers.KillTimer(id);
  };
  timers.SetTimer(7, 1);
  ASSERT_TRUE(qt_test::PumpUntil([&] { return fired.size() >= 3; }));
  EXPECT_FALSE(timers.Running(7));
  // With a 1 ms period, these extra turns would bring out a late firing.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(fired, (std::vector<int>{7, 7, 7}));
}

TEST(QtTimerHost, SettingARunningIdTakesTheNewPeriod) {
  qt_test::EnsureApplication();
  int fired = 0;
  QtTimerHost timers([&](int) { ++fired; });
  timers.KillTimer(3);  // never set: nothing happens
  EXPECT_FALSE(timers.Running(3));
  timers.SetTimer(3, 600000);
  EXPECT_TRUE(timers.Running(3));
  // The first period is ten minutes, so a firing within the pump's two seconds proves the new one
  // took over.
  timers.SetTimer(3, 1);
  EXPECT_TRUE(qt_test::PumpUntil([&] { return fired > 0; }));
  timers.KillTimer(3);
  EXPECT_FALSE(timers.Running(3));
}

}  // namespace
