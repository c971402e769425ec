// The packed converter on arbitrary bytes.
#include "basemap/map_import.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzFile(".pam", data, size);
  // Whether the conversion succeeds is not checked: refused input is a normal outcome, and only a
  // crash counts.
  basemap::ConvertPackedMap(path, path + ".map");
  std::remove((path + ".map").c_str());
  std::remove(path.c_str());
  return 0;
}
