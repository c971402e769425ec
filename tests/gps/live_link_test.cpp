// Live links that survive their peers: text sources through the one position source, a link
// that goes quiet, a peer that restarts or is replaced, and a stray byte before the simulator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gps/nmea.h"
#include "gps/position_source.h"
#include "gps_fixture.h"
#include "platform/testing/fake_window.h"
#include "platform/testing/loopback_port.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using gps::SourcePhase;
using platform::StreamKind;

struct LiveFixture {
  explicit LiveFixture(StreamKind kind) {
    port.kind = kind;
    settings.modemBaud = 5;
    source.onPhase = [this](SourcePhase phase) { phases.push_back(phase); };
    source.onPosition = [this](bool firstFix) { fixes.push_back(firstFix); };
  }
  void Send(const std::string& text) { port.Deliver(Bytes(text.begin(), text.end())); }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) source.OnTimer(gps::kWatchdogTimer);
  }
  std::string Written() {
    const Bytes w = port.TakeWritten();
    return std::string(w.begin(), w.end());
  }

  platform::testing::FakeWindow timers;
  platform::testing::LoopbackPort port;
  position::AircraftPosition aircraft;
  prefs::AppSettings settings;
  gps::PositionSource source{timers, port, aircraft};
  std::vector<SourcePhase> phases;
  std::vector<bool> fixes;
};

std::string Gga(const char* time, const char* lat, double altM) {
  char alt[32];
  std::snprintf(alt, sizeof alt, "%.1f", altM);
  return gps::NmeaSentence(std::string("GPGGA,") + time + "," + lat + ",N,08754.000,W,1,08,0.9," + alt + ",M,0.0,M,,");
}
std::string Rmc(const char* time, const char* lat) {
  return gps::NmeaSentence(std::string("GPRMC,") + time + ",A," + lat + ",N,08754.000,W,100.0,0.0,010126,,");
}

// One fix from each text source, each through the same source and position.
struct SourceCase {
  StreamKind kind;
  std::string greeting;  // what the source writes on start
  std::string data;
  double latDeg, lonDeg, altM;
};

class TextSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TextSources, GiveTheAircraftItsPosition) {
  LiveFixture f(GetParam().kind);
  ASSERT_TRUE(f.source.Start(f.settings));
  EXPECT_EQ(f.Written(), "");  // nobody to greet before the peer is there
  f.port.NewPeer();
  EXPECT_EQ(f.Written(), GetParam().greeting);
  EXPECT_EQ(f.timers.timers, (std::map<int, int>{{gps::kWatchdogTimer, 1000}}));  // no sync bytes
  f.source.OnTimer(gps::kSyncTimer);
  EXPECT_TRUE(f.port.written.empty());
  f.Send(GetParam().data);
  EXPECT_EQ(f.fixes, std::vector<bool>{true});
  EXPECT_EQ(f.source.Phase(), SourcePhase::Fixed);
  EXPECT_TRUE(f.source.LinkEstablished());
  EXPECT_NEAR(f.aircraft.latitudeDeg, GetParam().latDeg, 1e-9);
  EXPECT_NEAR(f.aircraft.longitudeDeg, GetParam().lonDeg, 1e-9);
  EXPECT_NEAR(f.aircraft.altitudeM, GetParam().altM, 1e-9);
  f.source.Stop();
  EXPECT_TRUE(f.timers.timers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSources,
    ::testing::Values(
        SourceCase{StreamKind::Nmea, "", Rmc("120000", "4130.000") + Gga("120000", "4130.000", 350.0), 41.5, -87.9, 350.0},
        SourceCase{StreamKind::Gpsd, gps::kGpsdWatch,
                   "{\"class\":\"TPV\",\"mode\":3,\"lat\":41.5,\"lon\":-87.9,\"altMSL\":350.0}\n", 41.5, -87.9, 350.0},
        SourceCase{StreamKind::Xgps, "", "XGPSsim,-87.9,41.5,350.0,0.0,50.0\n", 41.5, -87.9, 350.0}));

// An RMC-only fix keeps the altitude the last GGA gave. From a source that sends GGA it waits
// for its own (which a serial line brings in a later read), at worst until the next epoch.
TEST(LiveLink, AnRmcOnlyFixKeepsTheLastAltitude) {
  LiveFixture f(StreamKind::Nmea);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.Send(Gga("120000", "4130.000", 350.0) + Rmc("120001", "4130.100"));
  EXPECT_EQ(f.fixes.size(), 1u);  // the second epoch's GGA may still come
  f.Send(Rmc("120002", "4130.200"));  // it did not
  EXPECT_EQ(f.fixes.size(), 2u);
  EXPECT_NEAR(f.aircraft.latitudeDeg, 41.0 + 30.1 / 60.0, 1e-9);
  EXPECT_NEAR(f.aircraft.altitudeM, 350.0, 1e-9);
  // The RMC and the GGA of one epoch in two reads are one fix, with the GGA's altitude.
  f.Send(Gga("120002", "4130.200", 420.0));
  EXPECT_EQ(f.fixes.size(), 3u);
  EXPECT_NEAR(f.aircraft.latitudeDeg, 41.0 + 30.2 / 60.0, 1e-9);
  EXPECT_NEAR(f.aircraft.altitudeM, 420.0, 1e-9);
}

// A source without GGA: its first RMC waits for the next epoch (its GGA might have come),
// from then on each RMC fix is given at once.
TEST(LiveLink, RmcFromASourceWithoutGgaIsNotHeldBack) {
  LiveFixture f(StreamKind::Nmea);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.Send(Rmc("120000", "4130.000"));
  EXPECT_EQ(f.fixes.size(), 0u);
  f.Send(Rmc("120001", "4130.100"));
  EXPECT_EQ(f.fixes.size(), 2u);
  f.Send(Rmc("120002", "4130.200"));
  EXPECT_EQ(f.fixes.size(), 3u);
}

// Five seconds without a fix: lost, and said so; the next fix is a first fix again.
TEST(LiveLink, ATextSourceThatGoesQuietIsLostAndComesBack) {
  LiveFixture f(StreamKind::Xgps);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.Send("XGPSsim,-87.9,41.5,350.0,0.0,50.0\n");
  f.Seconds(4);
  EXPECT_FALSE(f.aircraft.lost);
  EXPECT_EQ(f.source.FixAgeSec(), 4);
  f.Send("junk that is no datagram\n");  // bytes, but no fix
  f.Seconds(1);
  EXPECT_TRUE(f.aircraft.lost);
  EXPECT_EQ(f.aircraft.fixAgeSec, 5);
  EXPECT_EQ(f.source.Phase(), SourcePhase::Lost);
  EXPECT_EQ(f.phases.back(), SourcePhase::Lost);
  f.Send("XGPSsim,-87.8,41.6,350.0,0.0,50.0\n");
  EXPECT_FALSE(f.aircraft.lost);
  EXPECT_EQ(f.aircraft.fixAgeSec, 0);
  EXPECT_EQ(f.fixes, (std::vector<bool>{true, true}));
  EXPECT_EQ(f.source.Phase(), SourcePhase::Fixed);
}

// A reconnected gpsd is asked for its reports again; a line cut short by the old peer does not
// join the new peer's first.
TEST(LiveLink, ANewGpsdPeerIsGreetedAgain) {
  LiveFixture f(StreamKind::Gpsd);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.port.NewPeer();
  EXPECT_EQ(f.Written(), gps::kGpsdWatch);
  f.Send("{\"class\":\"TPV\",\"mode\":3,\"lat\":41.5,");
  f.port.NewPeer();
  EXPECT_EQ(f.Written(), gps::kGpsdWatch);
  f.Send("\"lon\":-87.9}\n{\"class\":\"TPV\",\"mode\":2,\"lat\":40.0,\"lon\":-80.0}\n");
  EXPECT_EQ(f.fixes.size(), 1u);
  EXPECT_NEAR(f.aircraft.latitudeDeg, 40.0, 1e-9);
}

Bytes Frames(double lat) {
  Bytes bytes = gps_test::Frame(33, gps_test::LatitudeUnits(lat), gps_test::LongitudeUnits(-87.0),
                                gps_test::AltitudeUnits(500.0));
  bytes.push_back(0xE6);
  bytes.push_back(0x05);
  return bytes;
}

// The null-modem link on a line that goes quiet: lost, then sync bytes again, and a new
// simulator that answers them is followed.
TEST(LiveLink, ANullModemLinkThatGoesQuietStartsItsHandshakeAgain) {
  LiveFixture f(StreamKind::NullModem);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(41.5));
  ASSERT_EQ(f.source.Phase(), SourcePhase::Fixed);
  f.port.TakeWritten();
  f.Seconds(5);
  EXPECT_TRUE(f.aircraft.lost);
  EXPECT_EQ(f.source.Phase(), SourcePhase::Sync);
  EXPECT_EQ(std::vector<SourcePhase>(f.phases.end() - 2, f.phases.end()),
            (std::vector<SourcePhase>{SourcePhase::Lost, SourcePhase::Sync}));
  EXPECT_TRUE(f.timers.TimerRunning(gps::kSyncTimer));
  f.source.OnTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), Bytes{0xE6});
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(42.0));
  EXPECT_EQ(f.fixes, (std::vector<bool>{true, true}));
  EXPECT_NEAR(f.aircraft.latitudeDeg, 42.0, 1e-5);
  EXPECT_FALSE(f.aircraft.lost);
}

// A second simulator takes the line while the first is still linked: it is greeted with sync
// bytes, not ignored.
TEST(LiveLink, ANewNullModemPeerIsHandshakenAfresh) {
  LiveFixture f(StreamKind::NullModem);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(41.5));
  f.port.TakeWritten();
  f.port.NewPeer();
  EXPECT_EQ(f.source.Phase(), SourcePhase::Sync);
  f.source.OnTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), Bytes{0xE6});
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(43.0));
  EXPECT_NEAR(f.aircraft.latitudeDeg, 43.0, 1e-5);
}

// A stray byte before the simulator leaves the handshake waiting; after a quiet moment the
// receiver sends sync bytes again, so the simulator that comes next is heard.
TEST(LiveLink, AStrayByteDoesNotSilenceTheSyncBytes) {
  LiveFixture f(StreamKind::NullModem);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.port.Deliver({0x41});
  ASSERT_EQ(f.source.Phase(), SourcePhase::Handshake);
  f.port.TakeWritten();
  f.Seconds(gps::kStrayQuietSec - 1);
  EXPECT_EQ(f.source.Phase(), SourcePhase::Handshake);
  f.Seconds(1);
  EXPECT_EQ(f.source.Phase(), SourcePhase::Sync);
  EXPECT_FALSE(f.aircraft.lost);  // there never was a fix to lose
  f.source.OnTimer(gps::kSyncTimer);
  EXPECT_EQ(f.port.TakeWritten(), Bytes{0xE6});
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(41.5));
  EXPECT_EQ(f.fixes, std::vector<bool>{true});
}

// The receiver's first page says the signal was lost, and the position page comes back with
// the next fix.
TEST(LiveLink, TheReceiverSaysTheSignalIsLost) {
  gps_test::ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  ASSERT_EQ(f.view->PageState(), gps::kPagePosition);
  for (int i = 0; i < gps::kLostAfterSec; ++i) f.view->OnReceiverTimer(gps::kWatchdogTimer);
  EXPECT_EQ(f.view->PageState(), gps::kPageFixNotReceived);
  const std::vector<std::string> texts = f.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Signal Lost"), texts.end());
  f.port.Deliver({0xE6, 0x05});
  f.port.Deliver(Frames(41.1));
  EXPECT_EQ(f.view->PageState(), gps::kPagePosition);
  EXPECT_FALSE(f.view->SignalLost());
}

// Track and speed over the time that really passed: a late track timer is no faster flight.
TEST(LiveLink, ALateTrackTimerGivesNoFalseSpeed) {
  LiveFixture f(StreamKind::Nmea);
  double now = 100.0;
  f.source.monotonicSec = [&] { return now; };
  f.source.SetIntervalSec(1);
  ASSERT_TRUE(f.source.Start(f.settings));
  f.Send(Rmc("120000", "4130.000") + Gga("120000", "4130.000", 300.0));
  now += 1.0;
  f.Send(Rmc("120001", "4130.050") + Gga("120001", "4130.050", 300.0));  // 0.05 nm
  f.source.OnTimer(gps::kTrackTimer);
  EXPECT_NEAR(f.source.GroundSpeedExactKt(), 180.0, 1e-3);
  now += 3.0;  // the timer came three seconds late
  f.Send(Rmc("120004", "4130.200") + Gga("120004", "4130.200", 300.0));
  f.source.OnTimer(gps::kTrackTimer);
  EXPECT_NEAR(f.source.GroundSpeedExactKt(), 180.0, 1e-3);
  EXPECT_NEAR(f.aircraft.groundSpeedKt, 180.0, 1e-3);
}

}  // namespace
