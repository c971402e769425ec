// `.map` reading, the structure check, the region walk and the exporter on arbitrary bytes. A
// file the check takes must read back as whole records that end where the file does.
#include <cstdlib>
#include <string>

#include "basemap/map_check.h"
#include "basemap/map_export.h"
#include "basemap/map_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  basemap::MapContents contents;
  basemap::ParseMapRegions(bytes, contents);
  if (basemap::CheckMapStructure(bytes)) {
    std::size_t used = contents.header.hasFormatWord ? 20 : 16;
    for (const basemap::MapRegion* r = contents.firstRegion.get(); r != nullptr; r = r->next.get())
      used += basemap::kRegionHeadBytes + r->points.size() * basemap::kPointBytes;
    if (used != size) std::abort();
  }
  basemap::WalkMapRegionBytes(bytes);
  const std::string path = FuzzFile(".map", data, size);
  basemap::ExportMapToText(path, path + ".txt", true, {});
  std::remove((path + ".txt").c_str());
  std::remove(path.c_str());
  return 0;
}
