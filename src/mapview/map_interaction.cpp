// CMapView mouse handling: the plot, zoom and marker modes, the drags of waypoints and marker
// ends (drawn not-xor, nothing repainted), what a click opens, label turns, right-click
// centring and the cursors.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flightplan/auto_route.h"
#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

using detail::Micro;
using detail::Saturate;

// Plot, zoom and marker mode each consume the click and return; only without a mode does the hit
// decide. Waypoints and markers are handled here, while dialogs, diagrams and regions go back to
// the caller in the action.
MapClickAction CMapView::OnLButtonDown(platform::Point device, bool shift) {
  MapClickAction action;
  action.measurement = m_measurement;
  // Outside the projection's valid area only the zoom (plane arithmetic) has anything to do.
  const std::optional<MapPosition> at = PositionAt(device);
  // Computed even where PositionAt has no place. Taking the map offsets off gives the shifted
  // metres that markers store and HitTest receives.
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
      case HitKind::kVor:
        facility = hit.vor, kind = flightplan::WaypointKind::kVor;
        break;
      case HitKind::kNdb:
        facility = hit.ndb, kind = flightplan::WaypointKind::kNdb;
        break;
      // An LOM is held in an ndb record, so only the kind tells it from an NDB.
      case HitKind::kLom:
        facility = hit.ndb, kind = flightplan::WaypointKind::kLom;
        break;
      case HitKind::kAirport:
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
    // A box whose release never came is erased first.
    if (m_zoomDragging) DrawZoomBox();
    m_zoomDragging = 1;
    // Kept from the press, as OnLButtonUp is not told the shift state.
    m_zoomShift = shift ? 1 : 0;
    m_zoomStart = m_zoomEnd = device;
    return action;
  }

  if (m_markerMode) {
    // With every slot taken the press adds nothing. The flag keeps OnSetCursor on the full cursor
    // until the markers are cleared or marker mode is entered again.
    if (m_markerCount >= static_cast<std::int16_t>(m_markers.size())) {
      m_markersFull = 1;
      m_window.SetCursor(m_cursorMarkerFull);
      return action;
    }
    if (!at) return action;
    MapMarker& marker = m_markers[static_cast<std::size_t>(m_markerCount)];
    // Each end is stored twice, in degrees and in shifted plane metres, and both have to change
    // together. A new marker starts with its ends on one spot; OnLButtonUp drops it if they still
    // coincide.
    marker.latitude1 = marker.latitude2 = at->latitudeDeg;
    marker.longitude1 = marker.longitude2 = at->longitudeDeg;
    marker.north1 = marker.north2 = northShifted;
    marker.east1 = marker.east2 = eastShifted;
    // The second end follows the mouse; 0 would move the first.
    marker.dragEnd = 1;
    SelectMarker(m_markerCount);
    ++m_markerCount;
    m_drawingMarker = 1;
    ShowMarkerCourse();
    return action;
  }

  switch (hit.kind) {
    case HitKind::kMarkerEnd:
      // OnMouseMove takes the marker from m_currentMarker and the end from its dragEnd; only the
      // flag is set here.
      m_draggingEnd = 1;
      ShowMarkerCourse();
      break;
    case HitKind::kMarkerLine:
      ShowMarkerCourse();
      break;
    case HitKind::kWaypoint:
      if (shift) {
        // Looked for before ToggleMark, since the mark may move: the waypoint that had it needs a
        // repaint too.
        flightplan::Waypoint* lostMark = nullptr;
        for (flightplan::Waypoint* w = m_context.waypoints->Head(); w != nullptr; w = w->next)
          if (w->marked != 0 && w != hit.waypoint) lostMark = w;
        m_context.waypoints->ToggleMark(hit.waypoint);
        std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
        OnPrepareSurface(*client);
        // Logical y points up, hence the minus sign: both components come out as positive pixel
        // counts.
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
        // Walks from the head to find the predecessor; hit.waypoint must be in this list, or the
        // loop would run past its end. The head itself has none.
        flightplan::Waypoint* previous = nullptr;
        for (flightplan::Waypoint* w = m_context.waypoints->Head(); w != hit.waypoint; w = w->next)
          previous = w;
        // The group holds up to three waypoints in route order, because moving one also moves the
        // legs to its neighbours. In the middle of a route the dragged one has index 1, at the
        // head 0.
        m_dragWaypointCount = 0;
        if (previous != nullptr)
          m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = previous;
        m_dragWaypointIndex = m_dragWaypointCount;
        m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = hit.waypoint;
        if (hit.waypoint->next != nullptr)
          m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointCount++)] = hit.waypoint->next;
        // Picking a waypoint up cuts its tie to a facility; a release on a facility makes a new
        // one, elsewhere it stays a plain position.
        hit.waypoint->kind = flightplan::WaypointKind::kPosition;
        hit.waypoint->facility = {};
        m_draggingWaypoint = 1;
      }
      break;
    case HitKind::kAirport:
      action.kind =
          shift ? MapClickAction::Kind::AirportDiagram : MapClickAction::Kind::AirportDialog;
      action.airport = hit.airport;
      break;
    case HitKind::kVor:
      action.kind = MapClickAction::Kind::NavigationAid, action.vor = hit.vor,
      action.navaidKind = static_cast<std::int16_t>(HitKind::kVor);
      break;
    case HitKind::kNdb:
    case HitKind::kLom:
      // navaidKind keeps NDB and LOM apart, which share the ndb pointer.
      action.kind = MapClickAction::Kind::NavigationAid, action.ndb = hit.ndb,
      action.navaidKind = static_cast<std::int16_t>(hit.kind);
      break;
    default:
      if (!at) break;
      // With nothing else hit, the first region in the list whose bounds contain the point wins,
      // edges included, so list order settles overlaps.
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

// Drawn not-xor, the group erases itself when drawn again with the same positions. Callers
// therefore draw, change the dragged waypoint and draw again.
void CMapView::DrawDragGroup(platform::Surface& surface) {
  platform::Point previous{};
  bool first = true;
  for (int i = 0; i < m_dragWaypointCount; ++i)
    DrawWaypoint(surface, *m_dragWaypoints[static_cast<std::size_t>(i)], previous, first);
}

void CMapView::OnMouseMove(platform::Point device) {
  if (device == m_lastPoint) return;
  m_lastPoint = device;
  if (m_panning) {
    PanBy(m_panLast.x - device.x, m_panLast.y - device.y);
    m_panLast = device;
    ShowPosition(device);
    return;
  }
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
    // The release can come at a point no move has reported.
    if (device != m_zoomEnd) {
      DrawZoomBox();
      m_zoomEnd = device;
      DrawZoomBox();
    }
    EndZoomDrag();
  } else if (m_draggingWaypoint) {
    const std::optional<MapPosition> at = PositionAt(device);
    MapHit hit;
    // Without a valid position no facility is looked for, and the waypoint remains where the last
    // move put it.
    if (at) {
      const MapPosition& p = *at;
      hit = HitTest(Micro(p.latitudeDeg), Micro(p.longitudeDeg),
                    Saturate(std::int64_t{p.eastM} - m_eastOffset),
                    Saturate(std::int64_t{p.northM} - m_northOffset), false);
    }
    flightplan::Waypoint& dragged = *m_dragWaypoints[static_cast<std::size_t>(m_dragWaypointIndex)];
    // Snaps the waypoint to the facility's own coordinates rather than the cursor's, erasing the
    // group at the old place first.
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
      case HitKind::kVor:
        landOn(hit.vor->latMicroDeg, hit.vor->lonMicroDeg, flightplan::WaypointKind::kVor, hit.vor);
        break;
      case HitKind::kNdb:
        landOn(hit.ndb->latMicroDeg, hit.ndb->lonMicroDeg, flightplan::WaypointKind::kNdb, hit.ndb);
        break;
      case HitKind::kLom:
        landOn(hit.ndb->latMicroDeg, hit.ndb->lonMicroDeg, flightplan::WaypointKind::kLom, hit.ndb);
        break;
      case HitKind::kAirport:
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
    // A press without a drag leaves no marker. The new one has the last slot, so lowering the
    // count removes it: of three, index 2 goes and 1 becomes current; of one, the index stays 0.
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
    // Points into the facility's own record, so the turned label holds for whatever else reads
    // that record.
    std::int16_t* angle = nullptr;
    if (hit.kind == HitKind::kAirport)
      angle = &hit.airport->labelAngle;
    else if (hit.kind == HitKind::kVor)
      angle = &hit.vor->labelAngle;
    else if (hit.kind == HitKind::kNdb || hit.kind == HitKind::kLom)
      angle = &hit.ndb->labelAngle;
    if (angle == nullptr) return;
    // Labels turn by quarters: 270 becomes 360 and wraps to 0.
    int turned = *angle + 90;
    while (turned >= 360) turned -= 360;
    *angle = static_cast<std::int16_t>(turned);
    m_window.Invalidate();
    return;
  }
  // Moves the clicked pixel to the middle: scroll 100, a click at 600 and a width of 800 give 300.
  // The sum is made in 64 bits and saturated, so it cannot wrap.
  m_scrollX = Saturate(std::int64_t{m_scrollX} + device.x - m_clientWidth / 2);
  m_scrollY = Saturate(std::int64_t{m_scrollY} + device.y - m_clientHeight / 2);
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  m_window.Invalidate();
}

void CMapView::OnSetCursor() {
  if (m_panning)
    m_window.SetCursor(platform::StandardCursor::Pan);
  else if (m_plotMode)
    m_window.SetCursor(m_cursorPlot);
  else if (m_zoomMode)
    m_window.SetCursor(m_cursorZoom);
  else if (m_markerMode)
    m_window.SetCursor(m_markersFull ? m_cursorMarkerFull : m_cursorMarker);
  else
    m_window.SetCursor(platform::StandardCursor::Arrow);
}

// Drops a drag in progress without a release: no zoom follows and no snapping to a facility.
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

// All three flags are set from one value, so at most one is on. Drags end first, while the flags
// are still those of the old mode.
void CMapView::SetMouseMode(MouseMode mode) {
  EndDrags();
  m_plotMode = mode == MouseMode::Plot;
  m_zoomMode = mode == MouseMode::Zoom;
  m_markerMode = mode == MouseMode::Markers;
  // Plotting needs the route visible. No repaint is made here; OnCommand does that when the route
  // was hidden.
  if (m_plotMode) m_showWaypoints = 1;
  if (m_markerMode) m_markersFull = 0;
  // Shows the new cursor at once instead of waiting for the next cursor request.
  OnSetCursor();
}

}  // namespace mapview
