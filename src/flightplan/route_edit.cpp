// Route edits by index, and the history of route states.
#include "flightplan/route_edit.h"

#include <algorithm>

namespace flightplan {

RouteSnapshot TakeSnapshot(const WaypointList& list) {
  RouteSnapshot snapshot;
  snapshot.reserve(static_cast<std::size_t>(list.Count()));
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next)
    snapshot.push_back({w->latMicroDeg, w->lonMicroDeg, w->kind, w->facility, w->marked});
  return snapshot;
}

void RestoreSnapshot(WaypointList& list, const RouteSnapshot& snapshot) {
  list.FreeAllQuietly();
  Waypoint* last = nullptr;
  bool markSet = false;
  for (const WaypointEntry& e : snapshot) {
    last = list.InsertWaypoint(last, nullptr, e.latMicroDeg, e.lonMicroDeg, e.kind, e.facility);
    // The stored position stands even on a facility that has since moved.
    last->latMicroDeg = e.latMicroDeg;
    last->lonMicroDeg = e.lonMicroDeg;
    last->kind = HasFacility(e.facility) ? e.kind : WaypointKind::kPosition;
    if (e.marked != 0 && !markSet) {
      last->marked = 1;
      markSet = true;
    }
  }
}

namespace {

bool InRange(const WaypointList& list, int index) { return index >= 0 && index < list.Count(); }

void Apply(WaypointList& list, const RouteSnapshot& snapshot) {
  RestoreSnapshot(list, snapshot);
  list.NotifyModified();
}

}  // namespace

bool RemoveWaypointAt(WaypointList& list, int index) {
  if (!InRange(list, index)) return false;
  RouteSnapshot snapshot = TakeSnapshot(list);
  snapshot.erase(snapshot.begin() + index);
  Apply(list, snapshot);
  return true;
}

bool MoveWaypoint(WaypointList& list, int from, int to) {
  if (!InRange(list, from) || !InRange(list, to) || from == to) return false;
  RouteSnapshot snapshot = TakeSnapshot(list);
  const WaypointEntry moved = snapshot[static_cast<std::size_t>(from)];
  snapshot.erase(snapshot.begin() + from);
  snapshot.insert(snapshot.begin() + to, moved);
  Apply(list, snapshot);
  return true;
}

bool InsertWaypointAt(WaypointList& list, int index, const RoutePoint& point) {
  if (index < 0 || index > list.Count()) return false;
  RouteSnapshot snapshot = TakeSnapshot(list);
  snapshot.insert(snapshot.begin() + index,
                  WaypointEntry{point.latMicroDeg, point.lonMicroDeg,
                                HasFacility(point.facility) ? point.kind : WaypointKind::kPosition, point.facility, 0});
  Apply(list, snapshot);
  return true;
}

void ReplaceRoute(WaypointList& list, const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
                  const std::vector<RoutePoint>& points) {
  WaypointList built;  // tells no one while it grows
  PlotRoute(built, db, options, points);
  Apply(list, TakeSnapshot(built));
}

void RouteHistory::Reset(const WaypointList& list) {
  m_current = TakeSnapshot(list);
  m_undo.clear();
  m_redo.clear();
}

void RouteHistory::Observe(const WaypointList& list) {
  RouteSnapshot now = TakeSnapshot(list);
  if (now == m_current) {
    m_current = std::move(now);  // the marks may have moved
    return;
  }
  m_undo.push_back(std::move(m_current));
  if (m_undo.size() > kDepth) m_undo.erase(m_undo.begin());
  m_redo.clear();
  m_current = std::move(now);
}

bool RouteHistory::Undo(WaypointList& list) {
  Observe(list);  // a change no one announced is a state of its own
  if (m_undo.empty()) return false;
  m_redo.push_back(std::move(m_current));
  m_current = std::move(m_undo.back());
  m_undo.pop_back();
  Apply(list, m_current);
  return true;
}

bool RouteHistory::Redo(WaypointList& list) {
  Observe(list);
  if (m_redo.empty()) return false;
  m_undo.push_back(std::move(m_current));
  m_current = std::move(m_redo.back());
  m_redo.pop_back();
  Apply(list, m_current);
  return true;
}

}  // namespace flightplan
