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
  DetailsCounts memory;  // bytes: count x record size; variation: strlen(path) + 1
  long totalMemory = 0;
  std::string fromLat, fromLon;  // south-west corner, degrees-minutes-seconds text
  std::string toLat, toLon;      // north-east corner
  bool scenery = false;          // the file has scenery sections Pelmar does not use
};

DetailsReport CountDetails(const std::string& path);

}  // namespace scenery
