#pragma once

// A world of scenery for benchmarks (about 40000 airports, 60000 runways, 20000 navaids in 40
// files), generated once per process into a BenchFolder with its airport identifier list.
// PELMAR_BENCH_SCALE (default 1) scales every count.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench_files.h"
#include "bglc/description.h"
#include "geo/constants.h"
#include "geo/navigation.h"
#include "ids_file.h"
#include "random_draws.h"
#include "scenery/load_flags.h"

namespace world_files {

constexpr int kFiles = 40;  // 8 longitude bands x 5 latitude bands

inline double Scale() {
  const char* text = std::getenv("PELMAR_BENCH_SCALE");
  const double scale = text != nullptr ? std::atof(text) : 1.0;
  return scale > 0 ? scale : 1.0;
}

class WorldGenerator : private test_support::RandomDraws {
 public:
  explicit WorldGenerator(double scale) : RandomDraws(7), m_scale(scale) {}

  // One tile's facilities: airports with 1..2 runways each, ILS at some runway ends with
  // their markers, ATIS at some airports, VORs and NDBs between them.
  bglc::Description Tile(int index) {
    const double south = -60 + (index / 8) * 28.0, west = -180 + (index % 8) * 45.0;
    bglc::Description d;
    d.scenery = true;
    const auto count = [&](int perTile) {
      return static_cast<int>(std::lround(perTile * m_scale));
    };
    for (int a = count(1000); a > 0; --a) {
      const double lat = south + Uniform(0, 28), lon = west + Uniform(0, 45);
      const double elevM = Int(0, 2000);
      d.airports.push_back({Name(), lat, lon, elevM});
      const double idLat = lat + Uniform(-0.01, 0.01), idLon = lon + Uniform(-0.01, 0.01);
      m_ids.emplace_back(idLat, idLon, Letters(4));
      if (Chance(0.15)) d.atises.push_back({lat + 0.01, lon, 118.0 + 0.05 * Int(0, 300), 25});
      const int runways = Chance(0.5) ? 1 : 2;
      for (int r = 0; r < runways; ++r) {
        const double runwayLat = lat + Uniform(-0.01, 0.01), runwayLon = lon + Uniform(-0.01, 0.01);
        AddRunway(d, runwayLat, runwayLon, elevM);
      }
    }
    for (int n = count(100); n > 0; --n) {
      bglc::Vor vor;
      vor.ident = Letters(3);
      vor.name = Letters(8) + " VOR";
      vor.lat = south + Uniform(0, 28);
      vor.lon = west + Uniform(0, 45);
      vor.freqMHz = 112.0 + 0.05 * Int(0, 100);
      d.vors.push_back(vor);
    }
    for (int n = count(100); n > 0; --n) {
      bglc::Ndb ndb;
      ndb.ident = Letters(2);
      ndb.name = Letters(6) + (n % 4 == 0 ? " (LOM)" : "");
      ndb.lat = south + Uniform(0, 28);
      ndb.lon = west + Uniform(0, 45);
      ndb.freqKHz = 200 + Int(0, 2000) * 0.1;
      d.ndbs.push_back(ndb);
    }
    if (index == 0) d.variation.assign(bglc::kVariationColumns * bglc::kVariationRows, 3.0);
    return d;
  }

  // "lat lon ident" lines sorted by latitude, one near most airports.
  std::string IdsText() {
    std::sort(m_ids.begin(), m_ids.end());
    return test_support::IdsFileLines(m_ids, 5);
  }

 private:
  std::string Name() {
    std::string name = Letters(1);
    name += Letters(Int(4, 9));
    for (std::size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(name[i] - 'A' + 'a');
    name += Chance(0.5) ? " Municipal" : " Field";
    if (Chance(0.3)) name += " [K" + Letters(3) + "]";
    if (Chance(0.1)) name += " - Runway 9";
    return name;
  }

  void AddRunway(bglc::Description& d, double lat, double lon, double elevM) {
    bglc::Runway r;
    r.lat = lat;
    r.lon = lon;
    r.elevM = elevM;
    r.headingDeg = Uniform(0, 360);
    r.lengthFt = Int(2000, 12000);
    r.widthFt = Int(60, 200);
    r.number = std::max(1, static_cast<int>(std::lround(r.headingDeg / 10)));
    r.lights = Int(0, 7);
    d.runways.push_back(r);
    if (Chance(1.0 / 15)) AddIls(d, r);
  }

  // One runway in 15 gets an ILS (4000 in all) on a random end, with its glide slope at the
  // threshold and an outer and a middle marker on the approach.
  void AddIls(bglc::Description& d, const bglc::Runway& r) {
    const double course = Chance(0.5) ? r.headingDeg : std::fmod(r.headingDeg + 180, 360);
    const double halfNm = r.lengthFt * 0.5 / geo::kFeetPerNm;
    const geo::LatLon loc = geo::RhumbDestination(r.lat, r.lon, course, halfNm + 0.15);
    const geo::LatLon gs =
        geo::RhumbDestination(r.lat, r.lon, std::fmod(course + 180, 360), halfNm * 0.8);
    bglc::Ils ils;
    ils.ident = "I" + Letters(3);
    ils.name = "ILS " + Letters(4);
    ils.lat = loc.lat;
    ils.lon = loc.lon;
    ils.freqMHz = 108.0 + 0.05 * Int(2, 79);
    ils.courseDeg = course;
    ils.gsLat = gs.lat;
    ils.gsLon = gs.lon;
    ils.flags = scenery::kFlagLocalizer | scenery::kFlagGlideSlope;
    d.ilses.push_back(ils);
    const double back = std::fmod(course + 180, 360);
    const geo::LatLon outer = geo::RhumbDestination(gs.lat, gs.lon, back, 5.0);
    const geo::LatLon middle = geo::RhumbDestination(gs.lat, gs.lon, back, 0.6);
    d.markers.push_back({6, outer.lat, outer.lon, r.elevM});
    d.markers.push_back({5, middle.lat, middle.lon, r.elevM});
  }

  double m_scale;
  test_support::IdsEntries m_ids;
};

struct World {
  BenchFolder folder;
  std::vector<std::string> paths;
  std::int64_t bytes = 0;
};

inline const World& TheWorld() {
  static World world;  // destroyed at exit, taking its folder with it
  if (world.paths.empty()) {
    WorldGenerator generator(Scale());
    for (int i = 0; i < kFiles; ++i) {
      const std::vector<std::uint8_t> bytes = bglc::Compile(generator.Tile(i));
      world.bytes += static_cast<std::int64_t>(bytes.size());
      world.paths.push_back(world.folder.Write("world" + std::to_string(i) + ".bgl", bytes));
    }
    const std::string ids = generator.IdsText();
    world.folder.Write("arpt_ids.txt", std::vector<std::uint8_t>(ids.begin(), ids.end()));
  }
  return world;
}

}  // namespace world_files
