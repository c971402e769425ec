#include <gtest/gtest.h>

#include <string>

#include "geo/navigation.h"
#include "gps/position_source.h"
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
  EXPECT_EQ(f.window.timers, (std::map<int, int>{{gps::kSyncTimer, 100}, {gps::kWatchdogTimer, 1000}}));
  f.view->OnReceiverTimer(gps::kSyncTimer);
  f.view->OnReceiverTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), (Bytes{0xE6, 0xE6}));
}

struct OpenFailure {
  int baudIndex;
  bool failOpen;
  int opens;
  const char* message;  // after the first line, "Cannot open communications port"
};

class PortFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(PortFailure, ShowsTheMessageAndStaysOnStandby) {
  ReceiverFixture f;
  f.settings.modemBaud = GetParam().baudIndex;
  f.port.failOpen = GetParam().failOpen;
  f.port.failureText = "/dev/ttyS1: Permission denied";
  f.view->OnPwr();
  f.view->OnEnt();
  EXPECT_EQ(f.window.messages,
            std::vector<std::string>{std::string("Cannot open communications port\n") +
                                     GetParam().message});
  EXPECT_EQ(f.view->PageState(), gps::kPageStandby);
  EXPECT_TRUE(f.window.timers.empty());
  EXPECT_EQ(f.port.openCount, GetParam().opens);
}

// An index above the rate table (from the profile) is never opened.
INSTANTIATE_TEST_SUITE_P(Cases, PortFailure,
                         ::testing::Values(
                             OpenFailure{2, true, 1, "COM2: /dev/ttyS1: Permission denied"},
                             OpenFailure{9, false, 0, "COM2: no rate for baud index 9"},
                             OpenFailure{-1, false, 0, "COM2: no rate for baud index -1"}));

// A port that gives up after the start (a network peer that never answered) ends as one that
// cannot be opened, from whichever progress page the link had reached; and it can be tried
// again.
TEST(PositionSource, APortThatGivesUpLaterIsTheOpenFailure) {
  for (const Bytes& arrived : {Bytes{}, Bytes{0x41}}) {
    ReceiverFixture f;
    f.settings.modemBaud = 5;
    f.view->OnPwr();
    f.view->OnEnt();
    if (!arrived.empty()) f.port.Deliver(arrived);
    EXPECT_TRUE(f.window.messages.empty());
    f.port.failureText = "127.0.0.1:2000: no answer";
    f.port.GiveUp();
    EXPECT_EQ(f.window.messages,
              std::vector<std::string>{"Cannot open communications port\nCOM2: 127.0.0.1:2000: no answer"});
    EXPECT_EQ(f.view->PageState(), gps::kPageStandby);
    EXPECT_TRUE(f.window.timers.empty());
    EXPECT_FALSE(f.port.Notifying());
    EXPECT_FALSE(f.aircraft.receiving);
    f.view->OnEnt();
    EXPECT_EQ(f.port.openCount, 2);
    EXPECT_EQ(f.view->PageState(), gps::kPageFixNotReceived);
  }
}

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
  EXPECT_EQ(f.window.timers, (std::map<int, int>{{gps::kTrackTimer, 10000}, {gps::kWatchdogTimer, 1000}}));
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
  // A second press of the power key switches the receiver off while no byte has arrived yet.
  f.view->OnPwr();
  EXPECT_TRUE(f.window.timers.empty());
  EXPECT_EQ(f.port.closeCount, 1);
}

TEST(PositionSource, SimulatedFlightStartsAtTheFixedPositionAndMovesEachSecond) {
  ReceiverFixture f;
  f.settings.modemBaud = 0;
  f.view->OnPwr();
  f.view->OnEnt();
  // The start position is set at once, but the page stays on standby until the first tick.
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
  // 150 kt for one second, with 0.016667 minutes as the second, is about 0.0417 nm.
  EXPECT_NEAR(moved.distance, 150 * 0.016667 / 60.0, 1e-9);
}

// Stopping has to go by the source that was started. If it looked at the present rate setting, it
// would try to close a port and leave the simulation timer running.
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
  // 0.5 nm in 10 s is 0.5 x 360 = 180 kt.
  EXPECT_EQ(f.view->GroundSpeedKt(), 180);
  EXPECT_EQ(f.view->TrackDeg(), 0);
  EXPECT_EQ(redraws, 1);
  // Each tick measures from the position at the tick before, so an aircraft that stayed put has
  // speed 0.
  f.view->OnReceiverTimer(gps::kTrackTimer);  // not moved since
  EXPECT_EQ(f.view->GroundSpeedKt(), 0);
}

TEST(PositionSource, TrackAddsTheVariationAtTheAircraft) {
  ReceiverFixture f;
  // The station lies at the aircraft's position and supplies the variation: 30 tenths add 3
  // degrees to the true track of 270.
  f.AddVor(0.0, 0.0, "VAR", 30);
  f.StartLinked(0.0, 0.0);
  f.aircraft.longitudeDeg = -1.0 / 60.0;  // due west
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->TrackDeg(), 273);
  EXPECT_EQ(f.view->GroundSpeedKt(), 360);
}

// A jump (the status page, a new frame far away) is no speed: what was derived stays, and the
// next step is measured from where the aircraft landed.
TEST(PositionSource, AJumpAcrossTheWorldKeepsTheLastGroundSpeed) {
  ReceiverFixture f;
  f.StartLinked(0.0, 0.0);
  f.aircraft.latitudeDeg = 0.5 / 60.0;
  f.view->OnReceiverTimer(gps::kTrackTimer);
  ASSERT_EQ(f.view->GroundSpeedKt(), 180);
  f.aircraft.latitudeDeg = 80.0;
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->GroundSpeedKt(), 180);
  EXPECT_EQ(f.view->TrackDeg(), 0);
  f.aircraft.latitudeDeg = 80.0 + 0.5 / 60.0;
  f.view->OnReceiverTimer(gps::kTrackTimer);
  EXPECT_EQ(f.view->GroundSpeedKt(), 180);
}

TEST(PositionSource, ClosingTheWindowStopsTheSource) {
  ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  f.view.reset();
  EXPECT_FALSE(f.port.IsOpen());
  EXPECT_TRUE(f.window.timers.empty());
}


// The source on its own, as the command line drives it: a timer host, a port and the position.
struct SourceFixture {
  // The hooks note each phase change and each position, so a test can check the order of events
  // without a view.
  SourceFixture() {
    settings.modemBaud = 5;
    source.onPhase = [this](gps::SourcePhase phase) { phases.push_back(phase); };
    source.onPosition = [this](bool firstFix) { fixes.push_back(firstFix); };
  }
  // Started and through the handshake.
  void Link() {
    // ASSERT_TRUE returns from the function on failure, which GoogleTest allows only where the
    // return type is void.
    ASSERT_TRUE(source.Start(settings));
    port.Deliver({0xE6, 0x05});
    port.TakeWritten();
  }

  platform::testing::FakeWindow timers;
  platform::testing::LoopbackPort port;
  position::AircraftPosition aircraft;
  prefs::AppSettings settings;
  // Declared after the timers, port and aircraft it is given, so it is built after them and
  // destroyed before them.
  gps::PositionSource source{timers, port, aircraft};
  std::vector<gps::SourcePhase> phases;
  std::vector<bool> fixes;  // one entry per position, true for the first fix
};

// `count` 33-byte frames back to back, then the header that completes the last; frame k carries
// k x 256 latitude units, so no data byte reads as a header.
Bytes FrameRun(int count) {
  Bytes bytes;
  for (int k = 1; k <= count; ++k) {
    const Bytes frame = gps_test::Frame(33, 256 * k, 0, 0);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  bytes.push_back(0xE6);
  bytes.push_back(0x05);
  return bytes;
}

TEST(PositionSourceAlone, WalksThroughItsPhasesWithoutAWindow) {
  SourceFixture f;
  ASSERT_TRUE(f.source.Start(f.settings));
  EXPECT_EQ(f.source.Phase(), gps::SourcePhase::Sync);
  EXPECT_EQ(f.timers.timers, (std::map<int, int>{{gps::kSyncTimer, 100}, {gps::kWatchdogTimer, 1000}}));
  f.source.OnTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), Bytes{0xE6});
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(FrameRun(2));
  EXPECT_EQ(f.phases, (std::vector<gps::SourcePhase>{gps::SourcePhase::Sync, gps::SourcePhase::Handshake,
                                                     gps::SourcePhase::Locking}));
  EXPECT_EQ(f.fixes, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.source.Phase(), gps::SourcePhase::Fixed);
  // The track timer is the host's to start.
  EXPECT_EQ(f.timers.timers, (std::map<int, int>{{gps::kWatchdogTimer, 1000}}));
  EXPECT_NEAR(f.aircraft.latitudeDeg, 2 * 8.998425275576774e-06, 1e-12);
  f.source.OnTimer(gps::kSyncTimer);  // a late sync tick writes nothing once bytes came
  EXPECT_TRUE(f.port.TakeWritten().empty());
}

// A port notifies once for what has arrived, however much that is.
TEST(PositionSourceAlone, OneNotificationReadsEverythingThatArrived) {
  SourceFixture f;
  f.Link();
  // 40 frames of 33 bytes and the closing header make 1322 bytes, more than one read chunk, so the
  // source has to keep reading within a single notification.
  const Bytes run = FrameRun(40);
  ASSERT_GT(run.size(), gps::kReadChunkBytes);
  f.port.Deliver(run);
  EXPECT_EQ(f.fixes.size(), 40u);
  EXPECT_EQ(f.port.Pending(), 0u);
  EXPECT_NEAR(f.aircraft.latitudeDeg, 40 * 8.998425275576774e-06, 1e-12);
}

TEST(PositionSourceAlone, ANotificationReadsNoMoreThanTheDriversQueue) {
  SourceFixture f;
  f.Link();
  // The limit for one notification is the chunk size times the number of chunks. The 100 bytes
  // beyond it stay in the port until the empty delivery below notifies again.
  const std::size_t queue = gps::kReadChunkBytes * gps::kReadChunksPerNotify;
  f.port.Deliver(Bytes(queue + 100, 0x00));
  EXPECT_EQ(f.port.Pending(), 100u);
  f.port.Deliver({});
  EXPECT_EQ(f.port.Pending(), 0u);
}

TEST(PositionSourceAlone, AHookThatStopsTheSourceDropsTheRestOfTheBatch) {
  SourceFixture f;
  f.Link();
  // Replaces the recording hook, so it has to note the fix itself before it stops the source from
  // inside the callback.
  f.source.onPosition = [&](bool firstFix) {
    f.fixes.push_back(firstFix);
    f.source.Stop();
  };
  f.port.Deliver(FrameRun(3));
  EXPECT_EQ(f.fixes, std::vector<bool>{true});
  // The position is still that of the first frame: the two later ones had arrived in the same
  // batch but were not applied after the stop.
  EXPECT_NEAR(f.aircraft.latitudeDeg, 8.998425275576774e-06, 1e-12);
  EXPECT_FALSE(f.port.IsOpen());
  EXPECT_FALSE(f.aircraft.receiving);
  EXPECT_EQ(f.source.Phase(), gps::SourcePhase::Stopped);
}

// The host picks the interval; the magnetic track adds the variation, the true one does not.
TEST(PositionSourceAlone, TrackTimerDerivesTrueAndMagneticTrackOverTheInterval) {
  SourceFixture f;
  std::vector<std::string> order;
  f.source.magneticVariation = [](double, double) { return -5.0; };
  f.source.onTrackTimer = [&] { order.push_back("aircraft moved"); };
  f.source.onTrack = [&] { order.push_back("track"); };
  f.source.SetIntervalSec(1);
  f.Link();
  f.port.Deliver(FrameRun(1));
  f.source.RestartTrackTimer();
  EXPECT_EQ(f.timers.timers, (std::map<int, int>{{gps::kTrackTimer, 1000}, {gps::kWatchdogTimer, 1000}}));
  f.aircraft.latitudeDeg += 0.10125 / 60.0;  // 0.10125 nm north in the second
  f.source.OnTimer(gps::kTrackTimer);
  EXPECT_EQ(order, (std::vector<std::string>{"aircraft moved", "track"}));
  EXPECT_NEAR(f.source.GroundSpeedExactKt(), 364.5, 1e-3);
  EXPECT_EQ(f.source.GroundSpeedKt(), 364);  // truncated, not rounded
  EXPECT_NEAR(f.source.TrackTrueDeg(), 0.0, 1e-9);
  EXPECT_EQ(f.source.TrackDeg(), 355);
}

}  // namespace
