// The cell index of the linking passes: it may offer more than the caller's exact test takes,
// never less, whatever the coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "random_draws.h"
#include "scenery/cell_points.h"

namespace {

using scenery::CellPoints;
using scenery::ForEachPairWithin;

struct Spot {
  std::int32_t lat, lon;
};

// Points that sit on and around cell edges, at the ends of the int32 range and at random.
std::vector<Spot> Spots(std::uint32_t seed, int count) {
  test_support::RandomDraws draws(seed);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  std::vector<Spot> spots = {{0, 0},         {-1, -1},       {99999, 100000}, {-100000, -100001},
                             {kMax, kMax},   {kMin, kMin},   {kMax, kMin},    {kMin + 5, kMax - 5},
                             {50000, 50000}, {-50000, 50000}};
  for (int i = 0; i < count; ++i) {
    // Clusters near a few cell corners so that pairs straddle edges, with some far away.
    const std::int32_t baseLat = draws.Int(-3, 3) * 100000, baseLon = draws.Int(-3, 3) * 100000;
    if (draws.Chance(0.1)) {
      spots.push_back({draws.Int(kMin, kMax), draws.Int(kMin, kMax)});
    } else {
      spots.push_back({baseLat + draws.Int(-90000, 90000), baseLon + draws.Int(-90000, 90000)});
    }
  }
  return spots;
}

// Checks against every pair that each one within `reach` on both axes was offered; returns
// how many there are.
int ExpectEveryPairWithinOffered(const std::vector<Spot>& queries, const std::vector<Spot>& items,
                                 std::int32_t reach,
                                 const std::set<std::pair<std::uint32_t, std::uint32_t>>& offered) {
  int within = 0;
  for (std::uint32_t q = 0; q < queries.size(); ++q) {
    for (std::uint32_t p = 0; p < items.size(); ++p) {
      const std::int64_t dLat = std::int64_t{queries[q].lat} - items[p].lat;
      const std::int64_t dLon = std::int64_t{queries[q].lon} - items[p].lon;
      if (std::llabs(dLat) > reach || std::llabs(dLon) > reach) continue;
      ++within;
      EXPECT_EQ(offered.count({q, p}), 1u) << q << " " << p;
    }
  }
  return within;
}

CellPoints Sorted(const std::vector<Spot>& spots) {
  CellPoints points;
  for (std::uint32_t i = 0; i < spots.size(); ++i) points.Add(spots[i].lat, spots[i].lon, i);
  points.Sort();
  return points;
}

// On the earth the sort counts columns and rows in two passes; with coordinates far beyond it
// it goes byte by byte. Either way the same order.
TEST(CellPoints, SortKeepsEveryPointAndTheOrderOfAdditionWithinACell) {
  for (const bool onEarth : {true, false}) {
    SCOPED_TRACE(onEarth ? "on the earth" : "beyond it");
    std::vector<Spot> spots = Spots(3, 400);
    if (onEarth) {
      std::erase_if(spots, [](const Spot& s) {
        return std::llabs(s.lat) > 90000000 || std::llabs(s.lon) > 180000000;
      });
    }
    const CellPoints points = Sorted(spots);
    ASSERT_EQ(points.points().size(), spots.size());
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < points.points().size(); ++i) {
      const CellPoints::Point& p = points.points()[i];
      seen.insert(p.item);
      EXPECT_EQ(p.latMicroDeg, spots[p.item].lat);
      EXPECT_EQ(p.key,
                CellPoints::Key(CellPoints::Cell(p.latMicroDeg), CellPoints::Cell(p.lonMicroDeg)));
      if (i > 0) {
        const CellPoints::Point& before = points.points()[i - 1];
        ASSERT_LE(before.key, p.key);
        if (before.key == p.key) {
          EXPECT_LT(before.item, p.item);
        }
      }
    }
    EXPECT_EQ(seen.size(), spots.size());
  }
}

TEST(CellPoints, CellsRoundTowardMinusInfinity) {
  const struct {
    std::int64_t microDeg;
    std::int32_t cell;
  } cases[] = {{0, 0},
               {99999, 0},
               {100000, 1},
               {-1, -1},
               {-100000, -1},
               {-100001, -2},
               {std::numeric_limits<std::int32_t>::min(), -21475},
               {std::numeric_limits<std::int32_t>::max(), 21474}};
  for (const auto& c : cases) EXPECT_EQ(CellPoints::Cell(c.microDeg), c.cell) << c.microDeg;
}

TEST(CellPoints, PairsWithinReachAreAllOffered) {
  for (const std::int32_t reach : {1, 50051, 83696, 99999}) {
    SCOPED_TRACE(reach);
    const std::vector<Spot> queries = Spots(11, 300), items = Spots(12, 300);
    std::set<std::pair<std::uint32_t, std::uint32_t>> offered;
    ForEachPairWithin(Sorted(queries), Sorted(items), reach,
                      [&](const CellPoints::Point& q, const CellPoints::Point& p) {
                        EXPECT_TRUE(offered.insert({q.item, p.item}).second) << "offered twice";
                      });
    const int within = ExpectEveryPairWithinOffered(queries, items, reach, offered);
    EXPECT_GT(within, reach > 1 ? 50 : 5);  // the spots do meet (at reach 1 the fixed ones)
  }
}

// Points moved after the sort keep their keys; asked for the reach plus the distance they
// moved, the walk still offers every pair within the reach of the new positions.
TEST(CellPoints, MovedPointsAreFoundWithTheDistanceTheyMovedAddedToTheReach) {
  test_support::RandomDraws draws(31);
  for (const std::int32_t reach : {20000, 50051}) {
    for (const std::int32_t shift : {0, 1, 30000, 99999 - reach}) {
      SCOPED_TRACE(testing::Message() << reach << " " << shift);
      const std::vector<Spot> queries = Spots(41, 300);
      std::vector<Spot> items = Spots(42, 300);
      CellPoints points = Sorted(items);
      for (Spot& s : items) {  // within the int32 range, by up to `shift` either way
        s.lat = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{s.lat} + draws.Int(-shift, shift), INT32_MIN, INT32_MAX));
        s.lon = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{s.lon} + draws.Int(-shift, shift), INT32_MIN, INT32_MAX));
      }
      const std::int64_t moved =
          points.Move([&](std::uint32_t item, std::int32_t& lat, std::int32_t& lon, std::int32_t&) {
            lat = items[item].lat;
            lon = items[item].lon;
          });
      ASSERT_LE(moved, shift);
      std::set<std::pair<std::uint32_t, std::uint32_t>> offered;
      ForEachPairWithin(Sorted(queries), points, reach + static_cast<std::int32_t>(moved),
                        [&](const CellPoints::Point& q, const CellPoints::Point& p) {
                          EXPECT_EQ(p.latMicroDeg, items[p.item].lat);
                          offered.insert({q.item, p.item});
                        });
      const int within = ExpectEveryPairWithinOffered(queries, items, reach, offered);
      EXPECT_GT(within, 50);
    }
  }
}

// With the rows indexed (which needs rows no wider than the points) and without.
TEST(CellPoints, BoxQueriesOfferEveryPointInside) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double south, north, west, east;
    bool any;
  } boxes[] = {
      {-0.1, 0.1, -0.1, 0.1, true},  // around a corner of four cells
      {0.05, 0.25, -0.3, -0.05, true},  {-0.35, 0.35, -0.35, 0.35, true},  // the whole cluster
      {-90, 90, -180, 180, true},  // more rows than points: the linear walk
      {-kInf, kInf, -kInf, kInf, true}, {1e300, 2e300, 0, 1, false},  // beyond every row
      {0.2, 0.1, 0, 1, false},                                        // upside down
      {std::nan(""), 1, 0, 1, false},
  };
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "rows indexed" : "no index");
    std::vector<Spot> spots = Spots(21, 500);
    if (indexed) {
      std::erase_if(spots, [](const Spot& s) {
        return std::llabs(s.lat) > 90000000 || std::llabs(s.lon) > 180000000;
      });
    }
    CellPoints points = Sorted(spots);
    if (indexed) points.IndexRows();
    for (const auto& b : boxes) {
      SCOPED_TRACE(testing::Message()
                   << b.south << " " << b.north << " " << b.west << " " << b.east);
      std::set<std::uint32_t> offered;
      points.ForEachNear(b.south, b.north, b.west, b.east,
                         [&](const CellPoints::Point& p) { offered.insert(p.item); });
      int inside = 0;
      for (std::uint32_t i = 0; i < spots.size(); ++i) {
        const double lat = spots[i].lat * 1e-6, lon = spots[i].lon * 1e-6;
        if (!(lat > b.south && lat < b.north && lon > b.west && lon < b.east)) continue;
        ++inside;
        EXPECT_EQ(offered.count(i), 1u) << i;
      }
      EXPECT_EQ(inside > 0, b.any);
    }
  }
}

}  // namespace
