#pragma once

#include <string>

#include "basemap/map_file.h"

namespace basemap {

// Whether bytes are a `.map` file, as far as its structure tells: the header is whole and its
// bounds are latitudes and longitudes, every region record is whole with its points in the
// file (a count is believed only when its points are there), its bounds and points are
// latitudes and longitudes and its bounds are in order, and the last record ends where the
// file does. A text or any other file fails on its first words; the failure says what is
// wrong and where. The reader itself stays lenient (ReadMapRegions): this is for the paths
// that take a file the user named as a map.
MapResult CheckMapStructure(const std::string& bytes);

// The whole file through CheckMapStructure. Failures: "Cannot open file: " plus the path, or
// "Not a map file: " plus the path and the reason in parentheses.
MapResult CheckMapFile(const std::string& path);

// CheckMapFile, then the regions as ReadMapRegions reads them.
MapResult ReadCheckedMapRegions(const std::string& path, MapContents& contents);

inline const char* const kNotAMap = "Not a map file: ";

}  // namespace basemap
