#include "basemap/map_check.h"

#include <cstdint>
#include <optional>

#include "basemap/byte_io.h"

namespace basemap {

namespace {

constexpr std::int32_t kMaxLatMicroDeg = 90000000;
constexpr std::int32_t kMaxLonMicroDeg = 180000000;

bool IsLatitude(std::int32_t value) {
  return value >= -kMaxLatMicroDeg && value <= kMaxLatMicroDeg;
}
bool IsLongitude(std::int32_t value) {
  return value >= -kMaxLonMicroDeg && value <= kMaxLonMicroDeg;
}

// West, east, south, north: latitudes and longitudes.
bool BoundsInRange(const std::int32_t bounds[4]) {
  return IsLongitude(bounds[0]) && IsLongitude(bounds[1]) && IsLatitude(bounds[2]) &&
         IsLatitude(bounds[3]);
}

std::string At(std::size_t region, std::size_t offset) {
  return "region " + std::to_string(region) + " at byte " + std::to_string(offset);
}

}  // namespace

MapResult CheckMapStructure(const std::string& bytes) {
  ByteReader reader(bytes);
  std::int32_t first = 0;
  if (reader.ReadInt32(first) && first < kFirstFormatWord) reader.Seek(0);
  std::int32_t header[4];
  for (std::int32_t& value : header)
    if (!reader.ReadInt32(value))
      return MapResult::Failure("the file is too short for a map's header");
  // No region widens the importer's starting bounds (west 180, east -180, south 90, north -90),
  // so only their range is asked of them.
  if (!BoundsInRange(header))
    return MapResult::Failure("the map's bounds are not latitudes and longitudes");

  for (std::size_t region = 1; reader.Remaining() > 0; ++region) {
    const std::size_t offset = reader.Offset();
    if (reader.Remaining() < static_cast<std::size_t>(kRegionHeadBytes))
      return MapResult::Failure("the file ends inside the head of " + At(region, offset));
    reader.Seek(offset + kNameBytes + 2);
    std::int32_t bounds[4], pointCount = 0;
    for (std::int32_t& value : bounds) reader.ReadInt32(value);
    reader.ReadInt32(pointCount);
    if (!BoundsInRange(bounds) || bounds[0] > bounds[1] || bounds[2] > bounds[3])
      return MapResult::Failure("the bounds of " + At(region, offset) +
                                " are not a latitude/longitude box");
    if (pointCount < 0 || static_cast<std::size_t>(pointCount) > reader.Remaining() / kPointBytes)
      return MapResult::Failure("the point count " + std::to_string(pointCount) + " of " +
                                At(region, offset) + " does not fit in the file");
    for (std::int32_t i = 0; i < pointCount; ++i) {
      std::int32_t lat = 0, lon = 0;
      reader.ReadInt32(lat);
      reader.ReadInt32(lon);
      if (!IsLatitude(lat) || !IsLongitude(lon))
        return MapResult::Failure("point " + std::to_string(i + 1) + " of " + At(region, offset) +
                                  " is not a latitude and longitude");
    }
  }
  return {};
}

MapResult CheckMapFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return MapResult::Failure(kCannotOpenFile + path);
  if (MapResult result = CheckMapStructure(*bytes); !result)
    return MapResult::Failure(kNotAMap + path + " (" + result.message + ")");
  return {};
}

MapResult ReadCheckedMapRegions(const std::string& path, MapContents& contents) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return MapResult::Failure(kCannotOpenFile + path);
  if (MapResult result = CheckMapStructure(*bytes); !result)
    return MapResult::Failure(kNotAMap + path + " (" + result.message + ")");
  ParseMapRegions(*bytes, contents);
  return {};
}

}  // namespace basemap
