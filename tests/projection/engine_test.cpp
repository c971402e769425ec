// Dispatch, spheroid table, caches and run handling of the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "projection/auxiliary.h"
#include "projection/projection.h"
#include "projection/spheroids.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::Forward;
using test_support::Inverse;
using test_support::MicroDeg;
using test_support::Config;

// One map-like setup per kind, around the north of the United States.
const Config kSetups[] = {
    {kAlbers, 8, 29.5, 45.5, 37.0, -96.0},        {kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0},
    {kMercator, 8, 0.0, 0.0, 20.0, -96.0},        {kPolarStereographic, 8, 0.0, 0.0, 71.0, -96.0},
    {kPolyconic, 8, 0.0, 0.0, 39.0, -96.0},       {kGnomonic, 8, 0.0, 0.0, 39.0, -96.0},
    {kOrthographic, 8, 0.0, 0.0, 39.0, -96.0},
};

const std::vector<RunPoint> kSample = {
    {MicroDeg(41.978611), MicroDeg(-87.904722)},
    {MicroDeg(33.942536), MicroDeg(-118.408075)},
    {MicroDeg(47.449), MicroDeg(-122.309306)},
    {MicroDeg(25.79325), MicroDeg(-80.290556)},
};

bool SameImage(const std::vector<RunPoint>& a, const std::vector<RunPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].first != b[i].first || a[i].second != b[i].second) return false;
  }
  return true;
}

TEST(SpheroidTable, HoldsTheTwentyRowsWithWalbeckApartFromRowEight) {
  const auto& table = SpheroidTable();
  ASSERT_EQ(table.size(), 20u);
  EXPECT_STREQ(table[0].name, "Clarke 1866");
  EXPECT_EQ(table[0].aM, 6378206.4);
  EXPECT_STREQ(table[8].name, "GRS 1980/WGS 84");
  EXPECT_EQ(table[8].bM, 6356752.31414);
  EXPECT_STREQ(table[12].name, "Walbeck");
  EXPECT_EQ(table[12].aM, table[8].aM);
  EXPECT_EQ(table[12].bM, 6356752.314245);
  EXPECT_STREQ(table[19].name, "Sphere of Radius");
  EXPECT_EQ(table[19].aM, table[19].bM);
  EXPECT_EQ(table[19].aM, kSphereRadiusM);
}

TEST(Dispatch, KindAndDatumPackKindInTheLowHalf) {
  const std::int32_t packed = PackKindAndDatum(kMercator, 12);
  EXPECT_EQ(packed, (12 << 16) | 2);
  EXPECT_EQ(KindOf(packed), kMercator);
  EXPECT_EQ(DatumOf(packed), 12);
  EXPECT_EQ(DatumOf(PackKindAndDatum(kAlbers, -1)), -1);
  EXPECT_EQ((ProjectionParameters{kPolyconic, 3, 0, 0, 0, 0}.KindAndDatum()), PackKindAndDatum(kPolyconic, 3));
}

TEST(Dispatch, DatumOutsideTheTableFallsBackToGrs80) {
  for (const Config& base : kSetups) {
    Config grs = base;
    std::vector<RunPoint> expected = Forward(grs, kSample);
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{20}, std::int16_t{-32768}, std::int16_t{32767}}) {
      Config s = base;
      s.datum = bad;
      EXPECT_TRUE(SameImage(Forward(s, kSample), expected)) << "kind " << s.kind << " datum " << bad;
      const test_support::LatLonDeg got = Inverse(s, 150000, -220000);
      const test_support::LatLonDeg want = Inverse(grs, 150000, -220000);
      EXPECT_EQ(got.lat, want.lat);
      EXPECT_EQ(got.lon, want.lon);
    }
    if (base.kind != kGnomonic) {  // the datum matters everywhere else
      Config clarke = base;
      clarke.datum = 0;
      EXPECT_FALSE(SameImage(Forward(clarke, kSample), expected)) << "kind " << base.kind;
    }
  }
}

TEST(Dispatch, UnknownKindLeavesPointsAndOutputsAlone) {
  for (ProjectionKind kind : {ProjectionKind{7}, ProjectionKind{-1}, ProjectionKind{32767}}) {
    const Config s{kind, 8, 30.0, 45.0, 38.0, -96.0};
    EXPECT_TRUE(SameImage(Forward(s, kSample), kSample));
    double lat = 12.5, lon = -7.25;
    ProjectInverse(PackKindAndDatum(kind, 8), 30.0, 45.0, 38.0, -96.0, 1000, 2000, lat, lon);
    EXPECT_EQ(lat, 12.5);
    EXPECT_EQ(lon, -7.25);
  }
}

TEST(Dispatch, GnomonicIgnoresTheDatum) {
  Config clarke{kGnomonic, 0, 0.0, 0.0, 45.0, 10.0};
  Config sphere = clarke;
  sphere.datum = 19;
  EXPECT_TRUE(SameImage(Forward(clarke, kSample), Forward(sphere, kSample)));
}

TEST(Cache, UnchangedParametersAreServedFromTheCache) {
  for (const Config& s : kSetups) {
    const std::vector<RunPoint> first = Forward(s, kSample);
    const std::uint64_t computed = CacheRecomputations(s.kind);
    EXPECT_TRUE(SameImage(Forward(s, kSample), first)) << "kind " << s.kind;
    Inverse(s, 1000, 1000);
    EXPECT_EQ(CacheRecomputations(s.kind), computed) << "kind " << s.kind;
  }
}

TEST(Cache, SwitchingKindsKeepsEachCache) {
  const Config& albers = kSetups[0];
  const Config& mercator = kSetups[2];
  Forward(albers, kSample);
  Forward(mercator, kSample);
  const std::uint64_t albersBefore = CacheRecomputations(kAlbers);
  const std::uint64_t mercatorBefore = CacheRecomputations(kMercator);
  Forward(albers, kSample);
  Forward(mercator, kSample);
  EXPECT_EQ(CacheRecomputations(kAlbers), albersBefore);
  EXPECT_EQ(CacheRecomputations(kMercator), mercatorBefore);
}

// Every compared input invalidates the cache; inputs a projection does not use do not.
TEST(Cache, EachComparedInputRecomputes) {
  struct Change {
    const char* what;
    void (*apply)(Config&);
    bool usedByAll;  // false: only the conics compare it
  };
  const Change changes[] = {
      {"datum a", [](Config& s) { s.datum = 0; }, true},
      {"datum b only", [](Config& s) { s.datum = 12; }, true},
      {"midLat", [](Config& s) { s.midLatDeg += 1e-9; }, true},
      {"midLon", [](Config& s) { s.midLonDeg += 1e-9; }, true},
      {"stdLat1", [](Config& s) { s.stdLat1Deg += 1e-9; }, false},
      {"stdLat2", [](Config& s) { s.stdLat2Deg += 1e-9; }, false},
  };
  for (const Config& base : kSetups) {
    const bool conic = base.kind == kAlbers || base.kind == kLambertConformalConic;
    for (const Change& change : changes) {
      Config s = base;
      change.apply(s);
      Forward(base, kSample);
      const std::uint64_t before = CacheRecomputations(base.kind);
      Forward(s, kSample);
      bool expectRecompute = change.usedByAll || conic;
      // Gnomonic always uses the fixed sphere; Orthographic uses only a.
      if (base.kind == kGnomonic && (s.datum != base.datum)) expectRecompute = false;
      if (base.kind == kOrthographic && std::string(change.what) == "datum b only") expectRecompute = false;
      EXPECT_EQ(CacheRecomputations(base.kind) - before, expectRecompute ? 1u : 0u)
          << "kind " << base.kind << ", " << change.what;
    }
  }
}

TEST(Runs, EmptyChainAndEmptyRunsAreSkipped) {
  const Config& s = kSetups[1];
  ProjectForward<PointRun>(PackKindAndDatum(s.kind, s.datum), s.stdLat1Deg, s.stdLat2Deg, s.midLatDeg, s.midLonDeg,
                           nullptr);

  std::vector<RunPoint> a = kSample, b = kSample, c = kSample;
  PointRun third{nullptr, static_cast<std::int32_t>(c.size()), c.data()};
  PointRun negative{&third, -5, b.data()};
  PointRun empty{&negative, 0, a.data()};
  ProjectForward(PackKindAndDatum(s.kind, s.datum), s.stdLat1Deg, s.stdLat2Deg, s.midLatDeg, s.midLonDeg, &empty);
  EXPECT_TRUE(SameImage(a, kSample));
  EXPECT_TRUE(SameImage(b, kSample));
  EXPECT_TRUE(SameImage(c, Forward(s, kSample)));
}

TEST(Runs, EveryRunOfTheChainAndRecordsWithContainersAreProjected) {
  struct Region {
    Region* next;
    std::int32_t pointCount;
    std::vector<RunPoint> points;
  };
  const Config& s = kSetups[0];
  Region second{nullptr, 2, {kSample[2], kSample[3]}};
  Region first{&second, 2, {kSample[0], kSample[1]}};
  ProjectForward(PackKindAndDatum(s.kind, s.datum), s.stdLat1Deg, s.stdLat2Deg, s.midLatDeg, s.midLonDeg, &first);
  const std::vector<RunPoint> all = Forward(s, kSample);
  EXPECT_TRUE(SameImage(first.points, {all[0], all[1]}));
  EXPECT_TRUE(SameImage(second.points, {all[2], all[3]}));
}

TEST(Conversion, CoordinatesAreTruncatedTowardZero) {
  EXPECT_EQ(StoreMetres(1234.9), 1234);
  EXPECT_EQ(StoreMetres(-1234.9), -1234);
  EXPECT_EQ(StoreMetres(-0.9), 0);
  // Through the engine: Mercator on the sphere, x = R·Δλ exactly.
  const Config s{kMercator, 19, 0.0, 0.0, 0.0, 0.0};
  for (std::int32_t lonMicroDeg : {11111111, -11111111, 9876543, -2222222}) {
    const double x = kSphereRadiusM * (lonMicroDeg * 1e-6 * kRadPerDeg);
    const RunPoint p = Forward(s, {RunPoint{0, lonMicroDeg}})[0];
    EXPECT_EQ(p.second, static_cast<std::int32_t>(std::trunc(x)));
    EXPECT_NE(static_cast<double>(p.second), std::round(x)) << "sample must be one where rounding differs";
  }
}

TEST(Conversion, OutOfRangeAndUndefinedValuesSaturate) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(StoreMetres(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(StoreMetres(-std::numeric_limits<double>::infinity()), -kMax);
  EXPECT_EQ(StoreMetres(3e9), kMax);
  EXPECT_EQ(StoreMetres(-3e9), -kMax);
  EXPECT_EQ(StoreMetres(-2147483647.5), -kMax);
  EXPECT_EQ(StoreMetres(2147483646.5), kMax - 1);
  EXPECT_EQ(StoreMetres(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Out-of-range input (bad file data) must neither fault nor disturb the points after it.
TEST(Runs, ExtremeInputDoesNotDisturbTheRestOfTheRun) {
  constexpr std::int32_t kExtremes[] = {std::numeric_limits<std::int32_t>::min(), -180000000, -91000000, -90000000,
                                        0, 90000000, 91000000, 180000000, std::numeric_limits<std::int32_t>::max()};
  for (const Config& s : kSetups) {
    std::vector<RunPoint> run;
    for (std::int32_t lat : kExtremes) {
      for (std::int32_t lon : kExtremes) run.push_back({lat, lon});
    }
    run.insert(run.end(), kSample.begin(), kSample.end());
    const std::vector<RunPoint> out = Forward(s, run);
    const std::vector<RunPoint> tail(out.end() - static_cast<std::ptrdiff_t>(kSample.size()), out.end());
    EXPECT_TRUE(SameImage(tail, Forward(s, kSample))) << "kind " << s.kind;
    for (const RunPoint& p : out) {
      const test_support::LatLonDeg back = Inverse(s, p.first, p.second);
      EXPECT_FALSE(std::isinf(back.lat)) << "kind " << s.kind;
    }
  }
}

TEST(Wrap, LongitudeDifferencesAndResultsAreWrapped) {
  for (const Config& s : kSetups) {
    for (double lat : {40.0, 75.0}) {
      const RunPoint wrapped = Forward(s, lat, s.midLonDeg + 200.0 - 360.0);
      const RunPoint unwrapped = Forward(s, lat, s.midLonDeg + 200.0);
      EXPECT_EQ(unwrapped.first, wrapped.first) << "kind " << s.kind;
      EXPECT_EQ(unwrapped.second, wrapped.second) << "kind " << s.kind;
    }
  }
  // Mercator with mid Lon 170: an easting of 20° east of it is longitude −170.
  const Config mercator{kMercator, 19, 0.0, 0.0, 0.0, 170.0};
  const auto eastingM = static_cast<std::int32_t>(kSphereRadiusM * 20.0 * kRadPerDeg);
  const test_support::LatLonDeg result = Inverse(mercator, 0, eastingM);
  EXPECT_NEAR(result.lon, -170.0, 1e-5);
  EXPECT_NEAR(result.lat, 0.0, 1e-12);
}

}  // namespace
}  // namespace projection
