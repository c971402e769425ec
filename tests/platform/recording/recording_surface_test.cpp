/*
 * Checks a surface that records drawing calls instead of painting them. Selecting an object hands
 * back the one it replaces, a recorded call keeps the pen and points in force when it was made,
 * and the map mode fixes how logical units turn into device pixels. Text measurement is tested on
 * the same surface, in logical units.
 */
#include <gtest/gtest.h>

#include "platform/recording/recording_surface.h"

namespace {

using platform::Point;
using platform::recording::Op;
using platform::recording::RecordingSurface;

TEST(RecordingSurface, SelectReturnsThePreviousObject) {
  RecordingSurface surface;
  const platform::Pen red = platform::SolidPen(5, {255, 0, 0});
  EXPECT_EQ(surface.SelectPen(red), platform::DefaultPen());
  EXPECT_EQ(surface.SelectPen(platform::NullPen()), red);
  EXPECT_EQ(surface.SelectBrush(platform::NullBrush()), platform::DefaultBrush());
  EXPECT_EQ(surface.SetTextAlign(platform::kAlignCenter), platform::kAlignLeft | platform::kAlignTop);
  EXPECT_EQ(surface.SetRasterOp(platform::RasterOp::NotXorPen), platform::RasterOp::CopyPen);
}

TEST(RecordingSurface, CallsKeepTheirStateAndTheCurrentPosition) {
  RecordingSurface surface;
  // The start position has to be set first, because a recorded line holds both ends: the first
  // runs from {1, 2} to {10, -20}, and its end becomes the start of the second.
  surface.MoveTo({1, 2});
  surface.SelectPen(platform::SolidPen(3, {0, 0, 255}));
  surface.LineTo({10, -20});
  surface.LineTo({30, -40});
  const auto lines = surface.CallsOf(Op::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{1, 2}, {10, -20}}));
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{10, -20}, {30, -40}}));
  EXPECT_EQ(lines[1].pen.width, 3);
}

struct ModeCase {
  platform::MapMode mode;
  Point logical;
  Point device;
};

class RecordingDevice : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RecordingDevice, OneScalePerModeWithYUp) {
  RecordingSurface surface({203, 266}, 100);
  surface.SetMapMode(GetParam().mode);
  EXPECT_EQ(surface.LogicalToDevice(GetParam().logical), GetParam().device);
  EXPECT_EQ(surface.DeviceToLogical(GetParam().device), GetParam().logical);
}

// At 100 dots per inch, 2540 hundredths of a millimetre make one inch, so x 2540 becomes 100 and y
// -5080 becomes 200. Text mode is the exception: one unit is one pixel and y is not flipped.
INSTANTIATE_TEST_SUITE_P(Modes, RecordingDevice,
                         ::testing::Values(ModeCase{platform::MapMode::HighMetric, {2540, -5080}, {100, 200}},
                                           ModeCase{platform::MapMode::LowMetric, {254, -508}, {100, 200}},
                                           ModeCase{platform::MapMode::HighEnglish, {1000, -2000}, {100, 200}},
                                           ModeCase{platform::MapMode::Twips, {1440, -2880}, {100, 200}},
                                           ModeCase{platform::MapMode::Text, {100, 200}, {100, 200}}));

TEST(RecordingSurface, MonospaceMetricsFollowTheFont) {
  RecordingSurface surface;
  surface.SetMapMode(platform::MapMode::HighMetric);
  platform::Font font;
  font.face = "Courier New";
  font.height = -300;
  surface.SelectFont(font);
  const platform::TextMetrics m = surface.GetTextMetrics();
  // The width is 0.6 of the 300 unit font height, the usual Courier proportion.
  EXPECT_EQ(m.averageCharWidth, 180);
  EXPECT_EQ(m.height, 340);
  EXPECT_EQ(surface.GetTextExtent("ABCD").cx, 4 * 180);
}

}  // namespace
