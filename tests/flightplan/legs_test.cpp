// Leg values and their display forms.
#include <gtest/gtest.h>

#include "flightplan/legs.h"
#include "flightplan_db.h"

namespace {

using namespace flightplan;

// Checks the course and distance computed between two waypoints, and the rounding applied when
// they are shown. Waypoints are built here without a list, from degrees converted to millionths,
// and passed with a database whose VORs supply the magnetic variation. An empty database serves
// where variation does not matter.
Waypoint At(double lat, double lon) {
  Waypoint w;
  w.latMicroDeg = test_db::Micro(lat);
  w.lonMicroDeg = test_db::Micro(lon);
  return w;
}

TEST(Legs, EquatorDegreeIsSixtyMilesDueEast) {
  const scenery::FacilityDatabase db;
  const Leg leg = LegValues(db, At(0, 0), At(0, 1));
  EXPECT_EQ(DisplayCourse(leg.trueCourseDeg), 90);
  EXPECT_NEAR(leg.distanceNm, 60.0, 1e-9);
  EXPECT_NEAR(DisplayDistance(leg.distanceNm, Units::kKilometres), 111.12, 1e-9);
  EXPECT_STREQ(DistanceUnitName(Units::kKilometres), "km");
  EXPECT_STREQ(DistanceUnitName(Units::kNauticalMiles), "nm");
}

TEST(Legs, MagneticCourseAddsTheVariationAtTheStart) {
  scenery::FacilityDatabase db;
  // Variation is held in tenths of a degree counted westward, so 50 is 5 west and 3500, ten
  // degrees short of a full circle, is 10 east. West is added to the true course: 90 becomes 95.
  test_db::AddVor(db, "W", 0.2, 0.0)->variation = 50;     // 5 degrees west, near the start
  test_db::AddVor(db, "E", 0.0, 3.0)->variation = 3500;   // 10 east, near the end only
  const Leg leg = LegValues(db, At(0, 0), At(0, 1));
  EXPECT_NEAR(leg.magneticCourseDeg - leg.trueCourseDeg, 5.0, 1e-9);
}

TEST(Legs, CrossingTheDateLineTakesTheShortWay) {
  const scenery::FacilityDatabase db;
  // Subtracting the longitudes directly gives -359 degrees; the leg must instead be the one degree
  // eastward.
  const Leg leg = LegValues(db, At(0, 179.5), At(0, -179.5));
  EXPECT_NEAR(leg.distanceNm, 60.0, 1e-6);
  EXPECT_EQ(DisplayCourse(leg.trueCourseDeg), 90);
}

TEST(Legs, IdenticalPointsGiveZeroNotNaN) {
  const scenery::FacilityDatabase db;
  const Leg leg = LegValues(db, At(41.123456, -87.654321), At(41.123456, -87.654321));
  // NaN compares unequal to everything, so this exact comparison catches it as well as a small
  // residue.
  EXPECT_EQ(leg.distanceNm, 0.0);
  EXPECT_GE(DisplayCourse(leg.trueCourseDeg), 0);
}

TEST(Legs, DisplayCourseRoundsIntoZeroToThreeFiftyNine) {
  // Rounding comes before the wrap: 359.6 becomes 360 and then 0. For -1e-17, adding 360 yields
  // exactly 360 in a double, which must also end as 0.
  const struct { double course; int shown; } cases[] = {
      {359.6, 0}, {359.4, 359}, {0.0, 0}, {89.5, 90}, {-0.4, 0}, {-0.6, 359}, {720.2, 0},
      {-1e-17, 0}, {359.5, 0}};
  for (const auto& c : cases) EXPECT_EQ(DisplayCourse(c.course), c.shown) << c.course;
}

TEST(Legs, ElevationInFeetOrMetresTruncatedAfterHalf) {
  // The distance unit also selects feet or metres: 300 m is 984.25 ft, and 984.75 is cut to 984.
  const struct { std::int32_t dm; Units units; int shown; } cases[] = {
      {3000, Units::kNauticalMiles, 984},  // 300 m
      {3000, Units::kKilometres, 300},
      {14, Units::kKilometres, 1},         // 1.4 m + 0.5
      {15, Units::kKilometres, 2},
      {-100, Units::kKilometres, -9},      // -10 + 0.5 truncates toward zero
      {0, Units::kNauticalMiles, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayElevation(c.dm, c.units), c.shown) << c.dm;
  }
}

}  // namespace
