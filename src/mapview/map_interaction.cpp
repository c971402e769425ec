// CMapView mouse handling: picking, the plot, zoom and marker modes, the drags of waypoints and
// marker ends (drawn not-xor, nothing repainted), label turns, right-click centring, the cursors
// and the status panes of the pointer and the current marker.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "flightplan/auto_route.h"
#include "geo/angles.h"
#include "geo/dms.h"
#include "geo/navigation.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

constexpr double kWaypointRadius = 33333.333333333336;      // 2', millionths of a degree
constexpr double kWaypointRadiusFine = 16666.666666666668;  // 1'
constexpr double kAirportRadius = 12500.0;                  // 0.75'
constexpr double kNdbRadiusDeg = 0.03333333333333333;       // 2'
constexpr double kVorRadiusDeg = 0.16666666666666666;       // 10'
constexpr char kDegreeSign = static_cast<char>(176);
constexpr int kZoomBoxPixels = 4;  // a smaller drag in zoom mode is a click

std::int32_t Micro(double degrees) {
  return static_cast<std::int32_t>(std::trunc(1000000.0 * degrees));
}

double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Perpendicular distance of (x, y) from the line through the two ends; a line of no length
// measures to its one point.
double LineDistance(double x, double y, double x1, double y1, double x2, double y2) {
  const double length = Distance(x2 - x1, y2 - y1);
  if (length == 0.0) return Distance(x - x1, y - y1);
  return std::abs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / length;
}

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int32_t Saturate(double value) {
  return static_cast<std::int32_t>(
      std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

bool Between(std::int32_t value, std::int32_t a, std::int32_t b) {
  return std::min(a, b) <= value && value <= std::max(a, b);
}

}  // namespace

std::optional<CMapView::MapPosition> CMapView::PositionAt(platform::Point device) const {
  if (!m_projector.Valid()) return std::nullopt;
  const MapPosition at = DeviceToMap(device);
  if (!std::isfinite(at.latitudeDeg) || !std::isfinite(at.longitudeDeg) ||
      std::abs(at.latitudeDeg) > 90.0 || std::abs(at.longitudeDeg) > 180.0)
    return std::nullopt;
  // Beyond an orthographic horizon or past a pole the inverse answers some other point: the
  // click has no place on the earth unless that point projects back to within the pick
  // distance of it.
  projection::RunPoint back{Micro(at.latitudeDeg), Micro(at.longitudeDeg)};
  m_projector.Forward(1, &back);
  const double tolerance = std::max(static_cast<double>(m_pickDistance) * m_metresPerUnit, 1000.0);
  if (Distance(static_cast<double>(back.second) - at.eastM,
               static_cast<double>(back.first) - at.northM) > tolerance)
    return std::nullopt;
  return at;
}

void CMapView::ShowPosition(platform::Point device) {
  const std::optional<MapPosition> at = PositionAt(device);
  m_window.SetStatusText(
      1, at ? geo::FormatDms(at->latitudeDeg, geo::DmsKind::Latitude) : std::string());
  m_window.SetStatusText(
      2, at ? geo::FormatDms(at->longitudeDeg, geo::DmsKind::Longitude) : std::string());
}

MapHit CMapView::HitTest(std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                         std::int32_t eastShiftedM, std::int32_t northShiftedM, bool shift) {
  MapHit hit;
  const double e = eastShiftedM, n = northShiftedM;
  if (m_markerCount > 0 && !m_plotMode && !m_draggingWaypoint && !shift) {
    for (int i = 0; i < m_markerCount; ++i) {
      MapMarker& marker = m_markers[static_cast<std::size_t>(i)];
      for (std::int16_t end = 0; end < 2; ++end) {
        const double ee = end == 0 ? marker.east1 : marker.east2,
                     ne = end == 0 ? marker.north1 : marker.north2;
        if (Distance(e - ee, n - ne) / m_metresPerUnit <= m_pickDistance) {
          SelectMarker(i);
          marker.dragEnd = end;
          hit.kind = kHitMarkerEnd;
          hit.marker = i;
          return hit;
        }
      }
    }
    for (int i = 0; i < m_markerCount; ++i) {
      MapMarker& marker = m_markers[static_cast<std::size_t>(i)];
      if (!Between(eastShiftedM, marker.east1, marker.east2) ||
          !Between(northShiftedM, marker.north1, marker.north2))
        continue;
      if (LineDistance(e, n, marker.east1, marker.north1, marker.east2, marker.north2) /
              m_metresPerUnit <=
          m_pickDistance) {
        SelectMarker(i);
        marker.dragEnd = 0;
        hit.kind = kHitMarkerLine;
        hit.marker = i;
        return hit;
      }
    }
  }
  const double lat = latMicroDeg, lon = lonMicroDeg;
  if (m_showWaypoints && !m_plotMode && !m_draggingWaypoint && m_context.waypoints != nullptr) {
    const double radius = m_metresPerUnit <= 10 ? kWaypointRadiusFine : kWaypointRadius;
    for (flightplan::Waypoint* w = m_context.waypoints->Head(); w != nullptr; w = w->next)
      if (Distance(w->latMicroDeg - lat, w->lonMicroDeg - lon) <= radius) {
        hit.kind = kHitWaypoint;
        hit.waypoint = w;
        return hit;
      }
  }
  scenery::FacilityDatabase& db = m_context.database;
  if (m_showAirports)
    for (scenery::AirportRecord* airport : db.airportList)
      if (Distance(airport->latMicroDeg - lat, airport->lonMicroDeg - lon) <= kAirportRadius &&
          !AirportHidden(*airport)) {
        hit.kind = kHitAirport;
        hit.airport = airport;
        return hit;
      }
  const double latDeg = lat * 1e-6, lonDeg = lon * 1e-6;
  // The database answers through const records; the label turn changes the record it found.
  if (m_showNdb)
    if (const auto nearest = db.NearestNdb(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kNdbRadiusDeg) {
      hit.kind = kHitNdb;
      hit.ndb = const_cast<scenery::NdbRecord*>(nearest.record);
      return hit;
    }
  if (m_showLom)
    if (const auto nearest = db.NearestLom(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kNdbRadiusDeg) {
      hit.kind = kHitLom;
      hit.ndb = const_cast<scenery::NdbRecord*>(nearest.record);
      return hit;
    }
  if (m_showVor)
    if (const auto nearest = db.NearestVor(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kVorRadiusDeg) {
      hit.kind = kHitVor;
      hit.vor = const_cast<scenery::VorRecord*>(nearest.record);
      return hit;
    }
  return hit;
}

MapClickAction CMapView::OnLButtonDown(platform::Point device, bool shift) {
  MapClickAction action;
  action.measurement = m_measurement;
  // Outside the projection's valid area only the zoom (plane arithmetic) has anything to do.
  const std::optional<MapPosition> at = PositionAt(device);
  const MapPosition plane = DeviceToMap(device);
  const std::int32_t eastShifted = Saturate(std::int64_t{plane.eastM} - m_eastOffset);
  const std::int32_t northShifted = Saturate(std::int64_t{plane.northM} - m_northOffset);
  MapHit hit;
  if (at)
    hit =
        HitTest(Micro(at->latitudeDeg), Micro(at->longitudeDeg), eastShifted, northShifted, shift);

  if (m_plotMode) {
    if (!at || m_context.waypoints == nullptr) return action;
    flightplan::FacilityRef facility;
    flightplan::WaypointKind kind = flightplan::WaypointKind::kPosition;
    switch (hit.kind) {
      case kHitVor:
        facility = hit.vor, kind = flightplan::WaypointKind::kVor;
        break;
      case kHitNdb:
        facility = hit.ndb, kind = flightplan::WaypointKind::kNdb;
        break;
      case kHitLom:
        facility = hit.ndb, kind = flightplan::WaypointKind::kLom;
        break;
      case kHitAirport:
        facility = hit.airport, kind = flightplan::WaypointKind::kAirport;
        break;
      default:
        break;
    }
    flightplan::PlotWaypoint(*m_context.waypoints, m_context.database, m_autoRouteOptions,
                             Micro(at->latitudeDeg), Micro(at->longitudeDeg), kind, facility);
    return action;
  }

  if (m_zoomMode) {
    // A click zooms about its point, a drag to the box it spans: which one, the release tells.
    m_zoomDragging = 1;
    m_zoomShift = shift ? 1 : 0;
    m_zoomStart = m_zoomEnd = device;
    return action;
  }

  if (m_markerMode) {
    if (m_markerCount >= static_cast<std::int16_t>(m_markers.size())) {
      m_markersFull = 1;
      m_window.SetCursor(m_cursorMarkerFull);
      return action;
    }
    if (!at) return action;
    MapMarker& marker = m_markers[static_cast<std::size_t>(m_markerCount)];
    marker.latitude1 = marker.latitude2 = at->latitudeDeg;
    marker.longitude1 = marker.longitude2 = at->longitudeDeg;
    marker.north1 = marker.north2 = northShifted;
    marker.east1 = marker.east2 = eastShifted;
    marker.dragEnd = 1;
    SelectMarker(m_markerCount);
    ++m_markerCount;
    m_drawingMarker = 1;
    ShowMarkerCourse();
    return action;
  }

  switch (hit.kind) {
    case kHitMarkerEnd:
      m_draggingEnd = 1;
      ShowMarkerCourse();
      break;
    case kHitMarkerLine:
      ShowMarkerCourse();
      break;
    case kHitWaypoint:
      if (shift) {
        flightplan::Waypoint* lostMark = nullptr;
        for (flightplan::Waypoint* w = m_context.waypoints->Head(); w != nullptr; w = w->next)
          if (w->marked != 0 && w != hit.waypoint) lostMark = w;
        m_context.waypoints->ToggleMark(hit.waypoint);
        std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
        OnPrepareSurface(*client);
        const platform::Point halfPx =
            client->LogicalToDevice({2 * m_waypointSize, -2 * m_waypointSize});
        auto repaintAround = [&](platform::Point p) {
          m_window.InvalidateRect({p.x - halfPx.x, p.y - halfPx.y, p.x + halfPx.x, p.y + halfPx.y});
        };
        repaintAround(device);
        if (lostMark != nullptr)
          repaintAround(client->LogicalToDevice(
              FacilityToLogical(lostMark->latMicroDeg, lostMark->lonMicroDeg, ScrollOrigin())));
      } else {
        flightplan::Waypoint* previous = nullptr;
        for (flightplan::Waypoint* w = m_context.waypoints->Head(); w != hit.waypoint; w = w->next)
          previous = w;
        m_dragWaypointCount = 0;
        if (previous != nullptr)
          m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = previous;
        m_dragWaypointIndex = m_dragWaypointCount;
        m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = hit.waypoint;
        if (hit.waypoint->next != nullptr)
          m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = hit.waypoint->next;
        hit.waypoint->kind = flightplan::WaypointKind::kPosition;
        hit.waypoint->facility = {};
        m_draggingWaypoint = 1;
      }
      break;
    case kHitAirport:
      action.kind =
          shift ? MapClickAction::Kind::AirportDiagram : MapClickAction::Kind::AirportDialog;
      action.airport = hit.airport;
      break;
    case kHitVor:
      action.kind = MapClickAction::Kind::NavigationAid, action.vor = hit.vor,
      action.navaidKind = kHitVor;
      break;
    case kHitNdb:
    case kHitLom:
      action.kind = MapClickAction::Kind::NavigationAid, action.ndb = hit.ndb,
      action.navaidKind = hit.kind;
      break;
    default:
      if (!at) break;
      for (const basemap::MapRegion* r = m_regions.get(); r != nullptr; r = r->next.get()) {
        const std::int32_t lat = Micro(at->latitudeDeg), lon = Micro(at->longitudeDeg);
        if (r->westMicroDeg <= lon && lon <= r->eastMicroDeg && r->southMicroDeg <= lat &&
            lat <= r->northMicroDeg) {
          action.kind = MapClickAction::Kind::Region;
          action.region = r;
          break;
        }
      }
      break;
  }
  return action;
}

void CMapView::ZoomAbout(std::int32_t eastShiftedM, std::int32_t northShiftedM,
                         std::int64_t metresPerUnit) {
  if (metresPerUnit > m_fullPageScale) {
    FullPage();
    return;
  }
  const auto s = static_cast<std::int32_t>(std::max<std::int64_t>(metresPerUnit, 1));
  m_metresPerUnit = s;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / s;
  m_scrollX = Saturate(std::trunc(
      std::trunc(eastShiftedM / s - m_clientWidth * m_unitsPerPixel * 0.5) / m_unitsPerPixel));
  m_scrollY = Saturate(std::trunc(
      -std::trunc(m_clientHeight * m_unitsPerPixel * 0.5 + northShiftedM / s) / m_unitsPerPixel));
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

bool CMapView::ZoomBoxShown() const {
  return std::abs(m_zoomEnd.x - m_zoomStart.x) >= kZoomBoxPixels ||
         std::abs(m_zoomEnd.y - m_zoomStart.y) >= kZoomBoxPixels;
}

void CMapView::DrawZoomBox() {
  if (!ZoomBoxShown()) return;
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Point a = client->DeviceToLogical(m_zoomStart),
                        b = client->DeviceToLogical(m_zoomEnd);
  const platform::RasterOp previousOp = client->SetRasterOp(platform::RasterOp::NotXorPen);
  const platform::Pen previousPen = client->SelectPen({platform::PenStyle::Dot, 0, {0, 0, 0}});
  const platform::Brush previousBrush = client->SelectBrush(platform::NullBrush());
  client->Rectangle(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
  client->SelectBrush(previousBrush);
  client->SelectPen(previousPen);
  client->SetRasterOp(previousOp);
}

void CMapView::EndZoomDrag() {
  DrawZoomBox();  // erases it
  m_zoomDragging = 0;
  if (!ZoomBoxShown()) {
    const MapPosition plane = DeviceToMap(m_zoomStart);
    ZoomAbout(Saturate(std::int64_t{plane.eastM} - m_eastOffset),
              Saturate(std::int64_t{plane.northM} - m_northOffset),
              m_zoomShift ? std::int64_t{m_metresPerUnit} * 2 : m_metresPerUnit / 2);
    return;
  }
  // The box fills the window along its tighter side, its centre at the window centre.
  const double width = std::abs(m_zoomEnd.x - m_zoomStart.x),
               height = std::abs(m_zoomEnd.y - m_zoomStart.y);
  const double share =
      std::max(width / std::max<int>(m_clientWidth, 1), height / std::max<int>(m_clientHeight, 1));
  const MapPosition centre =
      DeviceToMap({static_cast<int>((std::int64_t{m_zoomStart.x} + m_zoomEnd.x) / 2),
                   static_cast<int>((std::int64_t{m_zoomStart.y} + m_zoomEnd.y) / 2)});
  const double wanted = std::ceil(share * m_metresPerUnit);
  ZoomAbout(Saturate(std::int64_t{centre.eastM} - m_eastOffset),
            Saturate(std::int64_t{centre.northM} - m_northOffset),
            wanted > m_fullPageScale ? std::int64_t{m_fullPageScale} + 1
                                     : static_cast<std::int64_t>(wanted));
}

void CMapView::DrawDragGroup(platform::Surface& surface) {
  platform::Point previous{};
  bool first = true;
  for (int i = 0; i < m_dragWaypointCount; ++i)
    DrawWaypoint(surface, *m_dragWaypoints[static_cast<std::size_t>(i)], previous, first);
}

void CMapView::OnMouseMove(platform::Point device) {
  if (device == m_lastPoint) return;
  m_lastPoint = device;
  ShowPosition(device);
  if (m_zoomDragging) {
    DrawZoomBox();
    m_zoomEnd = device;
    DrawZoomBox();
    return;
  }
  const bool markerDrag = m_drawingMarker || m_draggingEnd;
  if (!markerDrag && !m_draggingWaypoint) return;
  // A drag past the projection's valid area leaves the object where it last had a place.
  const std::optional<MapPosition> at = PositionAt(device);
  if (!at) return;
  if (markerDrag) {
    if (m_currentMarker < 0 || m_currentMarker >= m_markerCount) return;
    MapMarker& marker = m_markers[static_cast<std::size_t>(m_currentMarker)];
    DrawMarker(nullptr, marker, m_currentMarker);
    const std::int32_t north = Saturate(std::int64_t{at->northM} - m_northOffset);
    const std::int32_t east = Saturate(std::int64_t{at->eastM} - m_eastOffset);
    if (marker.dragEnd == 0) {
      marker.latitude1 = at->latitudeDeg, marker.longitude1 = at->longitudeDeg;
      marker.north1 = north, marker.east1 = east;
    } else {
      marker.latitude2 = at->latitudeDeg, marker.longitude2 = at->longitudeDeg;
      marker.north2 = north, marker.east2 = east;
    }
    DrawMarker(nullptr, marker, m_currentMarker);
    ShowMarkerCourse();
    return;
  }
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  DrawDragGroup(*client);
  flightplan::Waypoint& dragged = *m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointIndex)];
  dragged.latMicroDeg = Micro(at->latitudeDeg);
  dragged.lonMicroDeg = Micro(at->longitudeDeg);
  DrawDragGroup(*client);
}

void CMapView::OnLButtonUp(platform::Point device) {
  if (m_zoomDragging) {
    if (device != m_zoomEnd) {
      DrawZoomBox();
      m_zoomEnd = device;
      DrawZoomBox();
    }
    EndZoomDrag();
  } else if (m_draggingWaypoint) {
    const std::optional<MapPosition> at = PositionAt(device);
    MapHit hit;
    if (at) {
      const MapPosition& p = *at;
      hit = HitTest(Micro(p.latitudeDeg), Micro(p.longitudeDeg),
                    Saturate(std::int64_t{p.eastM} - m_eastOffset),
                    Saturate(std::int64_t{p.northM} - m_northOffset), false);
    }
    flightplan::Waypoint& dragged = *m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointIndex)];
    auto landOn = [&](std::int32_t lat, std::int32_t lon, flightplan::WaypointKind kind,
                      flightplan::FacilityRef facility) {
      std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
      OnPrepareSurface(*client);
      DrawDragGroup(*client);
      dragged.latMicroDeg = lat;
      dragged.lonMicroDeg = lon;
      dragged.kind = kind;
      dragged.facility = facility;
      DrawDragGroup(*client);
    };
    switch (hit.kind) {
      case kHitVor:
        landOn(hit.vor->latMicroDeg, hit.vor->lonMicroDeg, flightplan::WaypointKind::kVor, hit.vor);
        break;
      case kHitNdb:
        landOn(hit.ndb->latMicroDeg, hit.ndb->lonMicroDeg, flightplan::WaypointKind::kNdb, hit.ndb);
        break;
      case kHitLom:
        landOn(hit.ndb->latMicroDeg, hit.ndb->lonMicroDeg, flightplan::WaypointKind::kLom, hit.ndb);
        break;
      case kHitAirport:
        landOn(hit.airport->latMicroDeg, hit.airport->lonMicroDeg,
               flightplan::WaypointKind::kAirport, hit.airport);
        break;
      default:
        break;
    }
    m_draggingWaypoint = 0;
    m_dragWaypointCount = 0;
    m_dragWaypoints = {};
    if (m_context.waypoints != nullptr) m_context.waypoints->NotifyModified();
  } else if (m_drawingMarker) {
    const MapMarker& marker = m_markers[static_cast<std::size_t>(m_currentMarker)];
    if (marker.north1 == marker.north2 && marker.east1 == marker.east2) {
      --m_markerCount;
      m_currentMarker = static_cast<std::int16_t>(std::max(m_currentMarker - 1, 0));
      if (m_markerCount > 0) RedrawAsCurrent(m_currentMarker);
      ShowMarkerCourse();
    }
    m_drawingMarker = 0;
  } else {
    m_draggingEnd = 0;
  }
}

void CMapView::OnRButtonDown(platform::Point device, bool shift) {
  if (shift) {
    const std::optional<MapPosition> at = PositionAt(device);
    if (!at) return;
    const MapHit hit = HitTest(Micro(at->latitudeDeg), Micro(at->longitudeDeg),
                               Saturate(std::int64_t{at->eastM} - m_eastOffset),
                               Saturate(std::int64_t{at->northM} - m_northOffset), true);
    std::int16_t* angle = nullptr;
    if (hit.kind == kHitAirport)
      angle = &hit.airport->labelAngle;
    else if (hit.kind == kHitVor)
      angle = &hit.vor->labelAngle;
    else if (hit.kind == kHitNdb || hit.kind == kHitLom)
      angle = &hit.ndb->labelAngle;
    if (angle == nullptr) return;
    int turned = *angle + 90;
    while (turned >= 360) turned -= 360;
    *angle = static_cast<std::int16_t>(turned);
    m_window.Invalidate();
    return;
  }
  m_scrollX = Saturate(std::int64_t{m_scrollX} + device.x - m_clientWidth / 2);
  m_scrollY = Saturate(std::int64_t{m_scrollY} + device.y - m_clientHeight / 2);
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  m_window.Invalidate();
}

void CMapView::OnSetCursor() {
  if (m_plotMode)
    m_window.SetCursor(m_cursorPlot);
  else if (m_zoomMode)
    m_window.SetCursor(m_cursorZoom);
  else if (m_markerMode)
    m_window.SetCursor(m_markersFull ? m_cursorMarkerFull : m_cursorMarker);
  else
    m_window.SetCursor(platform::StandardCursor::Arrow);
}

void CMapView::SelectMarker(int index) {
  if (index == m_currentMarker) return;
  // A current index left over from cleared markers names nothing on the screen.
  const int old = m_currentMarker;
  const bool oldShown = old >= 0 && old < m_markerCount;
  auto drawBoth = [&] {
    if (oldShown) DrawMarker(nullptr, m_markers[static_cast<std::size_t>(old)], old);
    DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
  };
  drawBoth();
  m_currentMarker = static_cast<std::int16_t>(index);
  drawBoth();
}

void CMapView::RedrawAsCurrent(int index) {
  const std::int16_t current = m_currentMarker;
  m_currentMarker = -1;
  DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
  m_currentMarker = current;
  DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
}

void CMapView::ShowMarkerCourse() {
  if (m_markerCount <= 0 || m_currentMarker < 0 || m_currentMarker >= m_markerCount) {
    m_window.SetStatusText(3, "");
    return;
  }
  const MapMarker& m = m_markers[static_cast<std::size_t>(m_currentMarker)];
  const double variation = m_context.database.MagneticVariation(m.latitude1, m.longitude1);
  const geo::CourseDistance cd =
      geo::GreatCircleCourseDistance(m.latitude1, m.longitude1, m.latitude2, m.longitude2);
  const int trueCourse = static_cast<int>(std::trunc(geo::NormalizeAngle(cd.course + 0.5, 360)));
  const int magnetic =
      static_cast<int>(std::trunc(geo::NormalizeAngle(cd.course + variation + 0.5, 360)));
  char text[64];
  std::snprintf(text, sizeof text, "%03d%cT (%03d%cM)   %.1f nm", trueCourse, kDegreeSign, magnetic,
                kDegreeSign, cd.distance);
  m_window.SetStatusText(3, text);
}

void CMapView::EndDrags() {
  // A waypoint left behind mid-drag has still moved: the route's owners hear of it.
  if (m_draggingWaypoint && m_context.waypoints != nullptr) m_context.waypoints->NotifyModified();
  if (m_zoomDragging) DrawZoomBox();
  m_zoomDragging = 0;
  m_drawingMarker = m_draggingEnd = m_draggingWaypoint = 0;
  m_dragWaypointCount = 0;
  m_dragWaypoints = {};
}

MouseMode CMapView::Mode() const {
  if (m_plotMode) return MouseMode::Plot;
  if (m_zoomMode) return MouseMode::Zoom;
  if (m_markerMode) return MouseMode::Markers;
  return MouseMode::None;
}

void CMapView::SetMouseMode(MouseMode mode) {
  EndDrags();
  m_plotMode = mode == MouseMode::Plot;
  m_zoomMode = mode == MouseMode::Zoom;
  m_markerMode = mode == MouseMode::Markers;
  if (m_plotMode) m_showWaypoints = 1;
  if (m_markerMode) m_markersFull = 0;
  OnSetCursor();
}

}  // namespace mapview
