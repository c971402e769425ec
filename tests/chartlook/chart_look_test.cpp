/*
 * Checks the text, colours and symbols used to draw navigation aids on a chart. Frequency lines
 * and colour lookups are compared directly through tables of cases. The VOR symbol is drawn on a
 * recording surface, and the tests then pick out calls by operation and compare their counts,
 * points and brushes. Record flags and the detail argument decide which parts of the symbol
 * appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chartlook/chart_colours.h"
#include "chartlook/frequency_line.h"
#include "chartlook/vor_symbol.h"
#include "platform/recording/recording_surface.h"
#include "scenery/records.h"

namespace {

using chartlook::ChartColour;
using platform::Point;
using platform::recording::Op;
using platform::recording::RecordingSurface;

struct FrequencyCase {
  // In units of 10 kHz, so 11390 is 113.90 MHz.
  std::int32_t frequency10kHz;
  const char* ident;
  const char* expected;
};

class FrequencyLine : public ::testing::TestWithParam<FrequencyCase> {};

// 11390 formats as "113.90" and loses its sixth character, a zero. 11000 loses just one of its two
// zeros. 100050 formats as "1000.50", whose sixth character is 5, so nothing is cut.
TEST_P(FrequencyLine, TrailingZeroOfTheHundredthsIsDropped) {
  EXPECT_EQ(chartlook::NavaidFrequencyLine(GetParam().frequency10kHz, GetParam().ident),
            GetParam().expected);
}

// The cut is at the sixth character of "%6.2f", not at whatever digit comes last: a text
// padded to six keeps its blank, a wider one keeps its hundredths.
INSTANTIATE_TEST_SUITE_P(Cases, FrequencyLine,
                         ::testing::Values(FrequencyCase{11390, "ORD", "113.9 ORD"},
                                           FrequencyCase{11395, "ORD", "113.95 ORD"},
                                           FrequencyCase{11000, "ORD", "110.0 ORD"},
                                           FrequencyCase{35000, "ORD", "350.0 ORD"},
                                           FrequencyCase{10990, "ABC", "109.9 ABC"},
                                           FrequencyCase{11035, "ABC", "110.35 ABC"},
                                           FrequencyCase{11030, "ABC", "110.3 ABC"},
                                           FrequencyCase{9950, "LOW", " 99.5 LOW"},
                                           FrequencyCase{100050, "HI", "1000.50 HI"}));

struct ColourNumberCase {
  // Any int is accepted, including negative numbers and those past the last entry.
  int number;
  chartlook::ChartColourIndex expected;
};

class ChartColourNumber : public ::testing::TestWithParam<ColourNumberCase> {};

// Drawing code hands colour numbers around as ints; only the low four bits pick the entry.
TEST_P(ChartColourNumber, OnlyTheLowFourBitsCount) {
  EXPECT_EQ(chartlook::ChartColourOf(GetParam().number), ChartColour(GetParam().expected));
}

// 20 has the low bits 4, hence red. -1 has its low four bits set, which gives 15, hence silver.
INSTANTIATE_TEST_SUITE_P(Cases, ChartColourNumber,
                         ::testing::Values(ColourNumberCase{0, chartlook::kBlack},
                                           ColourNumberCase{15, chartlook::kSilver},
                                           ColourNumberCase{16 + 4, chartlook::kRed},
                                           ColourNumberCase{-1, chartlook::kSilver}));

TEST(VorSymbol, RoseGeometryAtNorthUp) {
  RecordingSurface surface;
  scenery::VorRecord vor;
  // Centre (1000, -1000), radius 400, with north at 90 degrees. Y grows upward here, so the north
  // point of the circle is (1000, -600).
  chartlook::DrawVorSymbol(surface, vor, 1000, -1000, 400, 20, std::numbers::pi / 2, true);
  const auto arcs = surface.CallsOf(Op::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  // Two corners of the enclosing square, then the arc's start and end. These two are equal, which
  // makes a full circle.
  EXPECT_EQ(arcs[0].points,
            (std::vector<Point>{{600, -600}, {1400, -1400}, {600, -600}, {600, -600}}));
  const auto lines = surface.CallsOf(Op::LineTo);
  // One north line, two arrowhead strokes, and 72 ticks at 5-degree spacing. The indexes used
  // below rely on this drawing order.
  ASSERT_EQ(lines.size(), 1u + 2u + 72u);
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{1000, -1000}, {1000, -600}}));
  // Arrowhead of L = 30 from the north point, 150 degrees either side.
  EXPECT_EQ(lines[1].points[1],
            (Point{1000 + static_cast<int>(
                              std::trunc(30 * std::cos(std::numbers::pi / 2 - 2.6179938779914944))),
                   -600 + static_cast<int>(std::trunc(
                              30 * std::sin(std::numbers::pi / 2 - 2.6179938779914944)))}));
  // Ticks: long on even k, half on odd k.
  EXPECT_EQ(lines[3].points, (std::vector<Point>{{1000, -600}, {1000, -630}}));
  // The first odd tick runs from radius 400 to 385, half the length of the 30-unit one. Both ends
  // are truncated separately, so the expected value subtracts two truncated numbers; the centre's
  // offset cancels out.
  EXPECT_EQ(lines[4].points[0].y - lines[4].points[1].y,
            static_cast<int>(
                std::trunc(400 * std::sin(std::numbers::pi / 2 + 5 * std::numbers::pi / 180))) -
                static_cast<int>(
                    std::trunc(385 * std::sin(std::numbers::pi / 2 + 5 * std::numbers::pi / 180))));
  const auto polygons = surface.CallsOf(Op::Polygon);
  // The six-cornered body is the sole polygon for a record without flags, and no square is drawn.
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points.size(), 6u);
  EXPECT_TRUE(surface.CallsOf(Op::Polyline).empty());
}

TEST(VorSymbol, VortacShowsOnlyTheThreeBlocks) {
  RecordingSurface surface;
  scenery::VorRecord vor;
  // With both flags set, the VORTAC blocks replace the DME square.
  vor.flags = scenery::kFlagDme | scenery::kFlagVortac;
  chartlook::DrawVorSymbol(surface, vor, 0, 0, 400, 20, std::numbers::pi / 2, true);
  const auto polygons = surface.CallsOf(Op::Polygon);
  ASSERT_EQ(polygons.size(), 4u);
  // Index 0 is the body; the three four-cornered blocks follow it.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(polygons[i].points.size(), 4u);
    EXPECT_EQ(polygons[i].brush, platform::SolidBrush(ChartColour(chartlook::kBlue)));
  }
  EXPECT_TRUE(surface.CallsOf(Op::Polyline).empty());
  // Drawing must put the brush back, or later shapes on the same surface would be filled blue.
  EXPECT_EQ(surface.CurrentBrush(), platform::DefaultBrush());
}

TEST(VorSymbol, DmeShowsTheSquare) {
  RecordingSurface surface;
  scenery::VorRecord vor;
  vor.flags = scenery::kFlagDme;
  chartlook::DrawVorSymbol(surface, vor, 0, 0, 400, 20, std::numbers::pi / 2, true);
  const auto squares = surface.CallsOf(Op::Polyline);
  ASSERT_EQ(squares.size(), 1u);
  ASSERT_EQ(squares[0].points.size(), 5u);
  // Five points draw four sides, because a polyline closes only when its first point is repeated.
  EXPECT_EQ(squares[0].points.front(), squares[0].points.back());
  EXPECT_EQ(surface.CallsOf(Op::Polygon).size(), 1u);
}

TEST(VorSymbol, NotDetailedIsCircleAndNorthLine) {
  RecordingSurface surface;
  scenery::VorRecord vor;
  chartlook::DrawVorSymbol(surface, vor, 0, 0, 400, 20, 1.0, false);
  EXPECT_EQ(surface.CallsOf(Op::Arc).size(), 1u);
  // Without detail the arrowhead, ticks and body are left out: one line instead of 75.
  EXPECT_EQ(surface.CallsOf(Op::LineTo).size(), 1u);
  EXPECT_TRUE(surface.CallsOf(Op::Polygon).empty());
}

}  // namespace
