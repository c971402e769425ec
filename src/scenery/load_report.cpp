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
    case FileStatus::kAlreadyLoaded:
      return "already loaded";
    case FileStatus::kRead:
      break;
  }
  return "";
}

std::string AlreadyLoadedText(const LoadReport& report) {
  std::string files;
  for (const FileReport& file : report.files) {
    if (file.status == FileStatus::kAlreadyLoaded) files += file.path + "\n";
  }
  if (files.empty()) return files;
  return "These files are loaded already and were not read again (Reload All Files reads "
         "every file afresh):\n" + files;
}

}  // namespace scenery
