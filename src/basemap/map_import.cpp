#include "basemap/map_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "basemap/byte_io.h"
#include "fileio/atomic_file.h"
#include "basemap/map_file.h"
#include "basemap/text_scanner.h"

namespace basemap {

namespace {

// trunc(degrees x 1,000,000), or nothing when that leaves 32 bits.
std::optional<std::int32_t> MicroDegrees(double degrees) {
  const double micro = std::trunc(degrees * 1e6);
  // Every comparison with NaN is false, so the range tests alone would let it through; the
  // scanner's number parser accepts "nan" and "inf".
  if (!std::isfinite(micro) || micro > 2147483647.0 || micro < -2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(micro);
}

std::string EncodeBounds(const double boundsDeg[4]) {
  std::string bytes;
  // Dereferenced without a test because each bound is either a start value or a coordinate that
  // MicroDegrees has already accepted.
  for (int i = 0; i < 4; ++i) AppendInt32(bytes, *MicroDegrees(boundsDeg[i]));
  return bytes;
}

// kEnd is possible only before the first character of a region; input that runs out inside the
// name, the counts or a coordinate pair is kInvalid.
enum class RegionRead { kDone, kEnd, kInvalid };

// Reads one region of the text and appends its record; kEnd at the end of the input.
RegionRead ImportRegion(TextScanner& scanner, std::int32_t version, std::string& out,
                        double mapBoundsDeg[4]) {
  char c = 0;
  if (!scanner.NextChar(c)) return RegionRead::kEnd;
  std::string name;
  if (c == '"') {
    for (;;) {
      if (!scanner.Get(c)) return RegionRead::kInvalid;
      if (c == '"') break;
      // Tested after the closing quote, so exactly 29 characters pass and a 30th fails.
      if (name.size() == static_cast<std::size_t>(kMaxNameChars)) return RegionRead::kInvalid;
      name.push_back(c);
    }
  }
  std::int64_t count = 0;
  if (!scanner.ReadInteger(count) || count < 1 || count > kMaxImportPoints) return RegionRead::kInvalid;
  std::int64_t kind = 0, minZoom = 0;
  if (CarriesKinds(version)) {
    if (!scanner.ReadInteger(kind) || !scanner.ReadInteger(minZoom)) return RegionRead::kInvalid;
    // Both values go into single bytes below, where 256 would become 0.
    if (kind < 0 || kind > 255 || minZoom < 0 || minZoom > 255) return RegionRead::kInvalid;
  }
  MapRegion region;
  region.SetName(name);
  region.kind = static_cast<std::uint8_t>(kind);
  region.minZoom = static_cast<std::uint8_t>(minZoom);
  region.points.resize(static_cast<std::size_t>(count));
  double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
  double lat = 0.0, lon = 0.0;
  std::optional<std::int32_t> latMicro = 0, lonMicro = 0;
  for (MapPoint& point : region.points) {
    // A text that ends inside the list repeats its last point (0, 0 when it has none).
    if (scanner.SkipBlanks()) {
      if (!scanner.ReadReal(lat) || !scanner.ReadReal(lon)) return RegionRead::kInvalid;
      latMicro = MicroDegrees(lat);
      lonMicro = MicroDegrees(lon);
      if (!latMicro || !lonMicro) return RegionRead::kInvalid;
    }
    south = std::min(south, lat);
    north = std::max(north, lat);
    west = std::min(west, lon);
    east = std::max(east, lon);
    point = {*latMicro, *lonMicro};
  }
  // Truncation keeps order, so these bounds equal the smallest and largest coordinates stored in
  // the points when those lie within the start values.
  region.westMicroDeg = *MicroDegrees(west);
  region.eastMicroDeg = *MicroDegrees(east);
  region.southMicroDeg = *MicroDegrees(south);
  region.northMicroDeg = *MicroDegrees(north);
  std::string record = EncodeMapFile(0, &region);
  // Version 0 writes no format word, so the encoded file starts with 16 bytes of bounds and the
  // region record follows. Appending only here means an invalid region leaves no partial record
  // behind.
  out.append(record, 16, std::string::npos);
  mapBoundsDeg[0] = std::min(mapBoundsDeg[0], west);
  mapBoundsDeg[1] = std::max(mapBoundsDeg[1], east);
  mapBoundsDeg[2] = std::min(mapBoundsDeg[2], south);
  mapBoundsDeg[3] = std::max(mapBoundsDeg[3], north);
  return RegionRead::kDone;
}

// Whether `path` names a file already there: the user's map, which a failed import leaves alone.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A good import replaces the output; a failed one keeps what it converted only where no file
// was, so a bad input never costs the user the map it would have replaced.
MapResult Finish(fileio::AtomicFile& output, const std::string& path, const std::string& bytes,
                 bool replacing, const char* invalid) {
  if (invalid != nullptr && replacing) return MapResult::Failure(invalid);
  if (!output.Write(bytes) || !output.Commit()) {
    return MapResult::Failure(CannotCreateOutput(path, output.Error()));
  }
  if (invalid != nullptr) return MapResult::Failure(invalid);
  return {};
}

}  // namespace

MapResult ImportTextMap(const std::string& textPath, const std::string& mapPath) {
  const std::optional<std::string> text = ReadWholeFile(textPath);
  if (!text) return MapResult::Failure(kCannotOpenInput);
  const bool replacing = Exists(mapPath);
  fileio::AtomicFile output;
  if (!output.Open(mapPath)) return MapResult::Failure(CannotCreateOutput(mapPath, output.Error()));

  TextScanner scanner(*text);
  std::int32_t version = 0;
  bool valid = true;
  char c = 0;
  if (scanner.NextChar(c) && c == 'R') {
    std::int64_t number = 0;
    if (!scanner.ReadInteger(number) || number < 0 || number > 0x7FFFFFFF - kFormatBase) valid = false;
    else version = static_cast<std::int32_t>(number);
  } else {
    scanner.Rewind();
  }
  // "R0" has no format word to write: 180000000 would read back as a west longitude.
  std::string bytes;
  if (version >= 1) AppendInt32(bytes, kFormatBase + version);
  const long boundsOffset = static_cast<long>(bytes.size());
  bytes.append(16, '\0');

  double mapBoundsDeg[4] = {180.0, -180.0, 90.0, -90.0};  // west, east, south, north
  while (valid) {
    const RegionRead read = ImportRegion(scanner, version, bytes, mapBoundsDeg);
    if (read == RegionRead::kEnd) break;
    if (read == RegionRead::kInvalid) valid = false;
  }
  bytes.replace(static_cast<std::size_t>(boundsOffset), 16, EncodeBounds(mapBoundsDeg));
  return Finish(output, mapPath, bytes, replacing, valid ? nullptr : kInvalidText);
}

MapResult ConvertPackedMap(const std::string& packedPath, const std::string& mapPath) {
  const std::optional<std::string> packed = ReadWholeFile(packedPath);
  if (!packed) return MapResult::Failure(kCannotOpenInput);
  const bool replacing = Exists(mapPath);
  fileio::AtomicFile output;
  if (!output.Open(mapPath)) return MapResult::Failure(CannotCreateOutput(mapPath, output.Error()));

  ByteReader reader(*packed);
  std::string bytes;
  bool valid = true;
  std::int32_t word = 0;
  if (reader.ReadInt32(word) && word >= kFirstFormatWord) AppendInt32(bytes, word);
  else reader.Seek(0);
  for (int i = 0; i < 4; ++i) {
    if (!reader.ReadInt32(word)) valid = false;
    AppendInt32(bytes, valid ? word : 0);
  }
  while (valid && reader.Remaining() > 0) {
    if (reader.Remaining() < static_cast<std::size_t>(kRegionHeadBytes + kPointBytes)) {
      valid = false;
      break;
    }
    const std::size_t headOffset = reader.Offset();
    reader.Seek(headOffset + kRegionHeadBytes - 4);
    std::int32_t pointCount = 0;
    reader.ReadInt32(pointCount);
    // The steps must all be there before anything is believed about them.
    if (pointCount < 1 || static_cast<std::size_t>(pointCount - 1) * 2 > reader.Remaining() - kPointBytes) {
      valid = false;
      break;
    }
    MapPoint first;
    reader.ReadInt32(first.latOrNorth);
    reader.ReadInt32(first.lonOrEast);
    std::vector<std::int8_t> steps(static_cast<std::size_t>(pointCount - 1) * 2);
    for (std::int8_t& step : steps) reader.ReadInt8(step);
    bytes.append(*packed, headOffset, kRegionHeadBytes);
    for (const MapPoint& point : ExpandPackedPoints(first, steps)) {
      AppendInt32(bytes, point.latOrNorth);
      AppendInt32(bytes, point.lonOrEast);
    }
  }
  return Finish(output, mapPath, bytes, replacing, valid ? nullptr : kInvalidPacked);
}

MapResult ImportMap(const std::string& inputPath, const std::string& mapPath) {
  std::string extension = std::filesystem::path(inputPath).extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values, which
  // non-ASCII bytes can be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (extension == ".txt") return ImportTextMap(inputPath, mapPath);
  return ConvertPackedMap(inputPath, mapPath);
}

}  // namespace basemap
