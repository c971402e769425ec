// The diagram beside its keys and commands: Ctrl+wheel about the pointer, the middle-button
// drag and the wheel over the page, and runways picked just beside their outline.
#include <gtest/gtest.h>

#include <cmath>

#include "airport/diagram_scroll.h"
#include "airport_fixture.h"

namespace airport_test {
namespace {

using airport::ClickAction;
using platform::ScrollBar;
using platform::Size;

TEST(DiagramZoomAbout, KeepsTheGroundUnderThePointer) {
  const struct {
    int notches;
    int expected;  // feet per inch, from 800
  } cases[] = {{1, 700}, {3, 500}, {-2, 1000}, {8, 100}, {20, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notches);
    AirportFixture f;
    f.AddRunway(900, 9);
    auto view = f.MakeView();
    ASSERT_EQ(view->Scale(), 800);
    const Point pointer{5200, -3100};
    const geo::LatLon before = view->PageToPosition(pointer);
    EXPECT_TRUE(view->ZoomAbout(pointer, c.notches));
    EXPECT_EQ(view->Scale(), c.expected);
    const geo::LatLon after = view->PageToPosition(pointer);
    // Within a logical unit of the page: a few feet of ground at most.
    EXPECT_NEAR(after.lat, before.lat, 2e-5);
    EXPECT_NEAR(after.lon, before.lon, 2e-5);
    EXPECT_EQ(f.window.statusPanes[0], "1:" + std::to_string(c.expected));
  }
}

TEST(DiagramZoomAbout, AtTheLimitNothingMoves) {
  AirportFixture f;
  f.AddRunway(900, 9);
  auto view = f.MakeView();
  view->SetScale(100);
  const int x = view->OriginX(), y = view->OriginY();
  EXPECT_FALSE(view->ZoomAbout({1000, -1000}, 1));
  EXPECT_EQ(view->OriginX(), x);
  EXPECT_EQ(view->OriginY(), y);
}

// 200 dots per inch: the page is 1600 x 2100 pixels.
airport::CDiagramScroll MakeScroll(Size client) {
  platform::recording::RecordingSurface surface({203, 266}, 200);
  surface.SetMapMode(platform::MapMode::HighEnglish);
  airport::CDiagramScroll scroll;
  scroll.SetClient(client);
  scroll.SetSizes(surface);
  return scroll;
}

TEST(DiagramScrollDrag, ThePageFollowsThePointerWithinTheRange) {
  const struct {
    Size start, pointer, expected;
  } cases[] = {
      {{300, 300}, {-40, -25}, {340, 325}},   // pointer up and left: the page shows more below right
      {{300, 300}, {40, 25}, {260, 275}},
      {{10, 5}, {40, 25}, {0, 0}},            // stops at the top-left
      {{1090, 1490}, {-40, -25}, {1100, 1500}},  // and at the bottom-right
  };
  for (const auto& c : cases) {
    airport::CDiagramScroll scroll = MakeScroll({500, 600});
    scroll.ScrollTo(ScrollBar::Horizontal, c.start.cx);
    scroll.ScrollTo(ScrollBar::Vertical, c.start.cy);
    EXPECT_TRUE(scroll.Drag(c.pointer));
    EXPECT_EQ(scroll.Position(), c.expected);
  }
  airport::CDiagramScroll corner = MakeScroll({500, 600});
  EXPECT_FALSE(corner.Drag({30, 30}));
}

TEST(DiagramScrollWheel, ATenthOfTheClientPerNotch) {
  airport::CDiagramScroll scroll = MakeScroll({500, 600});
  EXPECT_TRUE(scroll.Wheel(ScrollBar::Vertical, -2));
  EXPECT_EQ(scroll.Position(), (Size{0, 120}));
  EXPECT_TRUE(scroll.Wheel(ScrollBar::Horizontal, -1));
  EXPECT_EQ(scroll.Position(), (Size{50, 120}));
  EXPECT_TRUE(scroll.Wheel(ScrollBar::Vertical, 5));
  EXPECT_EQ(scroll.Position(), (Size{50, 0}));
  EXPECT_FALSE(scroll.Wheel(ScrollBar::Vertical, 1));
}

TEST(DiagramRunwayPick, AnswersWithinFourPixelsOfTheOutline) {
  // Runway 9, 5000 x 100 ft, at 800 ft per inch: its half width is 62 units, four pixels of
  // the 96-dpi window 41 units, so a click 103 units from the centre line still picks it.
  const struct {
    const char* name;
    int dx, dy;  // page units from the runway's centre
    bool shift;
    ClickAction::Kind expected;
    int end;
  } cases[] = {
      {"on the centre line", 0, 0, false, ClickAction::Kind::RunwayDialog, 0},
      {"on the edge", 0, 62, false, ClickAction::Kind::RunwayDialog, 0},
      {"three pixels beside", 0, 62 + 31, false, ClickAction::Kind::RunwayDialog, 0},
      {"six pixels beside", 0, 62 + 63, false, ClickAction::Kind::None, 0},
      {"three pixels past end 1, Shift", -3125 - 31, 0, true, ClickAction::Kind::ApproachPlate, 1},
      {"six pixels past end 1, Shift", -3125 - 63, 0, true, ClickAction::Kind::None, 0},
      {"beside end 2 without ILS, Shift", 3125 + 20, 70, true, ClickAction::Kind::RunwayDialog, 0},
  };
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.02);
  f.settings.diagramIls = 0;  // transmitters hidden: the clicks reach the runways
  auto view = f.MakeView();
  ASSERT_EQ(view->Scale(), 800);
  const Point c = view->PositionToPage(41.0, -87.0);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const ClickAction a = view->OnLButtonDown({c.x + k.dx, c.y + k.dy}, k.shift);
    EXPECT_EQ(a.kind, k.expected);
    if (k.expected != ClickAction::Kind::None) {
      EXPECT_EQ(a.runway, &r);
    }
    EXPECT_EQ(a.end, k.end);
  }
}

TEST(DiagramRunwayPick, ARunwayHitOnItsOutlineWinsOverANearerNeighbour) {
  // Two crossing runways: a click inside runway 18 just beside runway 9's edge opens 18, as the
  // list order alone would not (9 comes first).
  AirportFixture f;
  scenery::RunwayRecord& nine = f.AddRunway(900, 9);
  scenery::RunwayRecord& eighteen = f.AddRunway(1800, 18);
  auto view = f.MakeView();
  const Point c = view->PositionToPage(41.0, -87.0);
  const int unitsPerFoot1000 = 1000 * 1000 / view->Scale();
  const ClickAction inside18 = view->OnLButtonDown({c.x + 20, c.y + unitsPerFoot1000}, false);
  EXPECT_EQ(inside18.runway, &eighteen);
  const ClickAction onNine = view->OnLButtonDown({c.x + unitsPerFoot1000, c.y + 20}, false);
  EXPECT_EQ(onNine.runway, &nine);
}

}  // namespace
}  // namespace airport_test
