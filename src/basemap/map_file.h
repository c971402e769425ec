#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basemap/map_region.h"

namespace basemap {

// What ReadMapRegions hands the map view.
struct MapContents {
  MapHeader header;
  std::unique_ptr<MapRegion> firstRegion;
  // The largest pointCount among regions of kind other than 0 (sizes the polygon buffer).
  std::int32_t largestFilledPointCount = 0;
};

// Reads a `.map` file: the optional format word, the whole-map bounds and the region chain.
// Reading ends at the end of the file: a pointCount is believed only as far as the remaining
// bytes allow (a cut region keeps the points that are there), a negative one counts as 0, and a
// head cut short ends the chain. Failure: "Cannot open file: " plus the path.
MapResult ReadMapRegions(const std::string& path, MapContents& contents);
// The same from bytes already in memory.
void ParseMapRegions(const std::string& bytes, MapContents& contents);

// One item of the export dialog's region list.
struct RegionEntry {
  std::string name;            // the 30-byte name up to its first NUL
  std::int64_t fileOffset = 0;  // where the region record starts
};

// Walks the region records of a `.map` file from byte 16, or 20 after a format word, stepping
// 52 + 8N bytes per region, until the end of the file.
MapResult WalkMapRegions(const std::string& path, std::vector<RegionEntry>& entries);
std::vector<RegionEntry> WalkMapRegionBytes(const std::string& bytes);

// Expands the points of a packed region: `first` is the full first point (millionths of a
// degree), each step pair moves on by whole seconds of arc (latitude, longitude).
std::vector<MapPoint> ExpandPackedPoints(MapPoint first, const std::vector<std::int8_t>& steps);

// The bytes of a `.map` file holding `first`'s chain, with a format word when version >= 1
// and the whole-map bounds widened from west 180, east -180, south 90, north -90 degrees.
std::string EncodeMapFile(std::int32_t version, const MapRegion* first);
// Writes EncodeMapFile atomically; failure: "Cannot Create Output File" and a line naming the
// file and the reason.
MapResult WriteMapFile(const std::string& path, std::int32_t version, const MapRegion* first);

}  // namespace basemap
