// The map view owns its projection: parameters that cannot work leave nothing to draw, and two
// views with different projections never disturb each other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "map_fixture.h"

namespace mapview_test {
namespace {

// Opens the fixture's map with the projection fields of `choice` over the map's defaults.
mapview::CMapView& OpenWith(MapFixture& fixture, const mapview::ProjectionChoice& choice) {
  // The fixture owns the view, so the returned reference lasts only until the fixture is destroyed
  // or its view is replaced.
  fixture.view = std::make_unique<mapview::CMapView>(
      fixture.window, fixture.document,
      mapview::MapViewContext{fixture.db, fixture.settings, fixture.aircraft, nullptr,
                              &fixture.memory, &fixture.route});
  fixture.view->OnInitialUpdate(false, [&](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice c = defaults;
    c.kind = choice.kind;
    c.datum = choice.datum;
    c.stdLat1 = choice.stdLat1, c.stdLat2 = choice.stdLat2, c.midLat = choice.midLat,
    c.midLon = choice.midLon;
    // Asking for a grid makes the later check for an empty lattice meaningful: it must be empty
    // because of the projection, not because no grid was wanted.
    c.grid = 1;
    return c;
  });
  return *fixture.view;
}

// Call this before OpenWith: the view decides which layers to show when it opens, and a layer
// without data stays off.
void AddEverything(MapFixture& fixture) {
  fixture.AddVor(40.0, -100.0, 11470, "ABC");
  fixture.AddNdb(38.0, -95.0);
  scenery::AirportRecord& airport = fixture.AddAirport(36.0, -90.0);
  fixture.AddRunway(airport, 900, 8000);
  fixture.AddWaypoint(35.0, -110.0);
  fixture.AddWaypoint(45.0, -80.0);
  fixture.aircraft = {41.0, -88.0, 3000.0, true};
}

std::size_t DrawingCalls(const RecordingSurface& surface) {
  std::size_t count = 0;
  // This relies on the order of the Op values: those from MoveTo onward draw, those before it only
  // change state. A new value must be placed on the proper side.
  for (const Call& call : surface.Calls()) count += call.op >= Op::MoveTo ? 1 : 0;
  return count;
}

TEST(MapViewProjection, ParametersThatCannotWorkDrawNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    mapview::ProjectionChoice choice;
  };
  // Parallels at 30 and -30 make the Albers cone constant (sin 30 + sin -30) / 2 zero, and true
  // scale at 90 degrees makes the Mercator factor cos 90 zero. The NaN case matters because
  // comparisons with NaN are false, so a test for values outside a range would let it through.
  const Case cases[] = {
      {"symmetric parallels", {projection::kAlbers, 8, 30.0, -30.0, 39.0, -95.0}},
      {"mercator true scale at the pole", {projection::kMercator, 8, 0.0, 0.0, 90.0, -95.0}},
      {"unknown kind", {9, 8, 33.0, 45.0, 39.0, -95.0}},
      {"mid lat not a number", {projection::kPolyconic, 8, 0.0, 0.0, kNaN, -95.0}},
  };
  {
    MapFixture usable;
    AddEverything(usable);
    OpenWith(usable, {projection::kLambertConformalConic, 8, 33.0, 45.0, 39.0, -95.0});
    // Without this control, the zero counts below could also come from a map that had nothing to
    // draw.
    ASSERT_GT(DrawingCalls(*usable.Paint()), 10u) << "the same map with usable parameters draws";
  }
  for (const Case& c : cases) {
    MapFixture fixture;
    AddEverything(fixture);
    mapview::CMapView& view = OpenWith(fixture, c.choice);
    EXPECT_FALSE(view.Projector().Valid()) << c.what;
    EXPECT_EQ(view.Regions(), nullptr) << c.what;
    EXPECT_TRUE(view.GridLattice().empty()) << c.what;
    EXPECT_EQ(DrawingCalls(*fixture.Paint()), 0u) << c.what;
    // Printing normally adds a frame and the scale text, and even those must be absent here.
    EXPECT_EQ(DrawingCalls(*fixture.Paint(true)), 0u) << c.what;
    // Pointing, centring and the aircraft neither fault nor move the view.
    const mapview::CMapView::MapPosition at = view.DeviceToMap({400, 500});
    EXPECT_EQ(at.latitudeDeg, 0.0) << c.what;
    // The position is saved before CentreOn and compared afterwards, as the view has no valid
    // projection to turn the coordinates into a place.
    const std::pair scroll{view.ScrollX(), view.ScrollY()};
    view.CentreOn(40000000, -100000000, view.FullPageScale());
    EXPECT_EQ((std::pair{view.ScrollX(), view.ScrollY()}), scroll) << c.what;
    // Nothing is compared after this call; the test only requires that it returns normally.
    view.RefreshAircraft();
  }
}

// What a paint drew, without the state the surface tracks.
std::vector<std::pair<Op, std::vector<Point>>> Drawing(const RecordingSurface& surface) {
  std::vector<std::pair<Op, std::vector<Point>>> result;
  for (const Call& call : surface.Calls())
    if (call.op >= Op::MoveTo) result.emplace_back(call.op, call.points);
  return result;
}

TEST(MapViewProjection, TwoViewsWithDifferentProjectionsPaintAsEachAlone) {
  MapFixture lambert, mercator;
  AddEverything(lambert);
  AddEverything(mercator);
  OpenWith(lambert, {projection::kLambertConformalConic, 8, 33.0, 45.0, 39.0, -95.0});
  // Recorded before the Mercator view is opened, so this is the picture without any influence from
  // the other view.
  const auto lambertAlone = Drawing(*lambert.Paint());
  OpenWith(mercator, {projection::kMercator, 0, 0.0, 0.0, 20.0, -90.0});
  const auto mercatorAlone = Drawing(*mercator.Paint());
  // If both pictures were the same, the comparisons below could not reveal one view using the
  // other's projection.
  ASSERT_NE(lambertAlone, mercatorAlone);
  // Painting alternates, so each view is painted after the other has run. The second round also
  // catches state that a repaint leaves behind.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Drawing(*lambert.Paint()), lambertAlone);
    EXPECT_EQ(Drawing(*mercator.Paint()), mercatorAlone);
  }
}

}  // namespace
}  // namespace mapview_test
