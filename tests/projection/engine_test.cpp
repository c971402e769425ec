// Dispatch, spheroid table, projection values and run handling of the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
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
    const Projection unknown = test_support::Make(s);
    EXPECT_EQ(unknown.Problem(), ProjectionProblem::kUnknownKind);
    EXPECT_FALSE(unknown.Inverse(1000, 2000, lat, lon));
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

// Two map windows with different projections project and invert alternately; each must get
// exactly what it gets alone, whatever the other did in between.
TEST(Values, InterleavedProjectionsMatchEachAlone) {
  struct Pair {
    Config a, b;
  };
  const Pair pairs[] = {
      {kSetups[0], kSetups[2]},                                                   // different kinds
      {kSetups[1], Config{kLambertConformalConic, 0, 20.0, 60.0, 45.0, 10.0}},    // one kind, two sets
      {kSetups[3], Config{kPolarStereographic, 19, 0.0, 0.0, -71.0, 30.0}},       // opposite poles
      {kSetups[6], Config{kOrthographic, 5, 0.0, 0.0, -10.0, 100.0}},
  };
  constexpr std::int32_t kPlane[][2] = {{150000, -220000}, {-40000, 910000}, {0, 0}, {1200000, 35000}};
  for (const Pair& pair : pairs) {
    const Projection a = test_support::Make(pair.a);
    const Projection b = test_support::Make(pair.b);
    ASSERT_TRUE(a.Valid());
    ASSERT_TRUE(b.Valid());
    const std::vector<RunPoint> aloneA = Forward(pair.a, kSample);
    const std::vector<RunPoint> aloneB = Forward(pair.b, kSample);
    ASSERT_FALSE(SameImage(aloneA, aloneB)) << "the pair must differ to show anything";
    std::vector<RunPoint> mixedA = kSample, mixedB = kSample;
    for (std::size_t i = 0; i < kSample.size(); ++i) {
      a.Forward(1, &mixedA[i]);
      b.Forward(1, &mixedB[i]);
      const auto& [north, east] = kPlane[i % std::size(kPlane)];
      double latA = 0, lonA = 0, latB = 0, lonB = 0;
      ASSERT_TRUE(a.Inverse(north, east, latA, lonA));
      ASSERT_TRUE(b.Inverse(north, east, latB, lonB));
      const test_support::LatLonDeg wantA = Inverse(pair.a, north, east);
      const test_support::LatLonDeg wantB = Inverse(pair.b, north, east);
      EXPECT_EQ(latA, wantA.lat);
      EXPECT_EQ(lonA, wantA.lon);
      EXPECT_EQ(latB, wantB.lat);
      EXPECT_EQ(lonB, wantB.lon);
    }
    EXPECT_TRUE(SameImage(mixedA, aloneA)) << "kind " << pair.a.kind;
    EXPECT_TRUE(SameImage(mixedB, aloneB)) << "kind " << pair.b.kind;
  }
}

TEST(Values, ACopyProjectsLikeItsOriginal) {
  for (const Config& s : kSetups) {
    Projection copy;
    EXPECT_FALSE(copy.Valid());
    {
      const Projection original = test_support::Make(s);
      copy = original;
    }
    std::vector<RunPoint> points = kSample;
    copy.Forward(static_cast<std::int32_t>(points.size()), points.data());
    EXPECT_TRUE(SameImage(points, Forward(s, kSample))) << "kind " << s.kind;
    EXPECT_EQ(copy.Parameters().midLon, s.midLonDeg);
  }
}

// Every input a kind reads moves its inverse; inputs it ignores leave it bit for bit alone.
TEST(Values, OnlyTheInputsAKindReadsMatter) {
  struct Change {
    const char* what;
    void (*apply)(Config&);
    bool usedByAll;  // false: only the conics read it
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
    const test_support::LatLonDeg before = Inverse(base, 150000, -220000);
    for (const Change& change : changes) {
      Config s = base;
      change.apply(s);
      bool expectChange = change.usedByAll || conic;
      // Gnomonic always uses the fixed sphere; Orthographic uses only a.
      if (base.kind == kGnomonic && s.datum != base.datum) expectChange = false;
      if (base.kind == kOrthographic && std::string(change.what) == "datum b only") expectChange = false;
      const test_support::LatLonDeg after = Inverse(s, 150000, -220000);
      EXPECT_EQ(after.lat != before.lat || after.lon != before.lon, expectChange)
          << "kind " << base.kind << ", " << change.what;
    }
  }
}

TEST(Runs, EmptyChainAndEmptyRunsAreSkipped) {
  const Config& s = kSetups[1];
  const Projection projection = test_support::Make(s);
  projection.ForwardChain<PointRun>(nullptr);

  std::vector<RunPoint> a = kSample, b = kSample, c = kSample;
  PointRun third{nullptr, static_cast<std::int32_t>(c.size()), c.data()};
  PointRun negative{&third, -5, b.data()};
  PointRun empty{&negative, 0, a.data()};
  projection.ForwardChain(&empty);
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
  test_support::Make(s).ForwardChain(&first);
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
