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

// The rows of a listing in order, made one at a time: a row needs only the legs before it
// (for its total), so a listing of any length is written as it is made, and a page is made
// from where its first waypoint starts. The variation file stays open while it lives.
class ListingRows {
 public:
  ListingRows(const WaypointList& list, const scenery::FacilityDatabase& db, Units units);
  // Rows from `start`, the legs before it adding up to `totalNm`; `first` when it is the head.
  ListingRows(const Waypoint* start, bool first, double totalNm, const scenery::FacilityDatabase& db,
              Units units);

  bool Done() const { return m_next == nullptr; }
  // The waypoint the next row describes and the legs' total before it.
  const Waypoint* Current() const { return m_next; }
  bool AtHead() const { return m_first; }
  double TotalNm() const { return m_totalNm; }
  // The next row; then moves on to the following waypoint.
  ListingRow Next();
  // Moves on without making the row: only the leg's distance is worked out.
  void Skip();

 private:
  const Waypoint* m_next;
  bool m_first;
  double m_totalNm;
  const scenery::FacilityDatabase& m_db;
  Units m_units;
  scenery::FacilityDatabase::VariationHold m_hold;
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
