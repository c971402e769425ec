// The auto-router: the corridor search, the route loop and its ends, and a long route over
// the bundled US scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "flightplan/auto_route.h"
#include "flightplan_db.h"
#include "geo/navigation.h"

namespace {

using namespace flightplan;
using test_db::Micro;

// Default options with the switch turned on. A default-constructed AutoRouteOptions has it off,
// which the tests use to place waypoints without a route.
AutoRouteOptions On() {
  AutoRouteOptions options;
  options.enabled = 1;
  return options;
}

// The pointers belong to the list and are good only as long as it lives and keeps these waypoints.
std::vector<const Waypoint*> Elements(const WaypointList& list) {
  std::vector<const Waypoint*> out;
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) out.push_back(w);
  return out;
}

Waypoint* PlotAt(WaypointList& list, const scenery::FacilityDatabase& db,
                 const AutoRouteOptions& options, double lat, double lon) {
  // The empty last argument means that no facility record goes with the position.
  return PlotWaypoint(list, db, options, Micro(lat), Micro(lon), WaypointKind::kPosition, {});
}

template <class T>
Waypoint* PlotOn(WaypointList& list, const scenery::FacilityDatabase& db,
                 const AutoRouteOptions& options, WaypointKind kind, const T* record) {
  // Taking the coordinates from the record puts the waypoint exactly on the facility, as if its
  // symbol had been hit dead centre.
  return PlotWaypoint(list, db, options, record->latMicroDeg, record->lonMicroDeg, kind, record);
}

TEST(RouteOptions, TypedValuesAreClampedToZeroToHundred) {
  const struct { long typed; std::int16_t kept; } cases[] = {
      {-5, 0}, {250, 100}, {0, 0}, {100, 100}, {37, 37}};
  // The typed value is a long and the kept one has 16 bits, so the limits must be applied before
  // the value is narrowed.
  for (const auto& c : cases) EXPECT_EQ(ClampRouteOption(c.typed), c.kept);
}

TEST(FindRouteAid, PrefersTheVorNearestTheLineWithinRangeOfC) {
  scenery::FacilityDatabase db;
  // Route line along the equator from C (0, 0) to Q (0, 100/60 degrees); corridor 25 nm.
  const Position q{0.0, 100.0 / 60};
  test_db::AddVor(db, "FAR", 0.3, 1.0, 100);   // 18 nm off the line
  // 0.1 degrees is 6 nm off the line, against 18 nm for FAR. It lies about 72 nm from C, within
  // its range of 100 nm.
  const auto* near = test_db::AddVor(db, "NEAR", -0.1, 1.2, 100);
  test_db::AddVor(db, "WEAK", 0.0, 1.5, 20);   // on the line, but C is 90 nm away
  test_db::AddVor(db, "OUT", 0.0, 2.2, 500);   // beyond Q: outside the box
  test_db::AddNdb(db, "NDB", 0.0, 0.8, 100);   // on the line: an NDB still loses to a VOR
  AutoRouteOptions options = On();
  // The line is given from Q's end: C lies 100 nm away on course 270, due west.
  const RouteAid aid = FindRouteAid(db, options, q, 100.0, 270.0);
  EXPECT_EQ(aid.kind, WaypointKind::kVor);
  EXPECT_EQ(aid.aid, FacilityRef(near));

  options.toVor = 0;
  const RouteAid ndb = FindRouteAid(db, options, q, 100.0, 270.0);
  EXPECT_EQ(ndb.kind, WaypointKind::kNdb);
  EXPECT_EQ(ndb.aid, FacilityRef(db.ndbList[0]));

  options.toNdb = 0;
  // With both kinds of aid turned off nothing can be found, which the search reports as kPosition.
  EXPECT_EQ(FindRouteAid(db, options, q, 100.0, 270.0).kind, WaypointKind::kPosition);

  options = On();
  options.rangePercent = 50;  // NEAR's 50 nm no longer reach C, 80 nm away
  // The NDB lies 48 nm from C, so half of its 100 nm still reaches there. FAR, at about 63 nm,
  // drops out together with NEAR.
  EXPECT_EQ(FindRouteAid(db, options, q, 100.0, 270.0).kind, WaypointKind::kNdb);
}

TEST(FindRouteAid, ProgressSkipsTheStationAtThePredecessorAndStationsBehindIt) {
  scenery::FacilityDatabase db;
  const auto* at = test_db::AddVor(db, "AT", 0.0, 0.0, 200);
  const auto* ahead = test_db::AddVor(db, "AHD", 0.2, 1.0, 200);
  const Position q{0.0, 1.5};
  // C is at 0, 0 again, 90 nm west of Q, and AT stands right on it. Without progress data AT wins,
  // being on the line, while AHD is 12 nm off it.
  EXPECT_EQ(FindRouteAid(db, On(), q, 90.0, 270.0).aid, FacilityRef(at));
  // AT is excluded as the station the route has just left. The target is 180 nm from the
  // predecessor and AHD about 120 nm from the target, so taking AHD shortens the way.
  RouteProgress progress{at, true, Position{0.0, 3.0}, 180.0};
  EXPECT_EQ(FindRouteAid(db, On(), q, 90.0, 270.0, progress).aid, FacilityRef(ahead));
  progress.exclude = nullptr;
  progress.predecessorToTargetNm = 100.0;  // AHD is 120 nm from the target: no progress
  // Nothing is excluded now, so AT is turned down by distance too: it is 180 nm from the target,
  // more than the 100 nm allowed.
  EXPECT_EQ(FindRouteAid(db, On(), q, 90.0, 270.0, progress).kind, WaypointKind::kPosition);
}

TEST(AutoRoute, TheFirstWaypointGoesInAlone) {
  scenery::FacilityDatabase db;
  test_db::AddVor(db, "VVV", 40.5, -90.5);
  WaypointList list;
  PlotAt(list, db, On(), 40.0, -90.0);
  // There is no leg before a second waypoint exists, so the nearby VOR is not used.
  EXPECT_EQ(list.Count(), 1);
}

TEST(AutoRoute, OffOrOverlappingCoveragesInsertNothing) {
  scenery::FacilityDatabase db;
  const auto* a = test_db::AddVor(db, "AAA", 40.0, -90.0, 100);
  const auto* b = test_db::AddVor(db, "BBB", 40.0 + 40.0 / 60, -90.0, 100);  // 40 nm north
  test_db::AddVor(db, "MID", 40.0 + 20.0 / 60, -90.0, 100);
  WaypointList list;
  PlotOn(list, db, On(), WaypointKind::kVor, a);
  PlotOn(list, db, On(), WaypointKind::kVor, b);
  // The two stations are 40 nm apart and each reaches 100 nm, so their coverages meet and MID,
  // halfway between them, is not needed.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Head()->next->Vor(), b);

  WaypointList off;  // Auto Route off: never a route, however far
  PlotAt(off, db, AutoRouteOptions{}, 30.0, -90.0);
  PlotAt(off, db, AutoRouteOptions{}, 45.0, -80.0);
  EXPECT_EQ(off.Count(), 2);
}

TEST(AutoRoute, AShortLegBetweenBarePositionsInsertsNothing) {
  const scenery::FacilityDatabase db;
  WaypointList list;
  PlotAt(list, db, On(), 0.0, 0.0);
  // A leg of 10 nm: on the equator one degree of longitude is 60 nm.
  PlotAt(list, db, On(), 0.0, 10.0 / 60);
  EXPECT_EQ(list.Count(), 2);
}

TEST(AutoRoute, FindingTheClickedVorEndsTheRouteWithTheVorOnce) {
  scenery::FacilityDatabase db;
  const auto* vor = test_db::AddVor(db, "TGT", 0.0, 100.0 / 60, 88);
  WaypointList list;
  PlotAt(list, db, On(), 0.0, 0.0);
  // Clicked 5 nm beyond the symbol: the search from there finds the VOR itself.
  PlotWaypoint(list, db, On(), 0, Micro(105.0 / 60), WaypointKind::kVor, vor);
  const auto elements = Elements(list);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1]->Vor(), vor);
  // The end of the route stands on the VOR, 100 nm from the start, and not where the click fell at
  // 105 nm.
  EXPECT_EQ(elements[1]->lonMicroDeg, vor->lonMicroDeg);

  // The same click as a bare position inserts the VOR on the way.
  WaypointList bare;
  PlotAt(bare, db, On(), 0.0, 0.0);
  PlotAt(bare, db, On(), 0.0, 105.0 / 60);
  // The start, the VOR and the clicked position. A bare position is a point of its own, so the VOR
  // 5 nm short of it does not replace it.
  ASSERT_EQ(bare.Count(), 3);
  EXPECT_EQ(bare.Head()->next->Vor(), vor);
}

TEST(AutoRoute, WithNoAidsFallbacksStepSixtyMilesAndNeverPassTheTarget) {
  const scenery::FacilityDatabase db;
  // Fallback points follow each other every 60 nm as long as they fall short of the target. A leg
  // of 300 nm gets them at 60, 120, 180 and 240, because a fifth would land on the target itself;
  // 1000 nm gets 16, the last at 960.
  const struct { double legNm; int fallbacks; } cases[] = {
      {40, 0}, {59, 0}, {100, 1}, {300, 4}, {1000, 16}};
  for (const auto& c : cases) {
    WaypointList list;
    PlotAt(list, db, On(), 0.0, 0.0);
    PlotAt(list, db, On(), 0.0, c.legNm / 60);
    const auto elements = Elements(list);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(c.fallbacks + 2)) << c.legNm;
    for (int i = 1; i <= c.fallbacks; ++i) {
      EXPECT_EQ(elements[i]->kind, WaypointKind::kPosition);
      // 60 nm along the equator is one degree, so point number i must lie at i degrees. One
      // millionth of a degree is allowed for rounding.
      EXPECT_NEAR(elements[i]->lonMicroDeg, i * 1'000'000, 1) << c.legNm;
      EXPECT_EQ(elements[i]->latMicroDeg, 0);
    }
  }
}

TEST(AutoRoute, TheAidAtTheStartOfADiagonalLegIsNotTakenAgain) {
  scenery::FacilityDatabase db;
  const auto* start = test_db::AddVor(db, "STA", 40.0, -90.0, 40);
  AutoRouteOptions options = On();
  // Wider than the halved step of the retry, when the start's own range reaches C: the box
  // holds the start, on the route line.
  options.deviationNm = 60;
  WaypointList list;
  PlotOn(list, db, options, WaypointKind::kVor, start);
  PlotAt(list, db, options, 43.0, -86.0);
  const auto elements = Elements(list);
  ASSERT_GE(elements.size(), 3u);
  // The leg is about 250 nm long, so a handful of waypoints is enough. The upper limit catches a
  // route that goes on inserting without getting nearer.
  ASSERT_LT(elements.size(), 20u);
  // The loop starts at 1 because element 0 is the start VOR itself, which must not turn up again.
  for (std::size_t i = 1; i < elements.size(); ++i) EXPECT_NE(elements[i]->Vor(), start) << i;
  // The second to last element is the final inserted point. From there the target must be within
  // one 60 nm step, apart from a small rounding allowance.
  const Waypoint* last = elements[elements.size() - 2];
  EXPECT_LE(geo::GreatCircleCourseDistance(last->latMicroDeg * 1e-6, last->lonMicroDeg * 1e-6,
                                           43.0, -86.0).distance, 60.0 + 1e-6);
}

TEST(AutoRoute, AidsGoInAheadOfTheMarkedWaypointsSuccessor) {
  scenery::FacilityDatabase db;
  const auto* mid = test_db::AddVor(db, "MID", 0.0, 1.2, 100);
  WaypointList list;
  // Both waypoints go in with Auto Route off, so the list holds just these two before the marked
  // insertion is tried.
  PlotAt(list, db, AutoRouteOptions{}, 0.0, 0.0);
  PlotAt(list, db, AutoRouteOptions{}, 5.0, -5.0);
  list.ToggleMark(list.Head());
  // With the head marked, the new leg runs from there and not from the end of the list. It is 120
  // nm long with MID 72 nm along it, and both go in before the old second waypoint.
  PlotAt(list, db, On(), 0.0, 2.0);
  const auto elements = Elements(list);
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[1]->Vor(), mid);
  EXPECT_EQ(elements[2]->lonMicroDeg, 2'000'000);
  EXPECT_EQ(elements[3]->latMicroDeg, 5'000'000);
  EXPECT_EQ(list.Head()->marked, 1);  // the mark stays
}

std::filesystem::path BinaryDir() { return PELMAR_TEST_BINARY_DIR; }

std::vector<std::string> UsScenery() {
  std::vector<std::string> files;
  const std::filesystem::path root = BinaryDir() / "data/c/fltsim5";
  for (const char* folder : {"usa", "scenery"}) {
    // A folder that is not there is passed over. The caller judges by the number of files whether
    // there is enough scenery to test.
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".bgl") files.push_back(entry.path().string());
    }
  }
  // A directory is listed in no fixed order, so sorting keeps the load order, and with it the
  // database, the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

const scenery::AirportRecord* AirportById(const scenery::FacilityDatabase& db, const char* ident) {
  for (const auto* a : db.airportList) {
    if (scenery::ToString(a->ident) == ident) return a;
  }
  // Null means that no airport has this identifier; the caller must check before using the record.
  return nullptr;
}

TEST(AutoRoute, CoastToCoastOverTheBundledSceneryEndsWithDistinctAidsAlongTheWay) {
  const std::vector<std::string> files = UsScenery();
  if (files.size() < 6) GTEST_SKIP() << "bundled scenery not built";
  scenery::FacilityDatabase db;
  db.LoadFiles(files, scenery::kDefaultLoadFlags);
  const struct { const char* from; const char* to; } routes[] = {
      {"KSEA", "KJFK"}, {"KLAX", "KBOS"}, {"KMIA", "KSEA"}};
  for (const auto& r : routes) {
    const auto* from = AirportById(db, r.from);
    const auto* to = AirportById(db, r.to);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    WaypointList list;
    PlotOn(list, db, On(), WaypointKind::kAirport, from);
    PlotOn(list, db, On(), WaypointKind::kAirport, to);
    const auto elements = Elements(list);
    ASSERT_GT(elements.size(), 10u) << r.from << "-" << r.to;
    EXPECT_EQ(elements.front()->Airport(), from);
    EXPECT_EQ(elements.back()->Airport(), to);
    // Collects the aids already passed. An insertion that reports false means the same facility
    // was used twice.
    std::set<FacilityRef> seen;
    int aids = 0;
    // Both airports are left out, so the checks apply to the inserted points, and elements[i - 1]
    // is valid from the first round on.
    for (std::size_t i = 1; i + 1 < elements.size(); ++i) {
      const Waypoint* w = elements[i];
      const Waypoint* prev = elements[i - 1];
      ASSERT_TRUE(w->kind == WaypointKind::kVor || w->kind == WaypointKind::kNdb ||
                  w->kind == WaypointKind::kPosition);
      if (w->kind != WaypointKind::kPosition) {
        ++aids;
        EXPECT_TRUE(seen.insert(w->facility).second) << "aid repeated at " << i;
      }
      // Each step moves on towards the target and stays near the line from its predecessor.
      const double lat = w->latMicroDeg * 1e-6, lon = w->lonMicroDeg * 1e-6;
      const double pLat = prev->latMicroDeg * 1e-6, pLon = prev->lonMicroDeg * 1e-6;
      const double tLat = to->latMicroDeg * 1e-6, tLon = to->lonMicroDeg * 1e-6;
      // A strictly smaller distance at each step also rules out a route that circles or turns
      // back.
      EXPECT_LT(geo::GreatCircleCourseDistance(lat, lon, tLat, tLon).distance,
                geo::GreatCircleCourseDistance(pLat, pLon, tLat, tLon).distance);
      const geo::CourseDistance toTarget = geo::GreatCircleCourseDistance(pLat, pLon, tLat, tLon);
      const geo::CourseDistance toAid = geo::GreatCircleCourseDistance(pLat, pLon, lat, lon);
      // Distance of the point from the great circle that joins its predecessor to the target.
      // Distances are divided by the nautical miles in one radian to become angles, and the result
      // is multiplied back. A point 60 nm away and 10 degrees off the course lies about 10.4 nm
      // from the line; fabs makes both sides count alike.
      const double crossTrackNm =
          std::fabs(std::asin(std::sin(toAid.distance / 3437.7467707849396) *
                              std::sin((toAid.course - toTarget.course) * 0.017453292519943295))) *
          3437.7467707849396;
      EXPECT_LT(crossTrackNm, 25.0 + 100.0) << i;
    }
    // Fallback positions may fill gaps but not carry the route: of 21 elements, both airports
    // included, at least 11 must be aids.
    EXPECT_GT(aids, static_cast<int>(elements.size()) / 2) << r.from << "-" << r.to;
  }
}

}  // namespace
