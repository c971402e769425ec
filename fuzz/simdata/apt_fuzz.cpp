// The apt.dat reader, with the linking passes, on arbitrary rows.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int kVersions[4] = {850, 1000, 1100, 1200};
  return LoadFuzzInput(data, size, "metadata AptXP", kVersions);
}
