#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "flightplan/flight_plan_file.h"
#include "flightplan/plan_point.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// GPX 1.1 export and import of a flight plan: one <rte> with an <rtept> per waypoint (name the
// identifier or name, <desc> the facility's name and frequency, <type> the kind word). Import
// (GPX 1.0 or 1.1) takes the first route, or when there is none the points of the first
// track, or when there is neither the <wpt> list in document order.
namespace flightplan {

// The word a waypoint's kind is known by: "Airport", "VOR", "VOR-DME", "VORTAC", "NDB", "LOM"
// or "Position"; and back (case-insensitive; unknown words give kind 0).
std::string KindWord(const Waypoint& waypoint);
WaypointKind KindFromWord(const std::string& word);

// UTF-8 GPX text of the list.
std::string EncodeGpx(const WaypointList& list);

FileResult ExportGpx(const std::string& path, const WaypointList& list);

using GpxPoint = ImportedPoint;
inline constexpr std::size_t kMaxGpxNameBytes = kMaxImportedNameBytes;

// Reads the route, track or waypoint points of a GPX document. Fails on malformed XML, a root
// other than <gpx>, a point without a valid lat/lon (latitude -90..90, longitude -180..180) and
// a document with no route, track or waypoint. When the points are the <wpt> list, the result
// is a success whose message says so.
FileResult ParseGpx(std::istream& in, const std::string& name, std::vector<GpxPoint>& points);

// Replaces the list with the file's points, each linked to the database: by its kind word as a
// loaded flight plan is re-linked, else (unless its <type> is our "Position") to the facility
// its name identifies and on which it stands. On failure the list is left as it was; a success may
// carry ParseGpx's note.
FileResult ImportGpx(const std::string& path, const scenery::FacilityDatabase& db,
                     WaypointList& list);

// A decimal degree text as millionths of a degree, truncated toward zero; false when it is
// not a plain decimal number.
bool ParseMicroDegrees(const std::string& text, std::int64_t& microDeg);

}  // namespace flightplan
