#include <gtest/gtest.h>

#include <vector>

#include "mapview/label_placement.h"

namespace {

using mapview::LabelCandidate;
using mapview::LabelRect;
using mapview::PlaceLabels;

// A label of 10 x 10 units whose four places are the quadrants about (x, y), its own first.
LabelCandidate Quadrants(int priority, int x, int y) {
  LabelCandidate c;
  c.priority = priority;
  c.count = 4;
  c.places = {LabelRect{x, y + 10, x + 10, y},        // north-east
              LabelRect{x - 10, y + 10, x, y},        // north-west
              LabelRect{x, y, x + 10, y - 10},        // south-east
              LabelRect{x - 10, y, x, y - 10}};       // south-west
  return c;
}

TEST(RectsOverlap, EdgesThatTouchDoNotOverlap) {
  struct Case {
    LabelRect a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 10, 10, 0}, {10, 10, 20, 0}, false},   // side by side
      {{0, 10, 10, 0}, {0, 0, 10, -10}, false},   // one above the other
      {{0, 10, 10, 0}, {9, 10, 20, 0}, true},     // one unit shared
      {{0, 10, 10, 0}, {2, 8, 8, 2}, true},       // inside
      {{0, 10, 10, 0}, {-5, 20, 30, 15}, false},  // above, wider
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapview::RectsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(mapview::RectsOverlap(c.b, c.a), c.overlap);
  }
}

TEST(PlaceLabels, EachTakesTheFirstFreePlaceInPriorityOrder) {
  // Listed least important first: the order of the list must not decide.
  const std::vector<LabelCandidate> labels = {Quadrants(3, 0, 0), Quadrants(1, 0, 0), Quadrants(2, 0, 0),
                                              Quadrants(0, 0, 0), Quadrants(4, 0, 0)};
  const std::vector<int> chosen = PlaceLabels(labels);
  // The most important keeps its own place; the next ones take the others in order; the fifth
  // finds all four taken and is left out.
  EXPECT_EQ(chosen, (std::vector<int>{3, 1, 2, 0, -1}));
}

TEST(PlaceLabels, EqualPrioritiesKeepTheirOrder) {
  const std::vector<int> chosen = PlaceLabels({Quadrants(5, 0, 0), Quadrants(5, 0, 0)});
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
}

TEST(PlaceLabels, FarApartLabelsAllKeepTheirOwnPlace) {
  std::vector<LabelCandidate> labels;
  for (int i = 0; i < 50; ++i) labels.push_back(Quadrants(i % 3, i * 25 - 600, (i % 7) * 40 - 100));
  for (const int place : PlaceLabels(labels)) EXPECT_EQ(place, 0);
}

TEST(PlaceLabels, NoTwoPlacedBoxesOverlapInACrowd) {
  // A dense lattice of labels of mixed sizes, negative coordinates included, so that the bucket
  // grid must find neighbours across cells of every sign.
  std::vector<LabelCandidate> labels;
  for (int i = 0; i < 400; ++i) {
    const int x = (i * 37) % 300 - 150, y = (i * 53) % 280 - 140, size = 6 + i % 19;
    LabelCandidate c;
    c.priority = i % 5;
    c.count = 4;
    c.places = {LabelRect{x, y + size, x + 2 * size, y}, LabelRect{x - 2 * size, y + size, x, y},
                LabelRect{x, y, x + 2 * size, y - size}, LabelRect{x - 2 * size, y, x, y - size}};
    labels.push_back(c);
  }
  const std::vector<int> chosen = PlaceLabels(labels);
  std::vector<LabelRect> placed;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (chosen[i] >= 0) placed.push_back(labels[i].places[static_cast<std::size_t>(chosen[i])]);
  ASSERT_GT(placed.size(), 20u);
  ASSERT_LT(placed.size(), labels.size());
  for (std::size_t a = 0; a < placed.size(); ++a)
    for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_FALSE(mapview::RectsOverlap(placed[a], placed[b]));
  // A label is left out only when every one of its places meets a placed box.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (chosen[i] >= 0) continue;
    for (int p = 0; p < 4; ++p) {
      bool blocked = false;
      for (const LabelRect& box : placed) blocked = blocked || mapview::RectsOverlap(box, labels[i].places[static_cast<std::size_t>(p)]);
      EXPECT_TRUE(blocked) << "label " << i << " place " << p;
    }
  }
}

TEST(PlaceLabels, AFewPlacesOnlyAndNoneAtAll) {
  LabelCandidate one = Quadrants(0, 0, 0);
  LabelCandidate onlyOwn = Quadrants(1, 0, 0);
  onlyOwn.count = 1;  // its other quadrants would leave the drawable range
  LabelCandidate none;
  none.count = 0;
  EXPECT_EQ(PlaceLabels({one, onlyOwn, none}), (std::vector<int>{0, -1, -1}));
  EXPECT_TRUE(PlaceLabels({}).empty());
}

}  // namespace
