#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flightplan/legs.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// The texts of the flight-plan listing, two lines per waypoint. Text is Windows-1252 (the
// degree sign is the byte 0xB0); "" where the listing shows nothing.
namespace flightplan {

inline constexpr int kWaypointsPerPage = 31;

// Column positions in average character widths from the table's left edge.
struct ListingColumns {
  static constexpr double kWaypoint = 0.5;
  static constexpr int kId = 25;
  static constexpr int kElev = 32;
  static constexpr int kPosition = 38;
  static constexpr int kCourse = 50;
  static constexpr int kDistance = 58;
  static constexpr int kComments = 69;
};

struct ListingRow {
  WaypointKind kind = WaypointKind::kPosition;
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::string name;       // Waypoint, line 1
  std::string name2;      // Waypoint, line 2: the kind word or the airport name's second part
  std::string ident;      // ID, line 1
  std::string frequency;  // ID, line 2
  std::string elevation;  // Elev
  std::string latitude;   // Position, line 1
  std::string longitude;  // Position, line 2
  std::string trueCourse;      // Course, line 1, to the next waypoint
  std::string magneticCourse;  // Course, line 2
  std::string distance;        // Distance, line 1: this leg
  std::string total;           // Distance, line 2: the legs before this waypoint
  std::string comment;         // Comments: a radio aid near an airport
};

std::vector<ListingRow> BuildListing(const WaypointList& list, const scenery::FacilityDatabase& db,
                                     Units units);

// "%c%3d%c %04.1lf'": hemisphere letter, whole degrees, degree sign, minutes to a tenth.
std::string FormatListingLatitude(double latDeg);
std::string FormatListingLongitude(double lonDeg);

// Pages of kWaypointsPerPage waypoints, at least one.
int ListingPageCount(std::int32_t waypointCount);
// Index of the first waypoint of page `page` (1-based) and one past its last.
std::int32_t FirstWaypointOfPage(int page);
std::int32_t EndWaypointOfPage(int page, std::int32_t waypointCount);

}  // namespace flightplan
