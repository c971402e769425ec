#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basemap/map_region.h"

namespace basemap {

// Writes regions of a `.map` file as map text: "R<version>" first when the file has a format
// word, then per region the name (trailing blanks and NULs removed), count and, in version 2,
// kind and minZoom, then one "%13.8lf %13.8lf" line of latitude and longitude per point.
// `entireMap` exports every region in file order; otherwise the regions starting at
// `regionOffsets` (from WalkMapRegions), in that order. A region cut short by the end of the
// file is written with the points that are there. Failures: "Cannot Create Output File", and
// "Cannot Open Input File" for a map that cannot be read (nothing is written then).
MapResult ExportMapToText(const std::string& mapPath, const std::string& textPath, bool entireMap,
                          const std::vector<std::int64_t>& regionOffsets);

// One point line as the exporter writes it.
std::string FormatPointLine(std::int32_t latMicroDeg, std::int32_t lonMicroDeg);

}  // namespace basemap
