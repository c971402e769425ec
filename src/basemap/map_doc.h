#pragma once

#include <cstdint>
#include <string>

#include "basemap/map_region.h"

namespace basemap {

// The document of one open map file: its file side. Each view reads the regions itself through
// ReadMapRegions, so every new projection window reads the file anew.
class CMapDoc {
 public:
  CMapDoc() = default;

  // Takes the file's status and checks that it is a map (CheckMapFile); failure: "Cannot open
  // file: " plus the path, or "Not a map file: " plus the path and the reason, and the
  // document keeps what it had.
  MapResult OnOpenDocument(const std::string& path);

  const std::string& PathName() const { return m_pathName; }
  // Bytes, taken at open; added to the map-memory total by each view.
  std::int32_t FileSize() const { return m_fileSize; }

 private:
  std::string m_pathName;
  std::int32_t m_fileSize = 0;
  std::uint32_t m_reserved = 0;  // set at construction, not otherwise read
};

}  // namespace basemap
