#pragma once

#include "chartlook/chart_colours.h"
#include "platform/surface.h"

// The one page that airport diagrams and approach plates draw on, in logical units of 0.001
// inch with y growing upward, and the fonts their texts share (heights in 0.001 inch).
namespace chartlook {

inline constexpr int kChartPageWidth = 8000;
inline constexpr int kChartPageHeight = 10500;

inline platform::Font PageTitleFont() {
  return platform::Font{"Times New Roman", -222, 400, 0, 0, false};
}
inline platform::Font PageLabelFont() { return platform::Font{kLabelFace, -138, 400, 0, 0, false}; }
inline platform::Font PageSmallFont() { return platform::Font{kLabelFace, -111, 400, 0, 0, false}; }

}  // namespace chartlook
