// Where the listing stands after scroll-bar actions and keys: a listing of 800 × 1200 pixels in
// a client of 300 × 400 with 15-pixel lines scrolls up to (500, 800).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "flightview/listing_scroll.h"

namespace {

using flightview::ListingKey;
using flightview::ListingScroll;
using platform::Point;
using platform::ScrollBar;
using platform::ScrollCode;

// Cases built on this start at (0, 0). The largest position on each axis is content less client:
// 800 - 300 = 500 across and 1200 - 400 = 800 down.
ListingScroll Standard() {
  ListingScroll scroll;
  scroll.SetSizes({800, 1200}, {300, 400}, 15);
  return scroll;
}

struct KeyCase {
  // Becomes part of the test's name, so it must be unique in the table and free of blanks and
  // punctuation.
  const char* name;
  std::vector<ListingKey> before;  // keys pressed first, to reach the starting place
  ListingKey key;
  Point expected;
};

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, MoveTheListingWithinItsExtent) {
  const KeyCase& c = GetParam();
  ListingScroll scroll = Standard();
  for (ListingKey k : c.before) ASSERT_TRUE(scroll.OnKeyDown(k));
  // True means the key was handled, not that the listing moved: PageUp at the top must return true
  // as well.
  EXPECT_TRUE(scroll.OnKeyDown(c.key));
  EXPECT_EQ(scroll.Position(), c.expected);
}

using K = ListingKey;
// A page is the client height of 400, so two PageDowns land on 800 and a third has nowhere to go.
// End moves both axes, which makes it the way into the edge cases; one line back from there gives
// 800 - 15 = 785 or 500 - 15 = 485.
INSTANTIATE_TEST_SUITE_P(
    Cases, Keys,
    testing::Values(
        KeyCase{"PageDownAClientHeight", {}, K::kPageDown, {0, 400}},
        KeyCase{"PageDownTwiceThenUp", {K::kPageDown, K::kPageDown}, K::kPageUp, {0, 400}},
        KeyCase{"PageDownStopsAtTheBottom", {K::kPageDown, K::kPageDown}, K::kPageDown, {0, 800}},
        KeyCase{"PageUpAtTheTopStays", {}, K::kPageUp, {0, 0}},
        KeyCase{"EndToTheBottomRightCorner", {}, K::kEnd, {500, 800}},
        KeyCase{"HomeBackToTheTopLeftCorner", {K::kEnd}, K::kHome, {0, 0}},
        KeyCase{"DownOneLine", {}, K::kDown, {0, 15}},
        KeyCase{"UpOneLineFromTheBottom", {K::kEnd}, K::kUp, {500, 785}},
        KeyCase{"UpAtTheTopStays", {}, K::kUp, {0, 0}},
        KeyCase{"RightOneLine", {}, K::kRight, {15, 0}},
        KeyCase{"LeftOneLineFromTheRightEdge", {K::kEnd}, K::kLeft, {485, 800}},
        KeyCase{"RightAtTheRightEdgeStays", {K::kEnd}, K::kRight, {500, 800}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST(ListingScroll, OtherKeysAreLeftToTheDefaultHandling) {
  ListingScroll scroll = Standard();
  ASSERT_TRUE(scroll.OnKeyDown(ListingKey::kDown));
  // The kDown before this puts the listing at 15, so an unwanted move or reset would show.
  EXPECT_FALSE(scroll.OnKeyDown(ListingKey::kOther));
  EXPECT_EQ(scroll.Position(), (Point{0, 15}));
}

TEST(ListingScroll, ListingThatFitsDoesNotMove) {
  ListingScroll scroll;
  // Content less client is negative here, 300 - 640 = -340 and 200 - 480 = -280, and must become a
  // maximum of 0.
  scroll.SetSizes({300, 200}, {640, 480}, 15);
  for (ListingKey key :
       {ListingKey::kEnd, ListingKey::kPageDown, ListingKey::kDown, ListingKey::kRight})
    EXPECT_TRUE(scroll.OnKeyDown(key));
  EXPECT_EQ(scroll.Position(), (Point{0, 0}));
  EXPECT_EQ(scroll.Maximum(ScrollBar::Horizontal), 0);
  EXPECT_EQ(scroll.Maximum(ScrollBar::Vertical), 0);
}

// Waypoints deleted or a window made taller: the place is pulled back into the new range.
TEST(ListingScroll, ShrinkingListingPullsThePositionBack) {
  ListingScroll scroll = Standard();
  scroll.OnKeyDown(ListingKey::kEnd);
  // The vertical range falls to 700 - 400 = 300 and takes the position down from 800; across, 500
  // is still the limit.
  scroll.SetSizes({800, 700}, {300, 400}, 15);
  EXPECT_EQ(scroll.Position(), (Point{500, 300}));
  scroll.SetSizes({800, 700}, {900, 800}, 15);
  EXPECT_EQ(scroll.Position(), (Point{0, 0}));
}

TEST(ListingScroll, ScrollBarActions) {
  ListingScroll scroll = Standard();
  // ThumbTrack takes the last argument as the wanted position and clamps it to the range; the
  // other actions step from the current place.
  scroll.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, 650);
  EXPECT_EQ(scroll.Position(), (Point{0, 650}));
  scroll.OnScroll(ScrollBar::Vertical, ScrollCode::ThumbTrack, 5000);
  EXPECT_EQ(scroll.Position(), (Point{0, 800}));
  scroll.OnScroll(ScrollBar::Horizontal, ScrollCode::ThumbTrack, -20);
  EXPECT_EQ(scroll.Position(), (Point{0, 800}));
  // A page across is the client width, 300, not its height.
  scroll.OnScroll(ScrollBar::Horizontal, ScrollCode::PageDown, 0);
  EXPECT_EQ(scroll.Position(), (Point{300, 800}));
  scroll.OnScroll(ScrollBar::Vertical, ScrollCode::LineUp, 0);
  EXPECT_EQ(scroll.Position(), (Point{300, 785}));
  scroll.OnScroll(ScrollBar::Vertical, ScrollCode::Other, 0);
  EXPECT_EQ(scroll.Position(), (Point{300, 785}));
}

// Sizes no window has (negative, or a line as long as the type allows) never wrap around.
TEST(ListingScroll, ExtremeSizesStayInRange) {
  ListingScroll scroll;
  scroll.SetSizes({-5, INT_MAX}, {-1, 0}, INT_MAX);
  EXPECT_EQ(scroll.Maximum(ScrollBar::Horizontal), 0);
  EXPECT_EQ(scroll.Maximum(ScrollBar::Vertical), INT_MAX);
  // The first press goes from 0 to INT_MAX; adding another line to that would overflow an int, so
  // the second must stay put.
  scroll.OnKeyDown(ListingKey::kDown);
  scroll.OnKeyDown(ListingKey::kDown);
  EXPECT_EQ(scroll.Position(), (Point{0, INT_MAX}));
  scroll.OnKeyDown(ListingKey::kUp);
  EXPECT_EQ(scroll.Position(), (Point{0, 0}));
  scroll.OnKeyDown(ListingKey::kPageDown);  // a client of no height still moves by a pixel
  EXPECT_EQ(scroll.Position(), (Point{0, 1}));
}

}  // namespace
