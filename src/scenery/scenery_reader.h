#pragma once

#include <string>

#include "scenery/facility_database.h"
#include "scenery/load_state.h"

namespace scenery {

// Reads one scenery file into the database's lists (records that need a partner stay pending
// until the association passes link them) and tells what became of the file.
FileReport ReadFile(LoadState& db, const std::string& path, LoadFlags flags);

// The same, answering 1, or 0 when the file cannot be opened.
int ReadFile(FacilityDatabase& db, const std::string& path, LoadFlags flags);

}  // namespace scenery
