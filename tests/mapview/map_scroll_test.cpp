/*
 * Drives the view's scroll handler through a table of scroll commands and checks the new position
 * together with what the window was told. Each case opens a fresh map, zooms in, goes to the top
 * left and then to its start position, and sends one command. The recorded window calls are
 * cleared or noted just before that command, so the preparation does not count.
 */
#include <gtest/gtest.h>

#include "map_fixture.h"

namespace mapview_test {
namespace {

using platform::ScrollBar;
using platform::ScrollCode;

// A map zoomed in four times, so that both directions can scroll.
struct ScrollCase {
  // Shown by SCOPED_TRACE when a check fails, to tell the table rows apart.
  const char* name;
  ScrollBar bar;
  ScrollCode code;
  // Runs from 0 at the start to 100 at the end of the range, not in pixels.
  int thumb;
  bool shift;
  int startPosition;  // pixels; -1 means the maximum
  int expectedDelta;  // -99999: to the maximum from the start
};

TEST(MapViewScroll, LinePageAndThumbMoveWithinTheRange) {
  const ScrollCase cases[] = {
      {"line down", ScrollBar::Vertical, ScrollCode::LineDown, 0, false, 0, 1},
      {"line down with shift", ScrollBar::Vertical, ScrollCode::LineDown, 0, true, 0, 10},
      {"page right", ScrollBar::Horizontal, ScrollCode::PageDown, 0, false, 0, 10},
      {"page right with shift", ScrollBar::Horizontal, ScrollCode::PageDown, 0, true, 0, 100},
      {"line up at the top does nothing", ScrollBar::Vertical, ScrollCode::LineUp, 0, false, 0, 0},
      {"page up near the top stops at 0", ScrollBar::Vertical, ScrollCode::PageUp, 0, false, 4, -4},
      {"line down at the end does nothing", ScrollBar::Horizontal, ScrollCode::LineDown, 0, false, -1, 0},
      {"thumb to the end", ScrollBar::Horizontal, ScrollCode::ThumbTrack, 100, false, 0, -99999},
      {"other codes do nothing", ScrollBar::Vertical, ScrollCode::Other, 50, false, 0, 0},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture map;
    mapview::CMapView& view = map.Open();
    // At full page the map fits and there is little or nothing to scroll; a quarter of that scale
    // gives both directions room.
    view.SetScale(view.FullPageScale() / 4);
    // Start at the top-left: Home as the keyboard gives it.
    view.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, 0, false);
    view.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, 0, false);
    const bool horizontal = c.bar == ScrollBar::Horizontal;
    auto position = [&] { return horizontal ? view.ScrollX() : view.ScrollY(); };
    ASSERT_EQ(position(), 0);
    if (c.startPosition == -1) {
      view.OnScroll(c.bar, ScrollCode::ThumbTrack, 100, false);
    } else {
      // Each LineDown without shift moves one pixel, so a start position of 4 takes four calls.
      // PageUp from there would go ten pixels back but stops at 0, a change of -4.
      for (int i = 0; i < c.startPosition; ++i) view.OnScroll(c.bar, ScrollCode::LineDown, 0, false);
    }
    const int start = position();
    if (c.startPosition == -1) {
      ASSERT_GT(start, 0);
    } else {
      ASSERT_EQ(start, c.startPosition);
    }
    map.window.scrolls.clear();
    const int updates = map.window.updateCount;
    view.OnScroll(c.bar, c.code, c.thumb, c.shift);
    const int delta = position() - start;
    // The maximum in pixels depends on the map and the scale, so the table cannot hold it.
    // Instead, one more LineDown must leave the position unchanged.
    if (c.expectedDelta == -99999) {
      EXPECT_GT(delta, 0);
      view.OnScroll(c.bar, ScrollCode::LineDown, 0, false);
      EXPECT_EQ(position() - start, delta) << "the thumb at 100 is the end";
    } else {
      EXPECT_EQ(delta, c.expectedDelta);
    }
    // A command that changes nothing must neither scroll the window nor force an update.
    if (delta == 0) {
      EXPECT_TRUE(map.window.scrolls.empty());
      EXPECT_EQ(map.window.updateCount, updates);
    } else {
      ASSERT_FALSE(map.window.scrolls.empty());
      const platform::Point moved = map.window.scrolls.front();
      // For a page to the right the position grows by 10, so the contents move by -10 horizontally
      // and 0 vertically. The first recorded move is the one made by the command under test.
      EXPECT_EQ(horizontal ? moved.x : moved.y, -delta) << "contents move against the scroll";
      EXPECT_EQ(horizontal ? moved.y : moved.x, 0);
      EXPECT_GT(map.window.updateCount, updates) << "updated at once";
    }
  }
}

}  // namespace
}  // namespace mapview_test
