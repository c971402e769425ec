// Opening a base map of a million points — read the file, project every region, take the
// extent — against PROJ alone projecting the same points; prints the time ratio at the end.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "basemap/map_file.h"
#include "geo/constants.h"
#include "projection/projection.h"
#include "ratio_reporter.h"

namespace {

// Compares opening a map file of 125 x 8000 = 1,000,000 points with PROJ projecting those points
// alone. Regions are generated from a fixed seed, so the file that OpenMap reads and the arrays
// that ProjAlone fills come from the same walks. The file is written to the temporary folder on
// first use, read anew in every timed pass and deleted by main after the ratio is printed.
constexpr int kRegions = 125;
constexpr int kPointsPerRegion = 8000;  // the importer's largest region
// Lambert Conformal Conic over the contiguous United States, GRS 1980.
constexpr double kStd1 = 29.0, kStd2 = 45.0, kMidLat = 37.0, kMidLon = -96.0;
// Repeats the parallels and the origin above as text for PROJ. The two must be changed together,
// or the sides would compute different projections.
const char* const kProj = "+proj=lcc +lat_1=29 +lat_2=45 +lat_0=37 +lon_0=-96 +a=6378137 +b=6356752.31414";

// Random walks over the United States, as coastlines and borders wander.
std::unique_ptr<basemap::MapRegion> MakeRegions() {
  // The constant seed gives the same points at every call within one build; MapPath and ProjAlone
  // each call this and depend on it.
  std::mt19937 random(1994u);
  std::uniform_int_distribution<std::int32_t> startLat(25'000'000, 49'000'000);
  std::uniform_int_distribution<std::int32_t> startLon(-124'000'000, -67'000'000);
  // A step is at most 0.002 degrees each way, so 8000 steps drift at most 16 degrees. Starting at
  // 49 north a walk stays below 65, clear of the pole and far inside 32 bits.
  std::uniform_int_distribution<std::int32_t> step(-2'000, 2'000);
  std::unique_ptr<basemap::MapRegion> first;
  basemap::MapRegion* last = nullptr;
  for (int r = 0; r < kRegions; ++r) {
    auto region = std::make_unique<basemap::MapRegion>();
    region->SetName("walk " + std::to_string(r));
    region->kind = static_cast<std::uint8_t>(r % 2 == 0 ? 1 : 4);
    region->minZoom = 255;
    std::int32_t lat = startLat(random), lon = startLon(random);
    // The bounds start inside out, so the first point sets all four.
    region->westMicroDeg = region->southMicroDeg = std::numeric_limits<std::int32_t>::max();
    region->eastMicroDeg = region->northMicroDeg = std::numeric_limits<std::int32_t>::min();
    for (int i = 0; i < kPointsPerRegion; ++i) {
      lat += step(random);
      lon += step(random);
      region->points.push_back({lat, lon});
      region->westMicroDeg = std::min(region->westMicroDeg, lon);
      region->eastMicroDeg = std::max(region->eastMicroDeg, lon);
      region->southMicroDeg = std::min(region->southMicroDeg, lat);
      region->northMicroDeg = std::max(region->northMicroDeg, lat);
    }
    region->pointCount = kPointsPerRegion;
    // The raw pointer is taken before the move empties region. It marks the tail, so that the next
    // region is appended without walking the list, which is owned link by link from first.
    basemap::MapRegion* raw = region.get();
    if (last == nullptr) {
      first = std::move(region);
    } else {
      last->next = std::move(region);
    }
    last = raw;
  }
  return first;
}

const std::string& MapPath() {
  // Runs once, at the first call. A failed write is only reported and the path is returned all the
  // same; OpenMap checks whether it can be read.
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "pelmar-bench-million.map").string();
    const std::unique_ptr<basemap::MapRegion> regions = MakeRegions();
    if (!basemap::WriteMapFile(p, 2, regions.get()).ok) std::fprintf(stderr, "cannot write %s\n", p.c_str());
    return p;
  }();
  return path;
}

struct Extent {
  std::int32_t north = std::numeric_limits<std::int32_t>::min(), south = std::numeric_limits<std::int32_t>::max();
  std::int32_t east = std::numeric_limits<std::int32_t>::min(), west = std::numeric_limits<std::int32_t>::max();
};

void OpenMap(benchmark::State& state) {
  // Fetched before the loop, so generating and writing the file is not timed.
  const std::string& path = MapPath();
  // Kept across regions and passes, so its memory is reused instead of being allocated for each
  // region.
  std::vector<projection::RunPoint> scratch;
  for (auto _ : state) {
    // Fresh in each pass, because the loop below overwrites the points with projected coordinates;
    // projecting those again would be meaningless.
    basemap::MapContents contents;
    if (!basemap::ReadMapRegions(path, contents).ok) {
      state.SkipWithError("cannot read the map");
      return;
    }
    const projection::Projection projection =
        projection::Projection::Make({projection::kLambertConformalConic, 8, kStd1, kStd2, kMidLat, kMidLon});
    Extent extent;
    for (basemap::MapRegion* r = contents.firstRegion.get(); r != nullptr; r = r->next.get()) {
      scratch.resize(r->points.size());
      for (std::size_t i = 0; i < scratch.size(); ++i) scratch[i] = {r->points[i].latOrNorth, r->points[i].lonOrEast};
      // Projects in place: latitude and longitude go in as first and second, and the northward and
      // eastward coordinates come back in the same fields.
      projection.Forward(static_cast<std::int32_t>(scratch.size()), scratch.data());
      for (std::size_t i = 0; i < scratch.size(); ++i) {
        r->points[i] = {scratch[i].first, scratch[i].second};
        extent.north = std::max(extent.north, scratch[i].first);
        extent.south = std::min(extent.south, scratch[i].first);
        extent.east = std::max(extent.east, scratch[i].second);
        extent.west = std::min(extent.west, scratch[i].second);
      }
    }
    benchmark::DoNotOptimize(extent);
  }
  state.SetItemsProcessed(state.iterations() * kRegions * kPointsPerRegion);
}

void ProjAlone(benchmark::State& state) {
  const std::unique_ptr<basemap::MapRegion> regions = MakeRegions();
  std::vector<double> lonRad, latRad;
  for (const basemap::MapRegion* r = regions.get(); r != nullptr; r = r->next.get()) {
    for (const basemap::MapPoint& p : r->points) {
      // From millionths of a degree to radians, which PROJ expects for this kind of definition:
      // 45,000,000 becomes 45 degrees, then about 0.7854.
      latRad.push_back(p.latOrNorth * 1e-6 * geo::kRadPerDeg);
      lonRad.push_back(p.lonOrEast * 1e-6 * geo::kRadPerDeg);
    }
  }
  PJ_CONTEXT* context = proj_context_create();
  PJ* pj = proj_create(context, kProj);
  std::vector<double> x, y;
  for (auto _ : state) {
    // PROJ overwrites its input, so each pass needs a new copy of the radians. The copying is kept
    // out of the time.
    state.PauseTiming();
    x = lonRad;
    y = latRad;
    state.ResumeTiming();
    // Longitude goes first, as x. The stride of one double means densely packed arrays, and the
    // null z and t arrays are taken as zeros.
    proj_trans_generic(pj, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(), nullptr, 0,
                       0, nullptr, 0, 0);
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(x.size()));
  // The projection belongs to the context, so it is destroyed first.
  proj_destroy(pj);
  proj_context_destroy(context);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("OpenMap", OpenMap)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ProjAlone", ProjAlone)->Unit(benchmark::kMillisecond);
  // Initialize takes the library's own flags out of argv; whatever is left counts as unrecognized
  // and ends the program before a map is written.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("map open (read + project + extent) / PROJ projection alone (target <= 1.5)", "OpenMap",
                      "ProjAlone");
  // If a filter left OpenMap out, this is the first call of MapPath, which writes the file just
  // before it is removed.
  std::filesystem::remove(MapPath());
  return 0;
}
