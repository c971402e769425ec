// The GPX reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/gpx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<flightplan::GpxPoint> points;
  // Neither the outcome nor the points are checked: malformed input may be refused, but must not
  // crash the reader.
  flightplan::ParseGpx(in, "fuzz.gpx", points);
  return 0;
}
