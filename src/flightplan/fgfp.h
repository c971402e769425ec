#pragma once

#include <istream>
#include <string>
#include <vector>

#include "flightplan/flight_plan_file.h"
#include "flightplan/plan_point.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// FlightGear's route files (".fgfp": a PropertyList of version 2 with the departure and
// destination airports and a route/wp entry per waypoint: type, ident, lat, lon, altitude).
namespace flightplan {

// UTF-8 XML of the list, as FlightGear writes its own: every waypoint a route/wp ("navaid" for a
// facility, "basic" for a plain position); the airports at its ends also as departure and
// destination, their entries flagged as such.
std::string EncodeFgfp(const WaypointList& list);
FileResult ExportFgfp(const std::string& path, const WaypointList& list);

// What a route file names.
struct FgfpRoute {
  std::string departure;    // airport identifiers, empty when the file names none
  std::string destination;
  std::vector<ImportedPoint> points;  // the wp entries with a position, in file order
  std::vector<std::string> runways;   // "runway" entries: their airports, in file order
  int skipped = 0;                    // entries without a position (vectors, holds ...)
};

// Reads a route file. Fails on malformed XML, a root other than PropertyList, a version other
// than 1 or 2, a wp whose position is not a valid latitude and longitude, and more entries than
// any plan holds.
FileResult ParseFgfp(std::istream& in, const std::string& name, FgfpRoute& route);

// Replaces the list with the route: the departure airport first and the destination last when
// the entries do not already start and end there (placed by the loaded scenery; one it does not
// hold is left out and named in the message), each entry linked to the database as the GPX
// import links. On failure the list stays as it was.
FileResult ImportFgfp(const std::string& path, const scenery::FacilityDatabase& db,
                      WaypointList& list);

}  // namespace flightplan
