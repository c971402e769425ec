// The forward kernels' fast path (vector functions a few units in the last place off the scalar
// ones) must store exactly the metres of the scalar path, for every kind and everywhere on the
// earth: in the open, and where the formulas are ill-conditioned (poles, the equator, the apex
// of a cone, the Gnomonic horizon, the antimeridian) and the fast path's bound is tested hardest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "projection/projection.h"
#include "projection/vector_math.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::Config;
using test_support::MicroDeg;

const Config kSetups[] = {
    {kAlbers, 8, 29.5, 45.5, 37.0, -96.0},
    {kAlbers, 19, 20.0, 60.0, 40.0, 0.0},      // sphere: q without its logarithm
    {kAlbers, 0, -15.0, -40.0, -30.0, 135.0},  // southern cone
    {kAlbers, 8, 60.0, 89.0, 75.0, 170.0},     // apex near the north pole
    {kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0},
    {kLambertConformalConic, 2, 50.0, 50.0, 50.0, 15.0},
    {kLambertConformalConic, 19, -20.0, -50.0, -35.0, -60.0},
    {kLambertConformalConic, 8, 1.0, 3.0, 0.0, 179.0},  // nearly a cylinder
    {kMercator, 8, 0.0, 0.0, 20.0, -96.0},
    {kMercator, 19, 0.0, 0.0, 0.0, 180.0},
    {kPolarStereographic, 8, 0.0, 0.0, 71.0, -96.0},
    {kPolarStereographic, 8, 0.0, 0.0, -90.0, 30.0},
    {kPolarStereographic, 19, 0.0, 0.0, 90.0, 0.0},
    {kPolyconic, 8, 0.0, 0.0, 39.0, -96.0},
    {kPolyconic, 5, 0.0, 0.0, 0.0, 10.0},
    {kGnomonic, 8, 0.0, 0.0, 39.0, -96.0},
    {kGnomonic, 8, 0.0, 0.0, 90.0, 0.0},
    {kGnomonic, 8, 0.0, 0.0, 0.0, 0.0},
    {kOrthographic, 8, 0.0, 0.0, 39.0, -96.0},
    {kOrthographic, 16, 0.0, 0.0, -90.0, 45.0},
};

std::int32_t Clamp(double microDeg) {
  return static_cast<std::int32_t>(std::max(-2147483647.0, std::min(2147483647.0, microDeg)));
}

// Uniform points over the earth and beyond its longitudes, and dense clusters where the
// setup's formulas are at their worst.
std::vector<RunPoint> Points(const Config& s, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<RunPoint> points;
  const auto add = [&](double latDeg, double lonDeg) {
    points.push_back({Clamp(latDeg * 1e6), Clamp(lonDeg * 1e6)});
  };
  for (int i = 0; i < 60000; ++i) add(-90.0 + 180.0 * unit(random), -540.0 + 1080.0 * unit(random));
  for (int i = 0; i < 4000; ++i) {
    const double near = std::pow(10.0, -6.0 * unit(random));  // 1° down to a millionth of one
    const double lon = -180.0 + 360.0 * unit(random);
    add(90.0 - near, lon);
    add(-90.0 + near, lon);
    add(unit(random) < 0.5 ? near : -near, lon);  // equator
    add(-90.0 + 180.0 * unit(random),
        s.midLonDeg + 180.0 + (unit(random) - 0.5) * near);  // antimeridian
    // 90° from the centre: the Gnomonic horizon, the Orthographic rim.
    const double bearing = 2.0 * 3.14159265358979 * unit(random);
    const double lat0 = s.midLatDeg * 3.14159265358979 / 180.0;
    const double dist = 3.14159265358979 / 2.0 + (unit(random) - 0.5) * near * 0.0174533;
    const double lat = std::asin(std::sin(lat0) * std::cos(dist) +
                                 std::cos(lat0) * std::sin(dist) * std::cos(bearing));
    const double dLon = std::atan2(std::sin(bearing) * std::sin(dist) * std::cos(lat0),
                                   std::cos(dist) - std::sin(lat0) * std::sin(lat));
    add(lat * 180.0 / 3.14159265358979, s.midLonDeg + dLon * 180.0 / 3.14159265358979);
  }
  for (std::int32_t lat :
       {90000000, -90000000, 0, 1, -1, 89999999, -89999999, 2147483647, -2147483647 - 1})
    for (std::int32_t lon :
         {0, 180000000, -180000000, 2147483647, -2147483647 - 1, MicroDeg(s.midLonDeg)})
      points.push_back({lat, lon});
  return points;
}

class FastPath : public ::testing::Test {
 protected:
  void TearDown() override { vmath::SetEnabled(true); }
};

TEST_F(FastPath, StoresTheScalarPathsMetresEverywhere) {
  if (!vmath::Enabled()) GTEST_SKIP() << "no vector functions on this processor";
  unsigned seed = 7;
  std::int64_t points = 0, redone = 0;
  for (const Config& s : kSetups) {
    const Projection projection = test_support::Make(s);
    ASSERT_TRUE(projection.Valid()) << s.kind << " " << s.midLatDeg;
    const std::vector<RunPoint> input = Points(s, ++seed);
    std::vector<RunPoint> scalar(input.size()), fast(input.size());
    vmath::SetEnabled(false);
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), scalar.data());
    vmath::SetEnabled(true);
    const std::int64_t before = vmath::scalarRedos;
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), fast.data());
    redone += vmath::scalarRedos - before;
    points += static_cast<std::int64_t>(input.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < input.size() && mismatches < 5; ++i) {
      if (fast[i].first != scalar[i].first || fast[i].second != scalar[i].second) {
        ++mismatches;
        ADD_FAILURE() << "kind " << s.kind << " datum " << s.datum << " centre " << s.midLatDeg
                      << "," << s.midLonDeg << " point " << input[i].first << "," << input[i].second
                      << ": fast " << fast[i].first << "," << fast[i].second << " scalar "
                      << scalar[i].first << "," << scalar[i].second;
      }
    }
  }
  // The clusters are a fifth of the points and many of them are redone on purpose; in the open
  // the fast path keeps nearly every point.
  EXPECT_LT(redone, points / 10) << redone << " of " << points << " points redone";
}

TEST_F(FastPath, InPlaceRunsMatchTheScalarPath) {
  if (!vmath::Enabled()) GTEST_SKIP() << "no vector functions on this processor";
  for (const Config& s : kSetups) {
    const Projection projection = test_support::Make(s);
    const std::vector<RunPoint> input = Points(s, 99);
    for (const std::int32_t length : {1, 3, 4, 5, 63, 64, 65, 130}) {
      std::vector<RunPoint> scalar(input.begin(), input.begin() + length);
      std::vector<RunPoint> fast = scalar;
      vmath::SetEnabled(false);
      projection.Forward(length, scalar.data());
      vmath::SetEnabled(true);
      projection.Forward(length, fast.data());
      for (std::int32_t i = 0; i < length; ++i) {
        ASSERT_EQ(fast[i].first, scalar[i].first)
            << s.kind << " run of " << length << " point " << i;
        ASSERT_EQ(fast[i].second, scalar[i].second)
            << s.kind << " run of " << length << " point " << i;
      }
    }
  }
}

// The edge test that decides whether a fast value may be kept.
TEST(FastPathEdges, KeepsOnlyValuesClearOfEveryWholeMetre) {
  struct Case {
    double metres, margin;
    bool clear;
  };
  const Case cases[] = {
      {10.5, 1e-6, true},
      {10.0, 1e-6, false},
      {10.0000005, 1e-6, false},
      {9.9999995, 1e-6, false},
      {-10.0000005, 1e-6, false},
      {-9.9999995, 1e-6, false},
      {-10.5, 1e-6, true},
      {0.0, 1e-6, false},
      {0.0000005, 1e-6, false},
      {-0.5, 1e-6, true},
      {1999999999.5, 1e-6, true},
      {2.0e9, 1e-6, false},
      {-2.1e9, 1e-6, false},
      {1e300, 1e-6, false},
      {10.5, 0.6, false},
      {std::numeric_limits<double>::infinity(), 1e-6, false},
      {std::numeric_limits<double>::quiet_NaN(), 1e-6, false},
      {10.5, std::numeric_limits<double>::infinity(), false},
      {10.5, std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClearOfEdges(c.metres, c.margin), c.clear) << c.metres << " ± " << c.margin;
}

}  // namespace
}  // namespace projection
