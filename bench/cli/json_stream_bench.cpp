// bench_cli_json: `load --json` of a world of scenery, split into its load and its JSON, the
// JSON written record by record into a sink that only counts. Counters: the document's bytes
// and the most the writer held at once, which stays near one record however large the world.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>

#include "cli/database_json.h"
#include "counting_buffer.h"
#include "ratio_reporter.h"
#include "scenery/facility_database.h"
#include "world_files.h"

namespace {

using test_support::CountingBuffer;
using world_files::TheWorld;

const scenery::FacilityDatabase& LoadedWorld() {
  static const std::unique_ptr<scenery::FacilityDatabase> db = [] {
    auto loaded = std::make_unique<scenery::FacilityDatabase>();
    loaded->LoadFiles(TheWorld().paths, scenery::kDefaultLoadFlags, TheWorld().folder.Path());
    return loaded;
  }();
  return *db;
}

void BM_Load(benchmark::State& state) {
  const world_files::World& world = TheWorld();
  std::unique_ptr<scenery::FacilityDatabase> db;
  for (auto _ : state) {
    state.PauseTiming();
    db = std::make_unique<scenery::FacilityDatabase>();
    state.ResumeTiming();
    db->LoadFiles(world.paths, scenery::kDefaultLoadFlags, world.folder.Path());
  }
  state.counters["airports"] = db->airportCount;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument is the indent: 2 as `load --json` prints, -1 compact.
void BM_DatabaseJson(benchmark::State& state) {
  const scenery::FacilityDatabase& db = LoadedWorld();
  CountingBuffer sink;
  std::ostream out(&sink);
  std::size_t highWater = 0;
  for (auto _ : state)
    highWater = cli::WriteDatabaseJson(out, db, static_cast<int>(state.range(0)));
  state.counters["documentBytes"] = static_cast<double>(sink.bytes / state.iterations());
  state.counters["writerPeakBytes"] = static_cast<double>(highWater);
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(BM_DatabaseJson)->Arg(2)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("database JSON (indent 2) / load", "BM_DatabaseJson/2", "BM_Load");
  reporter.PrintRatio("database JSON (compact) / load", "BM_DatabaseJson/-1", "BM_Load");
  return 0;
}
