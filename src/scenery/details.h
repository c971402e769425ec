#pragma once

#include <string>

namespace scenery {

// What one scenery file holds, counted without loading: the figures of the Details report.
struct DetailsCounts {
  long vor = 0, ils = 0, ndb = 0, lom = 0, atis = 0, marker = 0, airport = 0, runway = 0;
  long variation = 0;
};

struct DetailsReport {
  bool opened = false;
  DetailsCounts counts;
  DetailsCounts memory;  // bytes: count x record size; variation: strlen(shown path) + 1
  long totalMemory = 0;
  std::string fromLat, fromLon;  // south-west corner, degrees-minutes-seconds text
  std::string toLat, toLon;      // north-east corner
  bool scenery = false;          // the file has scenery sections Pelmar does not use
};

// Counts the file at `path`. The variation row's memory is the length of `shownPath` + 1, the
// name the user chose the file by (the DOS path in the data-file dialog); without one, `path`.
DetailsReport CountDetails(const std::string& path, const std::string& shownPath = {});

}  // namespace scenery
