#pragma once

#include <optional>
#include <string>

#include "scenery/details.h"

namespace simdata {

// The Details figures of one apt.dat or nav.dat: what a load of it alone would read, before
// the linking passes drop localizers and markers without a runway. Nothing when the file is
// not a data file.
std::optional<scenery::DetailsReport> CountDataDetails(const std::string& path);

}  // namespace simdata
