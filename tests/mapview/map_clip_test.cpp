/*
 * Checks how shapes are cut to the square from -kSurfaceLimit to kSurfaceLimit, both ends
 * included. Closed rings go through ClipRingToSurface, which fills a vector of the caller and uses
 * a second one as scratch space; open lines go through CutLineAtSurface, which hands each piece
 * inside the square to a callback. Rings are compared as cycles, since clipping may start at
 * another vertex, while line pieces must match exactly in points and order. A ring that fits
 * already is held to the stricter rule of coming back unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapview/map_clip.h"

namespace {

using platform::Point;
// Short for the limit, 32767, so that the border points in the tables stand out from the ordinary
// ones.
constexpr int L = mapview::kSurfaceLimit;

// Equal as closed rings: the same points in the same order from some starting point, after
// repeated neighbours (a crossing that lands on a vertex) are merged.
std::vector<Point> Merged(std::vector<Point> ring) {
  // unique merges only neighbours within the vector; the pair formed by the last and first point
  // is closed by the loop after it. A ring of one repeated point shrinks to that point and not to
  // nothing.
  ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

// The direction counts: a ring run through backwards is not the same ring, unless a rotation
// happens to match it.
bool SameRing(std::vector<Point> a, std::vector<Point> b) {
  a = Merged(std::move(a));
  b = Merged(std::move(b));
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  // The rotation comes before the comparison, so the last of the size() passes compares the ring
  // in its original position. For A B C the order tried is B C A, C A B, A B C.
  for (std::size_t shift = 0; shift < a.size(); ++shift) {
    std::rotate(a.begin(), a.begin() + 1, a.end());
    if (a == b) return true;
  }
  return false;
}

std::string Text(const std::vector<Point>& ring) {
  std::string text;
  for (const Point& p : ring) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

// An empty expected ring means that nothing of the shape may be left.
struct RingCase {
  const char* what;
  std::vector<Point> ring;
  std::vector<Point> expected;
};

class RingClip : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingClip, KeepsWhatLiesInsideTheBox) {
  const RingCase& c = GetParam();
  std::vector<Point> out, scratch;
  // The result is left in out; scratch is working space whose content is of no interest here.
  mapview::ClipRingToSurface(c.ring.data(), static_cast<int>(c.ring.size()), out, scratch);
  EXPECT_TRUE(SameRing(out, c.expected)) << c.what << ": " << Text(out);
  for (const Point& p : out) EXPECT_TRUE(mapview::FitsSurface(p)) << c.what;
}

// The corners run in the same direction as the enclosing rings in the table, which SameRing
// requires.
const std::vector<Point> kBox{{-L, -L}, {L, -L}, {L, L}, {-L, L}};

// Where a corner of the box lies inside the ring it must appear in the result although no side
// passes through it, as (L, L) does in the top right corner case. For the last case the expected
// ring is empty, so points left on the border alone must be dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingClip,
    ::testing::Values(
        RingCase{"wholly inside",
                 {{-100, -100}, {20000, -300}, {100, 32767}, {-32767, 5}},
                 {{-100, -100}, {20000, -300}, {100, 32767}, {-32767, 5}}},
        RingCase{"across the right edge",
                 {{30000, -1000}, {40000, -1000}, {40000, 1000}, {30000, 1000}},
                 {{30000, -1000}, {L, -1000}, {L, 1000}, {30000, 1000}}},
        // The slanted side from (30000, 0) to (40000, 10000) meets x = 32767 at y = 2767.
        RingCase{"a slanted side across the right edge",
                 {{30000, 0}, {40000, 10000}, {30000, 10000}},
                 {{30000, 0}, {L, 2767}, {L, 10000}, {30000, 10000}}},
        RingCase{"over the top right corner",
                 {{30000, 30000}, {40000, 30000}, {40000, 40000}, {30000, 40000}},
                 {{30000, 30000}, {L, 30000}, {L, L}, {30000, L}}},
        RingCase{"across all four edges",
                 {{-40000, -40000}, {40000, -40000}, {40000, 40000}, {-40000, 40000}},
                 kBox},
        RingCase{"a triangle enclosing the box",
                 {{-200000, -100000}, {200000, -100000}, {0, 300000}},
                 kBox},
        RingCase{
            "a closed ring (last point repeats the first) enclosing the box",
            {{-50000, -50000}, {50000, -50000}, {50000, 50000}, {-50000, 50000}, {-50000, -50000}},
            kBox},
        RingCase{"wholly outside", {{40000, 40000}, {50000, 40000}, {50000, 50000}}, {}},
        // A ring that wraps around the box's corner outside it leaves only a trace on the border.
        RingCase{"outside around a corner",
                 {{40000, -40000},
                  {40000, 40000},
                  {-40000, 40000},
                  {-40000, 39000},
                  {39000, 39000},
                  {39000, -40000}},
                 {}}));

// The repeated (10, 0) and the closing (0, 0) would vanish in SameRing, so the vectors are
// compared directly.
TEST(RingClip, ARingThatFitsIsCopiedAsItIs) {
  // Not only the same shape: the very same points in the same order, repeats and all.
  const std::vector<Point> ring{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 0}};
  std::vector<Point> out, scratch;
  mapview::ClipRingToSurface(ring.data(), static_cast<int>(ring.size()), out, scratch);
  EXPECT_EQ(out, ring);
}

// No pieces means that the callback is not called at all.
struct LineCase {
  const char* what;
  std::vector<Point> line;
  std::vector<std::vector<Point>> pieces;
};

class LineCut : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCut, PiecesEndOnTheBorder) {
  const LineCase& c = GetParam();
  std::vector<std::vector<Point>> pieces;
  std::vector<Point> run;
  // push_back copies the piece, so the check does not depend on what becomes of the vector after
  // the callback returns.
  mapview::CutLineAtSurface(c.line.data(), static_cast<int>(c.line.size()), run,
                            [&](const std::vector<Point>& piece) { pieces.push_back(piece); });
  EXPECT_EQ(pieces, c.pieces) << c.what;
}

// In the second case the side from (40000, 0) to (40000, 100) lies outside, so the line ends at
// (L, 0) and a new piece starts at (L, 100). The line touching a corner has x + y = 65534, twice
// 32767, and so meets the box in (L, L) alone; one point is no piece, just as for the single point
// at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineCut,
    ::testing::Values(
        LineCase{"wholly inside",
                 {{0, 0}, {100, 200}, {-32767, 32767}},
                 {{{0, 0}, {100, 200}, {-32767, 32767}}}},
        LineCase{"leaves and comes back",
                 {{0, 0}, {30000, 0}, {40000, 0}, {40000, 100}, {30000, 100}},
                 {{{0, 0}, {30000, 0}, {L, 0}}, {{L, 100}, {30000, 100}}}},
        LineCase{"through the box from outside to outside",
                 {{-40000, 10}, {40000, 10}},
                 {{{-L, 10}, {L, 10}}}},
        // From (30000, 30000) to (40000, 40000) the line meets the corner.
        LineCase{"into the corner",
                 {{0, 0}, {30000, 30000}, {40000, 40000}},
                 {{{0, 0}, {30000, 30000}, {L, L}}}},
        LineCase{"wholly outside", {{40000, 0}, {50000, 0}, {50000, 50000}}, {}},
        LineCase{"touching the box at a corner only", {{40000, 25534}, {25534, 40000}}, {}},
        LineCase{"a single point", {{5, 5}}, {}}));

}  // namespace
