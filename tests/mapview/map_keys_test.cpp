// Scrolling by line, page and thumb, the keys and characters, Delete, and the aircraft refresh
// that repaints only the symbol's old and new boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"

namespace mapview_test {
namespace {

using mapview::MapKey;
using platform::ScrollBar;
using platform::ScrollCode;

// Zoomed in far enough that both scroll ranges run to thousands of pixels.
mapview::CMapView& OpenZoomed(MapFixture& f) {
  // Opening and centring each invalidate the whole window once. The scrolling test counts on
  // exactly these two, so another repaint added here would break it.
  f.Open();
  f.view->CentreOn(Micro(40.0), Micro(-100.0), 20);
  return *f.view;
}

TEST(Scrolling, StepsAndTheirLimits) {
  struct Case {
    const char* what;
    ScrollBar bar;
    ScrollCode code;
    int thumb;
    bool shift;
    int startPercent;            // of the maximum; 0 and 100 are the ends
    std::int64_t expectedDelta;  // pixels; INT64_MIN: to the start, INT64_MAX: to the end
  };
  // The two marks stand for a distance that depends on the map. They cannot clash with a real
  // step, because scroll positions are 32-bit. The plain steps are 1 pixel for a line and 10 for a
  // page, and Shift multiplies both by ten.
  constexpr std::int64_t kToStart = INT64_MIN, kToEnd = INT64_MAX;
  const Case cases[] = {
      {"line down", ScrollBar::Vertical, ScrollCode::LineDown, 0, false, 50, 1},
      {"line up with shift", ScrollBar::Vertical, ScrollCode::LineUp, 0, true, 50, -10},
      {"page right", ScrollBar::Horizontal, ScrollCode::PageDown, 0, false, 50, 10},
      {"page left with shift", ScrollBar::Horizontal, ScrollCode::PageUp, 0, true, 50, -100},
      {"line up at the top", ScrollBar::Vertical, ScrollCode::LineUp, 0, false, 0, 0},
      {"page down at the end", ScrollBar::Vertical, ScrollCode::PageDown, 0, true, 100, 0},
      {"thumb to 0", ScrollBar::Horizontal, ScrollCode::ThumbTrack, 0, false, 50, kToStart},
      {"thumb to 100", ScrollBar::Horizontal, ScrollCode::ThumbTrack, 100, false, 50, kToEnd},
      {"thumb beyond 100", ScrollBar::Vertical, ScrollCode::ThumbTrack, 250, false, 50, kToEnd},
      {"thumb below 0", ScrollBar::Vertical, ScrollCode::ThumbTrack, -5, false, 50, kToStart},
      {"any other code", ScrollBar::Vertical, ScrollCode::Other, 0, false, 50, 0},
  };
  for (const Case& c : cases) {
    MapFixture f;
    mapview::CMapView& view = OpenZoomed(f);
    const bool horizontal = c.bar == ScrollBar::Horizontal;
    const std::int32_t maximum = horizontal ? view.ScrollXMax() : view.ScrollYMax();
    // With more than 1000 pixels of range, the start at 50 percent has at least 500 on either
    // side. The largest step, 100, then cannot run into an end and be cut short.
    ASSERT_GT(maximum, 1000) << c.what;
    // Put the position where the case starts through the thumb itself.
    view.OnScroll(c.bar, ScrollCode::ThumbTrack, c.startPercent, false);
    // The thumb position is a percentage and the result is cut to a whole pixel: 50 percent of
    // 3001 is 1500.
    const std::int32_t start = horizontal ? view.ScrollX() : view.ScrollY();
    ASSERT_EQ(start, static_cast<std::int32_t>(
                         std::trunc(c.startPercent * static_cast<double>(maximum) / 100)));
    // Moving to the start may itself have scrolled the window, so the record is emptied before the
    // step under test.
    f.window.scrolls.clear();
    const int updates = f.window.updateCount;
    view.OnScroll(c.bar, c.code, c.thumb, c.shift);
    const std::int64_t delta = c.expectedDelta == kToStart ? -start
                               : c.expectedDelta == kToEnd ? maximum - start
                                                           : c.expectedDelta;
    EXPECT_EQ((horizontal ? view.ScrollX() : view.ScrollY()), start + delta) << c.what;
    // A step that changes nothing must not scroll or update the window at all, not even by a
    // distance of 0.
    if (delta == 0) {
      EXPECT_TRUE(f.window.scrolls.empty()) << c.what;
      EXPECT_EQ(f.window.updateCount, updates) << c.what;
      continue;
    }
    // The contents move the other way, only along this bar, and the strip is painted at once.
    ASSERT_EQ(f.window.scrolls.size(), 1u) << c.what;
    // A line down adds 1 to the position and so moves the contents by 0, -1.
    const Point expected =
        horizontal ? Point{static_cast<int>(-delta), 0} : Point{0, static_cast<int>(-delta)};
    EXPECT_EQ(f.window.scrolls[0], expected) << c.what;
    EXPECT_EQ(f.window.updateCount, updates + 1) << c.what;
    EXPECT_EQ(f.window.invalidateCount, 1 + 1)
        << c.what << ": set-up and centring only, no full repaint";
  }
}

TEST(Scrolling, ThumbAtFiftyIsHalfTheMaximumAndTheBarFollows) {
  MapFixture f;
  mapview::CMapView& view = OpenZoomed(f);
  // Going to 0 first makes the next call a real move, wherever centring had left the bar.
  view.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, 0, false);
  view.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, 50, false);
  EXPECT_EQ(view.ScrollX(), view.ScrollXMax() / 2);
  EXPECT_EQ(f.window.scrollPositions[ScrollBar::Horizontal], 50);
}

TEST(Scrolling, NoRangeNoScroll) {
  MapFixture f;
  // Opened without zooming in, so the map is still at the full page.
  mapview::CMapView& view = f.Open();
  ASSERT_EQ(view.ScrollYMax(), 0) << "the full page fits the window's height";
  view.OnScroll(ScrollBar::Vertical, ScrollCode::PageDown, 0, true);
  // 100 percent of a range of 0 is 0, so even the thumb has nowhere to go.
  view.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, 100, false);
  EXPECT_EQ(view.ScrollY(), 0);
  EXPECT_TRUE(f.window.scrolls.empty());
  // Home and End still work and stay within the empty range.
  EXPECT_TRUE(view.OnKeyDown(MapKey::End, false));
  EXPECT_EQ(view.ScrollY(), 0);
  // Compared with the maximum rather than with 0, because only the vertical range was found to be
  // empty.
  EXPECT_EQ(view.ScrollX(), view.ScrollXMax());
  EXPECT_TRUE(view.OnKeyDown(MapKey::Home, false));
  EXPECT_EQ(view.ScrollX(), 0);
}

TEST(Keys, ArrowsAndPagesScrollHomeAndEndJump) {
  struct Case {
    MapKey key;
    bool shift;
    int dx, dy;
  };
  // The keys use the steps of the scroll bars, 1 for an arrow and 10 for a page, ten times as much
  // with Shift. Page keys move vertically.
  const Case cases[] = {{MapKey::Up, false, 0, -1},      {MapKey::Down, false, 0, 1},
                        {MapKey::Left, true, -10, 0},    {MapKey::Right, false, 1, 0},
                        {MapKey::PageUp, false, 0, -10}, {MapKey::PageDown, true, 0, 100}};
  for (const Case& c : cases) {
    MapFixture f;
    mapview::CMapView& view = OpenZoomed(f);
    const std::int32_t x = view.ScrollX(), y = view.ScrollY();
    EXPECT_TRUE(view.OnKeyDown(c.key, c.shift));
    EXPECT_EQ(view.ScrollX() - x, c.dx);
    EXPECT_EQ(view.ScrollY() - y, c.dy);
  }
  MapFixture f;
  mapview::CMapView& view = OpenZoomed(f);
  view.OnKeyDown(MapKey::End, false);
  // End and Home move both axes at once, unlike the arrow and page keys.
  EXPECT_EQ(view.ScrollX(), view.ScrollXMax());
  EXPECT_EQ(view.ScrollY(), view.ScrollYMax());
  view.OnKeyDown(MapKey::Home, false);
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
  EXPECT_FALSE(view.OnKeyDown(MapKey::Other, false)) << "left to the default handling";
}

TEST(Keys, CharactersZoom) {
  struct Case {
    char character;
    bool handled;
    std::int32_t expected;  // metres per unit from 20
  };
  // Plus halves the metres per unit and minus doubles them. The equals sign and the underscore do
  // the same as plus and minus.
  const Case cases[] = {
      {'+', true, 10}, {'=', true, 10}, {'-', true, 40}, {'_', true, 40}, {'a', false, 20}};
  for (const Case& c : cases) {
    MapFixture f;
    mapview::CMapView& view = OpenZoomed(f);
    EXPECT_EQ(view.OnChar(c.character), c.handled) << c.character;
    EXPECT_EQ(view.MetresPerUnit(), c.expected) << c.character;
  }
  MapFixture f;
  mapview::CMapView& view = OpenZoomed(f);
  // 20 doubled 40 times would be far beyond 32 bits, so the limit has to hold at every step and
  // not just at the end. On the way back, 31 halvings bring any positive 32-bit scale down to 1,
  // and the rest must leave it there.
  for (int i = 0; i < 40; ++i) view.OnChar('-');
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_EQ(view.ScrollX(), 0);
  for (int i = 0; i < 40; ++i) view.OnChar('+');
  EXPECT_EQ(view.MetresPerUnit(), 1);
}

// Three markers side by side about the window centre, 50 km apart; `current` is current.
void ThreeMarkers(mapview::CMapView& view, std::int16_t current) {
  // The pixel 400, 500 is the middle of the window. Markers hold metres relative to the view's
  // offsets, so those are subtracted from the map position below. The factor i - 1 places the
  // three at -50, 0 and +50 km. The longitudes -100, -99 and -98 let the tests tell them apart.
  const mapview::CMapView::MapPosition centre = view.DeviceToMap({400, 500});
  std::vector<mapview::MapMarker> markers(3);
  for (int i = 0; i < 3; ++i) {
    mapview::MapMarker& m = markers[static_cast<std::size_t>(i)];
    m.latitude1 = 40.0, m.latitude2 = 41.0;
    m.longitude1 = m.longitude2 = -100.0 + i;
    m.east1 = m.east2 = centre.eastM - view.EastOffset() + 50000 * (i - 1);
    m.north1 = centre.northM - view.NorthOffset();
    m.north2 = m.north1 - 50000;
  }
  view.SetMarkers(markers, current);
}

TEST(Delete, TheMarkedWaypointGoesFirstThenTheCurrentMarker) {
  MapFixture f;
  flightplan::Waypoint& a = f.AddWaypoint(40.0, -100.0);
  f.AddWaypoint(41.0, -99.0);
  mapview::CMapView& view = OpenZoomed(f);
  ThreeMarkers(view, 1);
  // With both a marked waypoint and a current marker present, the first Delete has to choose
  // between them.
  f.route.ToggleMark(&a);
  EXPECT_TRUE(view.OnKeyDown(MapKey::Delete, false));
  EXPECT_EQ(f.route.Count(), 1);
  EXPECT_EQ(view.MarkerCount(), 3) << "a waypoint was deleted, the markers stay";
  view.OnKeyDown(MapKey::Delete, false);
  EXPECT_EQ(f.route.Count(), 1) << "none marked";
  ASSERT_EQ(view.MarkerCount(), 2);
  // The index stays at 1 but now means the marker that was at 2, as its longitude of -98 shows.
  EXPECT_EQ(view.CurrentMarker(), 1);
  EXPECT_EQ(view.Marker(1).longitude1, -98.0) << "the later marker moved down";
  EXPECT_EQ(view.Marker(0).longitude1, -100.0);
}

TEST(Delete, CurrentIndexAfterDeletingTheLastOrTheOnlyMarker) {
  MapFixture f;
  mapview::CMapView& view = OpenZoomed(f);
  ThreeMarkers(view, 2);
  f.window.clientDrawings.clear();
  view.OnKeyDown(MapKey::Delete, false);
  EXPECT_EQ(view.MarkerCount(), 2);
  EXPECT_EQ(view.CurrentMarker(), 1) << "the last went: the previous one is current";
  // Erased once, and the new current drawn without and then with its diamonds.
  EXPECT_EQ(f.window.clientDrawings.size(), 3u);
  // The pane shows the course of the marker that has become current, so it must not be empty yet.
  EXPECT_NE(f.window.statusPanes[3], "");
  view.OnKeyDown(MapKey::Delete, false);
  view.OnKeyDown(MapKey::Delete, false);
  EXPECT_EQ(view.MarkerCount(), 0);
  // With no markers left the index is 0, not -1, so it must not be used without looking at the
  // count.
  EXPECT_EQ(view.CurrentMarker(), 0);
  EXPECT_EQ(f.window.statusPanes[3], "");
  EXPECT_TRUE(view.OnKeyDown(MapKey::Delete, false)) << "nothing left: nothing happens";
  EXPECT_EQ(view.MarkerCount(), 0);
}

TEST(Delete, AStaleCurrentIndexAfterClearingDrawsNoGhost) {
  MapFixture f;
  mapview::CMapView& view = OpenZoomed(f);
  ThreeMarkers(view, 2);
  // Index 2 now points past the end of an empty list. The press below must not use it to erase an
  // old current marker.
  view.SetMarkers({}, 2);  // as Clear Markers leaves it
  view.SetMouseMode(mapview::MouseMode::Markers);
  f.window.clientDrawings.clear();
  view.OnLButtonDown({400, 500}, false);
  // The new marker is current; what is drawn lies at the new marker, nothing where the cleared
  // marker 2 was.
  ASSERT_EQ(view.CurrentMarker(), 0);
  const mapview::MapMarker& added = view.Marker(0);
  const Point at = view.ShiftedToLogical(added.north1, added.east1, view.ScrollOrigin());
  // The cleared marker 2 lay 50 km east of the window centre, which is 2500 units at 20 metres per
  // unit. A stroke of it would fall far outside this reach.
  const int reach = 2 * view.WaypointSize();
  for (const std::vector<Call>& drawing : f.window.clientDrawings)
    for (const Call& call : drawing) {
      // Calls below MoveTo draw nothing, so their points are not compared.
      if (call.op < Op::MoveTo) continue;
      for (const Point& p : call.points) {
        EXPECT_LE(std::abs(p.x - at.x), reach) << platform::recording::OpName(call.op);
        EXPECT_LE(std::abs(p.y - at.y), reach) << platform::recording::OpName(call.op);
      }
    }
}

class AircraftRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    f.aircraft = {40.0, -100.0, 1000.0, true};
    OpenZoomed(f);
    f.Paint();  // draws the aircraft and fixes the visible area
  }
  platform::DeviceRect BoxAround(double lat, double lon) const {
    // The track vector's five radii of 1.5 mm and half a radius: 825 units of 0.01 mm, 31
    // pixels at 96 dots per inch, and one for the pen.
    const Point c = DeviceOf(*f.view, lat, lon);
    return {c.x - 32, c.y - 32, c.x + 32, c.y + 32};
  }
  MapFixture f;
};

TEST_F(AircraftRefresh, InvalidatesTheOldAndTheNewBoxOnly) {
  ASSERT_EQ(f.view->AircraftDrawn(), (std::pair{Micro(40.0), Micro(-100.0)}));
  // 0.1 degree is about 21 pixels up and 16 to the right, less than the 28 pixel width of a box.
  // The boxes overlap, yet two rectangles are expected and not one joined.
  f.aircraft.latitudeDeg = 40.1;
  f.aircraft.longitudeDeg = -99.9;
  const int repaints = f.window.invalidateCount, updates = f.window.updateCount;
  f.view->RefreshAircraft();
  ASSERT_EQ(f.window.invalidatedRects.size(), 2u);
  EXPECT_EQ(f.window.invalidatedRects[0], BoxAround(40.0, -100.0));
  EXPECT_EQ(f.window.invalidatedRects[1], BoxAround(40.1, -99.9));
  EXPECT_EQ(f.window.invalidateCount, repaints);
  // Both boxes are painted by a single update.
  EXPECT_EQ(f.window.updateCount, updates + 1);
}

TEST_F(AircraftRefresh, NothingWhenHiddenOrOutOfSight) {
  struct Case {
    const char* what;
    double lat, lon;
    std::int16_t shown;
  };
  const Case cases[] = {{"aircraft layer off", 40.1, -99.9, 0}, {"never seen", 10.0, -100.0, 1}};
  for (const Case& c : cases) {
    mapview::CMapView::Layers layers = f.view->Shown();
    layers.aircraft = c.shown;
    f.view->Show(layers);
    f.aircraft.latitudeDeg = c.lat;
    f.aircraft.longitudeDeg = c.lon;
    f.window.invalidatedRects.clear();
    f.view->RefreshAircraft();
    if (c.shown) f.view->RefreshAircraft();  // the symbol already went at the first
    f.window.invalidatedRects.clear();
    f.view->RefreshAircraft();
    EXPECT_TRUE(f.window.invalidatedRects.empty()) << c.what;
  }
}

// Flying out of sight erases the symbol where it was; nothing new is drawn.
TEST_F(AircraftRefresh, LeavingTheVisibleAreaErasesTheOldBox) {
  f.aircraft.latitudeDeg = 10.0;
  f.view->RefreshAircraft();
  EXPECT_EQ(f.window.invalidatedRects, std::vector<platform::DeviceRect>{BoxAround(40.0, -100.0)});
}

// Per fix: the old and the new box and the trail's new segment, nothing else.
TEST_F(AircraftRefresh, ATrailAddsItsNewSegmentOnly) {
  f.aircraft.trail.Add(0.0, 40.0, -100.0, true);
  f.view->RefreshAircraft();  // the trail's start
  f.Paint();
  f.window.invalidatedRects.clear();
  f.aircraft.latitudeDeg = 40.3;
  f.aircraft.longitudeDeg = -99.6;
  f.aircraft.trail.Add(1.0, 40.3, -99.6, false);
  f.view->RefreshAircraft();
  const Point a = DeviceOf(*f.view, 40.0, -100.0), b = DeviceOf(*f.view, 40.3, -99.6);
  const platform::DeviceRect segment{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1,
                                     std::max(a.y, b.y) + 1};
  EXPECT_EQ(f.window.invalidatedRects,
            (std::vector<platform::DeviceRect>{BoxAround(40.0, -100.0), BoxAround(40.3, -99.6), segment}));
  // A break (a jump, a relinked source) is no segment.
  f.Paint();
  f.window.invalidatedRects.clear();
  f.aircraft.latitudeDeg = 40.1;
  f.aircraft.trail.Add(2.0, 40.1, -99.6, true);
  f.view->RefreshAircraft();
  EXPECT_EQ(f.window.invalidatedRects.size(), 2u);
}

// A following map scrolls once the aircraft nears the edge, and only then; the aircraft is
// then at the centre.
TEST_F(AircraftRefresh, AFollowingMapScrollsBeforeTheAircraftLeaves) {
  f.view->OnLiveSourceStarted();
  EXPECT_TRUE(f.view->FollowingAircraft());
  f.aircraft.trail.Add(0.0, 40.0, -100.0, true);
  const platform::Size size = f.window.ClientSize();
  const auto scrolls = [&] { return std::pair{f.view->ScrollX(), f.view->ScrollY()}; };
  f.view->RefreshAircraft();  // off centre, but well inside: stays
  f.Paint();
  const Point start = DeviceOf(*f.view, 40.0, -100.0);
  ASSERT_GT(start.x, size.cx * 0.15);
  ASSERT_LT(start.x, size.cx * 0.85);
  const auto before = scrolls();
  // East in steps until the margin is reached.
  double lon = -100.0;
  bool scrolled = false;
  for (int step = 1; step < 400 && !scrolled; ++step) {
    lon += 0.02;
    f.aircraft.longitudeDeg = lon;
    f.aircraft.trail.Add(step, 40.0, lon, false);
    const Point at = DeviceOf(*f.view, 40.0, lon);
    f.view->RefreshAircraft();
    scrolled = scrolls() != before;
    if (!scrolled) {
      ASSERT_LE(at.x, size.cx - static_cast<int>(size.cx * 0.15)) << "left the inner window unscrolled";
    } else {
      EXPECT_GT(at.x, size.cx - static_cast<int>(size.cx * 0.15) - 1) << "scrolled too soon";
      EXPECT_LT(at.x, size.cx) << "scrolled too late: the aircraft was gone";
    }
    f.Paint();
  }
  ASSERT_TRUE(scrolled);
  const Point centred = DeviceOf(*f.view, 40.0, lon);
  EXPECT_NEAR(centred.x, size.cx / 2, 2);
  EXPECT_NEAR(centred.y, size.cy / 2, 2);
  // Turned off, the map stays where it is.
  f.view->OnCommand(mapview::kCmdFollowAircraft);
  EXPECT_FALSE(f.view->FollowingAircraft());
  const auto fixed = scrolls();
  f.aircraft.longitudeDeg = lon + 5.0;
  f.view->RefreshAircraft();
  EXPECT_EQ(scrolls(), fixed);
}

}  // namespace
}  // namespace mapview_test
