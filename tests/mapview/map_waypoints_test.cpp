#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "chartlook/chart_colours.h"

namespace mapview_test {
namespace {

using chartlook::ChartColour;
using platform::RasterOp;

const platform::Colour kGreen = ChartColour(chartlook::kGreen);
const platform::Colour kRed = ChartColour(chartlook::kRed);

// The diamond of a 1 mm waypoint at 0.01 mm: cos 30 deg x 100 = 86.6, truncated.
std::vector<Point> Diamond(Point c, int s = 100, int d = 86) {
  // Top, right, bottom, left, the order in which the corners are recorded. Around (0, 0) that is
  // (0, 100), (86, 0), (0, -100), (-86, 0).
  return {{c.x, c.y + s}, {c.x + d, c.y}, {c.x, c.y - s}, {c.x - d, c.y}};
}

// Needs an open view, and must be called after CentreOn, because the result is relative to the
// current scroll origin.
Point Logical(const MapFixture& f, double lat, double lon) {
  return f.view->FacilityToLogical(static_cast<std::int32_t>(lat * 1e6), static_cast<std::int32_t>(lon * 1e6),
                                   f.view->ScrollOrigin());
}

// A LineTo is recorded with its start and its end. Runways and the aircraft's cross are lines too,
// so the tests that use this have neither on the map.
std::vector<Call> Legs(const RecordingSurface& surface) { return surface.CallsOf(Op::LineTo); }

TEST(MapWaypoints, DiamondsJoinedByLegsTheFirstWithoutOne) {
  MapFixture f;
  f.AddWaypoint(40, -100);
  f.AddWaypoint(42, -90);
  f.AddWaypoint(38, -80);
  f.Open();
  const auto surface = f.Paint();
  const Point a = Logical(f, 40, -100), b = Logical(f, 42, -90), c = Logical(f, 38, -80);

  const std::vector<Call> diamonds = surface->CallsOf(Op::Polygon);
  // The land square is the first polygon; the three diamonds follow.
  ASSERT_EQ(diamonds.size(), 4u);
  EXPECT_EQ(diamonds[1].points, Diamond(a));
  EXPECT_EQ(diamonds[2].points, Diamond(b));
  EXPECT_EQ(diamonds[3].points, Diamond(c));
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(diamonds[i].pen, platform::SolidPen(1, kGreen));
    EXPECT_EQ(diamonds[i].brush, platform::SolidBrush(kGreen));
    EXPECT_EQ(diamonds[i].rasterOp, RasterOp::NotXorPen);
  }

  const std::vector<Call> legs = Legs(*surface);
  // Three waypoints give two legs, as the first has no predecessor to be joined to.
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].points, (std::vector<Point>{a, b}));
  EXPECT_EQ(legs[1].points, (std::vector<Point>{b, c}));
  for (const Call& leg : legs) {
    EXPECT_EQ(leg.pen, platform::SolidPen(1, kGreen));
    EXPECT_EQ(leg.rasterOp, RasterOp::NotXorPen);
  }
  EXPECT_EQ(surface->CurrentRasterOp(), RasterOp::CopyPen);
}

TEST(MapWaypoints, MarkedWaypointIsRed) {
  MapFixture f;
  f.AddWaypoint(40, -100);
  flightplan::Waypoint& marked = f.AddWaypoint(42, -90);
  // The mark is set through a pointer, so the waypoint has to be the route's own object, to which
  // AddWaypoint returns a reference, and not a copy.
  f.route.ToggleMark(&marked);
  f.Open();
  const auto surface = f.Paint();
  const std::vector<Call> diamonds = surface->CallsOf(Op::Polygon);
  ASSERT_EQ(diamonds.size(), 3u);
  EXPECT_EQ(diamonds[1].pen.colour, kGreen);
  EXPECT_EQ(diamonds[2].points, Diamond(Logical(f, 42, -90)));
  EXPECT_EQ(diamonds[2].pen, platform::SolidPen(1, kRed));
  EXPECT_EQ(diamonds[2].brush, platform::SolidBrush(kRed));
  // The leg keeps the route's colour.
  ASSERT_EQ(Legs(*surface).size(), 1u);
  EXPECT_EQ(Legs(*surface)[0].pen.colour, kGreen);
}

TEST(MapWaypoints, WaypointOffThePageDrawsNoDiamondButItsLegs) {
  MapFixture f;
  f.AddWaypoint(40, -100);
  f.AddWaypoint(58, -95);  // north of the page's top edge
  f.AddWaypoint(40, -90);
  f.Open();
  const auto surface = f.Paint();
  const Point a = Logical(f, 40, -100), off = Logical(f, 58, -95), c = Logical(f, 40, -90);
  // The page starts at y = 0 and runs downwards into negative values, so a positive y is above its
  // top edge.
  ASSERT_GT(off.y, 0);
  const std::vector<Call> diamonds = surface->CallsOf(Op::Polygon);
  ASSERT_EQ(diamonds.size(), 3u);
  EXPECT_EQ(diamonds[1].points, Diamond(a));
  EXPECT_EQ(diamonds[2].points, Diamond(c));
  // Both ends lie within the 16-bit range, so the legs run unchanged through the point.
  const std::vector<Call> legs = Legs(*surface);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].points, (std::vector<Point>{a, off}));
  EXPECT_EQ(legs[1].points, (std::vector<Point>{off, c}));
}

TEST(MapWaypoints, FirstWaypointOffThePageHasNoDiamond) {
  MapFixture f;
  f.AddWaypoint(58, -95);
  f.AddWaypoint(40, -90);
  f.Open();
  const auto surface = f.Paint();
  const std::vector<Call> diamonds = surface->CallsOf(Op::Polygon);
  ASSERT_EQ(diamonds.size(), 2u);
  EXPECT_EQ(diamonds[1].points, Diamond(Logical(f, 40, -90)));
  // The first waypoint still serves as the start of the leg, although its own diamond is left out.
  ASSERT_EQ(Legs(*surface).size(), 1u);
}

TEST(MapWaypoints, LegsAboveTheSixteenBitRangeAreCutAtThePageBorder) {
  MapFixture f;
  f.AddWaypoint(41.9, -87.9);
  f.AddWaypoint(38.7, -90.4);
  f.Open();
  f.view->CentreOn(41900000, -87900000, 1);  // 1:100,000: the second waypoint lies far beyond 32767
  const auto surface = f.Paint();
  const Point far = Logical(f, 38.7, -90.4);
  // Makes sure the case is real: 3.2 degrees of latitude is some 355 km, or about 355000 units at
  // 1 m per unit.
  ASSERT_LT(far.y, -32767);
  const std::vector<Call> legs = Legs(*surface);
  ASSERT_EQ(legs.size(), 1u);
  // The end within range stays exactly on its waypoint; the cut is made at the far end.
  EXPECT_EQ(legs[0].points[0], Logical(f, 41.9, -87.9));
  const Point cut = legs[0].points[1];
  EXPECT_TRUE(cut.x >= -32767 && cut.x <= 32767 && cut.y >= -32767 && cut.y <= 32767);
  // Only the first diamond: the second end is off the page. The land square, whose corners
  // all lie beyond the 16-bit range at this scale, fills the box beneath it.
  const std::vector<Call> polygons = surface->CallsOf(Op::Polygon);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_TRUE(IsSurfaceBox(polygons[0].points));
  EXPECT_EQ(polygons[1].points, Diamond(Logical(f, 41.9, -87.9)));
}

// In this mode a unit is 0.1 mm, so 1 mm is 10 units and cos 30 deg x 10 = 8.66 is cut to 8.
TEST(MapWaypoints, CoarseModeUsesTenfoldSmallerDiamonds) {
  MapFixture f;
  f.AddWaypoint(40, -100);
  f.Open(platform::MapMode::LowMetric);
  const auto surface = f.Paint();
  const std::vector<Call> diamonds = surface->CallsOf(Op::Polygon);
  ASSERT_EQ(diamonds.size(), 2u);
  EXPECT_EQ(diamonds[1].points, Diamond(Logical(f, 40, -100), 10, 8));
}

// NotXor sets a pixel to NOT (pen XOR pixel), and doing so twice with the same pen gives back the
// old pixel. Erasing therefore depends on the second pass making the same calls with the same
// points.
TEST(MapWaypoints, DrawnTwiceGivesTheSameCallsSoTheSecondErases) {
  MapFixture f;
  flightplan::Waypoint& a = f.AddWaypoint(40, -100);
  flightplan::Waypoint& b = f.AddWaypoint(42, -90);
  f.Open();
  f.Paint();
  RecordingSurface first, second;
  for (RecordingSurface* s : {&first, &second}) {
    f.view->OnPrepareSurface(*s);
    // Both start afresh in each pass. The first call draws no leg but stores its point and clears
    // the flag, and the second starts its leg from there.
    Point previous{};
    bool isFirst = true;
    f.view->DrawWaypoint(*s, a, previous, isFirst);
    EXPECT_FALSE(isFirst);
    EXPECT_EQ(previous, Logical(f, 40, -100));
    f.view->DrawWaypoint(*s, b, previous, isFirst);
    EXPECT_EQ(previous, Logical(f, 42, -90));
    EXPECT_EQ(s->CurrentRasterOp(), RasterOp::CopyPen);
  }
  ASSERT_EQ(first.Calls().size(), second.Calls().size());
  // DrawWaypoint alone paints no land, so index 1 is the second waypoint's diamond here.
  EXPECT_EQ(first.CallsOf(Op::Polygon)[1].points, second.CallsOf(Op::Polygon)[1].points);
  EXPECT_EQ(first.CallsOf(Op::SetRasterOp).front().value, static_cast<int>(RasterOp::NotXorPen));
}

TEST(MapWaypoints, RouteIsDrawnAfterAirportsAndBeforeTheAircraft) {
  MapFixture f;
  // An airport with an ICAO identifier: the whole map's small scale shows only such.
  scenery::SetText(f.AddAirport(41, -95).ident, "KTST");
  f.AddWaypoint(40, -100);
  f.aircraft.receiving = true;
  f.aircraft.latitudeDeg = 39;
  f.aircraft.longitudeDeg = -85;
  f.Open();
  const auto surface = f.Paint();
  const auto& calls = surface->Calls();
  auto index = [&](Op op, std::size_t nth = 0) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].op == op && seen++ == nth) return i;
    return calls.size();
  };
  const std::size_t airport = index(Op::Ellipse), diamond = index(Op::Polygon, 1), aircraft = index(Op::Arc);
  ASSERT_LT(aircraft, calls.size());
  EXPECT_LT(airport, diamond);
  EXPECT_LT(diamond, aircraft);
}

struct ShowCase {
  int waypoints;
  int preference;
  bool layerOn;
};

class WaypointToggle : public ::testing::TestWithParam<ShowCase> {};

// The layer needs both a route with waypoints and the preference. Both are in place before Open,
// and the paint then confirms the flag: the land alone, or the land and one diamond per waypoint.
TEST_P(WaypointToggle, OnWhenTheRouteHasWaypointsAndThePreferenceIsSet) {
  MapFixture f;
  for (int i = 0; i < GetParam().waypoints; ++i) f.AddWaypoint(40, -100 + i);
  f.settings.chartWaypoints = GetParam().preference;
  f.Open();
  EXPECT_EQ(f.view->Shown().waypoints, GetParam().layerOn);
  const auto surface = f.Paint();
  EXPECT_EQ(surface->CallsOf(Op::Polygon).size(), GetParam().layerOn ? 1u + GetParam().waypoints : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaypointToggle,
                         ::testing::Values(ShowCase{0, 1, false}, ShowCase{2, 1, true}, ShowCase{2, 0, false}));

// Builds the view by hand because the context here ends after the aircraft and names no route. The
// layer is switched on explicitly, so the absent route is what keeps the paint down to the land
// polygon.
TEST(MapWaypoints, NoRouteInTheContextDrawsNothing) {
  MapFixture f;
  f.view = std::make_unique<mapview::CMapView>(f.window, f.document,
                                               mapview::MapViewContext{f.db, f.settings, f.aircraft});
  f.view->OnInitialUpdate(false, {});
  f.view->Show({.waypoints = true});
  const auto surface = f.Paint();
  EXPECT_EQ(surface->CallsOf(Op::Polygon).size(), 1u);
}

// The VOR and NDB preferences differ, so a mix-up of the two would be noticed. Automatic routing
// itself starts switched off, whatever the preferences hold for its range and deviation.
TEST(MapWaypoints, AutoRouteOptionsStartFromThePreferencesDisabled) {
  MapFixture f;
  f.settings.autoRouteRange = 80;
  f.settings.autoRouteDeviation = 40;
  f.settings.autoRouteVor = 0;
  f.settings.autoRouteNdb = 1;
  f.Open();
  const flightplan::AutoRouteOptions& o = f.view->AutoRoute();
  EXPECT_EQ(o.enabled, 0);
  EXPECT_EQ(o.rangePercent, 80);
  EXPECT_EQ(o.deviationNm, 40);
  EXPECT_EQ(o.toVor, 0);
  EXPECT_EQ(o.toNdb, 1);
  EXPECT_EQ(f.view->DragWaypointCount(), 0);
}

}  // namespace
}  // namespace mapview_test
