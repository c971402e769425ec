// Track and ground speed from consecutive positions, and the steps that are not believed.
#include <gtest/gtest.h>

#include "gps/motion_filter.h"

namespace {

constexpr double kNmPerDegLat = 60.0;

// Steps north along a meridian: `nm` nautical miles in `sec` seconds each.
struct Step {
  double nm;
  double sec;
};

struct FilterCase {
  const char* what;
  std::vector<Step> steps;
  double speedKt;  // after the last step
};

class MotionFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MotionFilterCases, EndsAtTheBelievedSpeed) {
  gps::MotionFilter filter;
  double lat = 10.0;
  filter.Baseline(lat, 20.0);
  for (const Step& s : GetParam().steps) {
    lat += s.nm / kNmPerDegLat;
    filter.Step(lat, 20.0, s.sec);
  }
  EXPECT_NEAR(filter.GroundSpeedKt(), GetParam().speedKt, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotionFilterCases,
    ::testing::Values(
        FilterCase{"steady", {{0.05, 1}, {0.05, 1}, {0.05, 1}}, 180.0},
        // Five seconds of queued frames read in one: a 900 kt step, not believed.
        FilterCase{"burst", {{0.05, 1}, {0.05, 1}, {0.25, 1}}, 180.0},
        FilterCase{"burst, then steady again", {{0.05, 1}, {0.25, 1}, {0.05, 1}}, 180.0},
        FilterCase{"jump across the map", {{0.05, 1}, {300.0, 1}}, 180.0},
        FilterCase{"first step a jump", {{300.0, 1}}, 0.0},
        // A real change of speed is believed once it lasts.
        FilterCase{"lasting change", {{0.05, 1}, {0.15, 1}, {0.15, 1}, {0.15, 1}}, 540.0},
        FilterCase{"gentle acceleration", {{0.05, 1}, {0.055, 1}, {0.06, 1}}, 216.0},
        FilterCase{"over ten seconds", {{0.5, 10}, {0.0, 10}}, 0.0},
        FilterCase{"no time passed", {{0.05, 1}, {0.05, 0}}, 180.0}));

// A standing aircraft keeps the track it had; it does not turn to 090.
TEST(MotionFilter, AStandingAircraftKeepsItsTrack) {
  gps::MotionFilter filter;
  filter.Baseline(10.0, 20.0);
  filter.Step(10.0 - 0.05 / kNmPerDegLat, 20.0, 1.0);  // south
  ASSERT_NEAR(filter.TrackTrueDeg(), 180.0, 1e-6);
  for (int i = 0; i < 3; ++i) filter.Step(10.0 - 0.05 / kNmPerDegLat, 20.0, 1.0);
  EXPECT_NEAR(filter.GroundSpeedKt(), 0.0, 1e-9);
  EXPECT_NEAR(filter.TrackTrueDeg(), 180.0, 1e-6);
}

TEST(MotionFilter, ResetForgetsWhatWasDerived) {
  gps::MotionFilter filter;
  filter.Baseline(10.0, 20.0);
  filter.Step(10.0, 20.0 + 0.001, 1.0);
  ASSERT_GT(filter.GroundSpeedKt(), 100.0);
  filter.Reset();
  EXPECT_EQ(filter.GroundSpeedKt(), 0.0);
  EXPECT_EQ(filter.TrackTrueDeg(), 0.0);
}

}  // namespace
