#include "basemap/map_doc.h"

#include "basemap/map_check.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace basemap {

MapResult CMapDoc::OnOpenDocument(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return MapResult::Failure(kCannotOpenFile + path);
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return MapResult::Failure(kCannotOpenFile + path);
  // A file that is not a map would open as an empty one with nonsense bounds and be
  // remembered as the last map: refuse it before anything is taken from it.
  if (MapResult result = CheckMapFile(path); !result) return result;
  m_pathName = std::filesystem::absolute(path, ec).string();
  if (ec) m_pathName = path;
  // The memory figure is 32-bit; a larger file counts as the largest figure.
  m_fileSize = static_cast<std::int32_t>(
      std::min<std::uintmax_t>(size, static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())));
  (void)m_reserved;
  return {};
}

}  // namespace basemap
