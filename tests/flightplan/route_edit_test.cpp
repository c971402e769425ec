#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flightplan/route_edit.h"
#include "flightplan/route_string.h"
#include "flightplan_db.h"

namespace {

using flightplan::RoutePointError;
using flightplan::WaypointKind;
using flightplan::WaypointList;

struct PointCase {
  const char* text;
  RoutePointError error;
  std::int32_t lat, lon;  // expected when the error is none
  WaypointKind kind;
};

class RoutePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    test_db::AddAirport(db, "Chicago O'Hare", "KORD", 41.978, -87.904);
    test_db::AddVor(db, "BUU", 42.690, -88.304);
    test_db::AddNdb(db, "CGT", 41.508, -87.567);
    // An identifier that looks like a position only in part.
    test_db::AddAirport(db, "Odd Field", "1234N", 40.0, -89.0);
  }
  scenery::FacilityDatabase db;
};

TEST_F(RoutePoints, IdentifiersAndPositionsInEveryForm) {
  const PointCase cases[] = {
      {"KORD", RoutePointError::kNone, 41978000, -87904000, WaypointKind::kAirport},
      {"kord", RoutePointError::kNone, 41978000, -87904000, WaypointKind::kAirport},
      {"BUU", RoutePointError::kNone, 42690000, -88304000, WaypointKind::kVor},
      {"CGT", RoutePointError::kNone, 41508000, -87567000, WaypointKind::kNdb},
      {"4230N08900W", RoutePointError::kNone, 42500000, -89000000, WaypointKind::kPosition},
      {"3345S15112E", RoutePointError::kNone, -33750000, 151200000, WaypointKind::kPosition},
      {"423030N0890015W", RoutePointError::kNone, 42508333, -89004167, WaypointKind::kPosition},
      {"42.5,-89", RoutePointError::kNone, 42500000, -89000000, WaypointKind::kPosition},
      {"1234N", RoutePointError::kNone, 40000000, -89000000, WaypointKind::kAirport},
      {"ZZZZ", RoutePointError::kUnknownIdent, 0, 0, WaypointKind::kPosition},
      {"4260N08900W", RoutePointError::kBadPosition, 0, 0, WaypointKind::kPosition},   // 60 minutes
      {"9100N08900W", RoutePointError::kBadPosition, 0, 0, WaypointKind::kPosition},   // beyond the pole
      {"4230N8900W", RoutePointError::kBadPosition, 0, 0, WaypointKind::kPosition},    // longitude of 2 digits
      {"95,0", RoutePointError::kBadPosition, 0, 0, WaypointKind::kPosition},
      {"42.5,", RoutePointError::kBadPosition, 0, 0, WaypointKind::kPosition},
  };
  for (const PointCase& c : cases) {
    RoutePointError error = RoutePointError::kNone;
    const auto point = flightplan::ParseRoutePoint(db, c.text, error);
    EXPECT_EQ(error, c.error) << c.text;
    ASSERT_EQ(point.has_value(), c.error == RoutePointError::kNone) << c.text;
    if (!point) continue;
    EXPECT_EQ(point->latMicroDeg, c.lat) << c.text;
    EXPECT_EQ(point->lonMicroDeg, c.lon) << c.text;
    EXPECT_EQ(point->kind, c.kind) << c.text;
    EXPECT_EQ(flightplan::HasFacility(point->facility), c.kind != WaypointKind::kPosition) << c.text;
  }
}

TEST_F(RoutePoints, ARouteStringIsItsWordsOrTheFirstBadOne) {
  const flightplan::ParsedRoute route = flightplan::ParseRouteString(db, "  KORD\t4230N08900W   BUU\n");
  EXPECT_EQ(route.error, "");
  ASSERT_EQ(route.points.size(), 3u);
  EXPECT_EQ(route.points[0].kind, WaypointKind::kAirport);
  EXPECT_EQ(route.points[1].kind, WaypointKind::kPosition);
  EXPECT_EQ(route.points[2].kind, WaypointKind::kVor);

  const flightplan::ParsedRoute bad = flightplan::ParseRouteString(db, "KORD XYZ 9999N");
  EXPECT_TRUE(bad.points.empty());
  EXPECT_EQ(bad.error, "no airport, VOR or NDB with the identifier \"XYZ\"");
  EXPECT_EQ(flightplan::ParseRouteString(db, "KORD 4299N08900W").error, "\"4299N08900W\" is not a position");
  EXPECT_TRUE(flightplan::ParseRouteString(db, "   ").points.empty());
}

// The route's positions as "lat/lon" words, in degrees.
std::vector<std::string> Words(const WaypointList& list) {
  std::vector<std::string> words;
  for (const flightplan::Waypoint* w = list.Head(); w != nullptr; w = w->next)
    words.push_back(std::to_string(w->latMicroDeg / 1000000) + "/" + std::to_string(w->lonMicroDeg / 1000000));
  return words;
}

// A list of positions 1/1, 2/2 ... that counts its notifications.
struct Route {
  explicit Route(int count) {
    flightplan::Waypoint* last = nullptr;
    for (int i = 1; i <= count; ++i)
      last = list.InsertWaypoint(last, nullptr, i * 1000000, i * 1000000, WaypointKind::kPosition, {});
    list.onRefresh = [this] { ++refreshes; };
  }
  WaypointList list;
  int refreshes = 0;
};

TEST(RouteEdits, RemoveMoveAndInsertByIndex) {
  struct Case {
    const char* name;
    std::function<bool(WaypointList&)> edit;
    bool changed;
    std::vector<std::string> after;
  };
  const flightplan::RoutePoint nine{9000000, 9000000, WaypointKind::kPosition, {}};
  const std::vector<Case> cases = {
      {"remove first", [](WaypointList& l) { return flightplan::RemoveWaypointAt(l, 0); }, true, {"2/2", "3/3", "4/4"}},
      {"remove last", [](WaypointList& l) { return flightplan::RemoveWaypointAt(l, 3); }, true, {"1/1", "2/2", "3/3"}},
      {"remove past the end", [](WaypointList& l) { return flightplan::RemoveWaypointAt(l, 4); }, false,
       {"1/1", "2/2", "3/3", "4/4"}},
      {"move down one", [](WaypointList& l) { return flightplan::MoveWaypoint(l, 1, 2); }, true,
       {"1/1", "3/3", "2/2", "4/4"}},
      {"move last to first", [](WaypointList& l) { return flightplan::MoveWaypoint(l, 3, 0); }, true,
       {"4/4", "1/1", "2/2", "3/3"}},
      {"move above the top", [](WaypointList& l) { return flightplan::MoveWaypoint(l, 0, -1); }, false,
       {"1/1", "2/2", "3/3", "4/4"}},
      {"move to itself", [](WaypointList& l) { return flightplan::MoveWaypoint(l, 2, 2); }, false,
       {"1/1", "2/2", "3/3", "4/4"}},
      {"insert first", [&](WaypointList& l) { return flightplan::InsertWaypointAt(l, 0, nine); }, true,
       {"9/9", "1/1", "2/2", "3/3", "4/4"}},
      {"append", [&](WaypointList& l) { return flightplan::InsertWaypointAt(l, 4, nine); }, true,
       {"1/1", "2/2", "3/3", "4/4", "9/9"}},
      {"insert past the end", [&](WaypointList& l) { return flightplan::InsertWaypointAt(l, 5, nine); }, false,
       {"1/1", "2/2", "3/3", "4/4"}},
  };
  for (const Case& c : cases) {
    Route route(4);
    EXPECT_EQ(c.edit(route.list), c.changed) << c.name;
    EXPECT_EQ(Words(route.list), c.after) << c.name;
    EXPECT_EQ(route.list.Count(), static_cast<std::int32_t>(c.after.size())) << c.name;
    EXPECT_EQ(route.refreshes, c.changed ? 1 : 0) << c.name;
  }
}

TEST(RouteEdits, AFacilityWaypointKeepsItsFacilityAndTheMarkStays) {
  scenery::FacilityDatabase db;
  const scenery::VorRecord* vor = test_db::AddVor(db, "BUU", 42.69, -88.304);
  Route route(3);
  route.list.InsertWaypoint(route.list.Head(), route.list.Head()->next, 0, 0, WaypointKind::kVor, vor);
  route.list.ToggleMark(route.list.Head()->next->next);  // the third
  ASSERT_TRUE(flightplan::MoveWaypoint(route.list, 1, 3));
  const flightplan::Waypoint* last = route.list.Head()->next->next->next;
  EXPECT_EQ(last->kind, WaypointKind::kVor);
  EXPECT_EQ(last->Vor(), vor);
  EXPECT_EQ(last->latMicroDeg, vor->latMicroDeg);
  // The marked waypoint moved up with the others and is still the only one marked.
  int marks = 0;
  for (const flightplan::Waypoint* w = route.list.Head(); w != nullptr; w = w->next) marks += w->marked;
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(route.list.Head()->next->marked, 1);
}

TEST(RouteHistory, UndoAndRedoWalkEveryChangeWhoeverMadeIt) {
  Route route(2);
  flightplan::RouteHistory history;
  route.list.onRefresh = [&] { history.Observe(route.list); };
  history.Reset(route.list);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(route.list));

  // A change through the list's own operations (as the map makes them) and one by index.
  route.list.ToggleMark(route.list.Head());
  ASSERT_EQ(route.list.DeleteMarked(), 1);
  ASSERT_TRUE(flightplan::InsertWaypointAt(route.list, 1, {7000000, 7000000, WaypointKind::kPosition, {}}));
  EXPECT_EQ(Words(route.list), (std::vector<std::string>{"2/2", "7/7"}));
  // A mark alone is no change.
  route.list.ToggleMark(route.list.Head());
  route.list.NotifyModified();

  ASSERT_TRUE(history.Undo(route.list));
  EXPECT_EQ(Words(route.list), (std::vector<std::string>{"2/2"}));
  ASSERT_TRUE(history.Undo(route.list));
  EXPECT_EQ(Words(route.list), (std::vector<std::string>{"1/1", "2/2"}));
  EXPECT_FALSE(history.CanUndo());
  ASSERT_TRUE(history.Redo(route.list));
  EXPECT_EQ(Words(route.list), (std::vector<std::string>{"2/2"}));
  // A new change after an undo drops what could have been redone.
  route.list.ClearWaypoints();
  EXPECT_FALSE(history.CanRedo());
  ASSERT_TRUE(history.Undo(route.list));
  EXPECT_EQ(Words(route.list), (std::vector<std::string>{"2/2"}));
}

TEST(RouteHistory, KeepsItsDepthAndForgetsOnReset) {
  Route route(1);
  flightplan::RouteHistory history;
  route.list.onRefresh = [&] { history.Observe(route.list); };
  history.Reset(route.list);
  for (int i = 0; i < static_cast<int>(flightplan::RouteHistory::kDepth) + 20; ++i)
    flightplan::InsertWaypointAt(route.list, route.list.Count(), {i, i, WaypointKind::kPosition, {}});
  int undone = 0;
  while (history.Undo(route.list)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(flightplan::RouteHistory::kDepth));
  EXPECT_EQ(route.list.Count(), 21);
  history.Reset(route.list);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST(ReplaceRoute, OneChangeOfTheWholeList) {
  scenery::FacilityDatabase db;
  test_db::AddAirport(db, "Chicago O'Hare", "KORD", 41.978, -87.904);
  test_db::AddAirport(db, "Dane County", "KMSN", 43.140, -89.337);
  Route route(3);
  const flightplan::ParsedRoute parsed = flightplan::ParseRouteString(db, "KORD 4230N08900W KMSN");
  ASSERT_EQ(parsed.error, "");
  flightplan::AutoRouteOptions noAutoRoute;
  noAutoRoute.enabled = 0;
  flightplan::ReplaceRoute(route.list, db, noAutoRoute, parsed.points);
  EXPECT_EQ(route.refreshes, 1);
  ASSERT_EQ(route.list.Count(), 3);
  EXPECT_EQ(route.list.Head()->kind, WaypointKind::kAirport);
  EXPECT_EQ(route.list.Head()->next->latMicroDeg, 42500000);
  EXPECT_EQ(route.list.Head()->next->next->Airport()->ident[1], 'M');
}

}  // namespace

namespace {

TEST_F(RoutePoints, ARouteWrittenBackReadsAsTheSameRoute) {
  WaypointList list;
  flightplan::Waypoint* last = nullptr;
  const char* words[] = {"KORD", "4230N08900W", "BUU", "CGT", "3345S15112E", "423030N0890015W"};
  for (const char* word : words) {
    RoutePointError error = RoutePointError::kNone;
    const auto p = flightplan::ParseRoutePoint(db, word, error);
    ASSERT_TRUE(p.has_value()) << word;
    last = list.InsertWaypoint(last, nullptr, p->latMicroDeg, p->lonMicroDeg, p->kind, p->facility);
  }
  // A locator is no NDB of the route text: it is written as its position.
  const scenery::NdbRecord* lom = test_db::AddNdb(db, "OM", 41.9, -87.8, 25, 35000, true);
  list.InsertWaypoint(last, nullptr, 0, 0, WaypointKind::kLom, lom);
  EXPECT_EQ(flightplan::FormatRouteString(list),
            "KORD 4230N08900W BUU CGT 3345S15112E 423030N0890015W 4154N08748W");
  EXPECT_EQ(flightplan::FormatRouteString(WaypointList{}), "");
}

}  // namespace
