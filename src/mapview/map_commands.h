#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "flightplan/auto_route.h"
#include "flightplan/waypoint_list.h"
#include "mapview/airport_options_dialog.h"

// The commands of the map window and the dialogs they open.
namespace mapview {

enum MapCommand : int {
  kCmdShowAirports = 32780,
  kCmdShowVor = 32775,
  kCmdShowNdb = 32777,
  kCmdShowLom = 32783,
  kCmdShowWaypoints = 32786,
  kCmdShowAircraft = 32808,
  kCmdGrid30Min = 32798,
  kCmdGrid1Deg = 32799,
  kCmdGrid5Deg = 32800,
  kCmdGrid10Deg = 32801,
  kCmdGrid15Deg = 32802,
  kCmdGridOff = 32803,
  kCmdAirportOptions = 32778,
  kCmdZoomMode = 32810,
  kCmdZoomIn = 32771,
  kCmdZoomOut = 32772,
  kCmdZoomTo = 32773,
  kCmdFullPage = 32774,
  kCmdFindAirport = 32813,
  kCmdFindVor = 32814,
  kCmdFindNdb = 32815,
  kCmdPlotWaypoints = 32789,
  kCmdDrawMarkers = 32820,
  kCmdClearMarkers = 32816,
  kCmdAutoRoute = 32817,
  kCmdRouteOptions = 32818,
  kCmdFitWindow = 33000,
  kCmdDeclutterLabels = 33039,  // labels placed so that none covers another
  kCmdFollowAircraft = 33040,
};

// Find and the quick search centre their facility at 1:500,000.
inline constexpr std::int32_t kFindScaleDenominator = 500000;

// Kinds the Find dialog is asked for.
inline constexpr int kFindAirport = 5, kFindVor = 1, kFindNdb = 3;

// The markers a map keeps at most.
inline constexpr std::int16_t kMaxMarkers = 10;

// The modal dialogs the commands open; the window installs them. One left empty makes its
// command do nothing.
struct MapDialogs {
  // The scale entered (metres per unit), or nothing when cancelled.
  std::function<std::optional<std::int32_t>(std::int32_t scale, std::int16_t unitMode)> zoomTo;
  // Edits `filter`; true when it ended with OK.
  std::function<bool(AirportFilter& filter)> airportOptions;
  // The facility chosen (kind 5, 1 or 3), or none when cancelled.
  std::function<flightplan::FacilityRef(int kind)> find;
  // Edits range, deviation and the two route-to flags; true when it ended with OK.
  std::function<bool(flightplan::AutoRouteOptions& options)> routeOptions;
};

}  // namespace mapview
