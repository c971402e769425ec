#include "scenery/load_report.h"

#include <algorithm>

namespace scenery {

std::size_t LoadReport::ReadCount() const {
  return static_cast<std::size_t>(
      std::count_if(files.begin(), files.end(), [](const FileReport& f) { return f.Read(); }));
}

const char* SkipReason(FileStatus status) {
  switch (status) {
    case FileStatus::kCannotOpen:
      return "cannot open";
    case FileStatus::kNotScenery:
      return "not a scenery file";
    case FileStatus::kDamaged:
      return "damaged compressed data";
    case FileStatus::kUnknownFormat:
      return "unknown data file version";
    case FileStatus::kTooLarge:
      return "too large";
    case FileStatus::kRead:
      break;
  }
  return "";
}

}  // namespace scenery
