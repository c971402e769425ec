#include <gtest/gtest.h>

#include "geo/navigation.h"
#include "gps_fixture.h"

namespace {

using gps::CGPSView;
using gps_test::ReceiverFixture;
using Bytes = std::vector<std::uint8_t>;

TEST(PositionSource, StartOpensTheChosenPortWithItsLineSettings) {
  ReceiverFixture f;
  f.settings.modemBaud = 3;
  f.settings.modemPort = 3;
  f.settings.modemFlow = 0;
  f.view->OnPwr();
  f.view->OnEnt();
  EXPECT_EQ(f.port.openedName, "COM3");
  EXPECT_EQ(f.port.openedSettings, (platform::LineSettings{2400, 8, 0, 0, platform::FlowControl::XonXoff}));
  EXPECT_TRUE(f.port.dtr);
  EXPECT_TRUE(f.port.Notifying());
  EXPECT_EQ(f.view->PageState(), gps::kPageFixNotReceived);
  EXPECT_EQ(f.window.timers, (std::map<int, int>{{gps::kSyncTimer, 100}}));
  f.view->OnReceiverTimer(gps::kSyncTimer);
  f.view->OnReceiverTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), (Bytes{0xE6, 0xE6}));
}

struct OpenFailure {
  int baudIndex;
  bool failOpen;
  int opens;
};

class PortFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(PortFailure, ShowsTheMessageAndStaysOnStandby) {
  ReceiverFixture f;
  f.settings.modemBaud = GetParam().baudIndex;
  f.port.failOpen = GetParam().failOpen;
  f.view->OnPwr();
  f.view->OnEnt();
  EXPECT_EQ(f.window.messages, std::vector<std::string>{"Cannot open communications port"});
  EXPECT_EQ(f.view->PageState(), gps::kPageStandby);
  EXPECT_TRUE(f.window.timers.empty());
  EXPECT_EQ(f.port.openCount, GetParam().opens);
}

// An index above the rate table (from the profile) is never opened.
INSTANTIATE_TEST_SUITE_P(Cases, PortFailure,
                         ::testing::Values(OpenFailure{2, true, 1}, OpenFailure{9, false, 0},
                                           OpenFailure{-1, false, 0}));

TEST(PositionSource, TheLinkWalksThroughItsStatesToThePositionPage) {
  ReceiverFixture f;
  f.settings.modemBaud = 5;
  f.view->OnPwr();
  f.view->OnEnt();
  f.port.Deliver({0x41});
  EXPECT_EQ(f.view->PageState(), gps::kPageLocating);
  EXPECT_FALSE(f.window.TimerRunning(gps::kSyncTimer));
  EXPECT_EQ(f.port.TakeWritten(), Bytes{0x41});
  f.port.Deliver({0xE6, 0x05});
  EXPECT_EQ(f.view->PageState(), gps::kPageLocking);
  EXPECT_TRUE(f.view->LinkEstablished());
  Bytes frames = gps_test::Frame(32, gps_test::LatitudeUnits(41.5), gps_test::LongitudeUnits(-87.25),
                                 gps_test::AltitudeUnits(500.0));
  frames.push_back(0xE6);
  f.port.Deliver(frames);
  EXPECT_EQ(f.view->PageState(), gps::kPageLocking);  // complete only when the next header is in
  f.port.Deliver({0x05});
  EXPECT_EQ(f.view->PageState(), gps::kPagePosition);
  EXPECT_NEAR(f.aircraft.latitudeDeg, 41.5, 1e-6);
  EXPECT_NEAR(f.aircraft.longitudeDeg, -87.25, 1e-6);
  EXPECT_NEAR(f.aircraft.altitudeM, 500.0, 1e-4);
  EXPECT_EQ(f.window.timers, (std::map<int, int>{{gps::kTrackTimer, 10000}}));
  EXPECT_FALSE(f.view->RestartTrackTimer());
}

TEST(PositionSource, StopWithALinkClosesThePort) {
  ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  f.view->OnPwr();
  EXPECT_EQ(f.view->PageState(), gps::kPageOff);
  EXPECT_TRUE(f.window.timers.empty());
  EXPECT_FALSE(f.port.IsOpen());
  EXPECT_FALSE(f.port.dtr);
  EXPECT_FALSE(f.view->LinkEstablished());
  EXPECT_FALSE(f.aircraft.receiving);
}

TEST(PositionSource, StopWhileSendingSyncKillsTimer1) {
  ReceiverFixture f;
  f.settings.modemBaud = 1;
  f.view->OnPwr();
  f.view->OnEnt();
  f.view->OnPwr();
  EXPECT_TRUE(f.window.timers.empty());
  EXPECT_EQ(f.port.closeCount, 1);
}

TEST(PositionSource, SimulatedFlightStartsAtTheFixedPositionAndMovesEachSecond) {
  ReceiverFixture f;
  f.settings.modemBaud = 0;
  f.view->OnPwr();
  f.view->OnEnt();
  EXPECT_EQ(f.view->PageState(), gps::kPageStandby);
  EXPECT_EQ(f.window.timers, (std::map<int, int>{{gps::kSimulateTimer, 1000}}));
  EXPECT_EQ(f.aircraft.latitudeDeg, 41.8542);
  EXPECT_EQ(f.aircraft.longitudeDeg, -87.60756944);
  EXPECT_EQ(f.aircraft.altitudeM, 1066.799965862401);
  EXPECT_EQ(f.port.openCount, 0);
  f.view->OnReceiverTimer(gps::kSimulateTimer);
  EXPECT_EQ(f.view->PageState(), gps::kPagePosition);
  EXPECT_TRUE(f.window.TimerRunning(gps::kTrackTimer));
  const geo::CourseDistance moved = geo::RhumbCourseDistance(41.8542, -87.60756944, f.aircraft.latitudeDeg,
                                                             f.aircraft.longitudeDeg);
  EXPECT_NEAR(moved.course, 40.0, 1e-6);
  EXPECT_NEAR(moved.distance, 150 * 0.016667 / 60.0, 1e-9);
}

TEST(PositionSource, SimulatedSourceIsStoppedEvenWhenTheBaudChangedMeanwhile) {
  ReceiverFixture f;
  f.settings.modemBaud = 0;
  f.view->OnPwr();
  f.view->OnEnt();
  f.view->OnDown();  // the baud moves on before the first tick
  f.view->OnReceiverTimer(gps::kSimulateTimer);
  f.view->OnPwr();
  EXPECT_TRUE(f.window.timers.empty());
}

TEST(PositionSource, TrackAndGroundSpeedOverTheInterval) {
  ReceiverFixture f;
  f.StartLinked(0.0, 0.0);
  int redraws = 0;
  f.view->onAircraftMoved = [&] { ++redraws; };
  f.aircraft.latitudeDeg = 0.5 / 60.0;  // 0.5 nm north in 10 s
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->GroundSpeedKt(), 180);
  EXPECT_EQ(f.view->TrackDeg(), 0);
  EXPECT_EQ(redraws, 1);
  f.view->OnReceiverTimer(gps::kTrackTimer);  // not moved since
  EXPECT_EQ(f.view->GroundSpeedKt(), 0);
}

TEST(PositionSource, TrackAddsTheVariationAtTheAircraft) {
  ReceiverFixture f;
  f.AddVor(0.0, 0.0, "VAR", 30);
  f.StartLinked(0.0, 0.0);
  f.aircraft.longitudeDeg = -1.0 / 60.0;  // due west
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->TrackDeg(), 273);
  EXPECT_EQ(f.view->GroundSpeedKt(), 360);
}

TEST(PositionSource, AJumpAcrossTheWorldDoesNotOverflowTheGroundSpeed) {
  ReceiverFixture f;
  f.StartLinked(0.0, 0.0);
  f.aircraft.latitudeDeg = 80.0;
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->GroundSpeedKt(), 32767);
}

TEST(PositionSource, ClosingTheWindowStopsTheSource) {
  ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  f.view.reset();
  EXPECT_FALSE(f.port.IsOpen());
  EXPECT_TRUE(f.window.timers.empty());
}

}  // namespace
