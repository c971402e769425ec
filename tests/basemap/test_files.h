/*
 * Gives the map tests a private folder on disk and the means to build map files byte by byte.
 * Int32, Bounds and RegionRecord return strings that are joined into a file image, WriteBytes
 * stores it, and ReadBytes fetches a result for comparison. Record fields are written exactly as
 * passed, so inconsistent files can be made too.
 */
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "basemap/byte_io.h"
#include "basemap/map_region.h"

namespace basemap_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmar-map-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer and pattern then
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other is still in use.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (m_path / name).string(); }
  // Names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Lists one level, in no particular order.
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
  // Pads a short name with zeros and cuts a long one to the field width.
  bytes.resize(basemap::kNameBytes, '\0');
  bytes.push_back(static_cast<char>(kind));
  bytes.push_back(static_cast<char>(minZoom));
  // pointCount is independent of points.size(), which lets tests declare more or fewer points than
  // follow.
  for (std::int32_t v : {west, east, south, north, pointCount}) bytes += Int32(v);
  for (const auto& p : points) bytes += Int32(p.latOrNorth) + Int32(p.lonOrEast);
  return bytes;
}

inline std::string Bounds(std::int32_t west, std::int32_t east, std::int32_t south, std::int32_t north) {
  return Int32(west) + Int32(east) + Int32(south) + Int32(north);
}

}  // namespace basemap_test
