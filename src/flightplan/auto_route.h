#pragma once

#include <cstdint>

#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// The auto-router: a chain of VORs and NDBs laid ahead of a plotted waypoint, each receivable
// where the previous one's trusted coverage ends.
namespace flightplan {

// Held by each map view; the last four start from the preferences.
struct AutoRouteOptions {
  std::int16_t enabled = 0;
  std::int16_t rangePercent = 100;  // share of a transmitter's published range relied on, 0..100
  std::int16_t deviationNm = 25;    // half-width of the search corridor, 0..100 nautical miles
  std::int16_t toVor = 1;
  std::int16_t toNdb = 1;
};

// The value an "Auto Route" dialog field keeps: clamped to 0..100.
std::int16_t ClampRouteOption(long value);

struct Position {
  double latDeg = 0.0;
  double lonDeg = 0.0;
};

struct RouteAid {
  FacilityRef aid;  // a VorRecord or an NdbRecord, or none
  WaypointKind kind = WaypointKind::kPosition;  // kVor, kNdb, or kPosition for none
};

// Stations the search must pass over so that the route always moves on: the aid standing at
// the current predecessor, and any aid not strictly nearer the target than the predecessor.
struct RouteProgress {
  const void* exclude = nullptr;  // the record at the predecessor
  bool towardsTarget = false;
  Position target;
  double predecessorToTargetNm = 0.0;
};

// The corridor search around the leg from C (`carryNm` back from Q on `backCourseDeg`) to Q.
RouteAid FindRouteAid(const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
                      Position q, double carryNm, double backCourseDeg,
                      const RouteProgress& progress = {});

// Inserts the aids between the insertion point and the target, each linked ahead of the
// insertion point's former successor, and returns the element after which the target goes.
// Does nothing (returning the insertion point) unless enabled and the list is not empty.
Waypoint* AutoRouteTo(WaypointList& list, const scenery::FacilityDatabase& db,
                      const AutoRouteOptions& options, Position target, WaypointKind targetKind,
                      FacilityRef targetFacility);

// Adds a waypoint as a click in Plot Waypoints mode does: after the insertion point, with the
// auto route first when enabled; then marks the open flight plan modified and refreshes.
Waypoint* PlotWaypoint(WaypointList& list, const scenery::FacilityDatabase& db,
                       const AutoRouteOptions& options, std::int32_t latMicroDeg,
                       std::int32_t lonMicroDeg, WaypointKind kind, FacilityRef facility);

}  // namespace flightplan
