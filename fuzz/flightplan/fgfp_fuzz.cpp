// FlightGear's route reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "flightplan/fgfp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  flightplan::FgfpRoute route;
  flightplan::ParseFgfp(in, "fuzz.fgfp", route);
  return 0;
}
