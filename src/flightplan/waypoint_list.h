#pragma once

#include <cstdint>
#include <functional>
#include <variant>

#include "scenery/records.h"

// The application-wide route: an ordered, singly linked list of waypoints.
namespace flightplan {

// Shares its numbers with the map's hit test (which also uses 6, 8 and 9, never stored here).
enum class WaypointKind : std::int16_t {
  kPosition = 0,
  kVor = 1,
  kNdb = 3,
  kLom = 4,  // locator outer or middle marker, from the database's lomList
  kAirport = 5,
};

// The facility a waypoint stands on; kinds 3 and 4 both refer to an NdbRecord.
using FacilityRef = std::variant<std::monostate, const scenery::AirportRecord*,
                                 const scenery::VorRecord*, const scenery::NdbRecord*>;

struct Waypoint {
  Waypoint* next = nullptr;
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int16_t marked = 0;  // 0 or 1
  WaypointKind kind = WaypointKind::kPosition;
  FacilityRef facility;

  const scenery::AirportRecord* Airport() const;
  const scenery::VorRecord* Vor() const;
  const scenery::NdbRecord* Ndb() const;  // NDB or LOM
};

// Invariants: Count() equals the number of elements, at most one element is marked, kinds 1, 3,
// 4, 5 refer to a record of the matching list and kind 0 to none.
class WaypointList {
 public:
  WaypointList() = default;
  WaypointList(const WaypointList&) = delete;
  WaypointList& operator=(const WaypointList&) = delete;
  ~WaypointList();

  Waypoint* Head() const { return m_head; }
  std::int32_t Count() const { return m_count; }
  bool Empty() const { return m_head == nullptr; }

  // Links predecessor -> new -> successor (a null predecessor is the list head) and returns the
  // new element, unmarked. With a facility its position is copied and `kind` kept; without one
  // the position is stored as kind 0. `successor` must be what follows the predecessor; the
  // list keeps its true follower whatever is passed, so no element is ever cut off.
  Waypoint* InsertWaypoint(Waypoint* predecessor, Waypoint* successor, std::int32_t latMicroDeg,
                           std::int32_t lonMicroDeg, WaypointKind kind, FacilityRef facility);

  // The first marked element, else the last, else null (the head itself, empty list).
  Waypoint* FindInsertionPoint() const;

  // Clears every mark and marks `element` only when it was not marked before.
  void ToggleMark(Waypoint* element);

  // Frees the first marked element, marks the open flight plan modified and refreshes the
  // views; 1, or 0 when none is marked.
  int DeleteMarked();

  // Frees every element and refreshes the views. The reload of the data files calls this,
  // since the facility references would dangle.
  void ClearWaypoints();

  // Marks the open flight plan modified (when one is open) and refreshes every view.
  void NotifyModified() const;

  // Frees every element and tells no one: for rebuilding the list in one change, after which
  // the caller notifies.
  void FreeAllQuietly() { FreeAll(); }

  // Set by the application: the open flight plan's modified flag, and every view's refresh.
  std::function<void()> onModified;
  std::function<void()> onRefresh;

 private:
  void FreeAll();

  Waypoint* m_head = nullptr;
  std::int32_t m_count = 0;
};

// True when `facility` refers to a record.
inline bool HasFacility(const FacilityRef& facility) {
  return !std::holds_alternative<std::monostate>(facility);
}

}  // namespace flightplan
