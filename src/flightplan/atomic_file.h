#pragma once

#include <string>
#include <string_view>

namespace flightplan {

// Writes `bytes` to a new file in the folder of `path`, then renames it over `path`, so a
// failed write leaves the old file as it was. False (with the old file untouched) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace flightplan
