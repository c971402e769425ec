// The trail of the last ten minutes: pruned by age, thinned when fixes come faster than ten a
// second, bounded in number, broken where the link was, started afresh by a new clock.
#include <gtest/gtest.h>

#include "position/aircraft_trail.h"

namespace {

using position::AircraftTrail;

TEST(AircraftTrail, KeepsTenMinutesOnly) {
  AircraftTrail trail;
  for (int s = 0; s <= 900; ++s) trail.Add(s, 40.0 + s * 1e-4, -90.0, s == 0);
  ASSERT_FALSE(trail.Points().empty());
  EXPECT_DOUBLE_EQ(trail.Points().front().timeSec, 300.0);
  EXPECT_DOUBLE_EQ(trail.Points().back().timeSec, 900.0);
  EXPECT_EQ(trail.Points().size(), 601u);
  EXPECT_TRUE(trail.Points().front().breakBefore);  // nothing joins the oldest to what went
}

TEST(AircraftTrail, AFloodOfFixesIsThinnedAndBounded) {
  AircraftTrail trail;
  // A thousand fixes a second for twenty minutes.
  for (int i = 0; i < 1200000; ++i) trail.Add(i * 0.001, 40.0, -90.0 + i * 1e-7, i == 0);
  EXPECT_LE(trail.Points().size(), AircraftTrail::kMaxPoints);
  EXPECT_GE(trail.Points().size(), 5000u);
  EXPECT_NEAR(trail.Points().back().lonDeg, -90.0 + 1199999 * 1e-7, 1e-9);  // the newest is kept
  // Kept points lie the spacing apart, less the one fix the newest may have moved on by.
  for (std::size_t i = 1; i + 1 < trail.Points().size(); ++i)
    ASSERT_GE(trail.Points()[i].timeSec - trail.Points()[i - 1].timeSec, AircraftTrail::kMinSpacingSec - 0.0011) << i;
}

TEST(AircraftTrail, BreaksAndANewClock) {
  AircraftTrail trail;
  trail.Add(10.0, 40.0, -90.0, true);
  trail.Add(11.0, 40.1, -90.0, false);
  trail.Add(11.05, 40.2, -90.0, true);  // a break is kept however soon it comes
  ASSERT_EQ(trail.Points().size(), 3u);
  EXPECT_TRUE(trail.Points()[2].breakBefore);
  const auto changes = trail.Changes();
  trail.Add(5.0, 41.0, -91.0, false);  // the clock went back: a new source
  ASSERT_EQ(trail.Points().size(), 1u);
  EXPECT_TRUE(trail.Points()[0].breakBefore);
  EXPECT_GT(trail.Changes(), changes);
  trail.Clear();
  EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
