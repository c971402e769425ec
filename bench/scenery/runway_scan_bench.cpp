// bench_runway_scan: the runway scan over 64 MB of scenery-object bytes, against reading the
// same file with plain fread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "ratio_reporter.h"
#include "scenery/scenery_file.h"

namespace {

constexpr std::size_t kFileBytes = std::size_t{64} << 20;
constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kRunwayBytes = 64;

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  PutU16(b, at, v & 0xFFFF);
  PutU16(b, at + 2, v >> 16);
}

std::uint32_t Random(std::mt19937& rng) { return static_cast<std::uint32_t>(rng()); }

// A plausible runway record over the random bytes at `at`: only the fields the scan tests are
// set, the rest stays filler.
void PutRunway(std::vector<std::uint8_t>& b, std::size_t at, std::mt19937& rng) {
  b[at] = 0x44;
  b[at + 1] = 0;
  PutU32(b, at + 0x04, 3000000 + Random(rng) % 3000000);  // metres north: 27..54 degrees
  PutU32(b, at + 0x0A, Random(rng));                      // any longitude
  PutU16(b, at + 0x12, 0);
  PutU16(b, at + 0x16, 2000 + Random(rng) % 9000);  // length, feet
  PutU16(b, at + 0x18, 60 + Random(rng) % 140);     // width, feet
  b[at + 0x1B] = static_cast<std::uint8_t>(1 + Random(rng) % 36);
  b[at + 0x1E] = static_cast<std::uint8_t>(Random(rng) % 5);
}

struct ObjectFile {
  std::string path;
  std::size_t runways = 0;
};

// Header with only the object section (at 128, so the scan runs to the end of the file),
// then random opcode bytes (0x44 as often as any byte) with a runway every 2..6 KB.
const ObjectFile& TheFile() {
  static BenchFolder folder;
  static const ObjectFile file = [] {
    std::mt19937 rng(20240601);
    std::vector<std::uint8_t> bytes(kFileBytes);
    for (std::size_t i = 0; i < bytes.size(); i += 4) PutU32(bytes, i, Random(rng));
    for (std::size_t i = 0; i < kHeaderBytes; ++i) bytes[i] = 0;
    PutU32(bytes, 0x3A, kHeaderBytes);
    ObjectFile made;
    for (std::size_t at = kHeaderBytes + 1000; at + kRunwayBytes <= bytes.size();
         at += 2048 + Random(rng) % 4096) {
      PutRunway(bytes, at, rng);
      ++made.runways;
    }
    made.path = folder.Write("objects.bgl", bytes);
    return made;
  }();
  return file;
}

void BM_ScanRunways(benchmark::State& state) {
  const ObjectFile& file = TheFile();
  std::size_t found = 0;
  for (auto _ : state) {
    scenery::SceneryFile scenery;
    if (!scenery.Open(file.path)) {
      state.SkipWithError("cannot open the generated file");
      return;
    }
    found = 0;
    scenery.ScanRunways(false, [&](const unsigned char*) { return ++found, true; });
    benchmark::DoNotOptimize(found);
  }
  // The filler's own 0x44 bytes never pass the tests, so every planted runway is found.
  if (found < file.runways) state.SkipWithError("the scan missed planted runways");
  state.counters["runways"] = static_cast<double>(found);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kFileBytes - kHeaderBytes));
}
BENCHMARK(BM_ScanRunways)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FreadBaseline(benchmark::State& state) {
  const ObjectFile& file = TheFile();
  std::vector<unsigned char> buffer(64000);
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(file.path, buffer));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileBytes));
}
BENCHMARK(BM_FreadBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("scan time / fread time", "BM_ScanRunways", "BM_FreadBaseline");
  return 0;
}
