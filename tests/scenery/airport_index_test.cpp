// The duplicate test's index against a walk over every stored airport, around the places
// where its cells and its bitmap of the earth have edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "random_draws.h"
#include "scenery/airport_index.h"
#include "scenery/association.h"

namespace {

using scenery::AirportIndex;
using scenery::AirportRecord;

// Gives the expected answer from the bare rules: elevation first, then distance, with the initial
// deciding in the outer ring. It looks at the whole vector and uses no cells, so an error at a
// cell edge of the index cannot be repeated here.
bool WalkFindsDuplicate(const std::vector<AirportRecord>& stored, const AirportRecord& candidate,
                        char initial) {
  for (const AirportRecord& e : stored) {
    // Widened before subtracting so that two distant elevations cannot overflow. A gap of 31 dm
    // rules the pair out however close the points are; 30 dm still counts.
    if (std::llabs(static_cast<long long>(e.elevationDm) - candidate.elevationDm) > 30) continue;
    const double d2 = scenery::association::SquaredDegrees(e, candidate);
    const char existingInitial = e.name.empty() ? '\0' : e.name[0];
    // The limits are squares of 0.025 and 0.05 degrees. The inner one is exclusive and ignores
    // names, the outer one is inclusive and needs equal initials. An empty stored name counts as
    // '\0', so it matches a candidate whose initial is '\0'.
    if (d2 < 0.000625 || (d2 <= 0.0025 && existingInitial == initial)) return true;
  }
  return false;
}

// `at` moved by `offset`, held inside the int32 range.
std::int32_t Near(std::int32_t at, int offset) {
  // The sum is made in 64 bits: 2147400000 + 150000 passes the int32 maximum of 2147483647 and is
  // clamped to it instead of overflowing.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{at} + offset, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

TEST(AirportIndex, AnswersAsAWalkOverEveryStoredAirport) {
  // Poles, the antimeridian, edges of the 0.4-degree squares and of the 0.1-degree cells,
  // off the earth, and the ends of int32.
  const std::vector<std::pair<std::int32_t, std::int32_t>> spots = {{0, 0},
                                                                    {89990000, 0},
                                                                    {-89990000, 100000},
                                                                    {90000000, 179990000},
                                                                    {40000000, 179980000},
                                                                    {-10000000, -179990000},
                                                                    {400000, 400000},
                                                                    {-89600000, -179600000},
                                                                    {100050000, 20000},
                                                                    {-95000000, 190000000},
                                                                    {2147400000, -2147400000},
                                                                    {50000, -50000}};
  test_support::RandomDraws draws(17);
  std::vector<AirportRecord> stored;
  // Starts empty and grows by Add in step with `stored`, so both sides know the same airports at
  // each question.
  AirportIndex index(std::vector<AirportRecord*>{});
  int duplicates = 0, kept = 0;
  for (int i = 0; i < 6000; ++i) {
    const auto& spot =
        spots[static_cast<std::size_t>(draws.Int(0, static_cast<int>(spots.size()) - 1))];
    AirportRecord candidate;
    // Up to 0.15 degrees either way, which packs the draws around a dozen spots and makes close
    // pairs frequent.
    candidate.latMicroDeg = Near(spot.first, draws.Int(-150000, 150000));
    candidate.lonMicroDeg = Near(spot.second, draws.Int(-150000, 150000));
    // A range of 80 dm against a slack of 30 dm gives close pairs on both sides of the elevation
    // limit.
    candidate.elevationDm = draws.Int(0, 80);
    candidate.name = std::string(1, static_cast<char>('A' + draws.Int(0, 2))) + "x";
    if (draws.Chance(0.05)) candidate.name.clear();  // a name that was all identifier
    const char initial = draws.Chance(0.05) ? '\0' : static_cast<char>('A' + draws.Int(0, 2));
    const bool expected = WalkFindsDuplicate(stored, candidate, initial);
    ASSERT_EQ(index.HasDuplicate(candidate, initial), expected)
        << i << ": " << candidate.latMicroDeg << " " << candidate.lonMicroDeg;
    // A duplicate goes into neither container, as storing it on one side only would make later
    // answers differ.
    if (expected) {
      ++duplicates;
      continue;
    }
    ++kept;
    stored.push_back(candidate);
    index.Add(candidate);
  }
  // The comparison would pass even if one answer hardly occurred, so both must be frequent.
  EXPECT_GT(duplicates, 500);
  EXPECT_GT(kept, 500);
}

// Covers the constructor's list, which the random test leaves empty, and steps one candidate
// through the limits.
TEST(AirportIndex, StartsWithTheAirportsItIsGiven) {
  AirportRecord a;
  a.latMicroDeg = 41786800;
  a.lonMicroDeg = -87752200;
  a.elevationDm = 1900;
  a.name = "Midway";
  AirportIndex index(std::vector<AirportRecord*>{&a});
  AirportRecord near = a;
  near.latMicroDeg += 20000;  // 0.02 degrees: closer than 0.025
  EXPECT_TRUE(index.HasDuplicate(near, 'Q'));
  // 0.04 squared is 0.0016, between 0.000625 and 0.0025, so the initial decides: 'Q' fails and 'M'
  // of "Midway" matches.
  near.latMicroDeg += 20000;  // 0.04: only with the same initial
  EXPECT_FALSE(index.HasDuplicate(near, 'Q'));
  EXPECT_TRUE(index.HasDuplicate(near, 'M'));
  near.elevationDm += 31;  // more than 3 metres higher
  EXPECT_FALSE(index.HasDuplicate(near, 'M'));
}

}  // namespace
