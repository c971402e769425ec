// The status bar's line on the position source.
#include <gtest/gtest.h>

#include "gps/link_status.h"
#include "platform/testing/fake_window.h"
#include "platform/testing/loopback_port.h"

namespace {

TEST(LinkStatus, NamesTheSourceAndTheAgeOfTheLastFix) {
  platform::testing::FakeWindow timers;
  platform::testing::LoopbackPort port;
  port.kind = platform::StreamKind::Xgps;
  position::AircraftPosition aircraft;
  gps::PositionSource source(timers, port, aircraft);
  const std::string name = "xgps-udp:127.0.0.1:49002";
  EXPECT_EQ(gps::LinkStatusText(name, source), "");
  prefs::AppSettings settings;
  settings.modemBaud = 5;
  ASSERT_TRUE(source.Start(settings));
  EXPECT_EQ(gps::LinkStatusText(name, source), "GPS xgps-udp:127.0.0.1:49002: waiting for a fix");
  const std::string datagram = "XGPSsim,-87.9,41.5,350.0,0.0,50.0\n";
  port.Deliver(std::vector<std::uint8_t>(datagram.begin(), datagram.end()));
  EXPECT_EQ(gps::LinkStatusText(name, source), "GPS xgps-udp:127.0.0.1:49002: fix 0 s ago");
  for (int i = 0; i < 3; ++i) source.OnTimer(gps::kWatchdogTimer);
  EXPECT_EQ(gps::LinkStatusText(name, source), "GPS xgps-udp:127.0.0.1:49002: fix 3 s ago");
  for (int i = 0; i < 4; ++i) source.OnTimer(gps::kWatchdogTimer);
  EXPECT_EQ(gps::LinkStatusText(name, source), "GPS xgps-udp:127.0.0.1:49002: signal lost, last fix 7 s ago");
  source.Stop();
  EXPECT_EQ(gps::LinkStatusText(name, source), "");
}

// The null-modem link starts its handshake over when lost: still "lost", the age counting on.
TEST(LinkStatus, ALostNullModemLinkKeepsCountingWhileItSyncs) {
  platform::testing::FakeWindow timers;
  platform::testing::LoopbackPort port;
  position::AircraftPosition aircraft;
  gps::PositionSource source(timers, port, aircraft);
  prefs::AppSettings settings;
  settings.modemBaud = 5;
  ASSERT_TRUE(source.Start(settings));
  port.Deliver({0xE6, 0x05});
  std::vector<std::uint8_t> frame(33, 0x01);
  frame[0] = 0xE6;
  frame[1] = 0x05;
  frame.push_back(0xE6);
  frame.push_back(0x05);
  port.Deliver(frame);
  ASSERT_EQ(source.Phase(), gps::SourcePhase::Fixed);
  for (int i = 0; i < 6; ++i) source.OnTimer(gps::kWatchdogTimer);
  EXPECT_EQ(source.Phase(), gps::SourcePhase::Sync);
  EXPECT_EQ(gps::LinkStatusText("tcp:127.0.0.1:5000", source), "GPS tcp:127.0.0.1:5000: signal lost, last fix 6 s ago");
}

}  // namespace
