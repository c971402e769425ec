// The mouse: modes and their cursors, plotting, zoom clicks, markers, drags drawn not-xor,
// what a click opens, label turns, right-click centring and the pointer's status panes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "geo/dms.h"
#include "map_fixture.h"

namespace mapview_test {
namespace {

using mapview::MapClickAction;
using mapview::MouseMode;
using platform::StandardCursor;

// The map at 20 metres per unit centred on 40 N 100 W, where a pixel is about 530 m.
mapview::CMapView& OpenNear(MapFixture& f, std::int32_t metresPerUnit = 20) {
  // Open has to come first, because it creates the view that CentreOn works on. The returned
  // reference points at an object the fixture holds, so it must not outlive f.
  f.Open();
  f.view->CentreOn(Micro(40.0), Micro(-100.0), metresPerUnit);
  return *f.view;
}

// Counts the drawing calls of the client surfaces and checks that every one is not-xor.
std::size_t NotXorDrawings(const MapFixture& f) {
  // The test against Op::MoveTo relies on the order of the Op values: calls below it are skipped
  // and do not count as drawing. EXPECT_EQ lets the loop go on after a mismatch. An empty
  // recording gives 0 without checking anything, which is why the callers also expect a count
  // above 0.
  std::size_t count = 0;
  for (const std::vector<Call>& drawing : f.window.clientDrawings)
    for (const Call& call : drawing)
      if (call.op >= Op::MoveTo) {
        EXPECT_EQ(call.rasterOp, platform::RasterOp::NotXorPen);
        ++count;
      }
  return count;
}

TEST(MouseModes, OneAtATimeEachWithItsCursor) {
  struct Case {
    MouseMode mode;
    StandardCursor cursor;
  };
  // The cases run on one view, so each switch after the first starts from the mode before it. With
  // None last, the arrow has to come back after the marker cursor.
  const Case cases[] = {{MouseMode::Plot, StandardCursor::MapPlot},
                        {MouseMode::Zoom, StandardCursor::MapZoom},
                        {MouseMode::Markers, StandardCursor::MapMarker},
                        {MouseMode::None, StandardCursor::Arrow}};
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  for (const Case& c : cases) {
    view.SetMouseMode(c.mode);
    EXPECT_EQ(view.Mode(), c.mode);
    ASSERT_FALSE(f.window.cursors.empty());
    EXPECT_EQ(f.window.cursors.back(), c.cursor) << "at once when the mode changes";
    // Emptied so that the size check below counts the cursor set by OnSetCursor and not the one
    // SetMouseMode has just set.
    f.window.cursors.clear();
    view.OnSetCursor();
    ASSERT_EQ(f.window.cursors.size(), 1u);
    EXPECT_EQ(f.window.cursors.back(), c.cursor) << "while the mouse moves over the view";
  }
}

TEST(MouseModes, PlotModeShowsTheWaypoints) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  ASSERT_EQ(view.Shown().waypoints, 0) << "an empty route starts hidden";
  view.SetMouseMode(MouseMode::Plot);
  EXPECT_EQ(view.Shown().waypoints, 1);
}

TEST(PlotMode, ClicksAppendWaypointsAndAFacilityIsTakenWhole) {
  MapFixture f;
  scenery::VorRecord& vor = f.AddVor(40.3, -99.7, 11470, "VVV");
  mapview::CMapView& view = OpenNear(f);
  int modified = 0;
  f.route.onModified = [&] { ++modified; };
  view.SetMouseMode(MouseMode::Plot);
  // The three points are worked out before the first click and stay right because plotting neither
  // scrolls nor zooms. The last one is 3 pixels, about 1.6 km, east of the VOR and must still hit
  // it.
  const Point first = DeviceOf(view, 40.0, -100.0);
  const Point second{first.x + 100, first.y + 50};
  const Point nearVor{DeviceOf(view, 40.3, -99.7).x + 3, DeviceOf(view, 40.3, -99.7).y};
  for (Point p : {first, second, nearVor})
    EXPECT_EQ(view.OnLButtonDown(p, false).kind, MapClickAction::Kind::None);
  ASSERT_EQ(f.route.Count(), 3);
  EXPECT_EQ(modified, 3);
  const flightplan::Waypoint* w = f.route.Head();
  const mapview::CMapView::MapPosition at = view.DeviceToMap(first);
  EXPECT_EQ(w->kind, flightplan::WaypointKind::kPosition);
  // The route holds whole micro-degrees cut toward zero: -100.0012347 degrees becomes -100001234,
  // where rounding would give -100001235. Cutting the same way here makes an exact comparison
  // possible.
  EXPECT_EQ(w->latMicroDeg, static_cast<std::int32_t>(std::trunc(at.latitudeDeg * 1e6)));
  EXPECT_EQ(w->lonMicroDeg, static_cast<std::int32_t>(std::trunc(at.longitudeDeg * 1e6)));
  // 0.01 degree of latitude is about 1.1 km, or two pixels at this scale. That leaves room for the
  // click having been cut to a whole pixel.
  EXPECT_NEAR(w->latMicroDeg * 1e-6, 40.0, 0.01);
  w = w->next;
  EXPECT_LT(w->latMicroDeg, f.route.Head()->latMicroDeg) << "50 pixels lower is further south";
  w = w->next;
  EXPECT_EQ(w->kind, flightplan::WaypointKind::kVor);
  EXPECT_EQ(w->Vor(), &vor);
  EXPECT_EQ(w->latMicroDeg, vor.latMicroDeg);
}

TEST(PlotMode, ClicksAfterAMarkedWaypointGoInBehindIt) {
  MapFixture f;
  flightplan::Waypoint& a = f.AddWaypoint(39.0, -101.0);
  f.AddWaypoint(39.0, -99.0);
  // The mark makes this waypoint the insertion point. Without it the click would append, and the
  // second waypoint would still be the one at 39 N, which the check for 40 N below tells apart.
  f.route.ToggleMark(&a);
  mapview::CMapView& view = OpenNear(f);
  view.SetMouseMode(MouseMode::Plot);
  view.OnLButtonDown(DeviceOf(view, 40.0, -100.0), false);
  ASSERT_EQ(f.route.Count(), 3);
  EXPECT_NEAR(f.route.Head()->next->latMicroDeg * 1e-6, 40.0, 0.01);
}

TEST(PlotMode, AutoRouteLaysTheAidsAheadOfTheClickedPoint) {
  MapFixture f;
  scenery::VorRecord& vor = f.AddVor(40.0, -101.0, 11470, "VVV");
  // 100 nautical miles in metres. A degree of longitude at 40 N is about 46 nm, so both ends of
  // the leg lie about 69 nm from the VOR, well within its range.
  vor.range = 100 * 1852;
  f.AddWaypoint(40.0, -102.5);
  mapview::CMapView& view = OpenNear(f);
  // This is a copy with one field changed, so the other options keep their values. It has no
  // effect until it is handed back, which must happen before the click.
  flightplan::AutoRouteOptions options = view.AutoRoute();
  options.enabled = 1;
  view.SetAutoRouteOptions(options);
  view.SetMouseMode(MouseMode::Plot);
  view.OnLButtonDown(DeviceOf(view, 40.0, -99.5), false);
  // One click adds two waypoints: the route now runs from 102.5 W through the VOR at 101 W to the
  // clicked point at 99.5 W.
  ASSERT_EQ(f.route.Count(), 3);
  const flightplan::Waypoint* aid = f.route.Head()->next;
  EXPECT_EQ(aid->Vor(), &vor);
  EXPECT_EQ(aid->next->kind, flightplan::WaypointKind::kPosition);
  EXPECT_NEAR(aid->next->lonMicroDeg * 1e-6, -99.5, 0.01);
}

TEST(BadInput, ClicksBeyondTheHorizonNeverReachTheRoute) {
  MapFixture f({{0, 0, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}});
  // Built by hand rather than through f.Open(), so that OnInitialUpdate can be given a projection
  // choice of the test's own.
  f.view = std::make_unique<mapview::CMapView>(
      f.window, f.document,
      mapview::MapViewContext{f.db, f.settings, f.aircraft, nullptr, &f.memory, &f.route});
  f.view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& d) {
    // The callback receives the proposed choice and returns an edited copy, so everything but the
    // projection kind stays as proposed. An orthographic projection shows one hemisphere: a point
    // of the plane farther from the centre than the earth's radius belongs to no place on the
    // earth.
    mapview::ProjectionChoice c = d;
    c.kind = projection::kOrthographic;
    return c;
  });
  mapview::CMapView& view = *f.view;
  // The map's own margin is inside the sphere; this window shows the plane far beyond it.
  view.CentreOn(Micro(0.0), Micro(0.0), view.FullPageScale());
  // From here on a change to the route fails the test, which covers the clicks in both plot mode
  // and marker mode.
  f.route.onModified = [] { ADD_FAILURE() << "the route changed"; };
  const Point centre = DeviceOf(view, 0.0, 0.0);
  // One earth radius is 6371 km; at the full-page scale find the pixels beyond the rim.
  const int pixelsPerEarthRadius =
      static_cast<int>(6500000.0 / view.MetresPerUnit() / view.UnitsPerPixel());
  // 6500 km against a radius of 6371 km puts this point about 2 percent outside the rim, a margin
  // for cutting the quotient to whole pixels.
  const Point beyond{centre.x + pixelsPerEarthRadius, centre.y};
  view.OnMouseMove(beyond);
  EXPECT_EQ(f.window.statusPanes[1], "") << "no latitude beyond the horizon";
  view.SetMouseMode(MouseMode::Plot);
  view.OnLButtonDown(beyond, false);
  view.SetMouseMode(MouseMode::Markers);
  view.OnLButtonDown(beyond, false);
  EXPECT_EQ(view.MarkerCount(), 0);
  // A waypoint dragged past the rim stays where it last had a place.
  f.route.onModified = nullptr;
  // The failing callback had to be removed before this line, since the route is now changed on
  // purpose.
  flightplan::Waypoint& w = f.AddWaypoint(0.0, 0.0);
  view.SetMouseMode(MouseMode::None);
  view.Show({0, 0, 0, 0, 1, 0});
  ASSERT_EQ(view.OnLButtonDown(centre, false).kind, MapClickAction::Kind::None);
  ASSERT_TRUE(view.DraggingWaypoint());
  // This move stays on the sphere and gives the waypoint a new place. The longitude above 0 shows
  // that the drag took hold; without that check, a waypoint that never moved at all would pass the
  // final comparison too.
  view.OnMouseMove({centre.x + 20, centre.y});
  // The pair copies both numbers, so it keeps the last good place while w goes on being dragged.
  const std::pair inside{w.latMicroDeg, w.lonMicroDeg};
  EXPECT_GT(inside.second, 0);
  view.OnMouseMove(beyond);
  view.OnLButtonUp(beyond);
  EXPECT_EQ((std::pair{w.latMicroDeg, w.lonMicroDeg}), inside);
}

// A press and a release where it went down, or within a few pixels of it.
void Click(mapview::CMapView& view, Point p, bool shift = false, Point slip = {}) {
  // Shift is passed with the press; the release takes just a point. A zoom that happens at the
  // release therefore depends on what the press was told.
  view.OnLButtonDown(p, shift);
  view.OnLButtonUp({p.x + slip.x, p.y + slip.y});
}

TEST(ZoomMode, ClickHalvesTheScaleAroundThePointShiftDoublesIt) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f, 40);
  view.SetMouseMode(MouseMode::Zoom);
  const Point target = DeviceOf(view, 40.2, -99.8);
  view.OnLButtonDown(target, false);
  EXPECT_EQ(view.MetresPerUnit(), 40) << "the release tells a click from a drag";
  // The release is 3 pixels off in both directions and must still count as a click. Taken as a box
  // of 3 by 3 pixels, it would zoom in to the limit instead of halving the scale.
  view.OnLButtonUp({target.x + 3, target.y - 3});
  EXPECT_EQ(view.MetresPerUnit(), 20);
  // A unit is 0.01 mm, so 20 metres per unit is 20 / 0.00001 = 2,000,000.
  EXPECT_EQ(f.window.statusPanes[0], "1:2000000");
  // Within the pixels that the truncations of the click and of the scroll arithmetic lose.
  Point now = DeviceOf(view, 40.2, -99.8);
  // The middle of the 800 by 1000 pixel window is 400, 500. The clicked place has moved there, so
  // the zoom centres on the point as well as changing the scale.
  EXPECT_NEAR(now.x, 400, 2);
  EXPECT_NEAR(now.y, 500, 2);
  Click(view, DeviceOf(view, 40.0, -100.0), true);
  EXPECT_EQ(view.MetresPerUnit(), 40);
  now = DeviceOf(view, 40.0, -100.0);
  EXPECT_NEAR(now.x, 400, 2);
  EXPECT_NEAR(now.y, 500, 2);
}

TEST(ZoomMode, LimitsAtOneMetreAndAtTheFullPage) {
  MapFixture f;
  // Halving 1 in whole numbers gives 0, which is no scale at all, so the click has to leave it at
  // 1.
  mapview::CMapView& view = OpenNear(f, 1);
  view.SetMouseMode(MouseMode::Zoom);
  Click(view, {400, 500});
  EXPECT_EQ(view.MetresPerUnit(), 1);
  // Half the full-page scale plus one, when doubled, exceeds the full page whether that is odd or
  // even: 100 and 101 both give 51, then 102. The zoom out therefore has to be cut back to the
  // full page exactly.
  view.CentreOn(Micro(40.0), Micro(-100.0), view.FullPageScale() / 2 + 1);
  Click(view, {400, 500}, true);
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
  // Zooming at the top-left corner keeps the corner rather than scrolling away from it.
  Click(view, {2, 2});
  // The scale must really have dropped, or the offsets of 0 would prove nothing. Centring a point
  // 2 pixels from the corner would need negative offsets, and these are cut to 0.
  EXPECT_LT(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
}

TEST(ZoomMode, ADraggedBoxFillsTheWindowAlongItsTighterSide) {
  struct Case {
    const char* what;
    Point from, to;
    std::int32_t metresPerUnit;  // from 40, in an 800 x 1000 pixel window
    bool centred;                // false where the scroll range stops the centring
  };
  // The zoom factor is the smaller of window width over box width and window height over box
  // height, so that the whole box stays visible. The wide box is 200 by 100: 4 and 10, so 40 / 4 =
  // 10. The tall one is 100 by 400: 8 and 2.5, so 40 / 2.5 = 16. The large one is 1600 by 2000:
  // 0.5 both ways, so 80.
  const Case cases[] = {
      {"wide box: its width fills the window", {300, 450}, {500, 550}, 10, true},
      {"tall box drawn upward and leftward", {450, 700}, {350, 300}, 16, true},
      {"box larger than the window zooms out", {-400, -500}, {1200, 1500}, 80, false},
  };
  for (const Case& c : cases) {
    MapFixture f;
    mapview::CMapView& view = OpenNear(f, 40);
    view.SetMouseMode(MouseMode::Zoom);
    const Point middle{(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
    // Read before the zoom, because afterwards the same pixel stands for another place.
    const mapview::CMapView::MapPosition centre = view.DeviceToMap(middle);
    view.OnLButtonDown(c.from, false);
    // Emptied after the press, so that the recording holds what the moves and the release draw.
    f.window.clientDrawings.clear();
    const int repaints = f.window.invalidateCount;
    // The first move stops near the middle of the box, so the second one has an old box to erase
    // before it draws the new one.
    view.OnMouseMove({(c.from.x + c.to.x) / 2 + 7, (c.from.y + c.to.y) / 2 + 9});
    view.OnMouseMove(c.to);
    EXPECT_EQ(f.window.invalidateCount, repaints) << c.what << ": the box moves without a repaint";
    EXPECT_GT(NotXorDrawings(f), 0u) << c.what;
    view.OnLButtonUp(c.to);
    EXPECT_EQ(view.MetresPerUnit(), c.metresPerUnit) << c.what;
    // Drawn, erased and drawn for each move, and erased at the release: always an even count.
    EXPECT_EQ(f.window.clientDrawings.size() % 2, 0u) << c.what;
    if (!c.centred) continue;
    const Point now = DeviceOf(view, centre.latitudeDeg, centre.longitudeDeg);
    EXPECT_NEAR(now.x, 400, 2) << c.what;
    EXPECT_NEAR(now.y, 500, 2) << c.what;
  }
}

TEST(DrawMarkers, DragDrawsAMarkerAndShowsItsCourse) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f, 10);
  view.SetMouseMode(MouseMode::Markers);
  // At 10 metres per unit a pixel is about 265 m, and a degree of longitude at 40 N is about 85
  // km. The drag therefore runs some 322 pixels east from the centre at 400 and ends inside the
  // 800 pixel window.
  const Point from = DeviceOf(view, 40.0, -100.0), to = DeviceOf(view, 40.0, -99.0);
  view.OnLButtonDown(from, false);
  ASSERT_TRUE(view.DrawingMarker());
  f.window.clientDrawings.clear();
  const int invalidated = f.window.invalidateCount;
  view.OnMouseMove(to);
  // The release is at the point of the last move and draws nothing more: the two surfaces counted
  // below both belong to the move.
  view.OnLButtonUp(to);
  ASSERT_EQ(view.MarkerCount(), 1);
  EXPECT_EQ(view.CurrentMarker(), 0);
  EXPECT_NEAR(view.Marker(0).longitude2, -99.0, 0.01);
  EXPECT_EQ(f.window.invalidateCount, invalidated) << "a moving marker repaints nothing";
  EXPECT_EQ(f.window.clientDrawings.size(), 2u) << "erased once, drawn once";
  EXPECT_GT(NotXorDrawings(f), 0u);
  // 40 N 100 W to 40 N 99 W: due east, about 46 nm (the ends are where the pixels fall).
  const std::string& pane = f.window.statusPanes[3];
  // The degree sign is the single byte B0. The hex escapes in the format end there because T and M
  // are not hex digits.
  int trueCourse = 0, magnetic = 0;
  double distance = 0.0;
  ASSERT_EQ(
      std::sscanf(pane.c_str(), "%3d\xb0T (%3d\xb0M)   %lf nm", &trueCourse, &magnetic, &distance),
      3)
      << pane;
  EXPECT_NEAR(trueCourse, 90, 1);
  // A degree of longitude is 60 nm times the cosine of the latitude: 60 x 0.766 = 45.96 nm at 40
  // N.
  EXPECT_NEAR(distance, 46.0, 0.5);
  // sscanf reads 90 as readily as 090 and takes any run of spaces for another, so the length is
  // what checks the leading zeros and the gap.
  EXPECT_EQ(pane.size(), std::string("090\xb0T (090\xb0M)   46.0 nm").size())
      << "three-digit courses";
}

TEST(DrawMarkers, ClickWithoutMovingLeavesTheCountAndTheCurrentMarker) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  view.SetMouseMode(MouseMode::Markers);
  const Point a = DeviceOf(view, 40.0, -100.0);
  // Two markers, each 30 pixels long and 40 pixels apart, leave index 1 current before the click
  // that does not move.
  for (Point p : {a, Point{a.x + 40, a.y}}) {
    view.OnLButtonDown(p, false);
    view.OnMouseMove({p.x, p.y + 30});
    view.OnLButtonUp({p.x, p.y + 30});
  }
  ASSERT_EQ(view.MarkerCount(), 2);
  // A press adds its marker at once, as the last press of this test shows, and a release on the
  // same pixel takes it out again. The current index has to go back to 1 with it, or it would
  // point past the end.
  view.OnLButtonDown({a.x + 200, a.y}, false);
  view.OnLButtonUp({a.x + 200, a.y});
  EXPECT_EQ(view.MarkerCount(), 2);
  EXPECT_EQ(view.CurrentMarker(), 1);
  EXPECT_FALSE(view.DrawingMarker());
  // A click on an existing marker's end starts a new marker there, and it becomes current.
  view.OnLButtonDown(a, false);
  EXPECT_EQ(view.MarkerCount(), 3);
  EXPECT_EQ(view.CurrentMarker(), 2);
  // Both presses were on the same pixel with no scrolling between them, so the eastings agree
  // exactly.
  EXPECT_EQ(view.Marker(2).east1, view.Marker(0).east1);
}

TEST(DrawMarkers, TheEleventhIsRefusedWithTheFullCursor) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  view.SetMouseMode(MouseMode::Markers);
  // The lines start at x from 100 to 550 and run from y 300 to 400, so no two of them share an
  // end.
  for (int i = 0; i < 10; ++i) {
    const Point p{100 + 50 * i, 300};
    view.OnLButtonDown(p, false);
    view.OnMouseMove({p.x, p.y + 100});
    view.OnLButtonUp({p.x, p.y + 100});
  }
  ASSERT_EQ(view.MarkerCount(), 10);
  f.window.cursors.clear();
  // This point is 300 pixels below the nearest end, so the refusal has nothing to do with hitting
  // an existing marker.
  view.OnLButtonDown({100, 700}, false);
  EXPECT_EQ(view.MarkerCount(), 10);
  EXPECT_TRUE(view.MarkersFull());
  ASSERT_EQ(f.window.cursors.size(), 1u);
  EXPECT_EQ(f.window.cursors.back(), StandardCursor::MapMarkerFull);
  // OnSetCursor must take the full state into account. Going by the mode alone, it would bring
  // back the plain marker cursor as soon as the mouse moved.
  view.OnSetCursor();
  EXPECT_EQ(f.window.cursors.back(), StandardCursor::MapMarkerFull);
  // The mode is already Markers, so setting the same mode again must not be skipped as no change.
  view.SetMouseMode(MouseMode::Markers);
  EXPECT_FALSE(view.MarkersFull()) << "turning the mode on again starts without the full mark";
}

TEST(DrawMarkers, AnEndIsDraggedAndTheLineOnlyPicked) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  view.SetMouseMode(MouseMode::Markers);
  const Point a{300, 400}, b{500, 400};
  view.OnLButtonDown(a, false);
  view.OnMouseMove(b);
  view.OnLButtonUp(b);
  // In marker mode the next press would start a new marker instead of picking the existing one.
  view.SetMouseMode(MouseMode::None);
  // A copy rather than a reference, so it keeps the old ends while the marker is dragged.
  const mapview::MapMarker before = view.Marker(0);
  view.OnLButtonDown({400, 400}, false);  // on the line: picks, does not drag
  view.OnMouseMove({400, 450});
  view.OnLButtonUp({400, 450});
  EXPECT_EQ(view.Marker(0).east1, before.east1);
  EXPECT_EQ(view.Marker(0).east2, before.east2);
  view.OnLButtonDown({a.x + 2, a.y}, false);  // the first end
  ASSERT_TRUE(view.DraggingEnd());
  // 200 pixels down is further south, so the northing of the first end must fall.
  view.OnMouseMove({300, 600});
  view.OnLButtonUp({300, 600});
  EXPECT_FALSE(view.DraggingEnd());
  EXPECT_LT(view.Marker(0).north1, before.north1);
  EXPECT_EQ(view.Marker(0).east2, before.east2) << "the other end stays";
}

TEST(WaypointDrag, RubberBandOnlyThenTheRouteIsRefreshed) {
  MapFixture f;
  f.AddWaypoint(39.5, -101.0);
  flightplan::Waypoint& middle = f.AddWaypoint(40.0, -100.0);
  f.AddWaypoint(40.5, -99.0);
  f.AddWaypoint(41.0, -98.0);
  mapview::CMapView& view = OpenNear(f);
  int refreshed = 0;
  f.route.onRefresh = [&] { ++refreshed; };
  const Point start = DeviceOf(view, 40.0, -100.0);
  view.OnLButtonDown(start, false);
  ASSERT_TRUE(view.DraggingWaypoint());
  // The route has four waypoints, so a count of 3 also shows that the one beyond the neighbours is
  // left out.
  EXPECT_EQ(view.DragWaypointCount(), 3) << "the waypoint with its two neighbours";
  f.window.clientDrawings.clear();
  const int invalidated = f.window.invalidateCount;
  view.OnMouseMove({start.x + 60, start.y});
  view.OnMouseMove({start.x + 60, start.y});  // the same point again does nothing
  view.OnMouseMove({start.x + 80, start.y + 40});
  EXPECT_EQ(f.window.invalidateCount, invalidated);
  EXPECT_TRUE(f.window.invalidatedRects.empty());
  EXPECT_EQ(f.window.clientDrawings.size(), 2u) << "one client surface per move";
  EXPECT_GT(NotXorDrawings(f), 0u);
  // The refresh waits for the release: moving the mouse draws the rubber band and leaves the
  // route's listeners alone.
  EXPECT_EQ(refreshed, 0);
  view.OnLButtonUp({start.x + 80, start.y + 40});
  EXPECT_FALSE(view.DraggingWaypoint());
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(f.route.Count(), 4);
  // Converting the release point now gives the place the drag used, because the drag has not
  // scrolled the map.
  const mapview::CMapView::MapPosition released = view.DeviceToMap({start.x + 80, start.y + 40});
  EXPECT_EQ(middle.latMicroDeg, static_cast<std::int32_t>(std::trunc(released.latitudeDeg * 1e6)));
  EXPECT_EQ(middle.lonMicroDeg, static_cast<std::int32_t>(std::trunc(released.longitudeDeg * 1e6)));
}

TEST(WaypointDrag, ReleasedOnAFacilityTakesItAndTheFirstHasNoLeftNeighbour) {
  MapFixture f;
  scenery::AirportRecord& airport = f.AddAirport(40.2, -99.5);
  f.AddRunway(airport, 900, 5000).surface = 1;  // on the chart at this scale
  flightplan::Waypoint& first = f.AddWaypoint(40.0, -100.0);
  f.AddWaypoint(41.0, -98.0);
  mapview::CMapView& view = OpenNear(f);
  view.OnLButtonDown(DeviceOf(view, 40.0, -100.0), false);
  EXPECT_EQ(view.DragWaypointCount(), 2);
  const Point onAirport = DeviceOf(view, 40.2, -99.5);
  view.OnMouseMove(onAirport);
  view.OnLButtonUp(onAirport);
  EXPECT_EQ(first.kind, flightplan::WaypointKind::kAirport);
  EXPECT_EQ(first.Airport(), &airport);
  EXPECT_EQ(first.latMicroDeg, airport.latMicroDeg);
  EXPECT_EQ(first.lonMicroDeg, airport.lonMicroDeg);
}

TEST(WaypointDrag, ADraggedFacilityWaypointBecomesAPosition) {
  MapFixture f;
  scenery::VorRecord& vor = f.AddVor(40.0, -100.0, 11470, "VVV");
  f.route.InsertWaypoint(nullptr, nullptr, vor.latMicroDeg, vor.lonMicroDeg,
                         flightplan::WaypointKind::kVor, &vor);
  mapview::CMapView& view = OpenNear(f);
  const Point p = DeviceOf(view, 40.0, -100.0);
  // The waypoint and its VOR share this pixel, and the press has to take the waypoint. If the VOR
  // won, the click would ask for the navigation aid and no drag would start.
  view.OnLButtonDown(p, false);
  view.OnMouseMove({p.x + 100, p.y});
  view.OnLButtonUp({p.x + 100, p.y});
  // 100 pixels is about 53 km, and no facility is there to snap to. The pointer has to go together
  // with the kind, or the waypoint would name a VOR that is somewhere else.
  EXPECT_EQ(f.route.Head()->kind, flightplan::WaypointKind::kPosition);
  EXPECT_EQ(f.route.Head()->Vor(), nullptr);
}

TEST(WaypointMark, ShiftClickMovesTheMarkAndRepaintsAroundBoth) {
  MapFixture f;
  flightplan::Waypoint& a = f.AddWaypoint(40.0, -100.0);
  flightplan::Waypoint& b = f.AddWaypoint(40.0, -99.0);
  mapview::CMapView& view = OpenNear(f);
  const Point pa = DeviceOf(view, 40.0, -100.0), pb = DeviceOf(view, 40.0, -99.0);
  view.OnLButtonDown(pa, true);
  EXPECT_EQ(a.marked, 1);
  ASSERT_EQ(f.window.invalidatedRects.size(), 1u);
  // Twice the waypoint size, 2 mm, is 8 pixels at 96 dots per inch.
  EXPECT_EQ(f.window.invalidatedRects[0],
            (platform::DeviceRect{pa.x - 8, pa.y - 8, pa.x + 8, pa.y + 8}));
  f.window.invalidatedRects.clear();
  view.OnLButtonDown(pb, true);
  EXPECT_EQ(a.marked, 0);
  EXPECT_EQ(b.marked, 1);
  // The newly marked waypoint's rectangle comes first and the one that lost its mark second, which
  // is why index 1 is compared with the first waypoint's place.
  ASSERT_EQ(f.window.invalidatedRects.size(), 2u);
  EXPECT_EQ(f.window.invalidatedRects[1],
            (platform::DeviceRect{pa.x - 8, pa.y - 8, pa.x + 8, pa.y + 8}));
  view.OnLButtonDown(pb, true);
  EXPECT_EQ(b.marked, 0) << "Shift+click on the marked waypoint removes its mark";
  EXPECT_FALSE(view.DraggingWaypoint());
}

TEST(ClickActions, WhatAClickAsksTheHostToOpen) {
  MapFixture f;
  scenery::AirportRecord& airport = f.AddAirport(40.0, -100.0);
  f.AddRunway(airport, 900, 5000).surface = 1;  // paved: on the chart at 1:2,000,000
  scenery::VorRecord& vor = f.AddVor(40.5, -100.0, 11470, "VVV");
  scenery::NdbRecord& ndb = f.AddNdb(39.5, -100.0);
  mapview::CMapView& view = OpenNear(f);
  MapClickAction action = view.OnLButtonDown(DeviceOf(view, 40.0, -100.0), false);
  EXPECT_EQ(action.kind, MapClickAction::Kind::AirportDialog);
  EXPECT_EQ(action.airport, &airport);
  EXPECT_EQ(view.OnLButtonDown(DeviceOf(view, 40.0, -100.0), true).kind,
            MapClickAction::Kind::AirportDiagram);
  action = view.OnLButtonDown(DeviceOf(view, 40.5, -100.0), false);
  EXPECT_EQ(action.kind, MapClickAction::Kind::NavigationAid);
  EXPECT_EQ(action.vor, &vor);
  EXPECT_EQ(action.navaidKind, 1);
  action = view.OnLButtonDown(DeviceOf(view, 39.5, -100.0), false);
  EXPECT_EQ(action.ndb, &ndb);
  EXPECT_EQ(action.navaidKind, 3);
  action = view.OnLButtonDown(DeviceOf(view, 39.0, -101.0), false);
  EXPECT_EQ(action.kind, MapClickAction::Kind::Region);
  EXPECT_EQ(action.region, view.Regions());
  // The page reaches beyond the region's bounds: nothing is there.
  view.FullPage();
  EXPECT_EQ(view.OnLButtonDown({2, 2}, false).kind, MapClickAction::Kind::None);
}

// A strip the chart leaves out at a small scale answers no click there; nearer in it does.
TEST(ClickActions, AnAirportLeftOffTheChartIsNotPicked) {
  MapFixture f;
  scenery::AirportRecord& strip = f.AddAirport(40.0, -100.0);
  f.AddRunway(strip, 900, 1800);  // turf, short: shown from 1:400,000 in
  for (const auto& [metresPerUnit, shown] : {std::pair{20, false}, std::pair{5, false}, std::pair{2, true}}) {
    mapview::CMapView& view = OpenNear(f, metresPerUnit);
    const MapClickAction action = view.OnLButtonDown(DeviceOf(view, 40.0, -100.0), false);
    EXPECT_EQ(action.airport, shown ? &strip : nullptr) << metresPerUnit;
  }
}

TEST(LabelTurn, ShiftRightClickTurnsToTheNextQuadrant) {
  struct Case {
    std::int16_t from, to;
  };
  const Case cases[] = {{45, 135}, {135, 225}, {225, 315}, {315, 45}, {350, 80}};
  for (const Case& c : cases) {
    MapFixture f;
    scenery::AirportRecord& airport = f.AddAirport(40.0, -100.0, c.from);
    f.AddRunway(airport, 900, 5000).surface = 1;
    mapview::CMapView& view = OpenNear(f);
    const int repaints = f.window.invalidateCount;
    view.OnRButtonDown(DeviceOf(view, 40.0, -100.0), true);
    EXPECT_EQ(airport.labelAngle, c.to) << c.from;
    EXPECT_EQ(f.window.invalidateCount, repaints + 1);
  }
}

TEST(LabelTurn, VorsAndNdbsTurnTooAnEmptyPlaceChangesNothing) {
  MapFixture f;
  scenery::VorRecord& vor = f.AddVor(40.5, -100.0, 11470, "VVV");
  scenery::NdbRecord& ndb = f.AddNdb(39.5, -100.0);
  mapview::CMapView& view = OpenNear(f);
  const std::int16_t vorBefore = vor.labelAngle, ndbBefore = ndb.labelAngle;
  view.OnRButtonDown(DeviceOf(view, 40.5, -100.0), true);
  view.OnRButtonDown(DeviceOf(view, 39.5, -100.0), true);
  EXPECT_EQ(vor.labelAngle, (vorBefore + 90) % 360);
  EXPECT_EQ(ndb.labelAngle, (ndbBefore + 90) % 360);
  const int repaints = f.window.invalidateCount;
  const std::pair scroll{view.ScrollX(), view.ScrollY()};
  // About 315 pixels above the centre, so inside the window but well away from both facilities.
  view.OnRButtonDown(DeviceOf(view, 41.5, -101.0), true);
  EXPECT_EQ(f.window.invalidateCount, repaints) << "no hit, no repaint";
  EXPECT_EQ((std::pair{view.ScrollX(), view.ScrollY()}), scroll) << "Shift never centres";
}

TEST(RightClick, CentresThePointAsFarAsTheScrollRangeAllows) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  const std::int32_t x = view.ScrollX(), y = view.ScrollY();
  // The window centre is 400, 500, so this point lies 100 pixels to the right and 50 up, and the
  // scroll changes by just those amounts.
  view.OnRButtonDown({500, 450}, false);
  EXPECT_EQ(view.ScrollX(), x + 100);
  EXPECT_EQ(view.ScrollY(), y - 50);
  // Centring this point would need negative offsets, and the one further down would need offsets
  // beyond the maxima; each is cut to the end of its range.
  view.OnRButtonDown({-100000, -100000}, false);
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
  view.OnRButtonDown({100000, 100000}, false);
  EXPECT_EQ(view.ScrollX(), view.ScrollXMax());
  EXPECT_EQ(view.ScrollY(), view.ScrollYMax());
}

TEST(StatusPanes, PointerPositionOnceForEachNewPoint) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f);
  const Point p = DeviceOf(view, 40.0, -100.0);
  view.OnMouseMove(p);
  const mapview::CMapView::MapPosition at = view.DeviceToMap(p);
  EXPECT_EQ(f.window.statusPanes[1], geo::FormatDms(at.latitudeDeg, geo::DmsKind::Latitude));
  EXPECT_EQ(f.window.statusPanes[2], geo::FormatDms(at.longitudeDeg, geo::DmsKind::Longitude));
  // Emptied so that a second write for the same point would show, even if it wrote the same text.
  f.window.statusPanes.clear();
  view.OnMouseMove(p);
  EXPECT_TRUE(f.window.statusPanes.empty());
  // Focus gives the scale and the (empty) course.
  view.OnSetFocus();
  EXPECT_EQ(f.window.statusPanes[0], "1:2000000");
  EXPECT_EQ(f.window.statusPanes[3], "");
}

}  // namespace
}  // namespace mapview_test

namespace mapview_test {
namespace {

// Clicks and drags far outside the window and at the poles of a Mercator world, in every mode:
// nothing wraps around, and whatever reaches the route or the markers is a place on the earth.
TEST(BadInput, ExtremePointsInEveryModeKeepTheRouteOnTheEarth) {
  MapFixture f({{0, 0, {{-80, -179}, {80, -179}, {80, 179}, {-80, 179}}}});
  f.view = std::make_unique<mapview::CMapView>(
      f.window, f.document,
      mapview::MapViewContext{f.db, f.settings, f.aircraft, nullptr, &f.memory, &f.route});
  f.view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& d) {
    mapview::ProjectionChoice c = d;
    // Mercator sends the poles to infinity, so points far above or below the window come out close
    // to 90 degrees and must not pass it.
    c.kind = projection::kMercator;
    c.midLat = 0.0;
    return c;
  });
  mapview::CMapView& view = *f.view;
  flightplan::Waypoint& dragged = f.AddWaypoint(0.0, 0.0);
  // The column at x 400 runs far toward each pole, the 32768 pairs sit at the limits of 16-bit
  // coordinates, and the INT32 pairs make 32-bit sums and differences overflow unless they are
  // widened or limited first.
  const Point points[] = {{0, 0},         {400, -1000000},        {-32768, -32768},
                          {32767, 32767}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX},
                          {400, 1000000}};
  auto onEarth = [](std::int32_t lat, std::int32_t lon) {
    return std::abs(lat) <= 90000000 && std::abs(lon) <= 180000000;
  };
  for (MouseMode mode : {MouseMode::Plot, MouseMode::Markers, MouseMode::Zoom, MouseMode::None}) {
    view.SetMouseMode(mode);
    for (const Point& p : points) {
      view.OnLButtonDown(p, false);
      // Half way first, then the full distance, so that a drag begun by the press has an earlier
      // state to replace.
      view.OnMouseMove({p.x / 2, p.y / 2});
      view.OnMouseMove(p);
      view.OnLButtonUp(p);
      // Without Shift this scrolls toward the extreme point, so the next one starts from another
      // scroll position. With Shift it looks for a label to turn instead.
      view.OnRButtonDown(p, false);
      view.OnRButtonDown(p, true);
    }
    // A waypoint drag that wanders off to the extremes and back.
    view.SetMouseMode(MouseMode::None);
    // The clicks above have scrolled and zoomed the map, so the waypoint is brought back into the
    // window before the press aims at it.
    view.CentreOn(dragged.latMicroDeg, dragged.lonMicroDeg, view.FullPageScale() / 4);
    view.OnLButtonDown(DeviceOf(view, dragged.latMicroDeg * 1e-6, dragged.lonMicroDeg * 1e-6),
                       false);
    for (const Point& p : points) view.OnMouseMove(p);
    view.OnLButtonUp(points[3]);
  }
  // The route began with one waypoint. More than one shows that some clicks did get through, so
  // the loop below does not merely recheck the starting point.
  EXPECT_GT(f.route.Count(), 1) << "the plot mode clicks that have a place were plotted";
  for (const flightplan::Waypoint* w = f.route.Head(); w != nullptr; w = w->next)
    EXPECT_TRUE(onEarth(w->latMicroDeg, w->lonMicroDeg)) << w->latMicroDeg << " " << w->lonMicroDeg;
  for (int i = 0; i < view.MarkerCount(); ++i) {
    EXPECT_LE(std::abs(view.Marker(i).latitude1), 90.0);
    EXPECT_LE(std::abs(view.Marker(i).longitude2), 180.0);
  }
  // The zooms with extreme boxes must have left the scale between its two limits, and the scroll
  // within its range.
  EXPECT_GE(view.MetresPerUnit(), 1);
  EXPECT_LE(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_GE(view.ScrollX(), 0);
  EXPECT_LE(view.ScrollX(), view.ScrollXMax());
}

}  // namespace
}  // namespace mapview_test
