/*
 * Builds the bytes of map region records and bounds in memory, with each number appended through
 * basemap::AppendInt32. Tests can join the returned strings into file content.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basemap/byte_io.h"
#include "basemap/map_region.h"
#include "temp_folder.h"

namespace basemap_test {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

inline std::string Int32(std::int32_t value) {
  std::string bytes;
  basemap::AppendInt32(bytes, value);
  return bytes;
}

// A region record in file form.
inline std::string RegionRecord(const std::string& name, std::uint8_t kind, std::uint8_t minZoom,
                                std::int32_t pointCount, const std::vector<basemap::MapPoint>& points,
                                std::int32_t west = -1, std::int32_t east = 1, std::int32_t south = -2,
                                std::int32_t north = 2) {
  std::string bytes = name;
  // Cuts a longer name and pads a shorter one with zero bytes, so the fields after it start at a
  // fixed offset.
  bytes.resize(basemap::kNameBytes, '\0');
  bytes.push_back(static_cast<char>(kind));
  bytes.push_back(static_cast<char>(minZoom));
  // The count is written as passed, not taken from points, so the two can disagree.
  for (std::int32_t v : {west, east, south, north, pointCount}) bytes += Int32(v);
  for (const auto& p : points) bytes += Int32(p.latOrNorth) + Int32(p.lonOrEast);
  return bytes;
}

inline std::string Bounds(std::int32_t west, std::int32_t east, std::int32_t south, std::int32_t north) {
  return Int32(west) + Int32(east) + Int32(south) + Int32(north);
}

}  // namespace basemap_test
