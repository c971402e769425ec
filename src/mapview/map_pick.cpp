// CMapView picking: where a pointer is on the earth, the pointer's status panes, and the hit
// test with its order of rules and radii.
#include <algorithm>
#include <cmath>

#include "geo/dms.h"
#include "mapview/airport_density.h"
#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

using detail::Micro;

// Finds the place on the earth under a pointer and the map object nearest to hand there. HitTest
// returns the first match in a fixed order: marker ends, marker lines, waypoints, airports, NDBs,
// LOMs, VORs. Marker distances are taken in metres and divided by the scale, so their reach stays
// the same on the screen, while the other objects have radii in degrees. A marker hit also changes
// state: the marker becomes current and its dragEnd is set.
constexpr double kWaypointRadius = 33333.333333333336;      // 2', millionths of a degree
constexpr double kWaypointRadiusFine = 16666.666666666668;  // 1'
constexpr double kAirportRadius = 12500.0;                  // 0.75'
constexpr double kNdbRadiusDeg = 0.03333333333333333;       // 2'
constexpr double kVorRadiusDeg = 0.16666666666666666;       // 10'

double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Perpendicular distance of (x, y) from the line through the two ends; a line of no length
// measures to its one point.
double LineDistance(double x, double y, double x1, double y1, double x2, double y2) {
  const double length = Distance(x2 - x1, y2 - y1);
  if (length == 0.0) return Distance(x - x1, y - y1);
  // Cross product over length: for the line (0, 0) to (10, 0) and the point (3, 4) it is 40 / 10 =
  // 4. The line counts as endless, so points past its ends can measure 0 too.
  return std::abs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / length;
}

bool Between(std::int32_t value, std::int32_t a, std::int32_t b) {
  return std::min(a, b) <= value && value <= std::max(a, b);
}

}  // namespace

std::optional<CMapView::MapPosition> CMapView::PositionAt(platform::Point device) const {
  if (!m_projector.Valid()) return std::nullopt;
  const MapPosition at = DeviceToMap(device);
  // Finiteness needs its own test, since a NaN would slip through the range comparisons, which are
  // false for it.
  if (!std::isfinite(at.latitudeDeg) || !std::isfinite(at.longitudeDeg) ||
      std::abs(at.latitudeDeg) > 90.0 || std::abs(at.longitudeDeg) > 180.0)
    return std::nullopt;
  // Beyond an orthographic horizon or past a pole the inverse answers some other point: the
  // click has no place on the earth unless that point projects back to within the pick
  // distance of it.
  projection::RunPoint back{Micro(at.latitudeDeg), Micro(at.longitudeDeg)};
  // Forward works in place: latitude and longitude go in, north and east in metres come out, so
  // second is compared with eastM.
  m_projector.Forward(1, &back);
  // The pick distance in metres, but at least 1000: 5 units at 100 metres each give 500 and are
  // raised to 1000, at 1000 metres each they give 5000.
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
          hit.kind = HitKind::kMarkerEnd;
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
        hit.kind = HitKind::kMarkerLine;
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
        hit.kind = HitKind::kWaypoint;
        hit.waypoint = w;
        return hit;
      }
  }
  scenery::FacilityDatabase& db = m_context.database;
  // An airport the chart leaves out at its scale is not there to pick either.
  const double scale = static_cast<double>(m_metresPerUnit) * m_unitsPerMetre;
  if (m_showAirports)
    for (scenery::AirportRecord* airport : db.airportList)
      if (Distance(airport->latMicroDeg - lat, airport->lonMicroDeg - lon) <= kAirportRadius &&
          !AirportHidden(*airport) && ShownAtScale(*airport, scale)) {
        hit.kind = HitKind::kAirport;
        hit.airport = airport;
        return hit;
      }
  const double latDeg = lat * 1e-6, lonDeg = lon * 1e-6;
  // The database answers through const records; the label turn changes the record it found.
  if (m_showNdb)
    if (const auto nearest = db.NearestNdb(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kNdbRadiusDeg) {
      hit.kind = HitKind::kNdb;
      hit.ndb = const_cast<scenery::NdbRecord*>(nearest.record);
      return hit;
    }
  if (m_showLom)
    if (const auto nearest = db.NearestLom(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kNdbRadiusDeg) {
      hit.kind = HitKind::kLom;
      hit.ndb = const_cast<scenery::NdbRecord*>(nearest.record);
      return hit;
    }
  if (m_showVor)
    if (const auto nearest = db.NearestVor(latDeg, lonDeg);
        nearest.record && nearest.distanceDeg <= kVorRadiusDeg) {
      hit.kind = HitKind::kVor;
      hit.vor = const_cast<scenery::VorRecord*>(nearest.record);
      return hit;
    }
  return hit;
}

}  // namespace mapview
