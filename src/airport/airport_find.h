#pragma once

#include <string_view>
#include <vector>

#include "scenery/facility_database.h"

namespace airport {

// Airports answering to `text`: those whose identifier is it (case-insensitive), else those
// whose name is it, else those whose name contains it. One entry is a match; more are ambiguous.
std::vector<const scenery::AirportRecord*> FindAirports(const scenery::FacilityDatabase& database, std::string_view text);

}  // namespace airport
