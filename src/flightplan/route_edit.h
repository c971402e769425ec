#pragma once

#include <cstddef>
#include <vector>

#include "flightplan/route_string.h"
#include "flightplan/waypoint_list.h"

// Edits of the route by position in the list, and the undo history of every change of it.
namespace flightplan {

struct WaypointEntry {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  WaypointKind kind = WaypointKind::kPosition;
  FacilityRef facility;
  std::int16_t marked = 0;
  // The route's content: the mark is a selection, not a change.
  bool operator==(const WaypointEntry& other) const {
    return latMicroDeg == other.latMicroDeg && lonMicroDeg == other.lonMicroDeg && kind == other.kind &&
           facility == other.facility;
  }
};
using RouteSnapshot = std::vector<WaypointEntry>;

RouteSnapshot TakeSnapshot(const WaypointList& list);
// The list made to hold `snapshot`, told to no one: the caller notifies.
void RestoreSnapshot(WaypointList& list, const RouteSnapshot& snapshot);

// Each changes the list and notifies once, or returns false and changes nothing (an index out
// of range, a move to where the waypoint is).
bool RemoveWaypointAt(WaypointList& list, int index);
bool MoveWaypoint(WaypointList& list, int from, int to);
// Before the element at `index`; Count() appends.
bool InsertWaypointAt(WaypointList& list, int index, const RoutePoint& point);
// The list replaced by `points`, plotted as clicks would (with Auto Route when `options` has it
// on), in one change.
void ReplaceRoute(WaypointList& list, const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
                  const std::vector<RoutePoint>& points);

// The states the route went through. The application shows it every state the route comes to
// (after every change, whoever made it); Undo and Redo walk back and forth.
class RouteHistory {
 public:
  static constexpr std::size_t kDepth = 100;

  // Forgets every state: the facilities they refer to may be gone.
  void Reset(const WaypointList& list);
  // Records the state before a change when the list differs from the last one seen.
  void Observe(const WaypointList& list);
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // The list set back (or forth) and notified; false when there is nothing to do.
  bool Undo(WaypointList& list);
  bool Redo(WaypointList& list);

 private:
  RouteSnapshot m_current;
  std::vector<RouteSnapshot> m_undo, m_redo;
};

}  // namespace flightplan
