#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "scenery/details.h"
#include "scenery/facility_database.h"

namespace cli {

using Json = nlohmann::ordered_json;

// The database as the load command prints it: counts, variation source, then every list,
// written record by record in the layout of nlohmann's dump(indent). Returns the most the
// writer held at once.
std::size_t WriteDatabaseJson(std::ostream& out, const scenery::FacilityDatabase& db, int indent);
// The same document as a tree, for comparing two databases.
Json DatabaseJson(const scenery::FacilityDatabase& db);
Json DetailsJson(const scenery::DetailsReport& report);

}  // namespace cli
