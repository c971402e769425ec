// A short NMEA log recorded from FlightGear (a C172 out of KORD, westbound, then turning),
// replayed through the reader and the motion filter as the live link reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gps/fix_reader.h"
#include "gps/motion_filter.h"

namespace {

std::string Fixture() {
  std::ifstream in(std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/gps/fixtures/flightgear_kord.nmea",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// However the stream is cut into reads, the same fixes come out, each with its altitude.
TEST(FlightGearLog, EveryEpochIsOneFixWithItsAltitude) {
  const std::string log = Fixture();
  ASSERT_GT(log.size(), 1000u);
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{200}, log.size()}) {
    gps::NmeaReader reader;
    std::vector<gps::TextFix> fixes;
    for (std::size_t at = 0; at < log.size(); at += chunk) {
      const std::size_t n = std::min(chunk, log.size() - at);
      std::vector<gps::TextFix> read;
      reader.Feed(reinterpret_cast<const std::uint8_t*>(log.data() + at), n, read);
      for (const gps::TextFix& f : read) {
        if (!f.altitudeOnly) {
          fixes.push_back(f);
        } else {
          ASSERT_FALSE(fixes.empty());
          EXPECT_EQ(f.latDeg, fixes.back().latDeg);  // it belongs to the fix before it
          fixes.back().altitudeM = f.altitudeM;
        }
      }
    }
    // 70 datagrams of RMC, GGA and GSA; the first three repeat one epoch.
    EXPECT_EQ(fixes.size(), 68u) << chunk;
    EXPECT_EQ(reader.Stats().rejected, 0u) << chunk;
    EXPECT_EQ(reader.Stats().ignored, 70u) << chunk;  // the GSA sentences
    for (const gps::TextFix& f : fixes) {
      ASSERT_TRUE(f.altitudeM) << chunk;
      EXPECT_NEAR(f.latDeg, 41.98, 0.05);
      EXPECT_NEAR(f.lonDeg, -87.90, 0.05);
      EXPECT_GT(*f.altitudeM, 900.0);
      EXPECT_LT(*f.altitudeM, 1100.0);
    }
  }
}

double AngleDiff(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// Track and speed derived from the positions agree with what the simulator says, over steps of
// at least two of its (whole) seconds, once it has settled after the start in the air.
TEST(FlightGearLog, DerivedTrackAndSpeedAgreeWithTheSimulator) {
  const std::string log = Fixture();
  gps::NmeaReader reader;
  std::vector<gps::TextFix> fixes;
  reader.Feed(reinterpret_cast<const std::uint8_t*>(log.data()), log.size(), fixes);
  ASSERT_GT(fixes.size(), 40u);
  gps::MotionFilter filter;
  const gps::TextFix* base = &fixes[0];
  filter.Baseline(base->latDeg, base->lonDeg);
  int compared = 0;
  int steps = 0;
  for (const gps::TextFix& f : fixes) {
    const double dt = *f.utcSecondsOfDay - *base->utcSecondsOfDay;
    if (dt < 2.0) continue;
    const bool believed = filter.Step(f.latDeg, f.lonDeg, dt);
    const double reportedKt = (*base->groundSpeedKt + *f.groundSpeedKt) / 2.0;
    const double reportedTrack = *f.trackTrueDeg - std::remainder(*f.trackTrueDeg - *base->trackTrueDeg, 360.0) / 2.0;
    base = &f;
    if (++steps <= 4) continue;  // the start in the air: the simulator's clock still settling
    ASSERT_TRUE(believed);
    EXPECT_NEAR(filter.GroundSpeedKt(), reportedKt, 0.1 * reportedKt + 3.0) << steps;
    EXPECT_LT(AngleDiff(filter.TrackTrueDeg(), reportedTrack), 6.0) << steps;
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

}  // namespace
