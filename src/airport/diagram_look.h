#pragma once

#include "mapview/chart_colours.h"
#include "platform/surface.h"

// What the airport diagram draws in which colour and font (heights in 0.001 inch).
namespace airport::look {

using ColourIndex = mapview::ChartColourIndex;

inline constexpr ColourIndex kBlackIndex = mapview::kBlack;
inline constexpr ColourIndex kOverrunIndex = mapview::kYellow;
inline constexpr ColourIndex kVasiIndex = mapview::kRed;
inline constexpr ColourIndex kLocalizerIndex = mapview::kCyan;
inline constexpr ColourIndex kGlideSlopeIndex = mapview::kMagenta;

// Runway fill and outline by surface code: mud, concrete, asphalt, anything else (grass).
inline constexpr ColourIndex RunwaySurfaceIndex(int surface) {
  switch (surface) {
    case 0: return mapview::kMaroon;
    case 1: return mapview::kGrey;
    case 2: return mapview::kBlack;
    default: return mapview::kDarkGreen;
  }
}

inline constexpr platform::Colour Colour(ColourIndex index) { return mapview::ChartColour(index); }

inline platform::Font TitleFont() { return platform::Font{"Times New Roman", -222, 400, 0, 0, false}; }
inline platform::Font LabelFont() { return platform::Font{"Courier New", -138, 400, 0, 0, false}; }
inline platform::Font SmallFont() { return platform::Font{"Courier New", -111, 400, 0, 0, false}; }
// Runway numbers and the variation label; escapement in tenths of a degree.
inline platform::Font RotatedFont(int escapement) {
  return platform::Font{"Courier New", -111, 400, escapement, 0, false};
}

}  // namespace airport::look
