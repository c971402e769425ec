#include "geo/clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/angles.h"

namespace geo {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kWidth = 8000;     // page x 0..8000
constexpr int kHeight = -10500;  // page y -10500..0

// The direction a caller hands over for the segment from (x1, y1) to (x2, y2) when it draws a line.
double Direction(double x1, double y1, double x2, double y2) {
  return NormalizeAngle(std::atan2(y2 - y1, x2 - x1), 2 * kPi);
}

struct ClipCase {
  const char* name;
  double x1, y1;  // the other end, on the page
  double x2, y2;  // the end to clip
  int expectedX, expectedY;
};

TEST(ClipToDevice, PointsWithin16BitsAreKeptTruncatedTowardZero) {
  const struct {
    double x, y;
    int expectedX, expectedY;
  } cases[] = {
      {100.7, -200.9, 100, -200},
      {-100.9, 0.0, -100, 0},  // off the page but within 16 bits: kept
      {32767.0, -32767.0, 32767, -32767},
      {-32767.0, 32766.5, -32767, 32766},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const auto p = ClipToDevice(c.x, c.y, 1.0, kWidth, kHeight);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, c.expectedX);
    EXPECT_EQ(p->y, c.expectedY);
  }
}

TEST(ClipToDevice, FarEndMovesToTheNearestBorderCrossing) {
  // Expected crossings computed exactly from the segment ends, then truncated.
  const ClipCase cases[] = {
      {"top (left also crossed, farther)", 2000, -5000, 42000, 45001, 5999, 0},
      {"left", 2000, -5000, -38000, -60003, 0, -7750},
      {"right", 7000, -9000, 60001, -20000, 8000, -9207},
      {"left, shallow", 3000, -100, -50000, -7777, 0, -534},
      {"bottom, steep", 1234, -4321, 1300, -99999, 1238, -10500},
      // Vertical and horizontal lines as a caller's atan2 gives them: cos(pi/2) and sin(pi)
      // are not exactly 0, and going through tan would truncate 100 to 99.
      {"vertical up", 100, -5000, 100, 40000, 100, 0},
      {"vertical down", 100, -5000, 100, -50000, 100, kHeight},
      {"horizontal right", 2000, -300, 40000, -300, kWidth, -300},
      {"horizontal left", 2000, -300, -40000, -300, 0, -300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = ClipToDevice(c.x2, c.y2, Direction(c.x1, c.y1, c.x2, c.y2), kWidth, kHeight);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, c.expectedX);
    EXPECT_EQ(p->y, c.expectedY);
  }
}

TEST(ClipToDevice, AxisLinesFollowTheSpecsRules) {
  // Vertical: y = height when y < 0, else 0, whatever x is; horizontal: x = 0 when x < 1.
  EXPECT_EQ(ClipToDevice(100, 40000, 1.5 * kPi, kWidth, kHeight)->y, 0);
  EXPECT_EQ(ClipToDevice(100, -40000, 0.5 * kPi, kWidth, kHeight)->y, kHeight);
  EXPECT_EQ(ClipToDevice(-40000, -10, kPi, kWidth, kHeight)->x, 0);
  EXPECT_EQ(ClipToDevice(40000, -10, 0.0, kWidth, kHeight)->x, kWidth);
}

TEST(ClipToDevice, LineMissingThePageGivesNoPoint) {
  // y = 80000 - x stays above the page over its whole width.
  EXPECT_FALSE(ClipToDevice(40000, 40000, 0.75 * kPi, kWidth, kHeight).has_value());
  EXPECT_FALSE(ClipToDevice(-40000, 100, 0.25 * kPi, kWidth, kHeight).has_value());
}

TEST(ClipToDevice, LaterCrossingWinsATie) {
  // A page wider than 16 bits with the point at its centre on a line of slope 1/2: the crossings
  // (0, -75000) with x = 0 and (100000, -25000) with x = width are equally near (the other two
  // miss the page), and the later one is taken.
  double angle = std::atan(0.5);
  for (int i = 0; i < 64 && std::tan(angle) != 0.5; ++i) {
    angle = std::nextafter(angle, std::tan(angle) < 0.5 ? 1.0 : 0.0);
  }
  ASSERT_EQ(std::tan(angle), 0.5) << "no direction with a tangent of exactly 1/2";
  const auto p = ClipToDevice(50000, -50000, angle, 100000, -100000);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->x, 100000);
  EXPECT_EQ(p->y, -25000);
}

}  // namespace
}  // namespace geo
