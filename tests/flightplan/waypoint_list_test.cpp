// The waypoint list: insertion point, insertion, marks, deletion, clearing and their hooks.
#include <gtest/gtest.h>

#include <vector>

#include "flightplan/auto_route.h"
#include "flightplan/waypoint_list.h"
#include "flightplan_db.h"

namespace {

using namespace flightplan;

// Checks the linked list behind a route: where new waypoints go, how the single mark moves, what
// deletion and clearing remove, and which hooks fire. Waypoints are told apart by small latitudes
// used as labels, and the list is read back by following the links from the head, so a broken link
// shows as a wrong sequence. The count kept by the list is compared separately, because it could
// drift from the links.
std::vector<std::int32_t> Latitudes(const WaypointList& list) {
  std::vector<std::int32_t> out;
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) out.push_back(w->latMicroDeg);
  return out;
}

int Marked(const WaypointList& list) {
  int n = 0;
  // The mark is held as 0 or 1, so the sum is the number of marked waypoints.
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) n += w->marked;
  return n;
}

Waypoint* Plot(WaypointList& list, std::int32_t lat) {
  // An empty database that lives only for this call is enough, because a plain position keeps no
  // pointer to a facility.
  const scenery::FacilityDatabase db;
  return PlotWaypoint(list, db, AutoRouteOptions{}, lat, 0, WaypointKind::kPosition, {});
}

TEST(WaypointList, InsertionGoesAfterTheMarkedElseTheLastElseTheHead) {
  WaypointList list;
  EXPECT_EQ(list.FindInsertionPoint(), nullptr);
  for (std::int32_t lat : {1, 2, 3, 4}) Plot(list, lat);
  EXPECT_EQ(Latitudes(list), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(list.FindInsertionPoint()->latMicroDeg, 4);

  list.ToggleMark(list.Head()->next);  // the second of four
  Plot(list, 10);
  // Both insertions go directly behind the marked waypoint 2, so 11 pushes 10 back and the order
  // becomes 2, 11, 10.
  Plot(list, 11);  // the mark stays: later insertions come first
  EXPECT_EQ(Latitudes(list), (std::vector<std::int32_t>{1, 2, 11, 10, 3, 4}));
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(Marked(list), 1);
}

TEST(WaypointList, AFacilityGivesItsPositionAndABareInsertIsKindZero) {
  scenery::FacilityDatabase db;
  const scenery::VorRecord* vor = test_db::AddVor(db, "ABC", 41.5, -87.5);
  WaypointList list;
  // The coordinates 7, 8 must be ignored here because the record supplies its own.
  Waypoint* onVor = list.InsertWaypoint(nullptr, nullptr, 7, 8, WaypointKind::kVor, vor);
  EXPECT_EQ(onVor->latMicroDeg, vor->latMicroDeg);
  EXPECT_EQ(onVor->lonMicroDeg, vor->lonMicroDeg);
  EXPECT_EQ(onVor->Vor(), vor);
  // The VOR kind is passed without a record, so the waypoint is demoted to a plain position and
  // then does use 7, 8.
  Waypoint* bare = list.InsertWaypoint(onVor, nullptr, 7, 8, WaypointKind::kVor, {});
  EXPECT_EQ(bare->kind, WaypointKind::kPosition);
  EXPECT_EQ(bare->latMicroDeg, 7);
  EXPECT_EQ(bare->Vor(), nullptr);
}

TEST(WaypointList, AWrongSuccessorCutsNothingOff) {
  WaypointList list;
  Waypoint* first = list.InsertWaypoint(nullptr, nullptr, 1, 0, WaypointKind::kPosition, {});
  list.InsertWaypoint(first, nullptr, 2, 0, WaypointKind::kPosition, {});
  // The null successor claims that nothing follows `first`. The insertion has to go by the real
  // link, or waypoint 2 would be lost.
  list.InsertWaypoint(first, nullptr, 3, 0, WaypointKind::kPosition, {});  // 2 follows `first`
  EXPECT_EQ(Latitudes(list), (std::vector<std::int32_t>{1, 3, 2}));
  EXPECT_EQ(list.Count(), 3);
}

TEST(WaypointList, PickingTheMarkedAgainUnmarksAndDeleteThenRemovesNothing) {
  WaypointList list;
  int modified = 0, refreshed = 0;
  list.onModified = [&] { ++modified; };
  list.onRefresh = [&] { ++refreshed; };
  for (std::int32_t lat : {1, 2, 3}) Plot(list, lat);
  EXPECT_EQ(modified, 3);
  // The three plots have already fired the hooks, so the counters restart to measure marking and
  // deletion alone.
  modified = refreshed = 0;

  Waypoint* second = list.Head()->next;
  list.ToggleMark(second);
  list.ToggleMark(list.Head());  // moves the mark
  EXPECT_EQ(list.Head()->marked, 1);
  EXPECT_EQ(second->marked, 0);
  list.ToggleMark(list.Head());
  EXPECT_EQ(Marked(list), 0);
  EXPECT_EQ(list.DeleteMarked(), 0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(modified, 0);

  list.ToggleMark(second);
  EXPECT_EQ(list.DeleteMarked(), 1);
  EXPECT_EQ(Latitudes(list), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(modified, 1);
  // One refresh since the counters restarted: neither the toggles nor the deletion that found no
  // mark asked for one.
  EXPECT_EQ(refreshed, 1);
}

TEST(WaypointList, ClearEmptiesAndRefreshesWithoutMarkingModified) {
  WaypointList list;
  for (std::int32_t lat : {1, 2, 3}) Plot(list, lat);
  int modified = 0, refreshed = 0;
  // Hooks are attached after plotting, so they count what clearing does and nothing earlier.
  list.onModified = [&] { ++modified; };
  list.onRefresh = [&] { ++refreshed; };
  list.ClearWaypoints();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(refreshed, 1);
  Plot(list, 5);  // usable again
  EXPECT_EQ(Latitudes(list), (std::vector<std::int32_t>{5}));
}

TEST(WaypointList, AVeryLongListIsFreedWithoutRecursion) {
  auto list = std::make_unique<WaypointList>();
  Waypoint* tail = nullptr;
  for (int i = 0; i < 1'000'000; ++i) {
    // Passing on the returned waypoint gives each insertion its predecessor directly, without
    // looking for the end of the list.
    tail = list->InsertWaypoint(tail, nullptr, i, 0, WaypointKind::kPosition, {});
  }
  EXPECT_EQ(list->Count(), 1'000'000);
  // The real check is that this returns: freeing each node from its predecessor's destructor would
  // nest a million calls. Holding the list on the heap puts that moment inside the test.
  list.reset();
}

}  // namespace
