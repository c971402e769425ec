#include "basemap/map_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "basemap/byte_io.h"
#include "fileio/atomic_file.h"

namespace basemap {

std::string MapRegion::Name() const {
  // With no NUL in the array, find returns the end and all 30 bytes are the name.
  const auto end = std::find(name.begin(), name.end(), '\0');
  return std::string(name.begin(), end);
}

void MapRegion::SetName(const std::string& text) {
  // Clearing first keeps the tail of a longer earlier name from showing behind a shorter new one.
  name.fill('\0');
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), name.size()), name.begin());
}

namespace {

// Reads the format word (when present) and the four bounds; the reader is left at the first
// region. Missing bytes leave the bounds at 0.
MapHeader ReadHeader(ByteReader& reader) {
  MapHeader header;
  std::int32_t first = 0;
  // A west bound is at most 180000000, so a larger first word cannot be a longitude: 180000002
  // means version 2. Otherwise the word already read is the west bound, and the reader goes back
  // to byte 0 to read it again.
  if (reader.ReadInt32(first) && first >= kFirstFormatWord) {
    header.hasFormatWord = true;
    header.version = first - kFormatBase;
  } else {
    reader.Seek(0);
  }
  // File order: the loop stops at the first missing value, so the bounds after it keep their 0.
  double* bounds[] = {&header.westDeg, &header.eastDeg, &header.southDeg, &header.northDeg};
  for (double* bound : bounds) {
    std::int32_t value = 0;
    if (!reader.ReadInt32(value)) break;
    *bound = value * 1e-6;
  }
  return header;
}

// The region head; false when the file ends inside it.
bool ReadRegionHead(ByteReader& reader, MapRegion& region) {
  // This one check covers all the reads below, 30 + 1 + 1 + 5 x 4 = 52 bytes, so their results
  // need no test. Nothing is consumed when it fails, which WalkMapRegionBytes relies on to read
  // the name afterwards.
  if (reader.Remaining() < static_cast<std::size_t>(kRegionHeadBytes)) return false;
  reader.ReadBytes(region.name.data(), region.name.size());
  reader.ReadUInt8(region.kind);
  reader.ReadUInt8(region.minZoom);
  reader.ReadInt32(region.westMicroDeg);
  reader.ReadInt32(region.eastMicroDeg);
  reader.ReadInt32(region.southMicroDeg);
  reader.ReadInt32(region.northMicroDeg);
  reader.ReadInt32(region.pointCount);
  return true;
}

// A pointCount trimmed to what the remaining bytes can hold.
std::int32_t BelievablePointCount(std::int32_t pointCount, std::size_t remainingBytes) {
  if (pointCount <= 0) return 0;
  const std::size_t room = remainingBytes / kPointBytes;
  // The minimum never exceeds pointCount, so the cast back to 32 bits loses nothing. A count of
  // 1000 with 84 bytes left gives 10.
  return static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(pointCount), room));
}

std::int32_t ClampToInt32(double value) {
  // Converting a double outside the 32-bit range to an integer is undefined, so both ends are
  // caught before the cast.
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // truncation toward zero
}

}  // namespace

void ParseMapRegions(const std::string& bytes, MapContents& contents) {
  ByteReader reader(bytes);
  contents.header = ReadHeader(reader);
  contents.firstRegion.reset();
  contents.largestFilledPointCount = 0;
  // Points at the empty link that takes the next region, so regions are appended in file order
  // without walking the chain.
  std::unique_ptr<MapRegion>* tail = &contents.firstRegion;
  while (reader.Remaining() > 0) {
    auto region = std::make_unique<MapRegion>();
    if (!ReadRegionHead(reader, *region)) break;
    // The two bytes are present in the record whatever the version, but count only in version 2;
    // elsewhere they are overwritten with the defaults.
    if (!CarriesKinds(contents.header.version)) {
      region->kind = kRegionLine;
      region->minZoom = 0;
    }
    // Trimming must come after the head is read and before the resize: the remaining bytes then
    // start at the points, and a damaged count cannot cause a huge allocation.
    region->pointCount = BelievablePointCount(region->pointCount, reader.Remaining());
    region->points.resize(static_cast<std::size_t>(region->pointCount));
    for (MapPoint& point : region->points) {
      reader.ReadInt32(point.latOrNorth);
      reader.ReadInt32(point.lonOrEast);
    }
    if (region->kind != kRegionLine)
      contents.largestFilledPointCount = std::max(contents.largestFilledPointCount, region->pointCount);
    *tail = std::move(region);
    tail = &(*tail)->next;
  }
}

MapResult ReadMapRegions(const std::string& path, MapContents& contents) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return MapResult::Failure(kCannotOpenFile + path);
  ParseMapRegions(*bytes, contents);
  return {};
}

std::vector<RegionEntry> WalkMapRegionBytes(const std::string& bytes) {
  std::vector<RegionEntry> entries;
  ByteReader reader(bytes);
  ReadHeader(reader);
  std::size_t offset = reader.Offset();
  while (offset + kNameBytes <= bytes.size()) {
    MapRegion region;
    reader.Seek(offset);
    std::int32_t pointCount = 0;
    // A cut head still gets an entry as long as its 30 name bytes are there; its count stays 0.
    if (ReadRegionHead(reader, region)) pointCount = std::max(region.pointCount, 0);
    else reader.ReadBytes(region.name.data(), region.name.size());
    entries.push_back({region.Name(), static_cast<std::int64_t>(offset)});
    // A region of 3 points takes 52 + 24 = 76 bytes. The count is not trimmed here, so one that
    // reaches past the end of the file finishes the walk after its region has been listed.
    const std::size_t step = kRegionHeadBytes + static_cast<std::size_t>(pointCount) * kPointBytes;
    // The loop condition keeps offset within the file, so this subtraction cannot wrap.
    if (step > bytes.size() - offset) break;
    offset += step;
  }
  return entries;
}

MapResult WalkMapRegions(const std::string& path, std::vector<RegionEntry>& entries) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return MapResult::Failure(kCannotOpenFile + path);
  entries = WalkMapRegionBytes(*bytes);
  return {};
}

std::vector<MapPoint> ExpandPackedPoints(MapPoint first, const std::vector<std::int8_t>& steps) {
  std::vector<MapPoint> points;
  points.reserve(steps.size() / 2 + 1);
  // The first point is kept exactly as given; only the points after it lie on whole seconds.
  points.push_back(first);
  // Running position in whole seconds of arc; 64 bits so that no number of steps overflows.
  auto latSec = static_cast<std::int64_t>(first.latOrNorth * 0.0036 + 0.5);
  // A millionth of a degree is 0.0036 seconds. Adding 0.5 and truncating rounds to nearest for
  // positive values only, and PackMapFile starts from the same formula, so a change here must be
  // made there too.
  auto lonSec = static_cast<std::int64_t>(first.lonOrEast * 0.0036 + 0.5);
  for (std::size_t i = 0; i + 1 < steps.size(); i += 2) {
    latSec += steps[i];
    lonSec += steps[i + 1];
    // Back to millionths, truncated: a first latitude of 1000000 is 3600 s, and a step of 1 gives
    // 3601 s, stored as 1000277.
    points.push_back({ClampToInt32(static_cast<double>(latSec) * 277.77777777777777),
                      ClampToInt32(static_cast<double>(lonSec) * 277.77777777777777)});
  }
  return points;
}

std::string EncodeMapFile(std::int32_t version, const MapRegion* first) {
  // Inverted start values let the first region's bounds replace them; an empty chain writes them
  // out as they are.
  std::int32_t west = 180000000, east = -180000000, south = 90000000, north = -90000000;
  std::string body;
  for (const MapRegion* region = first; region != nullptr; region = region->next.get()) {
    body.append(region->name.data(), region->name.size());
    body.push_back(static_cast<char>(region->kind));
    body.push_back(static_cast<char>(region->minZoom));
    // The count comes from the points vector, not from the pointCount field, so it matches the
    // points that follow.
    for (std::int32_t value : {region->westMicroDeg, region->eastMicroDeg, region->southMicroDeg,
                               region->northMicroDeg, static_cast<std::int32_t>(region->points.size())})
      AppendInt32(body, value);
    for (const MapPoint& point : region->points) {
      AppendInt32(body, point.latOrNorth);
      AppendInt32(body, point.lonOrEast);
    }
    west = std::min(west, region->westMicroDeg);
    east = std::max(east, region->eastMicroDeg);
    south = std::min(south, region->southMicroDeg);
    north = std::max(north, region->northMicroDeg);
  }
  std::string bytes;
  if (version >= 1) AppendInt32(bytes, kFormatBase + version);
  for (std::int32_t value : {west, east, south, north}) AppendInt32(bytes, value);
  return bytes + body;
}

std::string CannotCreateOutput(const std::string& path, int error) {
  return std::string(kCannotCreateOutput) + "\n" + path + ": " + fileio::FailureReason(error);
}

MapResult WriteMapFile(const std::string& path, std::int32_t version, const MapRegion* first) {
  fileio::AtomicFile output;
  if (!output.Open(path)) return MapResult::Failure(CannotCreateOutput(path, output.Error()));
  if (!output.Write(EncodeMapFile(version, first)) || !output.Commit())
    return MapResult::Failure(CannotCreateOutput(path, output.Error()));
  return {};
}

}  // namespace basemap
