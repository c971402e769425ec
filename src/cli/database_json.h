#pragma once

#include <nlohmann/json.hpp>

#include "scenery/details.h"
#include "scenery/facility_database.h"

namespace cli {

using Json = nlohmann::ordered_json;

// The database as the load command prints it: counts, variation source, then every list.
Json DatabaseJson(const scenery::FacilityDatabase& db);
Json DetailsJson(const scenery::DetailsReport& report);

}  // namespace cli
