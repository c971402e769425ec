#include "app/views.h"

#include <algorithm>
#include <cmath>

#include "app/first_paint_probe.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "resources/resource_ids.h"

namespace app {

using resources::Command;

bool ViewController::OnCommand(int id) {
  if (id == resources::kPrint) {
    platform::qt::RunPrint(&m_window, *this);
    return true;
  }
  if (id == resources::kPrintPreview) {
    platform::qt::RunPrintPreview(&m_window, *this);
    return true;
  }
  return false;
}

bool ViewController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  if (id != resources::kPrint && id != resources::kPrintPreview) return false;
  ui.Enable();
  return true;
}

CMapController::CMapController(platform::qt::ViewWindow& window, const basemap::CMapDoc& document,
                               CPelmarApp& app)
    : ViewController(window),
      m_app(app),
      m_view(window, document,
             mapview::MapViewContext{app.Database(), app.Settings(), app.Aircraft(), &app.Profile(),
                                     &app.MapMemoryTotal(), &app.Waypoints()}) {}

bool CMapController::Open(bool openingLast) {
  // The projection dialog is a later addition: the map's own defaults stand in for its answer.
  const prefs::AppSettings& settings = m_app.Settings();
  return m_view.OnInitialUpdate(
      openingLast, [&settings](const mapview::ProjectionChoice& defaults) {
        mapview::ProjectionChoice choice = defaults;
        choice.measurement = static_cast<std::int16_t>(settings.projectionMeasurement != 0 ? 1 : 0);
        choice.mapMode = settings.projectionResolution != 0 ? platform::MapMode::HighMetric : platform::MapMode::LowMetric;
        choice.grid = static_cast<std::int16_t>(settings.projectionGrid != 0 ? 1 : 0);
        return choice;
      });
}

void CMapController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
  NoteMapPainted(m_app.MainFrame());
}

void CMapController::PrintPage(platform::Surface& surface, int) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

namespace {

// Grid commands and the spacing they set (half degrees).
constexpr std::pair<int, std::int16_t> kGridSpacings[] = {
    {resources::kGrid30Minutes, 1},  {resources::kGrid1Degree, 2},
    {resources::kGrid5Degrees, 10},  {resources::kGrid10Degrees, 20},
    {resources::kGrid15Degrees, 30}, {resources::kGridOff, 0}};

}  // namespace

bool CMapController::OnCommand(int id) {
  mapview::CMapView::Layers layers = m_view.Shown();
  auto toggle = [&](bool& layer) {
    layer = !layer;
    m_view.Show(layers);
    m_window.Invalidate();
    return true;
  };
  switch (id) {
    case resources::kShowAirports:
      return toggle(layers.airports);
    case resources::kShowVor:
      return toggle(layers.vor);
    case resources::kShowNdb:
      return toggle(layers.ndb);
    case resources::kShowLom:
      return toggle(layers.lom);
    case resources::kShowWaypoints:
      return toggle(layers.waypoints);
    case resources::kShowAircraft:
      return toggle(layers.aircraft);
    case resources::kZoomIn:
      m_view.SetScale(m_view.MetresPerUnit() / 2);
      return true;
    case resources::kZoomOut:
      m_view.SetScale(m_view.MetresPerUnit() * 2);
      return true;
    case resources::kFullPage:
      m_view.FullPage();
      return true;
    default:
      break;
  }
  for (const auto& [command, spacing] : kGridSpacings) {
    if (command != id) continue;
    m_view.SetGridSpacing(spacing);
    m_window.Invalidate();
    return true;
  }
  return ViewController::OnCommand(id);
}

bool CMapController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  const scenery::FacilityDatabase& db = m_app.Database();
  const mapview::CMapView::Layers layers = m_view.Shown();
  auto layer = [&](bool present, std::int16_t shown) {
    ui.Enable(present);
    ui.SetCheck(present && shown != 0);
    return true;
  };
  switch (id) {
    case resources::kShowAirports:
      return layer(db.airportCount != 0, layers.airports);
    case resources::kShowVor:
      return layer(db.vorCount != 0, layers.vor);
    case resources::kShowNdb:
      return layer(db.ndbCount != 0, layers.ndb);
    case resources::kShowLom:
      return layer(db.lomCount != 0, layers.lom);
    case resources::kShowWaypoints:
      return layer(!m_app.Waypoints().Empty(), layers.waypoints);
    case resources::kShowAircraft:
      return layer(m_app.Aircraft().receiving, layers.aircraft);
    case resources::kZoomIn:
    case resources::kZoomOut:
    case resources::kFullPage:
      ui.Enable();
      return true;
    default:
      break;
  }
  const bool projected = !m_view.GridLattice().empty();
  for (const auto& [command, spacing] : kGridSpacings) {
    if (command != id) continue;
    ui.Enable(projected);
    ui.SetCheck(projected && id != resources::kGridOff && m_view.GridSpacing() == spacing);
    return true;
  }
  return ViewController::OnUpdateCommand(id, ui);
}

CFlightController::CFlightController(platform::qt::ViewWindow& window, CPelmarApp& app,
                                     std::int16_t units)
    : ViewController(window), m_view(app.Waypoints(), app.Database(), units) {}

void CFlightController::Open() {
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  m_view.OnPrepareSurface(*client);
  m_view.OnInitialUpdate(*client);
  Refresh();
}

void CFlightController::Refresh() {
  m_view.OnUpdate();
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  m_view.OnPrepareSurface(*client);
  const platform::Size size = m_view.ScrollSize();
  const platform::Point corner = client->LogicalToDevice({size.cx, -size.cy});
  const platform::Point origin = client->LogicalToDevice({0, 0});
  m_extentPx = {std::abs(corner.x - origin.x), std::abs(corner.y - origin.y)};
  UpdateBars();
  m_window.Invalidate();
}

void CFlightController::UpdateBars() {
  const platform::Size client = m_window.ClientSize();
  const int maxX = std::max(m_extentPx.cx - client.cx, 0);
  const int maxY = std::max(m_extentPx.cy - client.cy, 0);
  m_scrollX = std::clamp(m_scrollX, 0, maxX);
  m_scrollY = std::clamp(m_scrollY, 0, maxY);
  m_window.SetScrollRange(platform::ScrollBar::Horizontal, 0, maxX);
  m_window.SetScrollRange(platform::ScrollBar::Vertical, 0, maxY);
  m_window.SetScrollPos(platform::ScrollBar::Horizontal, m_scrollX);
  m_window.SetScrollPos(platform::ScrollBar::Vertical, m_scrollY);
  m_window.SetContentOffset(QPoint(m_scrollX, m_scrollY));
}

void CFlightController::Resized(int, int) { UpdateBars(); }

void CFlightController::Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb,
                                 bool) {
  const bool horizontal = bar == platform::ScrollBar::Horizontal;
  int& position = horizontal ? m_scrollX : m_scrollY;
  const int line = 16;
  const int page = horizontal ? m_window.ClientSize().cx : m_window.ClientSize().cy;
  switch (code) {
    case platform::ScrollCode::LineUp:
      position -= line;
      break;
    case platform::ScrollCode::LineDown:
      position += line;
      break;
    case platform::ScrollCode::PageUp:
      position -= page;
      break;
    case platform::ScrollCode::PageDown:
      position += page;
      break;
    case platform::ScrollCode::ThumbTrack:
      position = thumb;
      break;
    case platform::ScrollCode::Other:
      break;
  }
  UpdateBars();
  m_window.Invalidate();
}

void CFlightController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

void CFlightController::PrintPage(platform::Surface& surface, int page) {
  m_view.OnPrepareSurface(surface);
  m_view.OnPrint(surface, page);
}

}  // namespace app
