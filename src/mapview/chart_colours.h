#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

// The chart colour table: every colour of every chart is one of these sixteen, and the map's
// assignments below are fixed.
namespace mapview {

inline constexpr std::array<platform::Colour, 16> kChartColours = {{
    {0, 0, 0},       {0, 0, 255},   {0, 255, 0},   {0, 255, 255}, {255, 0, 0},     {255, 0, 255},
    {255, 255, 0},   {255, 255, 255}, {0, 0, 128}, {0, 128, 0},   {0, 128, 128},   {128, 0, 0},
    {128, 0, 128},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192},
}};

enum ChartColourIndex : std::uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kYellow = 6, kWhite = 7,
  kNavy = 8, kDarkGreen = 9, kTeal = 10, kMaroon = 11, kPurple = 12, kOlive = 13, kGrey = 14,
  kSilver = 15,
};

constexpr platform::Colour ChartColour(ChartColourIndex index) { return kChartColours[index]; }

// What the map draws in which colour.
namespace look {
inline constexpr ChartColourIndex kGrid = kTeal;
inline constexpr ChartColourIndex kFillYellow = kYellow;
inline constexpr ChartColourIndex kFillCyan = kCyan;
inline constexpr ChartColourIndex kOutlineBlue = kBlue;
inline constexpr ChartColourIndex kLineSilver = kSilver;
inline constexpr ChartColourIndex kLinePurple = kPurple;
inline constexpr ChartColourIndex kLineRed = kRed;
inline constexpr ChartColourIndex kVor = kBlue;
inline constexpr ChartColourIndex kNdb = kMagenta;
inline constexpr ChartColourIndex kAirport = kNavy;
inline constexpr ChartColourIndex kRunway = kWhite;
inline constexpr ChartColourIndex kWaypoint = kGreen;
inline constexpr ChartColourIndex kMarkedWaypoint = kRed;
inline constexpr ChartColourIndex kMarker = kGrey;
inline constexpr ChartColourIndex kAircraft = kPurple;
inline constexpr ChartColourIndex kFrame = kBlack;
}  // namespace look

// Bitmap 106: the NDB fill, a one-pixel checkerboard of magenta on white.
inline platform::Pattern NdbFillPattern() {
  platform::Pattern pattern;
  for (std::size_t row = 0; row < pattern.rows.size(); ++row) pattern.rows[row] = row % 2 == 0 ? 0xAAAA : 0x5555;
  pattern.background = ChartColour(kWhite);
  return pattern;
}

// The label face of every map text.
inline constexpr const char* kLabelFace = "Courier New";

}  // namespace mapview
