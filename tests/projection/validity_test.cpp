// Parameter sets that give no usable projection are reported, never turned into infinities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "projection/projection.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::Config;
using test_support::MicroDeg;

// Besides serving as bad input, this seeds output variables, so an Inverse that reports success
// without storing a result fails the finiteness checks.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Case {
  const char* what;
  Config setup;
  ProjectionProblem problem;
};

// EveryProblemHasItsOwnText draws its problems from this table and needs at least 8 different
// ones. The rows hold exactly 8, counting kNone, so removing the last row for any one problem
// breaks that test. Parallels mirrored about the equator, such as 30 and -30, give a cone constant
// of zero, which the conic formulas divide by.
const Case kCases[] = {
    // Usable, though close to a limit.
    {"albers single parallel", {kAlbers, 8, 40.0, 40.0, 40.0, 0.0}, ProjectionProblem::kNone},
    {"albers parallel at the pole", {kAlbers, 8, 60.0, 90.0, 70.0, 0.0}, ProjectionProblem::kNone},
    {"albers both parallels at the pole",
     {kAlbers, 19, 90.0, 90.0, 80.0, 0.0},
     ProjectionProblem::kNone},
    {"albers parallels across the equator",
     {kAlbers, 8, -20.0, 50.0, 10.0, 0.0},
     ProjectionProblem::kNone},
    {"lambert origin at the apex",
     {kLambertConformalConic, 8, 33.0, 45.0, 90.0, 0.0},
     ProjectionProblem::kNone},
    {"lambert southern cone",
     {kLambertConformalConic, 8, -33.0, -45.0, -90.0, 0.0},
     ProjectionProblem::kNone},
    {"mercator ignores its parallels",
     {kMercator, 8, kNaN, kInf, 20.0, 0.0},
     ProjectionProblem::kNone},
    {"mercator true scale near a pole",
     {kMercator, 8, 0.0, 0.0, 89.999, 0.0},
     ProjectionProblem::kNone},
    {"polar stereographic true scale at the equator",
     {kPolarStereographic, 8, 0, 0, 0.0, 0.0},
     ProjectionProblem::kNone},
    {"gnomonic at the pole", {kGnomonic, 8, 0.0, 0.0, -90.0, 0.0}, ProjectionProblem::kNone},
    {"mid lon beyond a turn", {kPolyconic, 8, 0.0, 0.0, 10.0, 725.0}, ProjectionProblem::kNone},
    // Not usable.
    {"kind 7", {7, 8, 30.0, 45.0, 38.0, -96.0}, ProjectionProblem::kUnknownKind},
    {"kind -1", {-1, 8, 30.0, 45.0, 38.0, -96.0}, ProjectionProblem::kUnknownKind},
    {"albers symmetric parallels",
     {kAlbers, 8, 30.0, -30.0, 10.0, 0.0},
     ProjectionProblem::kSymmetricParallels},
    {"albers both on the equator",
     {kAlbers, 8, 0.0, 0.0, 10.0, 0.0},
     ProjectionProblem::kSymmetricParallels},
    {"albers pole to pole",
     {kAlbers, 8, 90.0, -90.0, 10.0, 0.0},
     ProjectionProblem::kSymmetricParallels},
    {"lambert symmetric parallels",
     {kLambertConformalConic, 0, -45.0, 45.0, 10.0, 0.0},
     ProjectionProblem::kSymmetricParallels},
    {"lambert both on the equator",
     {kLambertConformalConic, 19, 0.0, 0.0, 10.0, 0.0},
     ProjectionProblem::kSymmetricParallels},
    {"lambert parallel at the north pole",
     {kLambertConformalConic, 8, 60.0, 90.0, 70.0, 0.0},
     ProjectionProblem::kParallelAtPole},
    {"lambert parallel at the south pole",
     {kLambertConformalConic, 8, -90.0, -60.0, -70.0, 0.0},
     ProjectionProblem::kParallelAtPole},
    {"lambert single parallel at the pole",
     {kLambertConformalConic, 19, 90.0, 90.0, 80.0, 0.0},
     ProjectionProblem::kParallelAtPole},
    {"lambert origin at the open pole",
     {kLambertConformalConic, 8, 33.0, 45.0, -90.0, 0.0},
     ProjectionProblem::kOriginAtUnreachedPole},
    {"southern lambert origin at the north pole",
     {kLambertConformalConic, 8, -33.0, -45.0, 90.0, 0.0},
     ProjectionProblem::kOriginAtUnreachedPole},
    {"mercator true scale at the north pole",
     {kMercator, 8, 0.0, 0.0, 90.0, 0.0},
     ProjectionProblem::kTrueScaleAtPole},
    {"mercator true scale at the south pole",
     {kMercator, 19, 0.0, 0.0, -90.0, 0.0},
     ProjectionProblem::kTrueScaleAtPole},
    {"mid lat not a number", {kPolyconic, 8, 0.0, 0.0, kNaN, 0.0}, ProjectionProblem::kNotFinite},
    {"mid lon infinite", {kGnomonic, 8, 0.0, 0.0, 10.0, -kInf}, ProjectionProblem::kNotFinite},
    {"conic parallel not a number",
     {kAlbers, 8, 30.0, kNaN, 40.0, 0.0},
     ProjectionProblem::kNotFinite},
    {"mid lat beyond the pole",
     {kPolarStereographic, 8, 0.0, 0.0, 90.5, 0.0},
     ProjectionProblem::kBeyondPole},
    {"conic parallel beyond the pole",
     {kLambertConformalConic, 8, 30.0, -91.0, 40.0, 0.0},
     ProjectionProblem::kBeyondPole},
    {"orthographic mid lat far beyond",
     {kOrthographic, 8, 0.0, 0.0, -1000.0, 0.0},
     ProjectionProblem::kBeyondPole},
};

// The points lie on both sides of the equator and of the prime meridian, so the checks on invalid
// sets do not depend on one combination of signs.
const std::vector<RunPoint> kPoints = {{MicroDeg(45.0), MicroDeg(20.0)},
                                       {MicroDeg(-30.0), MicroDeg(-40.0)},
                                       {MicroDeg(60.0), MicroDeg(-170.0)}};

TEST(Validity, EachSetIsJudgedAsExpected) {
  for (const Case& c : kCases) {
    const Projection projection = test_support::Make(c.setup);
    EXPECT_EQ(projection.Problem(), c.problem) << c.what;
    // Valid must agree with Problem for each row, since callers may test either one.
    EXPECT_EQ(projection.Valid(), c.problem == ProjectionProblem::kNone) << c.what;
  }
}

TEST(Validity, AnInvalidSetInvertsNothingAndProjectsNoGarbage) {
  for (const Case& c : kCases) {
    if (c.problem == ProjectionProblem::kNone) continue;
    const Projection projection = test_support::Make(c.setup);
    // Arbitrary values that a projection would hardly produce. A failed Inverse must leave both as
    // they were, so a caller keeps its previous position.
    double lat = 12.5, lon = -7.25;
    EXPECT_FALSE(projection.Inverse(1000, 2000, lat, lon)) << c.what;
    EXPECT_EQ(lat, 12.5) << c.what;
    EXPECT_EQ(lon, -7.25) << c.what;
    // Forward writes over its input, so each case starts from a new copy and kPoints remains the
    // reference.
    std::vector<RunPoint> points = kPoints;
    projection.Forward(static_cast<std::int32_t>(points.size()), points.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // An unknown kind has no formula to run, so the points come back unchanged. Every other
      // problem drives both coordinates to the limit of 2147483647 in size; the sign is left open,
      // hence the absolute value.
      if (c.problem == ProjectionProblem::kUnknownKind) {
        EXPECT_EQ(points[i].first, kPoints[i].first) << c.what;
        EXPECT_EQ(points[i].second, kPoints[i].second) << c.what;
      } else {
        EXPECT_EQ(std::abs(points[i].first), kMax) << c.what;
        EXPECT_EQ(std::abs(points[i].second), kMax) << c.what;
      }
    }
  }
}

TEST(Validity, EveryProblemHasItsOwnText) {
  std::set<std::string> texts;
  // Both sets come from the same rows and drop duplicates, so equal sizes mean that no two
  // problems share a text. If two of the 8 problems had the same wording, there would be 7 texts
  // against 8 problems.
  for (const Case& c : kCases) texts.insert(ProblemText(c.problem));
  std::set<ProjectionProblem> problems;
  for (const Case& c : kCases) problems.insert(c.problem);
  EXPECT_EQ(texts.size(), problems.size());
  EXPECT_GE(problems.size(), 8u);
}

// Over a lattice of parameters down to the poles, whatever is called valid sends a point near
// its centre to the plane and back to finite numbers.
TEST(Validity, EveryValidSetGivesFiniteResults) {
  // Each value is paired with each other one, which yields single, mirrored and polar parallels.
  // -1e-12 and 89.9999 sit just beside the equator and the pole, where an exact comparison with 0
  // or 90 would miss a nearly degenerate set. Each kind tries 2 · 9 · 9 · 9 = 1458 sets.
  const double lats[] = {-90.0, -60.0, -30.0, -1e-12, 0.0, 30.0, 60.0, 89.9999, 90.0};
  int validCount = 0;
  for (ProjectionKind kind = 0; kind < kProjectionCount; ++kind) {
    for (std::int16_t datum : {std::int16_t{8}, std::int16_t{19}}) {
      for (double std1 : lats) {
        for (double std2 : lats) {
          for (double mid : lats) {
            const Config s{kind, datum, std1, std2, mid, -96.0};
            const Projection projection = test_support::Make(s);
            // Whether a set should be valid is not judged here; the test holds only those called
            // valid to their promise of finite results.
            if (!projection.Valid()) continue;
            ++validCount;
            // The clamp keeps the point a degree away from the poles: a mid latitude of 90 gives a
            // point at 89. Longitude -95 is one degree off the central meridian at -96, so the
            // easting is exercised too.
            RunPoint centre{MicroDeg(std::clamp(mid, -89.0, 89.0)), MicroDeg(-95.0)};
            projection.Forward(1, &centre);
            double lat = kNaN, lon = kNaN;
            // Stops the whole test on failure, because lat and lon would still hold their NaN
            // seeds and the next check would only repeat the same fault.
            ASSERT_TRUE(projection.Inverse(centre.first, centre.second, lat, lon));
            EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon))
                << "kind " << kind << " datum " << datum << " " << std1 << " " << std2 << " "
                << mid;
          }
        }
      }
    }
  }
  // Guards against an empty success: if Valid turned down nearly everything, the loop would skip
  // its checks and pass.
  EXPECT_GT(validCount, 1000);
}

// The plane's extreme corners, where a drag far outside a window ends up, invert without
// overflow (the sanitizer build stops on one); Mercator's most southern northing is the south.
TEST(Validity, ExtremePlanePointsInvert) {
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  for (ProjectionKind kind = 0; kind < kProjectionCount; ++kind) {
    // One set serves all kinds: parallels 33 and 45 suit the conics, and mid latitude 39 is away
    // from the equator and the poles. The assertion matters because an invalid set would return
    // early and never reach the arithmetic under test.
    const Projection projection = test_support::Make(Config{kind, 8, 33.0, 45.0, 39.0, -96.0});
    ASSERT_TRUE(projection.Valid()) << kind;
    for (const std::int32_t north : {kLowest, kHighest})
      for (const std::int32_t east : {kLowest, kHighest}) {
        double lat = kNaN, lon = kNaN;
        // The result is ignored, since a corner may have no inverse: Orthographic, for one, covers
        // only a disc about the size of the globe. What counts is that the call finishes without
        // overflow.
        projection.Inverse(north, east, lat, lon);
      }
  }
  const Projection mercator = test_support::Make(Config{kMercator, 8, 0.0, 0.0, 0.0, -96.0});
  double lat = kNaN, lon = kNaN;
  // The lowest 32-bit value, -2147483648, has no positive counterpart, so changing its sign in 32
  // bits would overflow and could turn the far south into the north. Easting 0 lies on the central
  // meridian, so the longitude must come back as -96.
  ASSERT_TRUE(mercator.Inverse(kLowest, 0, lat, lon));
  EXPECT_LT(lat, -89.0);
  EXPECT_NEAR(lon, -96.0, 1e-9);
}

}  // namespace
}  // namespace projection
