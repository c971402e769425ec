// bench_growth: how the flight-plan listing and the airport walk grow with their size, at 1x,
// 10x and 100x: every printed page of a route (render plan), every row of its listing made and
// written (plan show, with a variation table to read), and the airport section of a scenery
// file whose index outgrows the read window (reads and bytes per walk as counters). Linear
// growth shows as ratios near 10 and 100.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_files.h"
#include "bglc/description.h"
#include "flightplan/listing.h"
#include "flightplan/waypoint_list.h"
#include "flightview/flight_view.h"
#include "platform/recording/recording_surface.h"
#include "ratio_reporter.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"
#include "scenery/scenery_file.h"

namespace {

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

std::string Compile(const std::string& name, const std::string& description) {
  return Folder().Write(name, bglc::Compile(bglc::ParseText(description, Folder().Path())));
}

// A database with a variation table, so that every leg's magnetic course reads the file, and
// a route of `waypoints` positions zigzagging across it.
struct Route {
  scenery::FacilityDatabase db;
  flightplan::WaypointList list;

  explicit Route(int waypoints) {
    static const std::string table = Compile("variation.bgl", "variation value=3\n");
    db.LoadFiles({table}, scenery::kLoadVariation);
    flightplan::Waypoint* last = nullptr;
    for (int i = 0; i < waypoints; ++i) {
      const auto lat = static_cast<std::int32_t>((30.0 + (i % 200) * 0.1) * 1e6);
      const auto lon = static_cast<std::int32_t>((-120.0 + (i / 200 % 500) * 0.1) * 1e6);
      last = list.InsertWaypoint(last, nullptr, lat, lon, flightplan::WaypointKind::kPosition, {});
    }
  }
};

Route& RouteOf(int waypoints) {
  static std::map<int, std::unique_ptr<Route>> routes;
  auto& route = routes[waypoints];
  if (!route) route = std::make_unique<Route>(waypoints);
  return *route;
}

// Every page printed, as render plan does.
void BM_PrintPages(benchmark::State& state) {
  Route& route = RouteOf(static_cast<int>(state.range(0)));
  int pages = 0;
  for (auto _ : state) {
    flightview::CFlightView view(route.list, route.db, 0);
    platform::recording::RecordingSurface measuring;
    view.OnPrepareSurface(measuring);
    view.OnInitialUpdate(measuring);
    view.OnUpdate();
    pages = view.OnPreparePrinting();
    view.OnBeginPrinting();
    for (int page = 1; page <= pages; ++page) {
      platform::recording::RecordingSurface surface({216, 279}, 300, true);
      view.OnPrepareSurface(surface);
      view.OnPrint(surface, page);
      benchmark::DoNotOptimize(surface.Calls().size());
    }
    view.OnEndPrinting();
  }
  state.counters["pages"] = pages;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintPages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every row made and written out, as plan show does, one row held at a time.
void BM_ListingRows(benchmark::State& state) {
  Route& route = RouteOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (flightplan::ListingRows rows(route.list, route.db, flightplan::Units::kNauticalMiles); !rows.Done();) {
      const flightplan::ListingRow row = rows.Next();
      bytes += row.latitude.size() + row.longitude.size() + row.magneticCourse.size() + row.total.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListingRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One file of `airports` airports: its index (8 bytes each) outgrows the 64000-byte window from
// some 8000 airports on.
std::string AirportFile(int airports) {
  static std::map<int, std::string> paths;
  std::string& path = paths[airports];
  if (path.empty()) {
    std::string text;
    for (int i = 0; i < airports; ++i) {
      text += "airport name=\"Field " + std::to_string(i) + "\" lat=" + std::to_string(-60 + (i / 360 % 120) * 1.0) +
              " lon=" + std::to_string(-180 + (i % 360) * 1.0) + " elev=100\n";
    }
    path = Compile("airports" + std::to_string(airports) + ".bgl", text);
  }
  return path;
}

void BM_AirportWalk(benchmark::State& state) {
  const std::string path = AirportFile(static_cast<int>(state.range(0)));
  std::int64_t reads = 0, bytes = 0;
  for (auto _ : state) {
    scenery::SceneryFile file;
    file.Open(path);
    int seen = 0;
    file.ForEachAirport([&](const unsigned char*, std::string&) { ++seen; });
    benchmark::DoNotOptimize(seen);
    reads = file.buffer().Reads();
    bytes = file.buffer().BytesRead();
  }
  state.counters["reads"] = static_cast<double>(reads);
  state.counters["bytesRead"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AirportWalk)->Arg(1200)->Arg(12000)->Arg(120000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  for (const char* name : {"BM_PrintPages", "BM_ListingRows"}) {
    const std::string base = std::string(name) + "/1000";
    reporter.PrintRatio((std::string(name) + " 10x").c_str(), std::string(name) + "/10000", base);
    reporter.PrintRatio((std::string(name) + " 100x").c_str(), std::string(name) + "/100000", base);
  }
  reporter.PrintRatio("BM_AirportWalk 10x", "BM_AirportWalk/12000", "BM_AirportWalk/1200");
  reporter.PrintRatio("BM_AirportWalk 100x", "BM_AirportWalk/120000", "BM_AirportWalk/1200");
  return 0;
}
