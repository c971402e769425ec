#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

// The chart colour table: every colour of every chart, the receiver's display included, is one
// of these sixteen.
namespace chartlook {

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

// A colour number as drawing code carries it: only its low four bits count.
constexpr platform::Colour ChartColourOf(int number) {
  return kChartColours[static_cast<std::size_t>(number & 15)];
}

// VORs are blue on the map and on the approach plate.
inline constexpr ChartColourIndex kVorColour = kBlue;
// NDBs and locators are magenta, filled with the pattern below on screen.
inline constexpr ChartColourIndex kNdbColour = kMagenta;

// Bitmap 106: the NDB fill, a one-pixel checkerboard of magenta on white.
inline platform::Pattern NdbFillPattern() {
  platform::Pattern pattern;
  for (std::size_t row = 0; row < pattern.rows.size(); ++row) pattern.rows[row] = row % 2 == 0 ? 0xAAAA : 0x5555;
  pattern.background = ChartColour(kWhite);
  return pattern;
}

// The face of every chart label.
inline constexpr const char* kLabelFace = "Courier New";

}  // namespace chartlook
