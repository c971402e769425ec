#pragma once

#include <string>

#include "scenery/facility_database.h"

namespace scenery {

inline constexpr const char* kAirportIdsFile = "arpt_ids.txt";

// Gives every airport without an identifier the identifier of the first entry of
// "arpt_ids.txt" (in `programDir`) within one minute of arc. A missing file is no error.
void AssignAirportIds(FacilityDatabase& db, const std::string& programDir);

}  // namespace scenery
