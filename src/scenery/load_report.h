#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace scenery {

// What became of one file of a load.
enum class FileStatus : std::uint8_t {
  kRead,
  kCannotOpen,  // no such file, no permission, or not a plain file
  kNotScenery,  // too short to hold the 128-byte header
  kDamaged,     // a simulator data file whose compressed stream is cut short or corrupt
  kUnknownFormat,  // a simulator data file of a version or kind that is not read
  kTooLarge,    // a simulator data file larger than the reader takes
  kAlreadyLoaded,  // read by an earlier load (or earlier in this one) and still in the database
};

struct FileReport {
  std::string path;
  FileStatus status = FileStatus::kRead;
  // Header sections whose offsets lie outside the file ("VOR/ILS", "airports" ...). The
  // reader treats them as it always does (absent, or read as zeros); a sound file has none.
  std::vector<std::string> damagedSections;
  // Simulator data files: "LINE: what was skipped and why", a bounded number of them, and
  // how many rows were skipped in all beyond those listed.
  std::vector<std::string> notes;
  std::size_t moreNotes = 0;
  // What the file gave ("27486 airports, 33721 runways ..."), empty for a scenery file.
  std::string kept;

  bool Read() const { return status == FileStatus::kRead; }
};

// The outcome of LoadFiles, one entry per file in the order given. A load always runs to its
// end: a file that cannot be read is skipped and the next one read.
struct LoadReport {
  std::vector<FileReport> files;

  std::size_t ReadCount() const;
  std::size_t SkippedCount() const { return files.size() - ReadCount(); }
};

// "cannot open", "not a scenery file", "already loaded", or empty for a file that was read.
const char* SkipReason(FileStatus status);

// One line per simulator data file skipped for its own fault (damaged, unknown version, too
// large): "PATH: REASON".
std::string SkippedFilesText(const LoadReport& report);
// "N rows skipped in NAME (LINE: WHY ...)" for the files read with rows left out, one line
// each with the first note; empty when every row was read.
std::string SkippedRowsText(const LoadReport& report);
// What the window says of files a load did not read again because they are loaded already,
// a line per file after a heading; empty when there were none. Files that cannot be opened
// are skipped without a word, as they always were.
std::string AlreadyLoadedText(const LoadReport& report);

}  // namespace scenery
