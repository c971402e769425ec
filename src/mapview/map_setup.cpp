// CMapView set-up: read, project and shift the base map, build the grid lattice, and fix the
// resolution constants and the full-page scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "basemap/map_file.h"
#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

// Cursors of the three mouse modes.
constexpr platform::StandardCursor kCursorPlot = platform::StandardCursor::MapPlot,
                                   kCursorZoom = platform::StandardCursor::MapZoom,
                                   kCursorMarker = platform::StandardCursor::MapMarker,
                                   kCursorMarkerFull = platform::StandardCursor::MapMarkerFull;

// Projects every point of the chain in place, a cache-sized chunk at a time through the
// engine's point type; a gnomonic map keeps to its reach.
void ProjectChain(const projection::Projection& projection, const GnomonicReach& reach,
                  basemap::MapRegion* first) {
  constexpr std::size_t kChunk = 1024;
  std::array<projection::RunPoint, kChunk> geographic;
  std::array<projection::RunPoint, kChunk> plane;
  for (basemap::MapRegion* region = first; region != nullptr; region = region->next.get()) {
    std::vector<basemap::MapPoint>& points = region->points;
    if (points.empty()) continue;
    if (reach.Limits()) {
      std::size_t moved = 0;
      for (basemap::MapPoint& point : points) {
        projection::RunPoint clamped{point.latOrNorth, point.lonOrEast};
        if (reach.Clamp(clamped)) ++moved;
        point = {clamped.first, clamped.second};
      }
      // An outline wholly beyond what the map shows would only trace its rim.
      if (moved == points.size()) {
        points.clear();
        continue;
      }
    }
    for (std::size_t start = 0; start < points.size(); start += kChunk) {
      const std::size_t n = std::min(kChunk, points.size() - start);
      for (std::size_t i = 0; i < n; ++i)
        geographic[i] = {points[start + i].latOrNorth, points[start + i].lonOrEast};
      projection.ForwardBatch(static_cast<std::int32_t>(n), geographic.data(), plane.data());
      for (std::size_t i = 0; i < n; ++i) points[start + i] = {plane[i].first, plane[i].second};
    }
  }
}

// Whole degrees below a bound: trunc for positive values, one less otherwise.
std::int16_t FloorDegrees(double value) {
  const auto whole = static_cast<std::int16_t>(std::trunc(value));
  return value > 0 ? whole : static_cast<std::int16_t>(whole - 1);
}

}  // namespace

CMapView::CMapView(platform::Window& window, const basemap::CMapDoc& document, MapViewContext context)
    : m_window(window), m_document(document), m_context(context) {}

CMapView::~CMapView() {
  if (m_context.mapMemoryTotal != nullptr) *m_context.mapMemoryTotal -= m_memoryAdded;
}

ProjectionChoice CMapView::DefaultProjection(double westDeg, double eastDeg, double southDeg, double northDeg) {
  ProjectionChoice choice;
  choice.midLat = southDeg + (northDeg - southDeg) * 0.5;
  choice.midLon = westDeg + (eastDeg - westDeg) * 0.5;
  choice.stdLat1 = southDeg + (northDeg - southDeg) * 0.16666666666666666;
  choice.stdLat2 = northDeg - (northDeg - southDeg) * 0.16666666666666666;
  return choice;
}

bool CMapView::OnInitialUpdate(bool openingLast, const ProjectionDialog& dialog) {
  const prefs::AppSettings& settings = m_context.settings;
  // No modes, drags, markers or filters yet; auto routing takes its limits from the settings.
  m_lastPoint = {};
  m_printing = m_draggingEnd = m_draggingWaypoint = 0;
  m_dragWaypoints = {};
  m_dragWaypointCount = m_dragWaypointIndex = 0;
  m_plotMode = m_zoomMode = m_drawingMarker = m_markerMode = m_markersFull = 0;
  m_airportFilter = {};
  m_autoRouteOptions.enabled = 0;
  m_autoRouteOptions.rangePercent = static_cast<std::int16_t>(settings.autoRouteRange);
  m_autoRouteOptions.deviationNm = static_cast<std::int16_t>(settings.autoRouteDeviation);
  m_autoRouteOptions.toVor = static_cast<std::int16_t>(settings.autoRouteVor);
  m_autoRouteOptions.toNdb = static_cast<std::int16_t>(settings.autoRouteNdb);
  m_markerCount = m_currentMarker = 0;
  m_memoryAdded += m_document.FileSize();

  // Read the header and regions; the regions are used only once the projection is chosen.
  basemap::MapContents contents;
  if (basemap::MapResult result = basemap::ReadMapRegions(m_document.PathName(), contents); !result) {
    m_window.MessageBox(result.message);
    if (m_context.mapMemoryTotal != nullptr) *m_context.mapMemoryTotal += m_memoryAdded;
    return false;
  }
  m_mapBounds = {contents.header.westDeg, contents.header.eastDeg, contents.header.southDeg,
                 contents.header.northDeg};
  const ProjectionChoice defaults =
      DefaultProjection(m_mapBounds.west, m_mapBounds.east, m_mapBounds.south, m_mapBounds.north);

  // The projection: the last one used when reopening, else what the dialog makes of the defaults.
  ProjectionChoice choice = defaults;
  std::optional<prefs::LastProjection> last;
  if (openingLast && m_context.profile != nullptr) last = prefs::ReadLastProjection(*m_context.profile);
  if (last) {
    choice.kind = static_cast<std::int16_t>(last->kind);
    choice.datum = static_cast<std::int16_t>(last->datum);
    choice.measurement = static_cast<std::int16_t>(last->measurement);
    choice.mapMode = static_cast<platform::MapMode>(last->mappingMode);
    choice.grid = static_cast<std::int16_t>(last->grid);
  } else if (dialog) {
    choice = dialog(defaults);
  }
  m_projection.kind = choice.kind;
  m_projection.datum = choice.datum;
  m_projection.stdLat1 = choice.stdLat1;
  m_projection.stdLat2 = choice.stdLat2;
  m_projection.midLat = choice.midLat;
  m_projection.midLon = choice.midLon;
  m_projector = projection::Projection::Make(m_projection);
  m_reach = GnomonicReach(m_projection);
  m_measurement = choice.measurement;
  m_mapMode = choice.mapMode;

  // Remember this map and its projection for the next start.
  m_window.SetCursor(platform::StandardCursor::Wait);
  if (m_context.profile != nullptr) {
    prefs::WriteLastMap(*m_context.profile, m_document.PathName());
    prefs::WriteLastProjection(*m_context.profile, {choice.kind, choice.datum, choice.measurement,
                                                    static_cast<int>(choice.mapMode), choice.grid});
  }

  // Project the regions, then put the plane's origin at the top-left corner of map and margin.
  m_regions = std::move(contents.firstRegion);
  if (!m_projector.Valid()) m_regions.reset();  // parameters that cannot work leave nothing to draw
  m_pointBuffer.assign(static_cast<std::size_t>(std::max(contents.largestFilledPointCount, 0)), {});
  ProjectChain(m_projector, m_reach, m_regions.get());
  ComputeExtentAndShift();

  // The grid lattice, when a grid was asked for.
  m_gridLattice.clear();
  m_gridProjected = 0;
  m_gridSpacing = 0;
  if (choice.grid != 0 && m_projector.Valid()) BuildLattice();

  // Each layer starts shown when the settings want it and there is something to show.
  m_window.SetCursor(platform::StandardCursor::Arrow);
  const scenery::FacilityDatabase& db = m_context.database;
  m_showAirports = db.airportCount != 0 && settings.chartAirports != 0;
  m_showVor = db.vorCount != 0 && settings.chartVor != 0;
  m_showNdb = db.ndbCount != 0 && settings.chartNdb != 0;
  m_showLom = db.lomCount != 0 && settings.chartLom != 0;
  m_showWaypoints = m_context.waypoints != nullptr && !m_context.waypoints->Empty() && settings.chartWaypoints != 0;
  m_showAircraft = m_context.aircraft.receiving && settings.chartAircraft != 0;

  // The scale steps and the page at full size.
  ApplyResolution();
  ComputeFullPage();

  // Page extent and scroll ranges in pixels of the window.
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Point extentPx = client->LogicalToDevice({m_pageExtentX, m_pageExtentY});
  m_pageExtentX = m_scrollXMax = std::abs(extentPx.x);
  m_pageExtentY = m_scrollYMax = std::abs(extentPx.y);
  m_scrollX = m_scrollY = 0;
  m_window.SetScrollRange(platform::ScrollBar::Horizontal, 0, 100);
  m_window.SetScrollRange(platform::ScrollBar::Vertical, 0, 100);
  m_unitsPerPixel = client->DeviceToLogical({1000, 1000}).x * 0.001;
  const platform::Size clientSize = m_window.ClientSize();
  m_clientWidth = static_cast<std::int16_t>(clientSize.cx);
  m_clientHeight = static_cast<std::int16_t>(clientSize.cy);
  NormaliseScroll();

  // Mode cursors, then the first paint and the scale in the status bar.
  m_cursorPlot = kCursorPlot;
  m_cursorZoom = kCursorZoom;
  m_cursorMarker = kCursorMarker;
  m_cursorMarkerFull = kCursorMarkerFull;
  m_window.Invalidate();
  ShowScale();
  if (m_context.mapMemoryTotal != nullptr) *m_context.mapMemoryTotal += m_memoryAdded;
  return true;
}

void CMapView::ComputeExtentAndShift() {
  std::int32_t minN = 0, maxN = 0, minE = 0, maxE = 0;
  for (const basemap::MapRegion* r = m_regions.get(); r != nullptr; r = r->next.get())
    for (const basemap::MapPoint& p : r->points) {
      minN = std::min(minN, p.latOrNorth);
      maxN = std::max(maxN, p.latOrNorth);
      minE = std::min(minE, p.lonOrEast);
      maxE = std::max(maxE, p.lonOrEast);
    }
  minN -= 10000;
  maxN += 5000;
  minE -= 5000;
  maxE += 10000;
  m_mapWidth = maxE - minE;
  m_mapHeight = minN - maxN;
  m_northOffset = maxN;
  m_eastOffset = minE;
  for (basemap::MapRegion* r = m_regions.get(); r != nullptr; r = r->next.get())
    for (basemap::MapPoint& p : r->points)
      p = {detail::Saturate(std::int64_t{p.latOrNorth} - maxN),
           detail::Saturate(std::int64_t{p.lonOrEast} - minE)};
}

void CMapView::BuildLattice() {
  const std::int16_t lonOrigin = FloorDegrees(m_mapBounds.west);
  const std::int16_t latOrigin = FloorDegrees(m_mapBounds.south);
  const int columns = 2 * static_cast<int>(std::trunc(std::abs(m_mapBounds.east - m_mapBounds.west))) + 4;
  const int rows = 2 * static_cast<int>(std::trunc(std::abs(m_mapBounds.north - m_mapBounds.south))) + 4;
  // A map spanning the full 180 degrees of latitude would need more rows than the lattice has:
  // it gets no grid.
  if (rows > kMaxLatticeRows || columns > 32767) return;
  m_gridLonOrigin = lonOrigin;
  m_gridLatOrigin = latOrigin;
  m_gridColumnCount = static_cast<std::int16_t>(columns);
  m_gridRowCount = static_cast<std::int16_t>(rows);
  m_gridLattice.assign(static_cast<std::size_t>(rows), {});
  for (int i = 0; i < rows; ++i) {
    std::vector<projection::RunPoint>& row = m_gridLattice[static_cast<std::size_t>(i)];
    row.resize(static_cast<std::size_t>(columns));
    for (int j = 0; j < columns; ++j) {
      projection::RunPoint& point = row[static_cast<std::size_t>(j)];
      point = {latOrigin * 1000000 + i * 500000, lonOrigin * 1000000 + j * 500000};
      m_reach.Clamp(point);
    }
    m_projector.Forward(columns, row.data());
    for (projection::RunPoint& p : row)
      p = {detail::Saturate(std::int64_t{p.first} - m_northOffset),
           detail::Saturate(std::int64_t{p.second} - m_eastOffset)};
    m_memoryAdded += 8 * columns;
  }
  m_gridProjected = 1;
  m_gridSpacing = 10;
}

void CMapView::ApplyResolution() {
  const bool coarse = m_mapMode == platform::MapMode::LowMetric;
  m_pickDistance = coarse ? 25 : 254;
  m_pageWidth = coarse ? 2032 : 20320;
  m_pageHeight = coarse ? 2667 : 26670;
  m_unitsPerMetre = coarse ? 10000 : 100000;
  m_labelHeightSmall = coarse ? 21 : 211;
  m_labelHeightMedium = coarse ? 28 : 282;
  m_labelHeightLarge = coarse ? 35 : 352;
  m_waypointSize = coarse ? 10 : 100;
  m_aircraftRadius = coarse ? 15 : 150;
  m_scaleStep = coarse ? 10 : 1;
}

void CMapView::ComputeFullPage() {
  const auto sW = static_cast<std::int32_t>(std::trunc(static_cast<double>(m_mapWidth) / m_pageWidth + 0.5));
  const auto sH = static_cast<std::int32_t>(std::trunc(-static_cast<double>(m_mapHeight) / m_pageHeight + 0.5));
  if (sH >= sW) {
    m_fullPageScale = sH;
    m_pageExtentX = static_cast<std::int32_t>(
        std::trunc(static_cast<double>(m_pageHeight) * m_mapWidth / -static_cast<double>(m_mapHeight) + 0.5));
    m_pageExtentY = -m_pageHeight;
  } else {
    m_fullPageScale = sW;
    m_pageExtentX = m_pageWidth;
    m_pageExtentY = -static_cast<std::int32_t>(
        std::trunc(static_cast<double>(m_pageWidth) * -static_cast<double>(m_mapHeight) / m_mapWidth + 0.5));
  }
  // The margins keep the map at least 15 km across, so the scale is never below 1.
  m_fullPageScale = std::max(m_fullPageScale, 1);
  m_metresPerUnit = m_fullPageScale;
  m_zoomFactor = 1.0;
}

void CMapView::OnPrepareSurface(platform::Surface& surface) const {
  surface.SetMapMode(m_mapMode == platform::MapMode::LowMetric ? platform::MapMode::LowMetric
                                                               : platform::MapMode::HighMetric);
}

void CMapView::Show(const Layers& layers) {
  m_showAirports = layers.airports;
  m_showVor = layers.vor;
  m_showNdb = layers.ndb;
  m_showLom = layers.lom;
  m_showWaypoints = layers.waypoints;
  m_showAircraft = layers.aircraft;
}

void CMapView::SetMarkers(const std::vector<MapMarker>& markers, std::int16_t current) {
  m_markerCount = static_cast<std::int16_t>(std::min<std::size_t>(markers.size(), m_markers.size()));
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_markerCount); ++i) m_markers[i] = markers[i];
  m_currentMarker = current;
}

}  // namespace mapview
