#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flightplan/flight_plan_file.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// The route files of other programs beside our own: which one a file is, and its import and
// export as the application's route.
namespace flightplan {

enum class PlanFormat { kFlightPlan, kGpx, kFgfp, kFms };

// Decided by the first bytes, never by the name: our flight plan starts with a binary units word
// (0 or 1), GPX and FlightGear's routes are XML told apart by their root, X-Plane's plans start
// "I" or "A" and a version line. Anything else is left to the flight-plan reader to refuse.
PlanFormat SniffPlanFormat(std::string_view head);
// The same for a file's first bytes (kFlightPlan when it cannot be read).
PlanFormat SniffPlanFile(const std::string& path);

// The format an exported file's name asks for: ".gpx", ".fgfp" (or ".xml"), ".fms".
std::optional<PlanFormat> ExportFormatForName(const std::string& path);

// Replaces the list with a foreign file's points (kGpx, kFgfp, kFms); a success may carry a note.
FileResult ImportPlan(PlanFormat format, const std::string& path,
                      const scenery::FacilityDatabase& db, WaypointList& list);
// Writes the list in a foreign format through the atomic writer.
FileResult ExportPlan(PlanFormat format, const std::string& path, const WaypointList& list);

inline constexpr const char* kExportPlanFilter =
    "GPX Files (*.gpx)|*.gpx|FlightGear Routes (*.fgfp)|*.fgfp|"
    "X-Plane Flight Plans (*.fms)|*.fms||";
inline constexpr const char* kExportPlanExtension = "gpx";
// Open Flight Plan's filter: our own files first, then those of other programs.
inline constexpr const char* kOpenAnyPlanFilter =
    "Flight Plan Files (*.fp)|*.fp|Routes of Other Programs (*.gpx *.fgfp *.fms)|"
    "*.gpx;*.fgfp;*.fms|All Files (*.*)|*.*||";

}  // namespace flightplan
