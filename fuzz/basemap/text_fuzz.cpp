// The text importer on arbitrary text.
#include "basemap/map_import.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzFile(".txt", data, size);
  basemap::ImportTextMap(path, path + ".map");
  // There may be no output to delete after a failed import; remove then just returns an ignored
  // error.
  std::remove((path + ".map").c_str());
  std::remove(path.c_str());
  return 0;
}
