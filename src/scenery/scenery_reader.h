#pragma once

#include <string>

#include "scenery/facility_database.h"

namespace scenery {

// Reads one scenery file into the database's lists (records that need a partner stay pending
// until FacilityDatabase::LoadFiles links them). Returns 0 when the file cannot be opened.
int ReadFile(FacilityDatabase& db, const std::string& path, LoadFlags flags);

}  // namespace scenery
