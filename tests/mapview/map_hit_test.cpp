// Picking: the order of the rules, their radii and the conditions that switch rules off.
#include <gtest/gtest.h>

#include "map_fixture.h"

namespace mapview_test {
namespace {

using mapview::MapMarker;
using mapview::MouseMode;

// Facilities spread north along 100 W, each alone unless a case puts its point between two.
class HitFixture : public MapFixture {
 public:
  HitFixture() {
    airport = &AddAirport(40.0, -100.0);
    AddRunway(*airport, 900, 5000).surface = 1;  // on the chart at any scale
    ndb = &AddNdb(40.5, -100.0);
    vor = &AddVor(41.0, -100.0, 11470, "VVV");
    scenery::NdbRecord lom;
    lom.latMicroDeg = Micro(41.5);
    lom.lonMicroDeg = Micro(-100.0);
    lomRecord = &db.AddLom(lom);
    waypoint = &AddWaypoint(42.0, -100.0);
    Open();
  }
  mapview::MapHit At(double lat, double lon, bool shift = false) {
    return view->HitTest(Micro(lat), Micro(lon), 0, 0, shift);
  }
  scenery::AirportRecord* airport = nullptr;
  scenery::NdbRecord* ndb = nullptr;
  scenery::NdbRecord* lomRecord = nullptr;
  scenery::VorRecord* vor = nullptr;
  flightplan::Waypoint* waypoint = nullptr;
};

TEST(HitTest, RadiiAndFirstRuleWins) {
  struct Case {
    const char* what;
    double lat, lon;
    mapview::HitKind kind;
  };
  // Distances are plain degrees: longitude is not scaled by the cosine of the latitude.
  const Case cases[] = {
      {"on the waypoint", 42.0, -100.0, mapview::HitKind::kWaypoint},
      {"waypoint 2' east", 42.0, -100.0 + 0.0333, mapview::HitKind::kWaypoint},
      {"waypoint just beyond 2' east", 42.0, -100.0 + 0.0334, mapview::HitKind::kNothing},
      {"waypoint 2' diagonal is beyond the round radius", 42.024, -100.024, mapview::HitKind::kNothing},
      {"airport within 0.75'", 40.0125, -100.0, mapview::HitKind::kAirport},
      {"airport just beyond 0.75'", 40.0126, -100.0, mapview::HitKind::kNothing},
      {"ndb within 2'", 40.5, -100.0333, mapview::HitKind::kNdb},
      {"ndb beyond 2'", 40.5, -100.0334, mapview::HitKind::kNothing},
      {"locator within 2'", 41.5333, -100.0, mapview::HitKind::kLom},
      {"vor within 10'", 41.0, -100.1666, mapview::HitKind::kVor},
      {"vor beyond 10'", 41.0, -100.1667, mapview::HitKind::kNothing},
      {"far from everything", 35.0, -110.0, mapview::HitKind::kNothing},
  };
  HitFixture f;
  f.view->CentreOn(Micro(41.0), Micro(-100.0), 20);
  for (const Case& c : cases) EXPECT_EQ(f.At(c.lat, c.lon).kind, c.kind) << c.what;
}

TEST(HitTest, OverlapsResolveInRuleOrder) {
  HitFixture f;
  // A waypoint on the airport; an NDB and an airport within the VOR's 10'.
  f.AddWaypoint(40.0, -100.0);
  scenery::NdbRecord& nearVor = f.AddNdb(41.02, -100.0);
  scenery::AirportRecord& besideVor = f.AddAirport(40.95, -100.0);
  f.AddRunway(besideVor, 900, 5000).surface = 1;
  EXPECT_EQ(f.At(40.0, -100.0).kind, mapview::HitKind::kWaypoint);
  const mapview::MapHit ndb = f.At(41.02, -100.0);
  EXPECT_EQ(ndb.kind, mapview::HitKind::kNdb);
  EXPECT_EQ(ndb.ndb, &nearVor);
  EXPECT_EQ(f.At(40.95, -100.0).airport, &besideVor);
  EXPECT_EQ(f.At(41.1, -100.0).kind, mapview::HitKind::kVor)
      << "nothing else within reach, the VOR 6' away";
  EXPECT_EQ(f.At(41.45, -100.0).kind, mapview::HitKind::kNothing) << "locator 3' away, the VOR 27' away";
  // Plot mode passes over waypoints so that a click on an airport plots the airport.
  f.view->SetMouseMode(MouseMode::Plot);
  const mapview::MapHit plotted = f.At(40.0, -100.0);
  EXPECT_EQ(plotted.kind, mapview::HitKind::kAirport);
  EXPECT_EQ(plotted.airport, f.airport);
}

TEST(HitTest, WaypointRadiusNarrowsAtTenMetresPerUnit) {
  struct Case {
    std::int32_t metresPerUnit;
    double offsetDeg;
    mapview::HitKind kind;
  };
  const Case cases[] = {{11, 0.03, mapview::HitKind::kWaypoint},
                        {10, 0.03, mapview::HitKind::kNothing},
                        {10, 0.0166, mapview::HitKind::kWaypoint},
                        {10, 0.0167, mapview::HitKind::kNothing}};
  HitFixture f;
  for (const Case& c : cases) {
    f.view->CentreOn(Micro(42.0), Micro(-100.0), c.metresPerUnit);
    EXPECT_EQ(f.At(42.0 + c.offsetDeg, -100.0).kind, c.kind)
        << c.metresPerUnit << " " << c.offsetDeg;
  }
}

TEST(HitTest, HiddenLayersAreNotPicked) {
  HitFixture f;
  mapview::CMapView::Layers layers = f.view->Shown();
  layers.airports = layers.ndb = layers.vor = layers.lom = layers.waypoints = 0;
  f.view->Show(layers);
  for (double lat : {40.0, 40.5, 41.0, 41.5, 42.0})
    EXPECT_EQ(f.At(lat, -100.0).kind, mapview::HitKind::kNothing) << lat;
}

// Two markers at 20 metres per unit, where the pick distance of 254 units is 5080 m; plane
// metres are counted from a point 250 km west and north of the window centre.
class MarkerHit : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Open();
    f.view->CentreOn(Micro(40.0), Micro(-100.0), 20);
    const mapview::CMapView::MapPosition centre = f.view->DeviceToMap({400, 500});
    east0 = centre.eastM - f.view->EastOffset() - 250000;
    north0 = centre.northM - f.view->NorthOffset() + 250000;
    MapMarker a;
    a.east1 = east0 + 100000, a.north1 = north0 - 100000, a.east2 = east0 + 200000,
    a.north2 = north0 - 100000;
    MapMarker b;
    b.east1 = east0 + 300000, b.north1 = north0 - 300000, b.east2 = east0 + 400000,
    b.north2 = north0 - 400000;
    f.view->SetMarkers({a, b}, 0);
  }
  mapview::MapHit At(std::int32_t east, std::int32_t north, bool shift = false) {
    return f.view->HitTest(0, 0, east0 + east, north0 + north, shift);
  }
  MapFixture f;
  std::int32_t east0 = 0, north0 = 0;
};

TEST_F(MarkerHit, EndsThenLinesWithinThePickDistance) {
  struct Case {
    const char* what;
    std::int32_t east, north;
    mapview::HitKind kind;
    int marker;
    std::int16_t dragEnd;
  };
  const Case cases[] = {
      {"first end of the first", 100000, -100000 + 5080, mapview::HitKind::kMarkerEnd, 0, 0},
      {"just beyond an end, before the line", 100000 - 5081, -100000, mapview::HitKind::kNothing, -1, 0},
      {"second end of the second", 400000, -400000 - 5000, mapview::HitKind::kMarkerEnd, 1, 1},
      {"line of the first", 150000, -100000, mapview::HitKind::kMarkerLine, 0, 0},
      {"diagonal line of the second", 350000 + 3000, -350000 + 3000, mapview::HitKind::kMarkerLine, 1, 0},
      {"beside the diagonal beyond the pick distance", 350000 + 4000, -350000 + 4000,
       mapview::HitKind::kNothing, -1, 0},
      // Within the pick distance of the horizontal line but outside its box of northings.
      {"above the horizontal line", 150000, -100000 + 10, mapview::HitKind::kNothing, -1, 0},
  };
  for (const Case& c : cases) {
    const mapview::MapHit hit = At(c.east, c.north);
    EXPECT_EQ(hit.kind, c.kind) << c.what;
    if (c.kind == mapview::HitKind::kNothing) continue;
    EXPECT_EQ(hit.marker, c.marker) << c.what;
    EXPECT_EQ(f.view->CurrentMarker(), c.marker) << c.what << ": a found marker becomes current";
    EXPECT_EQ(f.view->Marker(c.marker).dragEnd, c.dragEnd) << c.what;
  }
}

TEST_F(MarkerHit, ShiftAndPlotModePassMarkersOver) {
  EXPECT_EQ(At(100000, -100000, true).kind, mapview::HitKind::kNothing);
  f.view->SetMouseMode(MouseMode::Plot);
  EXPECT_EQ(At(100000, -100000).kind, mapview::HitKind::kNothing);
  f.view->SetMouseMode(MouseMode::Zoom);
  EXPECT_EQ(At(100000, -100000).kind, mapview::HitKind::kMarkerEnd) << "zoom mode still picks markers";
}

TEST_F(MarkerHit, SelectingMovesTheDiamondsByDrawingBothTwice) {
  f.window.clientDrawings.clear();
  ASSERT_EQ(At(400000, -400000).kind, mapview::HitKind::kMarkerEnd);
  // Old and new drawn once before and once after the change: four not-xor drawings, of which
  // the two of the old marker carry diamonds first, the two of the new one last.
  ASSERT_EQ(f.window.clientDrawings.size(), 4u);
  auto diamonds = [](const std::vector<Call>& calls) {
    std::size_t count = 0;
    for (const Call& call : calls) {
      if (call.op == Op::Polygon) ++count;
      if (call.op >= Op::MoveTo) {
        EXPECT_EQ(call.rasterOp, platform::RasterOp::NotXorPen);
      }
    }
    return count;
  };
  EXPECT_EQ(diamonds(f.window.clientDrawings[0]), 2u);
  EXPECT_EQ(diamonds(f.window.clientDrawings[1]), 0u);
  EXPECT_EQ(diamonds(f.window.clientDrawings[2]), 0u);
  EXPECT_EQ(diamonds(f.window.clientDrawings[3]), 2u);
  f.window.clientDrawings.clear();
  At(400000, -400000);
  EXPECT_TRUE(f.window.clientDrawings.empty()) << "selecting the current marker draws nothing";
}

}  // namespace
}  // namespace mapview_test
