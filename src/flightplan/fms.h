#pragma once

#include <istream>
#include <string>
#include <vector>

#include "flightplan/flight_plan_file.h"
#include "flightplan/plan_point.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// X-Plane 11/12 flight plans (".fms", the "1100 Version" text): a header, the departure and
// destination lines and NUMENR entries "TYPE IDENT VIA ALTITUDE_FT LAT LON", TYPE 1 an airport,
// 2 an NDB, 3 a VOR, 11 a fix and 28 a latitude/longitude.
namespace flightplan {

// The AIRAC cycle ("2601") in force on a day; the file must name one.
std::string AiracCycle(int year, int month, int day);

// The file's text for the list; airports stand as ADEP and ADES at its ends, anything else
// without a known identifier as a latitude/longitude entry.
std::string EncodeFms(const WaypointList& list, const std::string& cycle);
// Written through the atomic writer, for today's cycle.
FileResult ExportFms(const std::string& path, const WaypointList& list);

// Reads the entries. Fails on another header or version, a malformed entry or position, fewer
// entries than NUMENR says, a line longer than any plan writes, and more entries than any plan
// holds; `name` names the input in messages.
FileResult ParseFms(std::istream& in, const std::string& name, std::vector<ImportedPoint>& points);

// Replaces the list with the file's points, linked to the database as the GPX import links; on
// failure the list stays as it was.
FileResult ImportFms(const std::string& path, const scenery::FacilityDatabase& db,
                     WaypointList& list);

}  // namespace flightplan
