#pragma once

#include <optional>
#include <string>

#include "scenery/facility_database.h"

// The state lines of the airport diagram and approach plate windows kept for "Restore windows":
// the airport by its place (its identifier may be empty), the runway by its place in the
// airport's list.
namespace app {

std::string DiagramStateLine(const scenery::AirportRecord& airport, int units);
struct DiagramState {
  const scenery::AirportRecord* airport = nullptr;
  int units = 0;
};
// Nothing when the line is not one or its airport is not loaded.
std::optional<DiagramState> FindDiagramState(const scenery::FacilityDatabase& db, const std::string& line);

std::string PlateStateLine(const scenery::AirportRecord& airport, const scenery::RunwayRecord& runway, bool end1);
struct PlateState {
  const scenery::AirportRecord* airport = nullptr;
  const scenery::RunwayRecord* runway = nullptr;
  const scenery::IlsRecord* ils = nullptr;
  bool end1 = true;
};
// Nothing unless the airport is loaded and the runway end has its ILS.
std::optional<PlateState> FindPlateState(const scenery::FacilityDatabase& db, const std::string& line);

}  // namespace app
