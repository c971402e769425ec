#include "app/window_state.h"

#include <sstream>

namespace app {

namespace {

const scenery::AirportRecord* AirportAt(const scenery::FacilityDatabase& db, long lat, long lon) {
  for (const scenery::AirportRecord* a : db.airportList)
    if (a->latMicroDeg == lat && a->lonMicroDeg == lon) return a;
  return nullptr;
}

// Exactly `count` whole numbers.
bool Read(const std::string& line, long* values, int count) {
  std::istringstream in(line);
  for (int i = 0; i < count; ++i)
    if (!(in >> values[i])) return false;
  std::string rest;
  return !(in >> rest);
}

}  // namespace

std::string DiagramStateLine(const scenery::AirportRecord& airport, int units) {
  return std::to_string(airport.latMicroDeg) + " " + std::to_string(airport.lonMicroDeg) + " " +
         std::to_string(units != 0 ? 1 : 0);
}

std::optional<DiagramState> FindDiagramState(const scenery::FacilityDatabase& db, const std::string& line) {
  long v[3];
  if (!Read(line, v, 3) || (v[2] != 0 && v[2] != 1)) return std::nullopt;
  const scenery::AirportRecord* airport = AirportAt(db, v[0], v[1]);
  if (airport == nullptr) return std::nullopt;
  return DiagramState{airport, static_cast<int>(v[2])};
}

std::string PlateStateLine(const scenery::AirportRecord& airport, const scenery::RunwayRecord& runway, bool end1) {
  long index = 0;
  for (const scenery::RunwayRecord* r : airport.runways) {
    if (r == &runway) break;
    ++index;
  }
  return std::to_string(airport.latMicroDeg) + " " + std::to_string(airport.lonMicroDeg) + " " +
         std::to_string(index) + " " + (end1 ? "1" : "2");
}

std::optional<PlateState> FindPlateState(const scenery::FacilityDatabase& db, const std::string& line) {
  long v[4];
  if (!Read(line, v, 4) || (v[3] != 1 && v[3] != 2)) return std::nullopt;
  const scenery::AirportRecord* airport = AirportAt(db, v[0], v[1]);
  if (airport == nullptr || v[2] < 0 || v[2] >= static_cast<long>(airport->runways.size())) return std::nullopt;
  const scenery::RunwayRecord* runway = airport->runways[static_cast<std::size_t>(v[2])];
  const scenery::IlsRecord* ils = v[3] == 1 ? runway->ils1 : runway->ils2;
  if (ils == nullptr) return std::nullopt;
  return PlateState{airport, runway, ils, v[3] == 1};
}

}  // namespace app
