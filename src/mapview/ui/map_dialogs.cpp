/*
 * Supplies the map view with its modal dialogs as plain callables, so the view can open a dialog
 * without knowing any window class. Each lambda keeps the parent pointer and, where needed, a
 * reference, then forwards the caller's arguments to a dialog runner and hands back its answer.
 */
#include "mapview/ui/map_dialogs.h"

#include "flightplan/ui/auto_route_window.h"
#include "flightplan/ui/find_window.h"
#include "mapview/ui/airport_options_window.h"
#include "mapview/ui/zoom_to_window.h"
#include "projection/ui/projection_window.h"

namespace mapview::ui {

MapDialogs MakeMapDialogs(QWidget* parent, const scenery::FacilityDatabase& db) {
  MapDialogs dialogs;
  dialogs.zoomTo = [parent](std::int32_t scale, std::int16_t unitMode) {
    return RunZoomToDialog(parent, scale, unitMode);
  };
  dialogs.airportOptions = [parent](AirportFilter& filter) {
    return RunAirportOptionsDialog(parent, filter);
  };
  // `db` is captured by reference, so a search runs on the caller's database and not on a copy.
  dialogs.find = [parent, &db](int kind) {
    return flightplan::ui::RunFindDialog(parent, db, kind);
  };
  dialogs.routeOptions = [parent](flightplan::AutoRouteOptions& options) {
    return flightplan::ui::RunAutoRouteDialog(parent, options);
  };
  return dialogs;
}

ProjectionDialog MakeProjectionDialog(QWidget* parent, const prefs::AppSettings& settings) {
  return [parent, &settings](const ProjectionChoice& defaults) {
    // The answer is copied field by field because the two structs name things differently: `units`
    // becomes `measurement`, and the plain `mapMode` number is cast, so it must match the values
    // of platform::MapMode.
    const projection::ProjectionAnswer answer = projection::ui::RunProjectionDialog(
        parent, defaults.stdLat1, defaults.stdLat2, defaults.midLat, defaults.midLon, settings);
    ProjectionChoice choice;
    choice.kind = answer.kind;
    choice.datum = answer.datum;
    choice.stdLat1 = answer.stdLat1;
    choice.stdLat2 = answer.stdLat2;
    choice.midLat = answer.midLat;
    choice.midLon = answer.midLon;
    choice.measurement = answer.units;
    choice.mapMode = static_cast<platform::MapMode>(answer.mapMode);
    choice.grid = answer.grid;
    return choice;
  };
}

}  // namespace mapview::ui
