#pragma once

#include <string>

#include "basemap/map_region.h"

namespace basemap {

// Message of a packed file that ends inside a region or carries a region without points.
inline const char* const kInvalidPacked = "This PAM file does not appear to contain valid data";

// Turns a map text file into a `.map` file. Failures: "Cannot Open Input File", "Cannot Create
// Output File", and "This TXT file does not appear to contain valid data" (a count outside
// 1..8000, a name over 29 characters, a number that is missing or out of range), after which the
// output written so far stays, with its whole-map bounds filled in, where no file was; a file
// already at `mapPath` is left as it was.
MapResult ImportTextMap(const std::string& textPath, const std::string& mapPath);

// Turns a packed `.pam` file into a `.map` file. A packed file cut inside a region, or with a
// region of fewer than one point, converts up to that region and fails with kInvalidPacked
// (what was converted stays only where no file was, as for the text importer).
MapResult ConvertPackedMap(const std::string& packedPath, const std::string& mapPath);

// The text importer when the path's extension is "txt" in any case, else the packed converter.
MapResult ImportMap(const std::string& inputPath, const std::string& mapPath);

// Packs a `.map` file's regions (the reverse of ConvertPackedMap, for making `.pam` files):
// steps are rounded to whole seconds of arc, and a step beyond ±127 seconds is split by
// repeating the point. Failures as the importers.
MapResult PackMapFile(const std::string& mapPath, const std::string& packedPath);

}  // namespace basemap
