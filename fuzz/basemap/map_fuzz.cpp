// `.map` reading, the region walk and the exporter on arbitrary bytes.
#include <string>

#include "basemap/map_export.h"
#include "basemap/map_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  basemap::MapContents contents;
  // The parser and the region walker each get the same bytes straight from memory.
  basemap::ParseMapRegions(bytes, contents);
  basemap::WalkMapRegionBytes(bytes);
  const std::string path = FuzzFile(".map", data, size);
  basemap::ExportMapToText(path, path + ".txt", true, {});
  // Both names depend only on the process id and suffix, so they are cleared before the next input
  // reuses them.
  std::remove((path + ".txt").c_str());
  std::remove(path.c_str());
  return 0;
}
