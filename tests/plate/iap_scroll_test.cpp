// The approach plate's scrolling, keys and recentre, and the pointer and holding hits once the
// page has moved; subjects the plate cannot or can barely be set up for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geo/dms.h"
#include "plate/iap_view.h"
#include "plate_fixture.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"

namespace {

// Test names from the cases' own names.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& row) {
  return row.param.name;
}

using plate::PlateKey;
using plate_test::PlateFixture;
using platform::ScrollBar;
using platform::ScrollCode;

// At 96 dots per inch the 8 x 10.5 inch page is 768 x 1008 pixels, a page step (2 x 2.625 inch)
// 192 x 252 and a line step (0.08 x 0.105 inch) 8 x 10.
constexpr int kPageWidthPx = 768, kPageHeightPx = 1008;

TEST(PlateScroll, RangesFromThePageAndTheClient) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({800, 600});
  plate::CIAPView view = fixture.Open();
  EXPECT_EQ(view.PageDevice(), (platform::Point{kPageWidthPx, kPageHeightPx}));
  // Wider than the page: no room sideways.
  EXPECT_EQ(view.ScrollMax(ScrollBar::Horizontal), 0);
  EXPECT_EQ(view.ScrollMax(ScrollBar::Vertical), kPageHeightPx - 600);
  EXPECT_EQ(fixture.window.scrollRanges[ScrollBar::Vertical], (std::pair{0, kPageHeightPx - 600}));

  // A larger client pulls a scrolled page back within the new range.
  view.OnKeyDown(PlateKey::End);
  EXPECT_EQ(view.ScrollPosition().y, kPageHeightPx - 600);
  view.OnSize(800, 900);
  EXPECT_EQ(view.ScrollPosition().y, kPageHeightPx - 900);
  EXPECT_EQ(fixture.window.scrollPositions[ScrollBar::Vertical], kPageHeightPx - 900);
  view.OnSize(800, 1200);
  EXPECT_EQ(view.ScrollPosition().y, 0);
}

struct KeyCase {
  const char* name;
  std::vector<PlateKey> keys;
  platform::Point expected;
};

class PlateKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(PlateKeys, MoveThePage) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  for (PlateKey key : GetParam().keys) EXPECT_TRUE(view.OnKeyDown(key));
  EXPECT_EQ(view.ScrollPosition(), GetParam().expected);
  EXPECT_EQ(fixture.window.scrollPositions[ScrollBar::Horizontal], GetParam().expected.x);
  EXPECT_EQ(fixture.window.scrollPositions[ScrollBar::Vertical], GetParam().expected.y);
}

const int kMaxX = kPageWidthPx - 300, kMaxY = kPageHeightPx - 200;

INSTANTIATE_TEST_SUITE_P(
    Plate, PlateKeys,
    testing::Values(
        KeyCase{"PageDownTwice", {PlateKey::PageDown, PlateKey::PageDown}, {0, 504}},
        KeyCase{"PageUpStopsAtTheTop",
                {PlateKey::PageDown, PlateKey::PageUp, PlateKey::PageUp},
                {0, 0}},
        KeyCase{"LinesEachWay",
                {PlateKey::Right, PlateKey::Right, PlateKey::Down, PlateKey::Left},
                {8, 10}},
        KeyCase{"UpAndLeftAtTheCorner", {PlateKey::Up, PlateKey::Left}, {0, 0}},
        KeyCase{"EndOnlyMovesVertically", {PlateKey::Right, PlateKey::End}, {8, kMaxY}},
        KeyCase{"HomeGoesToTheTopLeft", {PlateKey::Right, PlateKey::End, PlateKey::Home}, {0, 0}},
        KeyCase{"PageDownStopsAtTheBottom",
                {PlateKey::PageDown, PlateKey::PageDown, PlateKey::PageDown, PlateKey::PageDown},
                {0, kMaxY}}),
    CaseName<KeyCase>);

TEST(PlateScroll, OtherKeysAreLeftToTheWindow) {
  PlateFixture fixture(90.0, 600);
  plate::CIAPView view = fixture.Open();
  EXPECT_FALSE(view.OnKeyDown(PlateKey::Other));
}

TEST(PlateScroll, ThumbTrackClampsToTheRange) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  view.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, 123);
  view.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, 5000);
  EXPECT_EQ(view.ScrollPosition(), (platform::Point{123, kMaxY}));
  view.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, -7);
  EXPECT_EQ(view.ScrollPosition().y, 0);
}

struct RecentreCase {
  const char* name;
  platform::Point start;  // scroll position before the click
  platform::Point click;  // client pixels
  platform::Point expected;
};

class PlateRecentre : public testing::TestWithParam<RecentreCase> {};

TEST_P(PlateRecentre, PutsTheClickInTheMiddle) {
  const RecentreCase& c = GetParam();
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  view.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, c.start.x);
  view.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, c.start.y);
  const int invalidated = fixture.window.invalidateCount;
  view.OnRButtonDown(c.click);
  EXPECT_EQ(view.ScrollPosition(), c.expected);
  EXPECT_EQ(fixture.window.scrollPositions[ScrollBar::Horizontal], c.expected.x);
  EXPECT_EQ(fixture.window.scrollPositions[ScrollBar::Vertical], c.expected.y);
  EXPECT_GT(fixture.window.invalidateCount, invalidated);
}

INSTANTIATE_TEST_SUITE_P(
    Plate, PlateRecentre,
    testing::Values(
        RecentreCase{"FromTheTop", {0, 0}, {250, 150}, {100, 50}},
        RecentreCase{"FromAScrolledPage", {100, 300}, {200, 40}, {150, 240}},
        RecentreCase{"NearTheCornerStopsAtZero", {0, 0}, {20, 30}, {0, 0}},
        RecentreCase{"BeyondTheEndStopsAtTheMaximum", {kMaxX, kMaxY}, {299, 199}, {kMaxX, kMaxY}}),
    CaseName<RecentreCase>);

TEST(PlateScroll, RecentreWithoutRoomStaysPut) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({1000, 1200});
  plate::CIAPView view = fixture.Open();
  view.OnRButtonDown({900, 1100});
  EXPECT_EQ(view.ScrollPosition(), (platform::Point{0, 0}));
}

// The readout and the holding's box follow the page: a client pixel is the page's pixel less
// the scroll position.
TEST(PlateScroll, PointerReadoutFollowsTheScrolledPage) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  const platform::Point pointer{150, 100};
  view.OnMouseMove(pointer);
  const std::string before = fixture.window.statusPanes[1];
  view.OnKeyDown(PlateKey::PageDown);
  // The pointer stays where it is; the panes now show the page point under it.
  platform::recording::RecordingSurface probe({320, 240}, 96, false);
  view.OnPrepareSurface(probe);
  const geo::LatLon expected =
      view.PagePointPosition(probe.DeviceToLogical({pointer.x, pointer.y + 252}));
  EXPECT_EQ(fixture.window.statusPanes[1], geo::FormatDms(expected.lat, geo::DmsKind::Latitude));
  EXPECT_EQ(fixture.window.statusPanes[2], geo::FormatDms(expected.lon, geo::DmsKind::Longitude));
  EXPECT_NE(fixture.window.statusPanes[1], before);
}

TEST(PlateScroll, HoldingFlipsUnderTheScrolledPointer) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  view.OnHoldingProcedure();
  const plate::LogicalBox box = view.Holding().hitBox;
  platform::recording::RecordingSurface probe({320, 240}, 96, false);
  view.OnPrepareSurface(probe);
  const platform::Point middle =
      probe.LogicalToDevice({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  // Recentred on the pattern, its middle is now at the middle of the client.
  view.OnRButtonDown({middle.x, middle.y});
  const platform::Point scroll = view.ScrollPosition();
  ASSERT_NE(scroll, (platform::Point{0, 0}));
  const platform::Point client{middle.x - scroll.x, middle.y - scroll.y};
  view.OnLButtonDown(client, true);
  EXPECT_EQ(view.HoldSide(), -90.0);
  // The box invalidated for the flip is in client pixels too.
  const platform::DeviceRect flipped = fixture.window.invalidatedRects.back();
  EXPECT_LT(flipped.left, client.x);
  EXPECT_GT(flipped.right, client.x);
  EXPECT_LT(flipped.top, client.y);
  EXPECT_GT(flipped.bottom, client.y);
}

}  // namespace
