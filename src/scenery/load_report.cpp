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
    case FileStatus::kAlreadyLoaded:
      return "already loaded";
    case FileStatus::kRead:
      break;
  }
  return "";
}

std::string SkippedFilesText(const LoadReport& report) {
  std::string text;
  for (const FileReport& file : report.files) {
    // A file that cannot be opened or is not scenery goes without a word, as it always did, and
    // one loaded already has its own message: these are the simulator data's own faults.
    if (file.status != FileStatus::kDamaged && file.status != FileStatus::kUnknownFormat &&
        file.status != FileStatus::kTooLarge) {
      continue;
    }
    text += file.path + ": " + SkipReason(file.status);
    for (const std::string& note : file.notes) text += " (line " + note + ")";
    text += "\n";
  }
  return text;
}

std::string SkippedRowsText(const LoadReport& report) {
  std::string text;
  for (const FileReport& file : report.files) {
    if (!file.Read() || file.notes.empty()) continue;
    const std::size_t rows = file.notes.size() + file.moreNotes;
    const std::string name = file.path.substr(file.path.find_last_of('/') + 1);
    text += std::to_string(rows) + (rows == 1 ? " row" : " rows") + " skipped in " + name + " (line " +
            file.notes.front() + (rows > 1 ? " ...)" : ")") + "\n";
  }
  return text;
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
