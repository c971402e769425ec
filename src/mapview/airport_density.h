#pragma once

#include "scenery/records.h"

// Which airports a chart shows at its scale. A world's data holds every farm strip and
// hospital pad; at small scales their symbols and labels bury the airports a pilot charts
// by, so below kMajorOnlyScale only those stay, and below kRunwaysOnlyScale only airports
// with a runway of some length. The Airport Display Options thin further at any scale.
namespace mapview {

inline constexpr double kMajorOnlyScale = 1000000;   // 1:1,000,000 and smaller
inline constexpr double kRunwaysOnlyScale = 400000;  // 1:400,000 and smaller

// An ICAO-form identifier (four letters: KORD, CYYZ), an ATIS, or a hard runway of at least
// 3,000 ft.
bool IsMajorAirport(const scenery::AirportRecord& airport);
// A runway at least 2,000 ft long, whatever its surface, or a major airport.
bool HasChartedRunway(const scenery::AirportRecord& airport);

// Whether the airport is drawn on a chart at 1:`scaleDenominator`.
bool ShownAtScale(const scenery::AirportRecord& airport, double scaleDenominator);

}  // namespace mapview
