#pragma once

#include "chartlook/chart_colours.h"
#include "chartlook/chart_page.h"
#include "platform/surface.h"

// What the airport diagram draws in which colour and font (heights in 0.001 inch).
namespace airport::look {

using ColourIndex = chartlook::ChartColourIndex;

inline constexpr ColourIndex kBlackIndex = chartlook::kBlack;
inline constexpr ColourIndex kOverrunIndex = chartlook::kYellow;
inline constexpr ColourIndex kVasiIndex = chartlook::kRed;
inline constexpr ColourIndex kLocalizerIndex = chartlook::kCyan;
inline constexpr ColourIndex kGlideSlopeIndex = chartlook::kMagenta;

// Runway fill and outline by surface code: mud, concrete, asphalt, anything else (grass).
inline constexpr ColourIndex RunwaySurfaceIndex(int surface) {
  switch (surface) {
    case 0: return chartlook::kMaroon;
    case 1: return chartlook::kGrey;
    case 2: return chartlook::kBlack;
    default: return chartlook::kDarkGreen;
  }
}

inline constexpr platform::Colour Colour(ColourIndex index) { return chartlook::ChartColour(index); }

inline platform::Font TitleFont() { return chartlook::PageTitleFont(); }
inline platform::Font LabelFont() { return chartlook::PageLabelFont(); }
inline platform::Font SmallFont() { return chartlook::PageSmallFont(); }
// Runway numbers and the variation label; escapement in tenths of a degree.
inline platform::Font RotatedFont(int escapement) {
  return platform::Font{chartlook::kLabelFace, -111, 400, escapement, 0, false};
}

}  // namespace airport::look
