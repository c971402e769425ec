#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>

#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// The flight-plan file (".fp"): a signed 16-bit units word, then one 20-byte record per
// waypoint up to the end of the file, all little-endian:
//   0 link (ignored, written 0)   4 latitude (millionths of a degree)   8 longitude
//   12 marked (ignored, read as 0)   14 kind   16 facility reference (ignored, written 0)
namespace flightplan {

inline constexpr std::size_t kUnitsFieldSize = 2;
inline constexpr std::size_t kRecordSize = 20;

struct FileResult {
  bool ok = true;
  std::string message;  // why it failed, for the user
  explicit operator bool() const { return ok; }
};

// The file's bytes for `list` with the units word `units`.
std::string EncodeFlightPlan(const WaypointList& list, std::int16_t units);

// Reads a flight plan from `in`. On success the list holds exactly the file's waypoints, each
// unmarked and re-linked to the database, and `units` the file's units word; a trailing
// fragment shorter than a record is dropped. On failure (not a flight plan: a units word
// other than 0 or 1, or a position off the globe) neither the list nor `units` change.
// `name` names the input in messages.
FileResult ReadFlightPlan(std::istream& in, const std::string& name,
                          const scenery::FacilityDatabase& db, WaypointList& list,
                          std::int16_t& units);

FileResult OpenFlightPlan(const std::string& path, const scenery::FacilityDatabase& db,
                          WaypointList& list, std::int16_t& units);

// Replaces the file atomically; a failed save leaves the old file as it was.
FileResult SaveFlightPlan(const std::string& path, const WaypointList& list, std::int16_t units);

// The facility a loaded waypoint of `kind` at the position stands on: kind 5 the first airport
// within one arc-minute (planar, in millionths of a degree), kinds 1, 3, 4 the nearest VOR, NDB
// or LOM within 1/60 degree; otherwise kind 0 and no facility.
std::pair<WaypointKind, FacilityRef> RelinkWaypoint(const scenery::FacilityDatabase& db,
                                                    std::int16_t kind, std::int32_t latMicroDeg,
                                                    std::int32_t lonMicroDeg);

// The facility whose identifier is `name` (blanks around it ignored, letters in either case)
// and on which the position stands, within the same distances: the first such airport, else
// the nearest such VOR, NDB or LOM in that order; otherwise kind 0 and no facility. Points
// written by other programs carry only a name.
std::pair<WaypointKind, FacilityRef> LinkByIdentifier(const scenery::FacilityDatabase& db,
                                                      const std::string& name,
                                                      std::int32_t latMicroDeg,
                                                      std::int32_t lonMicroDeg);

// The flight-plan document's own data; the waypoints stay in the application's list.
class CFlightDoc {
 public:
  // A new flight plan takes the measurement preference (0 or 1).
  void OnNewDocument(std::int16_t measurementPreference);
  FileResult OnOpenDocument(const std::string& path, const scenery::FacilityDatabase& db,
                            WaypointList& list);
  // "Save Route": the units word, then the list; clears the modified flag when written.
  FileResult OnSaveDocument(const std::string& path, const WaypointList& list);

  void SetModifiedFlag(bool modified = true) { m_modified = modified; }
  bool IsModified() const { return m_modified; }

  std::int16_t m_units = 0;  // 0 nautical miles and feet, 1 kilometres and metres
  bool m_modified = false;
};

// The first line of the message when the "Save Route?" prompt cannot save (the file and the
// reason follow).
inline constexpr const char* kSaveRouteFailedText = "Save Route?";

// The save of that prompt: the same layout with units 0.
FileResult SaveRouteFromPrompt(const std::string& path, const WaypointList& list);

// Dialog filters as the program shows them.
inline constexpr const char* kSaveFilter = "Flight Plan Files (*.fp)|*.fp||";
inline constexpr const char* kOpenFilter = "Flight Plan Files (*.fp)|*.fp||";
inline constexpr const char* kDefaultExtension = "fp";

}  // namespace flightplan
