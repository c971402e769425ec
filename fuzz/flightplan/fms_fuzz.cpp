// X-Plane's flight-plan reader, and the format sniffing in front of every plan reader, on
// arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "flightplan/fms.h"
#include "flightplan/plan_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  flightplan::SniffPlanFormat(bytes);
  std::istringstream in(bytes);
  std::vector<flightplan::ImportedPoint> points;
  flightplan::ParseFms(in, "fuzz.fms", points);
  return 0;
}
