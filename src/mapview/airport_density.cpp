#include "mapview/airport_density.h"

#include <algorithm>

namespace mapview {

namespace {

constexpr int kMajorRunwayFt = 3000, kChartedRunwayFt = 2000;
bool IsHard(std::uint8_t surface) { return surface == 1 || surface == 2; }  // concrete, asphalt

}  // namespace

bool IsMajorAirport(const scenery::AirportRecord& airport) {
  const std::string ident = scenery::ToString(airport.ident);
  if (ident.size() == 4 && std::all_of(ident.begin(), ident.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return true;
  }
  if (airport.atis != nullptr) return true;
  return std::any_of(airport.runways.begin(), airport.runways.end(), [](const scenery::RunwayRecord* r) {
    return IsHard(r->surface) && r->length >= kMajorRunwayFt;
  });
}

bool HasChartedRunway(const scenery::AirportRecord& airport) {
  return IsMajorAirport(airport) ||
         std::any_of(airport.runways.begin(), airport.runways.end(),
                     [](const scenery::RunwayRecord* r) { return r->length >= kChartedRunwayFt; });
}

bool ShownAtScale(const scenery::AirportRecord& airport, double scaleDenominator) {
  if (scaleDenominator >= kMajorOnlyScale) return IsMajorAirport(airport);
  if (scaleDenominator >= kRunwaysOnlyScale) return HasChartedRunway(airport);
  return true;
}

}  // namespace mapview
