// Linking a load's runways, ATIS, ILS and markers onto their airports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "geo/angles.h"
#include "geo/navigation.h"
#include "random_draws.h"
#include "scenery/association.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;
using test_support::WriteScenery;

std::string Format(const char* format, double a, double b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// lat=.. lon=.. of the point `distanceNm` from (lat, lon) on `courseDeg`.
std::string At(double lat, double lon, double courseDeg, double distanceNm,
               const char* latKey = "lat", const char* lonKey = "lon") {
  const geo::LatLon p = geo::RhumbDestination(lat, lon, courseDeg, distanceNm);
  return std::string(latKey) + Format("=%.7f ", p.lat, 0) + lonKey + Format("=%.7f", p.lon, 0);
}

constexpr double kLat = 40.0, kLon = -90.0;
constexpr double kFeetPerNm = 6076.1;

std::string Airport() {
  return "airport name=\"Test Field\" lat=40 lon=-90 elev=100\n";
}

std::string Runway(int widthFt, double headingDeg = 90.0) {
  return "runway lat=40 lon=-90 elev=100 heading=" + Format("%.1f", headingDeg, 0) +
         " length=6076 width=" + std::to_string(widthFt) + " number=9\n";
}

// An ILS 1 nm east of the centre, `crossFt` north of the centre line.
std::string IlsOffCentreLine(const std::string& ident, double crossFt, double courseDeg = 90.0) {
  const geo::LatLon along = geo::RhumbDestination(kLat, kLon, 90.0, 1.0);
  const geo::LatLon p = geo::RhumbDestination(along.lat, along.lon, 0.0, crossFt / kFeetPerNm);
  return "ils ident=" + ident + " name=X freq=110.10 elev=100 course=" +
         Format("%.2f", courseDeg, 0) + Format(" lat=%.7f lon=%.7f\n", p.lat, p.lon);
}

const IlsRecord* OnlyRunwayIls1(const FacilityDatabase& db) {
  if (db.airportList.size() != 1 || db.airportList[0]->runways.size() != 1) return nullptr;
  return db.airportList[0]->runways[0]->ils1;
}

TEST(IlsMatching, CrossTrackLimitIsHalfTheWidthThenTheWholeWidth) {
  const struct {
    int widthFt;
    double crossFt;
    bool matches;
  } cases[] = {
      {150, 30, true},    // inside the 75-ft first-pass limit
      {150, -70, true},
      {150, 120, true},   // only the second pass, 150 ft
      {150, 160, false},
      {300, 160, true},
  };
  for (const auto& c : cases) {
    FacilityDatabase db;
    db.LoadFiles({WriteScenery(Airport() + Runway(c.widthFt) + IlsOffCentreLine("IX", c.crossFt))},
                 kDefaultLoadFlags);
    EXPECT_EQ(OnlyRunwayIls1(db) != nullptr, c.matches) << c.widthFt << " ft wide, " << c.crossFt;
    EXPECT_EQ(db.ilsCount, c.matches ? 1 : 0);
  }
}

TEST(IlsMatching, CourseMustBeWithinFiveDegreesWithoutWrappingAtNorth) {
  const struct {
    double runwayHeading, localizerCourse;
    bool matches;
  } cases[] = {{90.0, 94.9, true}, {90.0, 95.6, false}, {0.5, 359.5, false}, {359.5, 0.5, false}};
  for (const auto& c : cases) {
    // The ILS on the extended centre line, one mile out along the runway heading.
    const std::string ils = "ils ident=IX name=X freq=110.10 elev=100 course=" +
                            Format("%.2f ", c.localizerCourse, 0) +
                            At(kLat, kLon, c.runwayHeading, 1.0) + "\n";
    FacilityDatabase db;
    db.LoadFiles({WriteScenery(Airport() + Runway(150, c.runwayHeading) + ils)}, kDefaultLoadFlags);
    EXPECT_EQ(OnlyRunwayIls1(db) != nullptr, c.matches) << c.runwayHeading << " " << c.localizerCourse;
  }
}

TEST(IlsMatching, EndTwoTakesTheReciprocalCourse) {
  const std::string ils = "ils ident=IW name=X freq=110.10 elev=100 course=270 " +
                          At(kLat, kLon, 270.0, 1.0) + "\n";
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(Airport() + Runway(150) + ils)}, kDefaultLoadFlags);
  ASSERT_EQ(db.airportList.size(), 1u);
  const RunwayRecord& r = *db.airportList[0]->runways[0];
  EXPECT_EQ(r.ils1, nullptr);
  ASSERT_NE(r.ils2, nullptr);
  EXPECT_EQ(ToString(r.ils2->ident), "IW");
}

TEST(IlsMatching, WidePassDoesNotReplaceACloserFit) {
  // The far candidate comes first but fits only the wide pass; the close one keeps the end.
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(Airport() + Runway(150) + IlsOffCentreLine("IFAR", 120) +
                             IlsOffCentreLine("INEAR", 30))},
               kDefaultLoadFlags);
  const IlsRecord* ils = OnlyRunwayIls1(db);
  ASSERT_NE(ils, nullptr);
  EXPECT_EQ(ToString(ils->ident), "INEAR");
  EXPECT_EQ(db.ilsCount, 1);
}

TEST(IlsMatching, LaterLoadReplacesAnEndsIlsAndFreesTheOld) {
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(Airport() + Runway(150) + IlsOffCentreLine("IOLD", 0), "a.bgl")},
               kDefaultLoadFlags);
  db.LoadFiles({WriteScenery(IlsOffCentreLine("INEW", 10), "b.bgl")}, kDefaultLoadFlags);
  const IlsRecord* ils = OnlyRunwayIls1(db);
  ASSERT_NE(ils, nullptr);
  EXPECT_EQ(ToString(ils->ident), "INEW");
  EXPECT_EQ(db.ilsCount, 1);
}

struct MarkerCase {
  int type;
  double distanceNm;  // from the reference point, out along the approach
  double offsetDeg;   // off the approach course
  bool glideSlope;
  bool attached;
};

class MarkerAttachTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerAttachTest, MarkerJoinsItsSlotWithinBoxAngleAndDistance) {
  const MarkerCase& c = GetParam();
  // Approach from the west on course 090; the glide slope 0.4 nm west of the centre, the
  // localizer 1 nm east of it.
  const geo::LatLon gs = geo::RhumbDestination(kLat, kLon, 270.0, 0.4);
  const geo::LatLon loc = geo::RhumbDestination(kLat, kLon, 90.0, 1.0);
  const geo::LatLon ref = c.glideSlope ? gs : loc;
  std::string ils = "ils ident=IX name=X freq=110.10 elev=100 course=90 " +
                    Format("lat=%.7f lon=%.7f", loc.lat, loc.lon);
  if (c.glideSlope) ils += Format(" gs_lat=%.7f gs_lon=%.7f", gs.lat, gs.lon);
  static constexpr const char* kTypes[] = {"", "", "", "", "inner", "middle", "outer"};
  const std::string marker = std::string("marker type=") + kTypes[c.type] + " " +
                             At(ref.lat, ref.lon, 270.0 + c.offsetDeg, c.distanceNm) + "\n";
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(Airport() + Runway(150) + ils + "\n" + marker)}, kDefaultLoadFlags);
  const IlsRecord* attachedTo = OnlyRunwayIls1(db);
  ASSERT_NE(attachedTo, nullptr);
  const MarkerRecord* slot = c.type == 4   ? attachedTo->innerMarker
                             : c.type == 5 ? attachedTo->middleMarker
                                           : attachedTo->outerMarker;
  EXPECT_EQ(slot != nullptr, c.attached);
  EXPECT_EQ(db.markerCount, c.attached ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerAttachTest,
    ::testing::Values(
        MarkerCase{6, 4.5, 0.0, true, true},    // first pass
        MarkerCase{6, 7.0, 0.0, true, true},    // outside the 6-nm box: second pass
        MarkerCase{6, 4.5, 5.0, true, true},    // 5 degrees off: second pass (8)
        MarkerCase{6, 4.5, 9.0, true, false},   // beyond both angle limits
        MarkerCase{6, 11.0, 0.0, true, false},  // outside both boxes
        MarkerCase{5, 0.8, 0.0, true, true},
        MarkerCase{5, 1.2, 0.0, true, false},   // a middle marker must be within 1 nm
        MarkerCase{4, 0.3, 0.0, true, true},
        MarkerCase{4, 0.6, 0.0, true, false},   // an inner marker within 0.5 nm
        // Without a glide slope the runway length (1 nm) comes off the distance to the
        // localizer: 1.7 nm out counts as 0.7.
        MarkerCase{5, 1.7, 0.0, false, true},
        MarkerCase{5, 2.2, 0.0, false, false}));

TEST(RunwayLinking, SecondPassTakesTheNearestAirportAndSetsItsElevation) {
  // 0.07 degrees off is beyond the first pass (0.05) but within the second (0.0836).
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(R"scn(
airport name="West" lat=40 lon=-90.07 elev=100
airport name="East" lat=40 lon=-89.93 elev=300
runway lat=40 lon=-90 elev=150 heading=90 length=4000 width=100 number=9
)scn")},
               kDefaultLoadFlags);
  ASSERT_EQ(db.airportCount, 2);
  const AirportRecord& west = *db.airportList[0];
  const AirportRecord& east = *db.airportList[1];
  ASSERT_EQ(west.runways.size(), 1u);  // equal distance: the first airport wins
  EXPECT_TRUE(east.runways.empty());
  EXPECT_EQ(west.elevationDm, 1500);
  EXPECT_EQ(west.longestRunway, 40);
  // The airport moves to the centre of its runways.
  EXPECT_NEAR(west.lonMicroDeg, -90000000, 30);
}

TEST(RunwayLinking, FirstPassNeedsSimilarElevationAndKeepsTheHighest) {
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(R"scn(
airport name="Field" lat=40 lon=-90 elev=100
runway lat=40.01 lon=-90 elev=102 heading=90 length=4049 width=100 number=9
runway lat=39.99 lon=-90.02 elev=98 heading=0 length=7951 width=100 number=36
runway lat=40 lon=-90.01 elev=200 heading=45 length=3000 width=100 number=5
)scn")},
               kDefaultLoadFlags);
  const AirportRecord& a = *db.airportList[0];
  ASSERT_EQ(a.runways.size(), 3u);
  // The high runway fails the first pass's elevation test and joins last, in the second.
  EXPECT_EQ(a.runways[2]->number, 5);
  EXPECT_EQ(a.elevationDm, 2000);
  EXPECT_EQ(a.longestRunway, 80);  // 7951 ft rounds to 80 hundreds
  EXPECT_NEAR(a.latMicroDeg, 40000000, 30);
  EXPECT_NEAR(a.lonMicroDeg, -90010000, 30);
}

TEST(RunwayLinking, RunwayFarFromEveryAirportIsDropped) {
  FacilityDatabase db;
  db.LoadFiles({WriteScenery("airport name=\"A\" lat=40 lon=-90 elev=100\n"
                             "runway lat=40.1 lon=-90 elev=100 heading=0 length=3000 width=75\n")},
               kDefaultLoadFlags & ~kSkipUnnumberedRunways);
  EXPECT_EQ(db.runwayCount, 0);
  EXPECT_EQ(db.airportList[0]->longestRunway, 0);
}

// The first runway pass rounds the longest runway of every airport, also of one that takes no
// runway, so a negative figure put in by AddAirport rounds toward zero; a load that brings no
// runway runs no pass and leaves it alone.
TEST(RunwayLinking, AFirstPassRoundsEveryAirportsLongestRunway) {
  const struct {
    const char* scenery;
    std::int16_t longest;
  } cases[] = {
      {"runway lat=10 lon=10 elev=0 heading=0 length=3000 width=75 number=36\n", -4},
      {"vor ident=ABC name=X freq=113.00 lat=10 lon=10\n", -5},
  };
  for (const auto& c : cases) {
    FacilityDatabase db;
    AirportRecord added;
    added.latMicroDeg = 40000000;
    added.lonMicroDeg = -90000000;
    added.longestRunway = -5;
    db.AddAirport(added);
    db.LoadFiles({WriteScenery(c.scenery)}, kDefaultLoadFlags);
    EXPECT_EQ(db.airportList[0]->longestRunway, c.longest) << c.scenery;
  }
}

TEST(AtisLinking, EachAirportTakesTheFirstNearbyAtis) {
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(R"scn(
airport name="One" lat=40 lon=-90 elev=100
airport name="Two" lat=40.03 lon=-90 elev=100
atis lat=40.02 lon=-90 freq=120.00
atis lat=40.01 lon=-90 freq=121.00
atis lat=41 lon=-90 freq=122.00
)scn")},
               kDefaultLoadFlags);
  ASSERT_EQ(db.airportCount, 2);
  ASSERT_NE(db.airportList[0]->atis, nullptr);
  ASSERT_NE(db.airportList[1]->atis, nullptr);
  EXPECT_EQ(db.airportList[0]->atis->frequency, 12000);
  EXPECT_EQ(db.airportList[1]->atis->frequency, 12100);
  EXPECT_EQ(db.atisCount, 2);  // the far one is dropped
}

namespace marker_box {

// The same bits, NaN matching NaN.
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The marker box is the rhumb-line destinations due north, east, south and west of the
// reference point, bit for bit, wherever the point lies: the links depend on its edges.
TEST(MarkerBox, EdgesAreTheRhumbLineDestinationsOnTheFourCardinalCourses) {
  // The equator, the poles, the antimeridian, beyond the earth and the ends of int32.
  std::vector<std::pair<std::int32_t, std::int32_t>> refs = {
      {0, 0},        {40000000, -90000000},  {-33946100, 151177200},   {89990000, 179990000},
      {90000000, 0}, {-90000000, -179999999}, {89999999, -180000000},  {60000000, 179950000},
      {1, -1},       {-60000000, -179950000}, {120000000, 10000000},   {-270000000, 400000000},
      {2147483647, -2147483647 - 1}};
  test_support::RandomDraws draws(5);
  for (int i = 0; i < 2000; ++i) {
    refs.emplace_back(draws.Int(-90000000, 90000000), draws.Int(-180000000, 180000000));
  }
  for (const auto& [lat, lon] : refs) {
    for (const bool glideSlope : {false, true}) {
      IlsRecord ils;
      ils.flags = glideSlope ? kFlagGlideSlope : 0;
      (glideSlope ? ils.gsLatMicroDeg : ils.latMicroDeg) = lat;
      (glideSlope ? ils.gsLonMicroDeg : ils.lonMicroDeg) = lon;
      for (const double sizeNm : {6.0, 10.0, 0.0, 0.25}) {
        const association::MarkerBox box = association::MakeMarkerBox(ils, sizeNm);
        const double refLat = lat * 1e-6, refLon = lon * 1e-6;
        SCOPED_TRACE(testing::Message() << lat << " " << lon << " " << sizeNm);
        EXPECT_TRUE(Same(box.refLat, refLat));
        EXPECT_TRUE(Same(box.refLon, refLon));
        EXPECT_TRUE(Same(box.north, geo::RhumbDestination(refLat, refLon, 0.0, sizeNm).lat));
        EXPECT_TRUE(Same(box.east, geo::RhumbDestination(refLat, refLon, 90.0, sizeNm).lon));
        EXPECT_TRUE(Same(box.south, geo::RhumbDestination(refLat, refLon, 180.0, sizeNm).lat));
        EXPECT_TRUE(Same(box.west, geo::RhumbDestination(refLat, refLon, 270.0, sizeNm).lon));
      }
    }
  }
}

}  // namespace marker_box

// The centre of a box of runway centres, worked out in integers, is the truncated halfway
// point of the floating formula, for odd and even spans, either side of zero and at the ends
// of the 32-bit range.
TEST(RunwayLinking, BoxCentreIsTheTruncatedHalfwayPoint) {
  constexpr std::int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  std::vector<std::pair<std::int32_t, std::int32_t>> spans = {
      {0, 0},           {0, 1},       {-1, 0},      {-1, 1},
      {-3, 0},          {-3, -1},     {5, 8},       {-8, -5},
      {kMin, kMax},     {kMin, kMin}, {kMax, kMax}, {kMin, kMin + 1},
      {kMax - 1, kMax}, {kMin, 0},    {0, kMax},    {-90000000, 89999999}};
  test_support::RandomDraws draws(23);
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t a = draws.Int(kMin, kMax), b = draws.Int(-3, 3) + a / 2;
    spans.emplace_back(std::min(a, b), std::max(a, b));
  }
  for (const auto& [min, max] : spans) {
    const double expected = std::trunc(min + (static_cast<double>(max) - min) * 0.5);
    EXPECT_EQ(association::BoxCentre(min, max), static_cast<std::int32_t>(expected))
        << min << " " << max;
  }
}

// The passes test each runway end and marker with what they share worked out once; the
// answers must be those of the plain tests, also for points on the very edge of a limit,
// where a single bit decides.
TEST(PreparedTests, EndAndMarkerTestsAnswerAsThePlainOnes) {
  test_support::RandomDraws draws(17);
  int fits = 0, misses = 0, taken = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    RunwayRecord runway;
    runway.latMicroDeg = draws.Int(-85000000, 85000000);
    runway.lonMicroDeg = draws.Int(-180000000, 180000000);
    runway.heading = static_cast<std::int16_t>(draws.Chance(0.1) ? 0 : draws.Int(0, 3599));
    runway.width = static_cast<std::int16_t>(draws.Int(1, 300));
    runway.length = static_cast<std::int16_t>(draws.Int(0, 15000));
    association::RunwayEndTest prepared(runway);
    const double lat = runway.latMicroDeg * 1e-6, lon = runway.lonMicroDeg * 1e-6;
    for (int end = 1; end <= 2; ++end) {
      const double tolerance = draws.Chance(0.5) ? 1.0 : 2.0;
      const double course = std::fmod(runway.heading * 0.1 + (end == 2 ? 180.0 : 0.0), 360.0);
      // Across the line at the limit, a hair inside or outside it, or on the centre itself.
      const double limitFt = runway.width * 0.5 * tolerance;
      const double crossFt = draws.Chance(0.1) ? 0.0
                                               : limitFt * (1.0 + draws.Int(-2, 2) * 1e-9) *
                                                     (draws.Chance(0.5) ? 1.0 : -1.0);
      const geo::LatLon along =
          geo::RhumbDestination(lat, lon, course, draws.Chance(0.1) ? 0.0 : draws.Uniform(0, 2));
      const geo::LatLon at = geo::RhumbDestination(
          along.lat, along.lon, std::fmod(course + 90.0, 360.0), crossFt / 6076.1);
      IlsRecord ils;
      ils.latMicroDeg = static_cast<std::int32_t>(std::trunc(at.lat * 1e6));
      ils.lonMicroDeg = static_cast<std::int32_t>(std::trunc(at.lon * 1e6));
      const int courseTenths =
          end == 1 ? runway.heading
                   : static_cast<int>(
                         std::trunc(geo::NormalizeAngle(runway.heading * 0.1 + 180.0, 360.0) * 10));
      ils.localizerCourse = static_cast<std::int16_t>(courseTenths + draws.Int(-51, 51));
      const bool plain = association::IlsFitsRunwayEnd(runway, end, tolerance, ils);
      EXPECT_EQ(prepared.Fits(end, tolerance, ils, geo::MeridionalParts(ils.latMicroDeg * 1e-6)),
                plain)
          << i << " end " << end;
      ++(plain ? fits : misses);
    }
    // A marker near the limits of angle and distance from the ILS's reference point.
    IlsRecord ils;
    ils.flags = draws.Chance(0.5) ? kFlagGlideSlope : 0;
    ils.latMicroDeg = ils.gsLatMicroDeg = runway.latMicroDeg;
    ils.lonMicroDeg = ils.gsLonMicroDeg = runway.lonMicroDeg;
    ils.localizerCourse = static_cast<std::int16_t>(draws.Int(0, 3599));
    const association::MarkerBox box = association::MakeMarkerBox(ils, 10.0);
    MarkerRecord marker;
    marker.type = static_cast<std::int16_t>(draws.Int(kInnerMarker, kOuterMarker));
    const double angle = draws.Chance(0.5) ? 3.0 : 8.0;
    const double bearing =
        ils.localizerCourse * 0.1 + 180.0 +
        angle * (1.0 + draws.Int(-1, 1) * 1e-7) * (draws.Chance(0.5) ? 1.0 : -1.0);
    const double limitNm = marker.type == kInnerMarker    ? 0.5
                           : marker.type == kMiddleMarker ? 1.0
                                                          : 5.0;
    const geo::LatLon m =
        geo::RhumbDestination(box.refLat, box.refLon, geo::NormalizeAngle(bearing, 360.0),
                              limitNm * draws.Uniform(0.9, 1.1));
    marker.latMicroDeg = static_cast<std::int32_t>(std::trunc(m.lat * 1e6));
    marker.lonMicroDeg = static_cast<std::int32_t>(std::trunc(m.lon * 1e6));
    for (const double a : {angle, 0.0}) {
      MarkerRecord** plain = association::MarkerSlot(ils, marker, box, a, runway.length);
      MarkerRecord** given = association::MarkerSlot(
          ils, marker, box, geo::MeridionalParts(box.refLat), a, runway.length);
      EXPECT_EQ(given, plain) << i;
      ++(plain != nullptr ? taken : refused);
    }
  }
  // Both answers came up often enough for the edges to have been met.
  EXPECT_GT(fits, 300);
  EXPECT_GT(misses, 300);
  EXPECT_GT(taken, 300);
  EXPECT_GT(refused, 300);
}

}  // namespace
