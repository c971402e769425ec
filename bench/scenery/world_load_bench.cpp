// bench_world_load: FacilityDatabase::LoadFiles on a world of scenery (about 40000 airports,
// 60000 runways, 20000 navaids, 40 files), against merely reading the same files into memory.
// PELMAR_BENCH_SCALE (default 1) scales every count, e.g. 0.1 for a profiler run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "scenery/facility_database.h"
#include "world_files.h"

namespace {

using world_files::TheWorld;
using world_files::World;

// Pages the process has touched for the first time so far (no disk involved).
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Every file's bytes into memory: the least any load has to do.
void BM_ReadFiles(benchmark::State& state) {
  const World& world = TheWorld();
  for (auto _ : state) {
    for (const std::string& path : world.paths) {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      std::fseek(file, 0, SEEK_END);
      std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(file)));
      std::fseek(file, 0, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
      std::fclose(file);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * world.bytes);
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole load into a fresh database; the argument is the LoadFlags (0x17FF adds the
// identifier list).
void BM_LoadFiles(benchmark::State& state) {
  const World& world = TheWorld();
  const auto flags = static_cast<scenery::LoadFlags>(state.range(0));
  std::unique_ptr<scenery::FacilityDatabase> db;
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db = std::make_unique<scenery::FacilityDatabase>();
    const long before = MinorFaults();
    state.ResumeTiming();
    db->LoadFiles(world.paths, flags, world.folder.Path());
    state.PauseTiming();
    faults += MinorFaults() - before;
    state.ResumeTiming();
  }
  state.counters["page_faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
  state.counters["airports"] = db->airportCount;
  state.counters["runways"] = db->runwayCount;
  state.counters["ils"] = db->ilsCount;
  state.counters["markers"] = db->markerCount;
  state.counters["navaids"] =
      db->vorCount + db->ndbCount + db->lomCount + db->ilsCount + db->markerCount;
  state.SetBytesProcessed(state.iterations() * world.bytes);
}
BENCHMARK(BM_LoadFiles)->Arg(0x07FF)->Arg(0x17FF)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("load (0x07FF) / read", "BM_LoadFiles/2047", "BM_ReadFiles");
  reporter.PrintRatio("load (0x17FF, identifier list) / read", "BM_LoadFiles/6143", "BM_ReadFiles");
  return 0;
}
