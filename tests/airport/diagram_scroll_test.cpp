/*
 * Checks the scroll arithmetic of the diagram page without a window. MakeScroll gives the scroller
 * a client size and lets it take the page size from a surface; ScrollTo, Scroll and Recentre then
 * move a position held in device pixels. On each bar the position stays between zero and the page
 * size less the client size. A new client size can shrink that range, and the position is pulled
 * in with it.
 */
#include "airport/diagram_scroll.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_surface.h"

namespace {

using airport::CDiagramScroll;
using platform::ScrollBar;
using platform::ScrollCode;
using platform::Size;

// At 200 dots per inch the page is 1600 x 2100 pixels, a page step 400 x 525, a line 16 x 21.
CDiagramScroll MakeScroll(Size client) {
  // The surface is gone once this function returns, so the scroller has to keep the sizes it read
  // and not the surface.
  platform::recording::RecordingSurface surface({203, 266}, 200);
  surface.SetMapMode(platform::MapMode::HighEnglish);
  CDiagramScroll scroll;
  scroll.SetClient(client);
  scroll.SetSizes(surface);
  return scroll;
}

TEST(DiagramScroll, SizesAreThePageAtTheDeviceResolution) {
  const CDiagramScroll scroll = MakeScroll({500, 600});
  EXPECT_EQ(scroll.TotalDevice(), (Size{1600, 2100}));
  // A page step is a quarter of the page and a line step a hundredth: 1600 / 4 = 400 and 2100 /
  // 100 = 21.
  EXPECT_EQ(scroll.PageStep(), (Size{400, 525}));
  EXPECT_EQ(scroll.LineStep(), (Size{16, 21}));
  // The range ends where the page's far edge meets the client's: 1600 - 500 = 1100 across and 2100
  // - 600 = 1500 down.
  EXPECT_EQ(scroll.Maximum(ScrollBar::Horizontal), 1100);
  EXPECT_EQ(scroll.Maximum(ScrollBar::Vertical), 1500);
}

TEST(DiagramScroll, StepsStayWithinTheRange) {
  // The thumb value matters just for ThumbTrack. Steps that overshoot stop at the range's end:
  // 1400 + 525 = 1925 becomes 1500, and 300 - 400 becomes 0. The moved flag tells whether the
  // position changed, so LineUp at 0 gives false.
  const struct {
    ScrollBar bar;
    int from;
    ScrollCode code;
    int thumb;
    int to;
    bool moved;
  } cases[] = {
      {ScrollBar::Vertical, 0, ScrollCode::LineDown, 0, 21, true},
      {ScrollBar::Horizontal, 0, ScrollCode::LineDown, 0, 16, true},
      {ScrollBar::Vertical, 0, ScrollCode::LineUp, 0, 0, false},
      {ScrollBar::Vertical, 1400, ScrollCode::PageDown, 0, 1500, true},
      {ScrollBar::Horizontal, 300, ScrollCode::PageUp, 0, 0, true},
      {ScrollBar::Horizontal, 0, ScrollCode::ThumbTrack, 5000, 1100, true},
      {ScrollBar::Vertical, 700, ScrollCode::ThumbTrack, -20, 0, true},
      {ScrollBar::Vertical, 700, ScrollCode::Other, 0, 700, false},
  };
  for (const auto& c : cases) {
    CDiagramScroll scroll = MakeScroll({500, 600});
    scroll.ScrollTo(c.bar, c.from);
    EXPECT_EQ(scroll.Scroll(c.bar, c.code, c.thumb), c.moved) << c.from << " " << c.to;
    const Size at = scroll.Position();
    EXPECT_EQ(c.bar == ScrollBar::Horizontal ? at.cx : at.cy, c.to) << c.from;
    EXPECT_EQ(c.bar == ScrollBar::Horizontal ? at.cy : at.cx, 0) << "the other bar stays";
  }
}

TEST(DiagramScroll, RightClickBringsThePointToTheMiddle) {
  CDiagramScroll scroll = MakeScroll({500, 600});
  scroll.Recentre({400, 500});
  // The client's middle is (250, 300), so the position moves by 400 - 250 = 150 and 500 - 300 =
  // 200.
  EXPECT_EQ(scroll.Position(), (Size{150, 200}));
  // The page point under the click is now in the middle of the client.
  EXPECT_EQ(scroll.PageDevice({250, 300}), (platform::Point{400, 500}));
  // Toward the page's corner the position stops at the ends of the ranges.
  scroll.Recentre({0, 0});
  // The click is relative to the current position: 150 + 0 - 250 = -100, which is held at 0.
  EXPECT_EQ(scroll.Position(), (Size{0, 0}));
  scroll.ScrollTo(ScrollBar::Horizontal, 1100);
  scroll.ScrollTo(ScrollBar::Vertical, 1500);
  scroll.Recentre({499, 599});
  EXPECT_EQ(scroll.Position(), (Size{1100, 1500}));
}

TEST(DiagramScroll, AClientAsLargeAsThePageHasNothingToScroll) {
  CDiagramScroll scroll = MakeScroll({500, 600});
  scroll.ScrollTo(ScrollBar::Horizontal, 1100);
  scroll.ScrollTo(ScrollBar::Vertical, 1000);
  // A larger client keeps the position within the smaller range.
  scroll.SetClient({1000, 2100});
  // The new ranges are 1600 - 1000 = 600 and 2100 - 2100 = 0, so the old (1100, 1000) is cut back
  // to (600, 0).
  EXPECT_EQ(scroll.Position(), (Size{600, 0}));
  scroll.SetClient({1600, 2400});
  EXPECT_EQ(scroll.Maximum(ScrollBar::Horizontal), 0);
  // The client is 300 pixels taller than the page here, and the range is 0 rather than negative.
  EXPECT_EQ(scroll.Maximum(ScrollBar::Vertical), 0);
  EXPECT_FALSE(scroll.Scroll(ScrollBar::Vertical, ScrollCode::PageDown, 0));
  scroll.Recentre({1500, 2000});
  EXPECT_EQ(scroll.Position(), (Size{0, 0}));
}

}  // namespace
