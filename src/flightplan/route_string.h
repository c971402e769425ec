#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flightplan/auto_route.h"
#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// A route written as text: points separated by blanks, such as "KORD BUU KMSN" or
// "KORD 4230N08900W KMSN".
namespace flightplan {

struct RoutePoint {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  WaypointKind kind = WaypointKind::kPosition;
  FacilityRef facility;
};

enum class RoutePointError { kNone, kUnknownIdent, kBadPosition };

// One point: "LAT,LON" in decimal degrees; degrees and minutes as DDMM[N|S]DDDMM[E|W] (or with
// seconds, DDMMSS[N|S]DDDMMSS[E|W]); else the identifier of an airport, a VOR or an NDB, in
// that order, letter case aside. Nothing, with the reason in `error`, when it is none of them.
std::optional<RoutePoint> ParseRoutePoint(const scenery::FacilityDatabase& db, std::string_view text,
                                          RoutePointError& error);

struct ParsedRoute {
  std::vector<RoutePoint> points;
  std::string error;  // empty when every word was a point
};

// Every word of `text` in order; stops at the first word that is no point.
ParsedRoute ParseRouteString(const scenery::FacilityDatabase& db, std::string_view text);

// The route written back as text: each facility's identifier, each bare position as
// DDMM[SS]N DDDMM[SS]W to the nearest second.
std::string FormatRouteString(const WaypointList& list);

// The points plotted one after the other at the end of `list`, with the radio aids between them
// when `options` has Auto Route on, as clicks in Plot Waypoints mode would add them.
void PlotRoute(WaypointList& list, const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
               const std::vector<RoutePoint>& points);

}  // namespace flightplan
