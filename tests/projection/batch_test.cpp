// Runs are projected in blocks: a run's points must come out as each would alone, whatever
// their place in the run, and a batch into a second array must match the run done in place.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "projection/projection.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::Config;
using test_support::MicroDeg;

// Every kind, plus sets that take the other paths: a sphere (e = 0), a single standard
// parallel, a southern polar aspect, parallels symmetric about the equator (no image) and a
// kind outside 0..6.
const Config kSetups[] = {
    {kAlbers, 8, 29.5, 45.5, 37.0, -96.0},
    {kAlbers, 19, 20.0, 60.0, 40.0, 0.0},
    {kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0},
    {kLambertConformalConic, 2, 50.0, 50.0, 50.0, 15.0},
    {kMercator, 8, 0.0, 0.0, 20.0, -96.0},
    {kPolarStereographic, 8, 0.0, 0.0, 71.0, -96.0},
    {kPolarStereographic, 8, 0.0, 0.0, -90.0, 30.0},
    {kPolyconic, 8, 0.0, 0.0, 39.0, -96.0},
    {kGnomonic, 8, 0.0, 0.0, 39.0, -96.0},
    {kOrthographic, 8, 0.0, 0.0, 39.0, -96.0},
    {kAlbers, 8, 30.0, -30.0, 0.0, 0.0},
    {7, 8, 0.0, 0.0, 39.0, -96.0},
};

// Ordinary points with the special ones of each kind among them: both poles, the equator
// (Polyconic's own formulas), longitudes to be wrapped, the int32 extremes, a point 90° from
// the Gnomonic centre. Long enough to span several blocks and end inside one.
std::vector<RunPoint> MixedRun() {
  const RunPoint special[] = {
      {90000000, 0},
      {-90000000, -96000000},
      {0, -96000000},
      {0, 120000000},
      {50, -95000000},
      {45000000, 200000000},
      {-45000000, -200000000},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
      {MicroDeg(-51.0), MicroDeg(84.0)},  // about 90° from (39, −96)
  };
  std::vector<RunPoint> run;
  for (int i = 0; i < 200; ++i) {
    run.push_back({MicroDeg(20.0 + 0.17 * i), MicroDeg(-125.0 + 0.31 * i)});
    if (i % 17 == 5) run.push_back(special[(i / 17) % std::size(special)]);
  }
  for (const RunPoint& p : special) run.push_back(p);
  return run;
}

std::string Describe(const Config& s) {
  return "kind " + std::to_string(s.kind) + " datum " + std::to_string(s.datum);
}

TEST(ForwardBatch, EveryPointOfARunComesOutAsItWouldAlone) {
  const std::vector<RunPoint> geographic = MixedRun();
  ASSERT_GT(geographic.size(), 3u * 64u);  // several blocks and a partial one
  for (const Config& s : kSetups) {
    const Projection projection = test_support::Make(s);
    // Whole runs of lengths around the block size, in place.
    for (std::size_t length :
         {geographic.size(), std::size_t{63}, std::size_t{64}, std::size_t{65}}) {
      std::vector<RunPoint> run(geographic.begin(),
                                geographic.begin() + static_cast<std::ptrdiff_t>(length));
      projection.Forward(static_cast<std::int32_t>(run.size()), run.data());
      for (std::size_t i = 0; i < run.size(); ++i) {
        RunPoint alone = geographic[i];
        projection.Forward(1, &alone);
        ASSERT_EQ(run[i].first, alone.first)
            << Describe(s) << " length " << length << " point " << i;
        ASSERT_EQ(run[i].second, alone.second)
            << Describe(s) << " length " << length << " point " << i;
      }
    }
  }
}

TEST(ForwardBatch, IntoASecondArrayMatchesInPlaceAndLeavesTheInputAlone) {
  const std::vector<RunPoint> geographic = MixedRun();
  for (const Config& s : kSetups) {
    const Projection projection = test_support::Make(s);
    std::vector<RunPoint> inPlace = geographic;
    projection.Forward(static_cast<std::int32_t>(inPlace.size()), inPlace.data());
    const std::vector<RunPoint> input = geographic;
    std::vector<RunPoint> out(input.size(), RunPoint{12345, -12345});
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), out.data());
    for (std::size_t i = 0; i < input.size(); ++i) {
      ASSERT_EQ(input[i].first, geographic[i].first) << Describe(s) << " point " << i;
      ASSERT_EQ(input[i].second, geographic[i].second) << Describe(s) << " point " << i;
      ASSERT_EQ(out[i].first, inPlace[i].first) << Describe(s) << " point " << i;
      ASSERT_EQ(out[i].second, inPlace[i].second) << Describe(s) << " point " << i;
    }
  }
}

TEST(ForwardBatch, UnknownKindCopiesAndNoImageFillsTheOutput) {
  const std::vector<RunPoint> input = {{MicroDeg(41.0), MicroDeg(-87.0)},
                                       {MicroDeg(-33.0), MicroDeg(151.0)}};
  std::vector<RunPoint> out(2, RunPoint{1, 1});
  test_support::Make({7, 8, 0.0, 0.0, 39.0, -96.0}).ForwardBatch(2, input.data(), out.data());
  EXPECT_EQ(out[0].first, input[0].first);
  EXPECT_EQ(out[1].second, input[1].second);

  // Parallels symmetric about the equator: every point gets the largest magnitude, signed by
  // its direction from the centre (0, 0).
  test_support::Make({kAlbers, 8, 30.0, -30.0, 0.0, 0.0}).ForwardBatch(2, input.data(), out.data());
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(out[0].first, kMax);
  EXPECT_EQ(out[0].second, -kMax);
  EXPECT_EQ(out[1].first, -kMax);
  EXPECT_EQ(out[1].second, kMax);
}

TEST(ForwardBatch, ACountOfZeroOrLessWritesNothing) {
  const Projection projection = test_support::Make({kMercator, 8, 0.0, 0.0, 0.0, 0.0});
  const RunPoint input[1] = {{MicroDeg(10.0), MicroDeg(10.0)}};
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    RunPoint out[1] = {{777, -777}};
    projection.ForwardBatch(count, input, out);
    EXPECT_EQ(out[0].first, 777) << count;
    EXPECT_EQ(out[0].second, -777) << count;
  }
}

}  // namespace
}  // namespace projection
