#include "basemap/map_export.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "basemap/byte_io.h"
#include "fileio/atomic_file.h"
#include "basemap/map_file.h"

namespace basemap {

namespace {

// "%13.8lf" without the locale's decimal separator.
void AppendFixed(std::string& out, double value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 8);
  const std::size_t length = static_cast<std::size_t>(result.ptr - digits);
  // 12.5 becomes "12.50000000", 11 characters, so two blanks go in front; a longer number is kept
  // whole.
  if (length < 13) out.append(13 - length, ' ');
  out.append(digits, length);
}

std::string TrimmedName(const char* name) {
  // A name may fill all 30 bytes without a NUL, so the search is bounded by the array.
  std::string text(name, std::find(name, name + kNameBytes, '\0'));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void ExportRegion(const std::string& bytes, std::size_t offset, std::int32_t version, std::string& out) {
  ByteReader reader(bytes);
  reader.Seek(offset);
  char name[kNameBytes];
  std::uint8_t kind = 0, minZoom = 0;
  std::int32_t pointCount = 0;
  // A region whose head is cut short adds nothing to the text, as the first output comes after
  // pointCount has been read.
  if (!reader.ReadBytes(name, sizeof name) || !reader.ReadUInt8(kind) || !reader.ReadUInt8(minZoom)) return;
  reader.Seek(reader.Offset() + 16);  // the bounds are not exported
  if (!reader.ReadInt32(pointCount)) return;
  const std::size_t available = reader.Remaining() / kPointBytes;
  // A negative count becomes 0 before the cast, which would otherwise make it huge. With 100 bytes
  // left and a count of 20, 12 points are written and 12 is the count printed.
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(pointCount, 0)), available);
  out += "\"" + TrimmedName(name) + "\" " + std::to_string(count);
  if (CarriesKinds(version)) out += " " + std::to_string(kind) + " " + std::to_string(minZoom);
  out += "\n";
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t lat = 0, lon = 0;
    reader.ReadInt32(lat);
    reader.ReadInt32(lon);
    out += FormatPointLine(lat, lon);
  }
}

}  // namespace

std::string FormatPointLine(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) {
  std::string line;
  AppendFixed(line, latMicroDeg * 1e-6);
  line.push_back(' ');
  AppendFixed(line, lonMicroDeg * 1e-6);
  line.push_back('\n');
  return line;
}

MapResult ExportMapToText(const std::string& mapPath, const std::string& textPath, bool entireMap,
                          const std::vector<std::int64_t>& regionOffsets) {
  fileio::AtomicFile output;
  if (!output.Open(textPath)) return MapResult::Failure(CannotCreateOutput(textPath, output.Error()));
  const std::optional<std::string> bytes = ReadWholeFile(mapPath);
  if (!bytes) return MapResult::Failure(kCannotOpenInput);

  std::string text;
  std::int32_t version = 0;
  ByteReader reader(*bytes);
  std::int32_t word = 0;
  if (reader.ReadInt32(word) && word >= kFirstFormatWord) {
    version = word - kFormatBase;
    text += "R" + std::to_string(version) + "\n";
  }
  std::vector<std::int64_t> offsets;
  if (entireMap) {
    for (const RegionEntry& entry : WalkMapRegionBytes(*bytes)) offsets.push_back(entry.fileOffset);
  } else {
    offsets = regionOffsets;
  }
  for (std::int64_t offset : offsets) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes->size()) continue;
    ExportRegion(*bytes, static_cast<std::size_t>(offset), version, text);
  }
  if (!output.Write(text) || !output.Commit()) return MapResult::Failure(CannotCreateOutput(textPath, output.Error()));
  return {};
}

}  // namespace basemap
