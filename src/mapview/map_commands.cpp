// CMapView commands: the display toggles, grid, scale, Find, mode and route commands with
// their update rules, and the airport filter they edit.
#include <algorithm>
#include <limits>
#include <variant>

#include "mapview/map_view.h"

namespace mapview {

namespace {

// Grid commands and the spacing (half degrees) each one sets.
struct GridCommand {
  int id;
  std::int16_t spacing;
};
// OnCommand and OnUpdateCommand both search this table in their default branch, so a row added
// here gets its action and its check mark together. Spacings count half degrees: 5 degrees is 10.
constexpr GridCommand kGridCommands[] = {{kCmdGrid30Min, 1},
                                         {kCmdGrid1Deg, 2},
                                         {kCmdGrid5Deg, 10},
                                         {kCmdGrid10Deg, 20},
                                         {kCmdGrid15Deg, 30}};


std::int16_t Toggled(std::int16_t value) { return value != 0 ? 0 : 1; }

// Without data the command is greyed and unchecked, but the flag itself keeps its value, so the
// check mark returns once there is data again.
void DataToggle(platform::CommandUi& ui, bool dataPresent, std::int16_t toggle) {
  ui.Enable(dataPresent);
  ui.SetCheck(dataPresent && toggle != 0);
}

}  // namespace

// Byte 0 of the filter holds the required facilities, byte 1 the runway lengths; with both zero
// the runways need not be looked at. An airport is hidden as soon as one required facility is
// missing or one chosen length is not reached.
bool CMapView::AirportHidden(const scenery::AirportRecord& airport) const {
  const std::uint8_t facilities = m_airportFilter[0], length = m_airportFilter[1];
  if (facilities == 0 && length == 0) return false;
  bool paved = false, ils = false;
  // The two flags are collected over all runways, so a paved runway and an ILS on another one
  // together satisfy both bits. An airport without runways has neither.
  for (const scenery::RunwayRecord* runway : airport.runways) {
    if (runway->surface == 1 || runway->surface == 2) paved = true;
    if (runway->ils1 != nullptr || runway->ils2 != nullptr) ils = true;
  }
  if (((facilities & 0x01) != 0 && !paved) || ((facilities & 0x02) != 0 && airport.lighting == 0) ||
      ((facilities & 0x04) != 0 && !ils) || ((facilities & 0x08) != 0 && airport.atis == nullptr))
    return true;
  // Bit 0 lifts the length limits only; the facility test above has already been applied.
  if ((length & 0x01) != 0) return false;
  const std::int16_t longest = airport.longestRunway;  // hundreds of feet
  // With several length bits set the longest limit decides: 0x0A with a longest runway of 60
  // passes 25 but fails 75, so the airport is hidden. At exactly 75 it would be shown.
  return ((length & 0x02) != 0 && longest < 25) || ((length & 0x04) != 0 && longest < 50) ||
         ((length & 0x08) != 0 && longest < 75) || ((length & 0x10) != 0 && longest < 100);
}

// Runs the Find dialog, switches on the layer of the facility found so that it shows once the map
// is centred on it, and leaves everything alone when nothing was chosen.
void CMapView::FindAndCentre(int kind) {
  if (!m_dialogs.find) return;
  const flightplan::FacilityRef found = m_dialogs.find(kind);
  std::int32_t lat = 0, lon = 0;
  // Each alternative is tested for its type and for null; a reference holding a null pointer falls
  // through to the return like a cancelled dialog.
  if (const auto* airport = std::get_if<const scenery::AirportRecord*>(&found);
      airport && *airport) {
    m_showAirports = 1;
    lat = (*airport)->latMicroDeg, lon = (*airport)->lonMicroDeg;
  } else if (const auto* vor = std::get_if<const scenery::VorRecord*>(&found); vor && *vor) {
    m_showVor = 1;
    lat = (*vor)->latMicroDeg, lon = (*vor)->lonMicroDeg;
  } else if (const auto* ndb = std::get_if<const scenery::NdbRecord*>(&found); ndb && *ndb) {
    m_showNdb = 1;
    lat = (*ndb)->latMicroDeg, lon = (*ndb)->lonMicroDeg;
  } else {
    return;  // cancelled
  }
  // Unlike SetScale, no fall-back to the full page when 1:500,000 is coarser than it.
  CentreOn(lat, lon, kFindScaleDenominator / m_unitsPerMetre);
}

bool CMapView::OnCommand(int id) {
  switch (id) {
    case kCmdDeclutterLabels:
      m_declutter = !m_declutter;
      break;
    case kCmdShowAirports:
      m_showAirports = Toggled(m_showAirports);
      break;
    case kCmdShowVor:
      m_showVor = Toggled(m_showVor);
      break;
    case kCmdShowNdb:
      m_showNdb = Toggled(m_showNdb);
      break;
    case kCmdShowLom:
      m_showLom = Toggled(m_showLom);
      break;
    case kCmdShowWaypoints:
      m_showWaypoints = Toggled(m_showWaypoints);
      break;
    case kCmdShowAircraft:
      m_showAircraft = Toggled(m_showAircraft);
      m_aircraftDrawn = {0, 0};
      break;
    case kCmdGridOff:
      SetGridSpacing(0);
      break;
    case kCmdAirportOptions:
      if (!m_dialogs.airportOptions || !m_dialogs.airportOptions(m_airportFilter)) return true;
      break;
    case kCmdZoomMode:
      SetMouseMode(m_zoomMode != 0 ? MouseMode::None : MouseMode::Zoom);
      return true;
    case kCmdZoomIn:
      SetScale(m_metresPerUnit / 2);
      return true;
    case kCmdZoomOut: {
      const std::int64_t doubled = std::int64_t{m_metresPerUnit} * 2;
      SetScale(static_cast<std::int32_t>(
          std::min<std::int64_t>(doubled, std::numeric_limits<std::int32_t>::max())));
      return true;
    }
    case kCmdZoomTo:
      if (m_dialogs.zoomTo)
        if (const std::optional<std::int32_t> scale = m_dialogs.zoomTo(m_metresPerUnit, static_cast<std::int16_t>(m_mapMode)))
          SetScale(*scale);
      return true;
    case kCmdFullPage:
      FullPage();
      return true;
    case kCmdFitWindow:
      FitWindow();
      return true;
    case kCmdFindAirport:
      FindAndCentre(kFindAirport);
      return true;
    case kCmdFindVor:
      FindAndCentre(kFindVor);
      return true;
    case kCmdFindNdb:
      FindAndCentre(kFindNdb);
      return true;
    case kCmdPlotWaypoints: {
      const bool routeHidden = !m_showWaypoints;
      const bool turningOn = m_plotMode == 0;
      SetMouseMode(turningOn ? MouseMode::Plot : MouseMode::None);
      if (turningOn && routeHidden) m_window.Invalidate();
      return true;
    }
    case kCmdDrawMarkers:
      SetMouseMode(m_markerMode != 0 ? MouseMode::None : MouseMode::Markers);
      return true;
    case kCmdClearMarkers:
      m_markerCount = 0;
      m_currentMarker = 0;
      m_markersFull = 0;
      ShowMarkerCourse();  // no marker: an empty pane 3
      break;
    case kCmdAutoRoute:
      m_autoRouteOptions.enabled = Toggled(m_autoRouteOptions.enabled);
      return true;
    case kCmdFollowAircraft:
      FollowAircraft(!m_followAircraft);
      return true;
    case kCmdRouteOptions: {
      if (!m_dialogs.routeOptions) return true;
      flightplan::AutoRouteOptions edited = m_autoRouteOptions;
      if (m_dialogs.routeOptions(edited)) {
        m_autoRouteOptions.rangePercent = edited.rangePercent;
        m_autoRouteOptions.deviationNm = edited.deviationNm;
        m_autoRouteOptions.toVor = edited.toVor;
        m_autoRouteOptions.toNdb = edited.toNdb;
      }
      return true;
    }
    default: {
      const auto grid = std::find_if(std::begin(kGridCommands), std::end(kGridCommands),
                                     [id](const GridCommand& g) { return g.id == id; });
      if (grid == std::end(kGridCommands)) return false;
      SetGridSpacing(grid->spacing);
      break;
    }
  }
  m_window.Invalidate();
  return true;
}

bool CMapView::OnUpdateCommand(int id, platform::CommandUi& ui) {
  const scenery::FacilityDatabase& db = m_context.database;
  switch (id) {
    case kCmdDeclutterLabels:
      ui.Enable();
      ui.SetCheck(m_declutter);
      return true;
    case kCmdShowAirports:
      DataToggle(ui, db.airportCount != 0, m_showAirports);
      return true;
    case kCmdShowVor:
      DataToggle(ui, db.vorCount != 0, m_showVor);
      return true;
    case kCmdShowNdb:
      DataToggle(ui, db.ndbCount != 0, m_showNdb);
      return true;
    case kCmdShowLom:
      DataToggle(ui, db.lomCount != 0, m_showLom);
      return true;
    case kCmdShowWaypoints:
      DataToggle(ui, m_context.waypoints != nullptr && !m_context.waypoints->Empty(),
                 m_showWaypoints);
      return true;
    case kCmdShowAircraft:
      DataToggle(ui, m_context.aircraft.receiving, m_showAircraft);
      return true;
    case kCmdGridOff:
      ui.Enable(m_gridProjected != 0);
      ui.SetCheck(false);
      return true;
    case kCmdZoomMode:
      ui.Enable();
      ui.SetCheck(m_zoomMode != 0);
      return true;
    case kCmdPlotWaypoints:
      ui.Enable();
      ui.SetCheck(m_plotMode != 0);
      return true;
    case kCmdDrawMarkers:
      ui.Enable(m_markerMode != 0 || m_markerCount < kMaxMarkers);
      ui.SetCheck(m_markerMode != 0);
      return true;
    case kCmdClearMarkers:
      ui.Enable(m_markerCount > 0);
      ui.SetCheck(false);
      return true;
    case kCmdAutoRoute:
      ui.Enable();
      ui.SetCheck(m_autoRouteOptions.enabled != 0);
      return true;
    case kCmdFollowAircraft:
      ui.Enable(m_context.aircraft.receiving);
      ui.SetCheck(m_context.aircraft.receiving && m_followAircraft);
      return true;
    case kCmdAirportOptions:
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdZoomTo:
    case kCmdFullPage:
    case kCmdFitWindow:
    case kCmdFindAirport:
    case kCmdFindVor:
    case kCmdFindNdb:
    case kCmdRouteOptions:
      ui.Enable();
      ui.SetCheck(false);
      return true;
    default: {
      const auto grid = std::find_if(std::begin(kGridCommands), std::end(kGridCommands),
                                     [id](const GridCommand& g) { return g.id == id; });
      if (grid == std::end(kGridCommands)) return false;
      ui.Enable(m_gridProjected != 0);
      ui.SetCheck(m_gridProjected != 0 && m_gridSpacing == grid->spacing);
      return true;
    }
  }
}

}  // namespace mapview
