// Forward projection of one million points per kind, our ForwardBatch against PROJ's batch
// proj_trans_generic on the same points, side by side in one run; prints the time ratio
// ours/PROJ per kind at the end, what two windows with different projections pay for
// alternating, and the ratio per kind once more from ours and PROJ timed alternately
// (--pairs=N pairs, 11 by default, 0 for none).
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "geo/constants.h"
#include "projection/projection.h"
#include "projection/vector_math.h"
#include "ratio_reporter.h"

namespace {

using projection::ProjectionKind;
using projection::RunPoint;

constexpr std::size_t kPointCount = 1000000;

struct KindSetup {
  const char* name;
  ProjectionKind kind;
  double stdLat1Deg, stdLat2Deg, midLatDeg, midLonDeg;
  double latFromDeg, latToDeg, lonSpanDeg;  // where the points fall
  const char* proj;                         // the same projection for PROJ
};

// GRS 1980 (datum 8) everywhere; Gnomonic and Orthographic on their spheres as the engine uses.
const KindSetup kKinds[] = {
    {"Albers", projection::kAlbers, 29.5, 45.5, 23.0, -96.0, 20.0, 55.0, 35.0,
     "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +a=6378137 +b=6356752.31414"},
    {"Lambert", projection::kLambertConformalConic, 33.0, 45.0, 39.0, -96.0, 20.0, 55.0, 35.0,
     "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=39 +lon_0=-96 +a=6378137 +b=6356752.31414"},
    {"Mercator", projection::kMercator, 0.0, 0.0, 30.0, 0.0, -80.0, 80.0, 180.0,
     "+proj=merc +lat_ts=30 +lon_0=0 +a=6378137 +b=6356752.31414"},
    {"PolarStereographic", projection::kPolarStereographic, 0.0, 0.0, 70.0, -45.0, 45.0, 90.0, 180.0,
     "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45 +a=6378137 +b=6356752.31414"},
    {"Polyconic", projection::kPolyconic, 0.0, 0.0, 39.0, -96.0, 20.0, 55.0, 30.0,
     "+proj=poly +lat_0=39 +lon_0=-96 +a=6378137 +b=6356752.31414"},
    {"Gnomonic", projection::kGnomonic, 0.0, 0.0, 39.0, -96.0, 10.0, 65.0, 30.0,
     "+proj=gnom +lat_0=39 +lon_0=-96 +R=6370997"},
    {"Orthographic", projection::kOrthographic, 0.0, 0.0, 39.0, -96.0, 0.0, 80.0, 60.0,
     "+proj=ortho +lat_0=39 +lon_0=-96 +R=6378137"},
};

std::vector<RunPoint> Points(const KindSetup& k) {
  std::mt19937_64 random(20240601u + static_cast<unsigned>(k.kind));
  std::uniform_real_distribution<double> lat(k.latFromDeg, k.latToDeg);
  std::uniform_real_distribution<double> lon(k.midLonDeg - k.lonSpanDeg, k.midLonDeg + k.lonSpanDeg);
  std::vector<RunPoint> points(kPointCount);
  for (RunPoint& p : points) {
    p = {static_cast<std::int32_t>(lat(random) * 1e6), static_cast<std::int32_t>(lon(random) * 1e6)};
  }
  return points;
}

void Ours(benchmark::State& state, const KindSetup* k) {
  const std::vector<RunPoint> input = Points(*k);
  std::vector<RunPoint> work(input.size());
  const projection::Projection projection =
      projection::Projection::Make({k->kind, 8, k->stdLat1Deg, k->stdLat2Deg, k->midLatDeg, k->midLonDeg});
  for (auto _ : state) {
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), work.data());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kPointCount));
}

// PROJ's input: the same points in radians.
void Radians(const std::vector<RunPoint>& points, std::vector<double>& latRad, std::vector<double>& lonRad) {
  latRad.resize(points.size());
  lonRad.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    latRad[i] = points[i].first * 1e-6 * geo::kRadPerDeg;
    lonRad[i] = points[i].second * 1e-6 * geo::kRadPerDeg;
  }
}

void Proj(benchmark::State& state, const KindSetup* k) {
  const std::vector<RunPoint> points = Points(*k);
  std::vector<double> lonRad, latRad;
  Radians(points, latRad, lonRad);
  PJ_CONTEXT* context = proj_context_create();
  PJ* pj = proj_create(context, k->proj);
  if (pj == nullptr) {
    state.SkipWithError("PROJ could not create the projection");
    proj_context_destroy(context);
    return;
  }
  std::vector<double> x, y;
  for (auto _ : state) {
    state.PauseTiming();
    x = lonRad;
    y = latRad;
    state.ResumeTiming();
    proj_trans_generic(pj, PJ_FWD, x.data(), sizeof(double), kPointCount, y.data(), sizeof(double), kPointCount,
                       nullptr, 0, 0, nullptr, 0, 0);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kPointCount));
  proj_destroy(pj);
  proj_context_destroy(context);
}

// On a shared machine the load changes from one benchmark to the next, and with it the ratio
// of two benchmarks run one after the other. Timing ours and PROJ alternately on the same
// points, pair by pair, lets the load fall out: the median of the pairs' ratios. Each round
// also times our scalar path (the vector functions switched off) for its ratio to PROJ.
struct Paired {
  double fast, scalar;
};
Paired PairedRatio(const KindSetup& k, int pairs) {
  const std::vector<RunPoint> input = Points(k);
  std::vector<RunPoint> work(input.size());
  std::vector<double> lonRad, latRad, x, y;
  Radians(input, latRad, lonRad);
  const projection::Projection projection =
      projection::Projection::Make({k.kind, 8, k.stdLat1Deg, k.stdLat2Deg, k.midLatDeg, k.midLonDeg});
  PJ_CONTEXT* context = proj_context_create();
  PJ* pj = proj_create(context, k.proj);
  std::vector<double> ratios, scalarRatios;
  using Clock = std::chrono::steady_clock;
  for (int pair = 0; pj != nullptr && pair <= pairs; ++pair) {
    const Clock::time_point ours = Clock::now();
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), work.data());
    const Clock::time_point oursEnd = Clock::now();
    projection::vmath::SetEnabled(false);
    const Clock::time_point scalar = Clock::now();
    projection.ForwardBatch(static_cast<std::int32_t>(input.size()), input.data(), work.data());
    const Clock::time_point scalarEnd = Clock::now();
    projection::vmath::SetEnabled(true);
    x = lonRad;
    y = latRad;
    const Clock::time_point proj = Clock::now();
    proj_trans_generic(pj, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(), nullptr,
                       0, 0, nullptr, 0, 0);
    const Clock::time_point projEnd = Clock::now();
    benchmark::DoNotOptimize(work.data());
    benchmark::DoNotOptimize(x.data());
    if (pair == 0) continue;  // warms the caches and the page tables of both
    const double projSeconds = std::chrono::duration<double>(projEnd - proj).count();
    ratios.push_back(std::chrono::duration<double>(oursEnd - ours).count() / projSeconds);
    scalarRatios.push_back(std::chrono::duration<double>(scalarEnd - scalar).count() / projSeconds);
  }
  if (pj != nullptr) proj_destroy(pj);
  proj_context_destroy(context);
  if (ratios.empty()) return {0.0, 0.0};
  std::sort(ratios.begin(), ratios.end());
  std::sort(scalarRatios.begin(), scalarRatios.end());
  return {ratios[ratios.size() / 2], scalarRatios[scalarRatios.size() / 2]};
}

// Takes "--pairs=N" (how many pairs PairedRatio times; 0: none) out of the arguments.
int TakePairs(int& argc, char** argv) {
  int pairs = 11;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--pairs=", 0) == 0) {
      pairs = std::max(0, std::atoi(arg.c_str() + 8));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return pairs;
}

// Two map windows with different Lambert projections, each projecting one facility at a time:
// alternating between them must cost no more than running each through its points in turn.
constexpr std::size_t kLoosePointCount = 100000;
const projection::ProjectionParameters kWindowA{projection::kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0};
const projection::ProjectionParameters kWindowB{projection::kLambertConformalConic, 8, 20.0, 60.0, 40.0, -90.0};

void TwoWindows(benchmark::State& state, bool alternate) {
  const std::vector<RunPoint> input = Points(kKinds[1]);
  std::vector<RunPoint> a(input.begin(), input.begin() + kLoosePointCount), b = a;
  const projection::Projection windowA = projection::Projection::Make(kWindowA);
  const projection::Projection windowB = projection::Projection::Make(kWindowB);
  for (auto _ : state) {
    if (alternate) {
      for (std::size_t i = 0; i < kLoosePointCount; ++i) {
        windowA.Forward(1, &a[i]);
        windowB.Forward(1, &b[i]);
      }
    } else {
      for (RunPoint& p : a) windowA.Forward(1, &p);
      for (RunPoint& p : b) windowB.Forward(1, &p);
    }
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                          static_cast<std::int64_t>(kLoosePointCount));
}

}  // namespace

int main(int argc, char** argv) {
  for (const KindSetup& k : kKinds) {
    benchmark::RegisterBenchmark((std::string("Ours/") + k.name).c_str(), Ours, &k)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Proj/") + k.name).c_str(), Proj, &k)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("TwoWindows/Alternating", TwoWindows, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("TwoWindows/OneAfterTheOther", TwoWindows, false)->Unit(benchmark::kMillisecond);
  const int pairs = TakePairs(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nforward time ratio ours/PROJ (<= 1.0 is the target)\n");
  for (const KindSetup& k : kKinds) {
    reporter.PrintRatio(k.name, std::string("Ours/") + k.name, std::string("Proj/") + k.name);
  }
  std::printf("\ntwo windows projecting loose points, alternating / one after the other (target ~1.0)\n");
  reporter.PrintRatio("TwoWindows", "TwoWindows/Alternating", "TwoWindows/OneAfterTheOther");
  if (pairs > 0) {
    std::printf("\nforward time ratio ours/PROJ timed alternately on the same points (median of %d pairs)%s\n",
                pairs, projection::vmath::Enabled() ? "" : " -- vector functions unavailable: both are the scalar path");
    for (const KindSetup& k : kKinds) {
      const Paired r = PairedRatio(k, pairs);
      std::printf("%s: %.2f (scalar path %.2f)\n", k.name, r.fast, r.scalar);
    }
  }
  benchmark::Shutdown();
  return 0;
}
