/*
 * Ties the elements of the map picture to indices into the chart colour table, which the drawing
 * code passes through chartlook::ChartColour to get the colour for a pen, a brush or text.
 */
#pragma once

#include "chartlook/chart_colours.h"

// What the map draws in which colour of the chart colour table.
namespace mapview::look {

using chartlook::ChartColourIndex;

inline constexpr ChartColourIndex kGrid = chartlook::kTeal;
inline constexpr ChartColourIndex kFillYellow = chartlook::kYellow;
inline constexpr ChartColourIndex kFillCyan = chartlook::kCyan;
inline constexpr ChartColourIndex kOutlineBlue = chartlook::kBlue;
inline constexpr ChartColourIndex kLineSilver = chartlook::kSilver;
inline constexpr ChartColourIndex kLinePurple = chartlook::kPurple;
inline constexpr ChartColourIndex kLineRed = chartlook::kRed;
inline constexpr ChartColourIndex kVor = chartlook::kVorColour;
inline constexpr ChartColourIndex kNdb = chartlook::kNdbColour;
inline constexpr ChartColourIndex kAirport = chartlook::kNavy;
inline constexpr ChartColourIndex kRunway = chartlook::kWhite;
inline constexpr ChartColourIndex kWaypoint = chartlook::kGreen;
// Shares its table entry with kLineRed, as kAircraft does with kLinePurple; pointing one name at
// another entry leaves its twin alone, but changing the table entry changes both.
inline constexpr ChartColourIndex kMarkedWaypoint = chartlook::kRed;
inline constexpr ChartColourIndex kMarker = chartlook::kGrey;
inline constexpr ChartColourIndex kAircraft = chartlook::kPurple;
inline constexpr ChartColourIndex kFrame = chartlook::kBlack;

}  // namespace mapview::look
