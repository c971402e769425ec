/*
 * Checks courses, distances and destinations along rhumb lines and great circles, in degrees and
 * nautical miles. Results are compared with reference formulas written out here, with values
 * worked out by hand, or with each other, by feeding a computed destination back into the course
 * and distance calculation. The references share the constants header with the code under test, so
 * they confirm the formulas rather than the constants. Exact comparisons mark the cases where a
 * result must carry no rounding error; elsewhere the tolerances are absolute, except for the rhumb
 * round trip, where the distance tolerance grows with the distance.
 */
#include "geo/navigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/constants.h"

namespace geo {
namespace {

double Rad(double degrees) { return degrees * kRadPerDeg; }

// --- references, computed by other formulas than the code under test ---

// Meridional parts in closed form, a[ln tan(45 + lat/2) - e/2 ln((1 + e sin lat)/(1 - e sin lat))],
// with the eccentricity the series coefficients stand for.
double ClosedFormMeridionalParts(double lat) {
  // The number divided by the radius is e squared: expanding the logarithm below gives radius *
  // e^2 * sin(lat) as its first term, so this is the coefficient of that term.
  const double e = std::sqrt(23.013369324844636 / kEarthRadiusNm);
  const double s = std::sin(Rad(lat));
  return kEarthRadiusNm * (std::log(std::tan(Rad(45.0 + lat / 2.0))) -
                           e / 2.0 * std::log((1 + e * s) / (1 - e * s)));
}

// Haversine distance (nautical miles) and the textbook initial course.
double HaversineNm(double lat1, double lon1, double lat2, double lon2) {
  // The squared sine of half the angle between the points. Squaring makes a whole turn in the
  // longitude difference harmless, so lon2 - lon1 needs no wrapping across 180.
  const double a =
      std::pow(std::sin(Rad(lat2 - lat1) / 2), 2) +
      std::cos(Rad(lat1)) * std::cos(Rad(lat2)) * std::pow(std::sin(Rad(lon2 - lon1) / 2), 2);
  // atan2 of both roots stays accurate for very short arcs and for arcs near 180 degrees, where an
  // arc sine or arc cosine would lose digits.
  return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadiusNm;
}

// y is the eastward part and x the northward part of the departure direction, so atan2(y, x)
// counts clockwise from north. It returns -180 to 180; due west comes out as -90 and is returned
// as 270.
double TextbookCourse(double lat1, double lon1, double lat2, double lon2) {
  const double dLon = Rad(lon2 - lon1);
  const double y = std::sin(dLon) * std::cos(Rad(lat2));
  const double x = std::cos(Rad(lat1)) * std::sin(Rad(lat2)) -
                   std::sin(Rad(lat1)) * std::cos(Rad(lat2)) * std::cos(dLon);
  const double c = std::atan2(y, x) * kDegPerRad;
  return c < 0 ? c + 360 : c;
}

struct Vec3 {
  double x, y, z;
};

// The z axis points to the north pole and the x axis to latitude 0, longitude 0.
Vec3 UnitVector(double lat, double lon) {
  return {std::cos(Rad(lat)) * std::cos(Rad(lon)), std::cos(Rad(lat)) * std::sin(Rad(lon)),
          std::sin(Rad(lat))};
}

// Distance of q from the plane of the great circle through a and b, as a sine of the angle.
double OffCircle(Vec3 a, Vec3 b, Vec3 q) {
  // The cross product is perpendicular to the plane of the circle. Its length is the sine of the
  // angle between a and b, so the two must be neither the same point nor antipodes: the division
  // below would then be by zero or by rounding noise.
  const Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return (n.x * q.x + n.y * q.y + n.z * q.z) / length;
}

// --- meridional parts ---

TEST(MeridionalParts, MatchesTheClosedForm) {
  for (double lat : {0.0, 5.0, 10.0, 30.0, 45.0, 60.0, 75.0, 80.0, 85.0}) {
    SCOPED_TRACE(lat);
    EXPECT_NEAR(MeridionalParts(lat), ClosedFormMeridionalParts(lat), 2e-6);
    // At 0 both calls may return the same tiny nonzero value, since -0.0 equals 0.0, and that
    // value would not equal its own negative.
    if (lat > 0.0) {
      EXPECT_EQ(MeridionalParts(-lat), -MeridionalParts(lat));  // negative in the south
    }
  }
  // tan(45 degrees) rounds to just below 1: the equator's parts are a rounding error off 0.
  EXPECT_NEAR(MeridionalParts(0.0), 0.0, 1e-12);
  // A literal value to anchor the result, because the closed form uses kEarthRadiusNm itself and
  // could move along with a wrong constant.
  EXPECT_NEAR(MeridionalParts(45.0), 3013.6, 0.1);
}

// --- rhumb line ---

struct SameLatitudeCase {
  double lat, lon1, lon2;
  double course;
  double dLonDeg;  // the short way
};

// On a parallel the usual rhumb distance, latitude difference over cosine of the course, is 0/0,
// so the length has to come from the longitude difference: 20 degrees at latitude 60 is 20 * 60 *
// 0.5 = 600 miles. From 170 to -170 the raw difference of -340 must count as 20 eastward.
TEST(Rhumb, AlongAParallelCourseIsEastOrWest) {
  const SameLatitudeCase cases[] = {
      {45.0, -10.0, 20.0, 90.0, 30.0},    {45.0, 20.0, -10.0, 270.0, 30.0},
      {0.0, 0.0, 1.0, 90.0, 1.0},         {-30.0, 170.0, -170.0, 90.0, 20.0},  // across 180
      {60.0, -170.0, 170.0, 270.0, 20.0}, {-75.5, 3.25, 2.0, 270.0, 1.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << ": " << c.lon1 << " -> " << c.lon2);
    const CourseDistance cd = RhumbCourseDistance(c.lat, c.lon1, c.lat, c.lon2);
    EXPECT_EQ(cd.course, c.course);
    EXPECT_NEAR(cd.distance, c.dLonDeg * 60.0 * std::cos(Rad(c.lat)), 1e-9);
  }
}

TEST(Rhumb, AlongAMeridianCourseIsNorthOrSouth) {
  const struct {
    double lat1, lat2, course;
  } cases[] = {{10.0, 20.0, 0.0}, {20.0, 10.0, 180.0}, {-5.0, 5.0, 0.0}, {-5.0, -15.0, 180.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat1 << " -> " << c.lat2);
    const CourseDistance cd = RhumbCourseDistance(c.lat1, 7.0, c.lat2, 7.0);
    EXPECT_EQ(cd.course, c.course);
    EXPECT_NEAR(cd.distance, std::fabs(c.lat2 - c.lat1) * 60.0, 1e-9);
  }
}

// The targets lie one degree north or south and one degree east or west of the start. The strict
// bounds also reject a course that collapses onto an axis.
TEST(Rhumb, CourseFallsInTheQuadrantOfTheTarget) {
  const struct {
    double lat2, lon2, low, high;
  } cases[] = {
      {41.0, -73.0, 0.0, 90.0},
      {39.0, -73.0, 90.0, 180.0},
      {39.0, -75.0, 180.0, 270.0},
      {41.0, -75.0, 270.0, 360.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat2 << ", " << c.lon2);
    const double course = RhumbCourseDistance(40.0, -74.0, c.lat2, c.lon2).course;
    EXPECT_GT(course, c.low);
    EXPECT_LT(course, c.high);
  }
}

TEST(Rhumb, DestinationDueEastOrWestKeepsTheLatitude) {
  const struct {
    double lat, lon, course, distance, lon2;
  } cases[] = {
      {45.0, 0.0, 90.0, 300.0, 300.0 / (60.0 * std::cos(Rad(45.0)))},
      {45.0, 0.0, 270.0, 300.0, -300.0 / (60.0 * std::cos(Rad(45.0)))},
      {-60.0, 10.0, 90.0, 60.0, 12.0},
      {10.0, 175.0, 90.0, 600.0, 175.0 + 10.0 / std::cos(Rad(10.0)) - 360.0},  // wraps past 180
      {10.0, -175.0, 270.0, 600.0, -175.0 - 10.0 / std::cos(Rad(10.0)) + 360.0},
      {0.0, 10.0, 90.0, 300.0, 15.0},
      {0.0, 10.0, 270.0, 300.0, 5.0},  // a hair south of the equator would read back as 7 NM
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << " course " << c.course);
    const LatLon p = RhumbDestination(c.lat, c.lon, c.course, c.distance);
    // Exact, because the way back gives exactly 90 or 270 only if both latitudes are equal. The
    // cosine of 270 degrees in radians is about -2e-16, not 0; adding such a trace to 45 is lost
    // in rounding, but adding it to 0 is not.
    EXPECT_EQ(p.lat, c.lat);
    EXPECT_NEAR(p.lon, c.lon2, 1e-9);
    const CourseDistance back = RhumbCourseDistance(c.lat, c.lon, p.lat, p.lon);
    EXPECT_EQ(back.course, c.course);
    EXPECT_NEAR(back.distance, c.distance, 1e-9);
  }
}

TEST(Rhumb, ShortHopMovesAlongItsCourse) {
  // A hop too short for meridional parts must not drift sideways.
  const double distance = 0.005;  // about 30 ft
  for (double course : {0.0, 180.0, 45.0, 315.0}) {
    SCOPED_TRACE(course);
    const LatLon p = RhumbDestination(45.0, 10.0, course, distance);
    const double q = Rad(course);
    // Over so short a hop the earth is flat enough to split the distance into a north and an east
    // part. A degree of longitude is shorter than one of latitude by cos(45), hence the extra
    // division for the east part.
    EXPECT_NEAR(p.lat - 45.0, std::cos(q) * distance / 60.0, 1e-12);
    EXPECT_NEAR(p.lon - 10.0, std::sin(q) * distance / 60.0 / std::cos(Rad(45.0)), 1e-12);
  }
}

TEST(Rhumb, DestinationThenCourseDistanceRoundTrips) {
  const LatLon starts[] = {{0.0, 0.0},   {40.64, -73.78}, {-33.95, 151.18},
                           {60.0, 10.0}, {-60.0, 175.0},  {21.3, -157.9}};
  // 90 and 270 are left out, as the test of due east and west covers them; 80, 100, 260 and 280
  // come near them from both sides.
  const double courses[] = {0.0,   10.0,  45.0,  80.0,  100.0, 135.0, 170.0,
                            180.0, 190.0, 225.0, 260.0, 280.0, 315.0, 350.0};
  // The longest leg spans 20 degrees, so from latitude 60 the end stays at 80 or below, clear of
  // the pole, where meridional parts grow without bound.
  const double distances[] = {25.0, 400.0, 1200.0};
  for (const LatLon& start : starts) {
    for (double course : courses) {
      for (double distance : distances) {
        SCOPED_TRACE(testing::Message() << start.lat << ", " << start.lon << " course " << course
                                        << " for " << distance);
        const LatLon end = RhumbDestination(start.lat, start.lon, course, distance);
        ASSERT_LE(end.lon, 180.0);
        ASSERT_GE(end.lon, -180.0);
        const CourseDistance back = RhumbCourseDistance(start.lat, start.lon, end.lat, end.lon);
        // A plain difference: for course 0, an answer just below 360 would fail.
        EXPECT_NEAR(back.course, course, 1e-9);
        EXPECT_NEAR(back.distance, distance, 1e-9 * distance);
      }
    }
  }
}

// --- great circle ---

TEST(GreatCircle, CourseDistanceTable) {
  const struct {
    double lat1, lon1, lat2, lon2;
  } cases[] = {
      {40.64, -73.78, 51.47, -0.46},                                      // New York - London
      {51.47, -0.46, 40.64, -73.78},   {-33.95, 151.18, -37.01, 174.79},  // Sydney - Auckland
      {35.55, 139.78, 37.62, -122.38},  // Tokyo - San Francisco, across 180
      {37.62, -122.38, 35.55, 139.78}, {0.0, 0.0, 0.0, 90.0},
      {0.0, 0.0, 45.0, 90.0},          {10.0, 20.0, -10.0, 25.0},
      {-80.0, -60.0, 75.0, 110.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.lat1 << ", " << c.lon1 << " -> " << c.lat2 << ", " << c.lon2);
    const CourseDistance cd = GreatCircleCourseDistance(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(cd.distance, HaversineNm(c.lat1, c.lon1, c.lat2, c.lon2), 1e-8);
    EXPECT_NEAR(cd.course, TextbookCourse(c.lat1, c.lon1, c.lat2, c.lon2), 1e-9);
    EXPECT_GE(cd.course, 0.0);
    EXPECT_LT(cd.course, 360.0);
  }
}

TEST(GreatCircle, TakesTheShortWayAcross180) {
  CourseDistance cd = GreatCircleCourseDistance(0.0, 179.0, 0.0, -179.0);
  EXPECT_NEAR(cd.course, 90.0, 1e-12);
  EXPECT_NEAR(cd.distance, 120.0, 1e-9);
  cd = GreatCircleCourseDistance(0.0, -179.0, 0.0, 179.0);
  EXPECT_NEAR(cd.course, 270.0, 1e-12);
  EXPECT_NEAR(cd.distance, 120.0, 1e-9);
  cd = GreatCircleCourseDistance(50.0, 179.0, 50.0, -179.0);
  // 181 is -179 written without the jump, so the reference spans 2 degrees at first sight.
  EXPECT_NEAR(cd.distance, HaversineNm(50.0, 179.0, 50.0, 181.0), 1e-8);
  // It starts out near 90 - 1 * sin(50), about 89.2 degrees.
  EXPECT_LT(cd.course, 90.0);  // the great circle leaves a parallel poleward
}

TEST(GreatCircle, SamePointIsZeroDistanceNotNaN) {
  // At 0.08, 0.31 and -0.67 degrees sin^2 + cos^2 rounds to just above 1.
  for (double lat : {0.0, 0.08, 0.31, -0.67, 33.3, 45.0, -51.47, 89.9}) {
    SCOPED_TRACE(lat);
    // An arc cosine of a value just above 1 is NaN, and NaN equals nothing, so this comparison
    // fails on it as well.
    EXPECT_EQ(GreatCircleCourseDistance(lat, 17.3, lat, 17.3).distance, 0.0);
  }
}

struct ArcCase {
  double lat1, lon1, lat2, lon2;
};

// The point at a fraction of the whole arc lies on the circle through both points, at that arc
// from point 1 and at the rest of the arc from point 2; the whole arc reaches point 2.
TEST(GreatCircle, PointLiesOnTheCircleAtTheRequestedArc) {
  const ArcCase cases[] = {
      {40.64, -73.78, 51.47, -0.46},    {51.47, -0.46, 40.64, -73.78},
      {35.55, 139.78, 37.62, -122.38},  {37.62, -122.38, 35.55, 139.78},  // across 180
      {-33.95, 151.18, -37.01, 174.79}, {0.0, 0.0, 0.0, 90.0},
      {10.0, 20.0, -10.0, 25.0},        {60.0, 0.0, 60.0, 180.0},  // over the pole
      {-80.0, -60.0, 75.0, 110.0},      {89.0, 0.0, 89.0, 90.0},
      {0.0, 179.5, 0.5, -179.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.lat1 << ", " << c.lon1 << " -> " << c.lat2 << ", " << c.lon2);
    const double total = GreatCircleCourseDistance(c.lat1, c.lon1, c.lat2, c.lon2).distance;
    const double arc = total / 60.0;  // one minute of arc is one mile
    const Vec3 a = UnitVector(c.lat1, c.lon1);
    const Vec3 b = UnitVector(c.lat2, c.lon2);
    // Halfway between (60, 0) and (60, 180) lies the pole, where longitude means nothing. The
    // checks below therefore use vectors and distances, not the longitude itself.
    for (double f : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0}) {
      SCOPED_TRACE(f);
      const LatLon q = GreatCirclePoint(c.lat1, c.lon1, c.lat2, c.lon2, f * arc);
      EXPECT_LE(q.lon, 180.0);
      EXPECT_GE(q.lon, -180.0);
      EXPECT_NEAR(OffCircle(a, b, UnitVector(q.lat, q.lon)), 0.0, 1e-12);
      // Lying on the circle is not enough, as a point on the wrong side of point 1 would pass; the
      // distances to both ends together fix the place.
      EXPECT_NEAR(HaversineNm(c.lat1, c.lon1, q.lat, q.lon), f * total, 1e-7);
      EXPECT_NEAR(HaversineNm(q.lat, q.lon, c.lat2, c.lon2), (1 - f) * total, 1e-7);
    }
    const LatLon end = GreatCirclePoint(c.lat1, c.lon1, c.lat2, c.lon2, arc);
    EXPECT_NEAR(end.lat, c.lat2, 1e-9);
    // The remainder makes 180 and -180 count as equal, and the cosine turns the longitude error
    // into a true arc, which matters at latitude 89.
    EXPECT_NEAR(std::remainder(end.lon - c.lon2, 360.0) * std::cos(Rad(c.lat2)), 0.0, 1e-9);
  }
}

// The latitude must be exactly the start plus or minus the arc, as in 30 - 7 = 23, and the
// longitude exactly that of point 1, so 180 may not come back as -180.
TEST(GreatCircle, PointAlongAMeridianMovesTheLatitudeOnly) {
  const struct {
    double lat1, lon1, lat2, lon2, arc, lat;
  } cases[] = {
      {10.0, 5.0, 30.0, 5.0, 7.0, 17.0},
      {30.0, 5.0, 10.0, 5.0, 7.0, 23.0},
      {-10.0, -120.0, 10.0, -120.0, 20.0, 10.0},
      {10.0, 180.0, 30.0, -180.0, 7.0, 17.0},  // the same meridian written twice
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat1 << " -> " << c.lat2 << " arc " << c.arc);
    const LatLon q = GreatCirclePoint(c.lat1, c.lon1, c.lat2, c.lon2, c.arc);
    EXPECT_EQ(q.lat, c.lat);
    EXPECT_EQ(q.lon, c.lon1);
  }
}

// Antipodes have no single circle between them and OffCircle has no plane to use, so only the two
// distances are checked: at arc 30, 1800 miles from one point and 9000 from the other.
TEST(GreatCircle, PointBetweenAntipodesStaysOnSomeCircleThroughBoth) {
  for (double arc : {30.0, 90.0, 150.0}) {
    SCOPED_TRACE(arc);
    const LatLon q = GreatCirclePoint(10.0, 0.0, -10.0, 180.0, arc);
    EXPECT_NEAR(HaversineNm(10.0, 0.0, q.lat, q.lon), arc * 60.0, 1e-6);
    EXPECT_NEAR(HaversineNm(q.lat, q.lon, -10.0, 180.0), (180.0 - arc) * 60.0, 1e-6);
  }
}

}  // namespace
}  // namespace geo
