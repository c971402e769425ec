#include <algorithm>
#include <cmath>
#include <optional>

#include "basemap/byte_io.h"
#include "fileio/atomic_file.h"
#include "basemap/map_file.h"
#include "basemap/map_import.h"

namespace basemap {

namespace {

// Whole seconds of arc as the expander rounds its first point (up to 1.5 s off when negative).
std::int64_t Seconds(std::int32_t microDeg) { return static_cast<std::int64_t>(microDeg * 0.0036 + 0.5); }
// The nearest whole second, the target of every later point.
std::int64_t NearestSeconds(std::int32_t microDeg) { return std::llround(microDeg * 0.0036); }

// Takes the next part off `remaining`, which the caller's loop tests: 300 goes out as 127, 127 and
// 46.
std::int8_t Step(std::int64_t& remaining) {
  const std::int64_t step = std::clamp<std::int64_t>(remaining, -127, 127);
  remaining -= step;
  return static_cast<std::int8_t>(step);
}

}  // namespace

MapResult PackMapFile(const std::string& mapPath, const std::string& packedPath) {
  const std::optional<std::string> bytes = ReadWholeFile(mapPath);
  if (!bytes) return MapResult::Failure(kCannotOpenInput);
  fileio::AtomicFile output;
  if (!output.Open(packedPath)) return MapResult::Failure(CannotCreateOutput(packedPath, output.Error()));
  MapContents contents;
  ParseMapRegions(*bytes, contents);
  const MapHeader& header = contents.header;
  std::string packed;
  if (header.hasFormatWord) AppendInt32(packed, kFormatBase + header.version);
  packed.append(*bytes, header.hasFormatWord ? 4 : 0, 16);
  packed.resize(header.hasFormatWord ? 20 : 16, '\0');
  for (const MapRegion* region = contents.firstRegion.get(); region; region = region->next.get()) {
    if (region->points.empty()) continue;  // a packed region always carries its first point
    std::string steps;
    std::int64_t latSec = Seconds(region->points[0].latOrNorth);
    std::int64_t lonSec = Seconds(region->points[0].lonOrEast);
    std::int32_t count = 1;
    for (std::size_t i = 1; i < region->points.size(); ++i) {
      std::int64_t latLeft = NearestSeconds(region->points[i].latOrNorth) - latSec;
      std::int64_t lonLeft = NearestSeconds(region->points[i].lonOrEast) - lonSec;
      latSec += latLeft;
      lonSec += lonLeft;
      do {  // a jump beyond one signed byte becomes several points along the way
        steps.push_back(static_cast<char>(Step(latLeft)));
        steps.push_back(static_cast<char>(Step(lonLeft)));
        ++count;
      } while (latLeft != 0 || lonLeft != 0);
    }
    packed.append(region->name.data(), region->name.size());
    packed.push_back(static_cast<char>(region->kind));
    packed.push_back(static_cast<char>(region->minZoom));
    for (std::int32_t value : {region->westMicroDeg, region->eastMicroDeg, region->southMicroDeg,
                               region->northMicroDeg, count, region->points[0].latOrNorth,
                               region->points[0].lonOrEast})
      AppendInt32(packed, value);
    packed += steps;
  }
  if (!output.Write(packed) || !output.Commit()) return MapResult::Failure(CannotCreateOutput(packedPath, output.Error()));
  return {};
}

}  // namespace basemap
