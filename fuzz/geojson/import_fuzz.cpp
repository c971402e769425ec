// The GeoJSON/TopoJSON importer on arbitrary text, once with the defaults and once with the
// options that take other paths (style properties, a clip box, area limits, one TopoJSON
// object); what it imports must encode and read back as the same chain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "basemap/map_file.h"
#include "geojson_import/geojson_import.h"

namespace {

// Coordinates are compared without tolerance, so the round trip has to be lossless. The size check
// comes first and keeps the index valid for both vectors.
bool SamePoints(const basemap::MapRegion& a, const basemap::MapRegion& b) {
  if (a.points.size() != b.points.size()) return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (a.points[i].latOrNorth != b.points[i].latOrNorth ||
        a.points[i].lonOrEast != b.points[i].lonOrEast)
      return false;
  }
  return true;
}

geojson_import::ImportOptions Styled() {
  geojson_import::ImportOptions options;
  options.kind = 2;
  options.nameProperty = "NAME";
  options.kindProperty = "kind";
  options.minZoomProperty = "zoom";
  options.topologyObject = "land";
  options.clip = geojson_import::ClipBox{-10.0, -20.0, 50.0, 40.0};
  options.minAreaKm2 = 1.0;
  options.maxAreaKm2 = 1e7;
  return options;
}

// A broken expectation aborts, which the fuzzer reports as a crash. Text the importer refuses ends
// the check early and is no failure.
void ImportAndCheck(const std::string& text, const geojson_import::ImportOptions& options) {
  std::unique_ptr<basemap::MapRegion> first;
  geojson_import::ImportSummary summary;
  if (!geojson_import::ImportGeoJsonText(text, options, first, &summary)) return;
  std::size_t regions = 0, points = 0;
  for (const basemap::MapRegion* r = first.get(); r != nullptr; r = r->next.get()) {
    ++regions;
    points += r->points.size();
    if (r->points.size() > static_cast<std::size_t>(basemap::kMaxImportPoints)) std::abort();
  }
  // The summary has to agree with the chain: two regions of 4 and 5 points need a regionCount of 2
  // and a pointCount of 9.
  if (regions != summary.regionCount || points != summary.pointCount) std::abort();

  basemap::MapContents contents;
  // No status is checked here; a region lost in encoding or parsing shows up below as a null or
  // differing `back`.
  basemap::ParseMapRegions(basemap::EncodeMapFile(2, first.get()), contents);
  const basemap::MapRegion* back = contents.firstRegion.get();
  for (const basemap::MapRegion* r = first.get(); r != nullptr; r = r->next.get()) {
    if (back == nullptr || !SamePoints(*back, *r) || back->kind != r->kind) std::abort();
    back = back->next.get();
  }
  // Anything left over means the parser produced more regions than were encoded.
  if (back != nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ImportAndCheck(text, {});
  // Built once and shared by later inputs, since it doesn't depend on the data and is only read.
  static const geojson_import::ImportOptions styled = Styled();
  ImportAndCheck(text, styled);
  return 0;
}
