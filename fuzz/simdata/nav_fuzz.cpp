// The nav.dat reader, with the linking passes, on arbitrary rows.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int kVersions[4] = {810, 1100, 1150, 1200};
  return LoadFuzzInput(data, size, "metadata NavXP", kVersions);
}
