/*
 * Checks with tables of worked values how angles are wrapped into a range, subtracted the short
 * way round and turned into text rotations, with emphasis on the values where a result jumps.
 */
#include "geo/angles.h"

#include <gtest/gtest.h>

namespace geo {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(Angles, NormalizeAngle) {
  const struct {
    double value;
    double modulus;
    double expected;
  } cases[] = {
      {10.0, 360.0, 10.0},      {370.0, 360.0, 10.0},           {-10.0, 360.0, 350.0},
      {720.0, 360.0, 0.0},      {-720.0, 360.0, 0.0},           {359.5, 360.0, 359.5},
      {-370.25, 360.0, 349.75}, {-kPi / 2, 2 * kPi, 1.5 * kPi}, {7.0, 2 * kPi, 7.0 - 2 * kPi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(NormalizeAngle(c.value, c.modulus), c.expected);
  }
  EXPECT_DOUBLE_EQ(NormalizeAngle(-90.0), 270.0);  // 360 by default
}

// The result is b - a brought into range by whole turns: 1 to 359 gives 358 - 360 = -2. A half
// turn comes out as +180 in both directions, not -180.
TEST(Angles, AngleDifferenceLiesInMinus180To180) {
  const struct {
    double a;
    double b;
    double expected;
  } cases[] = {
      {350.0, 10.0, 20.0},  {10.0, 350.0, -20.0}, {0.0, 180.0, 180.0}, {180.0, 0.0, 180.0},
      {0.0, 181.0, -179.0}, {90.0, 90.0, 0.0},    {0.0, 540.0, 180.0}, {-90.0, 90.0, 180.0},
      {45.0, -45.0, -90.0}, {1.0, 359.0, -2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
    EXPECT_DOUBLE_EQ(AngleDifference(c.a, c.b), c.expected);
  }
}

// The angle is cut to whole degrees and turned back by 90, then by another 180 if the text would
// be inverted: 45.7 gives 45 - 90 = 315 degrees, 200 gives 110 + 180 = 290.
TEST(Angles, TextEscapementNeverReadsUpsideDown) {
  const struct {
    double angle;
    int tenths;
  } cases[] = {
      {0.0, 2700},   {45.7, 3150},  {89.99, 3590}, {90.0, 0},  {179.9, 890},
      {180.0, 2700}, {200.0, 2900}, {269.9, 3590}, {270.0, 0}, {359.9, 890},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(TextEscapement(c.angle), c.tenths);
  }
}

}  // namespace
}  // namespace geo
