#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "flightplan/flight_plan_file.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// A point of another program's route file, before it is linked to the loaded facilities.
namespace flightplan {

struct ImportedPoint {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  WaypointKind kind = WaypointKind::kPosition;
  bool typed = false;  // the file says what it is: its kind is tried before its name
  std::string name;    // the point's identifier or name, trimmed, at most kMaxImportedNameBytes
};

inline constexpr std::size_t kMaxImportedNameBytes = 64;
// No route of any program comes near this; a file claiming more is refused, not allocated.
inline constexpr std::size_t kMaxImportedPoints = 100000;

// Replaces the list with the points, each linked to the database: by its kind as a loaded flight
// plan is re-linked, else (unless the file calls it a plain position) to the facility its name
// identifies and on which it stands.
void AdoptImportedPoints(const std::vector<ImportedPoint>& points,
                         const scenery::FacilityDatabase& db, WaypointList& list);

// The first airport whose identifier is `ident` (letters in either case), or null.
const scenery::AirportRecord* AirportByIdent(const scenery::FacilityDatabase& db,
                                             const std::string& ident);

// Millionths of a degree as an exact decimal with six places ("-87.904842").
std::string MicroDegreesText(std::int32_t microDeg);

// A degree text as millionths of a degree, truncated toward zero: a plain decimal exactly, an
// exponent form ("1e-05") as near as a double allows; false for anything else.
bool ParseDegreesText(const std::string& text, std::int64_t& microDeg);

// The identifier a waypoint is known by in other programs: its facility's identifier, else its
// name, blanks turned to '_'; empty for a plain position.
std::string ExportIdent(const Waypoint& waypoint);

}  // namespace flightplan
