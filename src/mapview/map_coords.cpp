// CMapView coordinate pipeline: latitude/longitude to plane metres to logical units and back,
// and the visible geographic area of a paint.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {
constexpr int kNoImageLogical = 1000000;  // beyond every 16-bit cull
}  // namespace

platform::Point CMapView::ScrollOrigin() const {
  return {static_cast<int>(std::trunc(m_scrollX * m_unitsPerPixel)),
          -static_cast<int>(std::trunc(m_scrollY * m_unitsPerPixel))};
}

platform::Point CMapView::FacilityToLogical(std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                                            platform::Point origin) const {
  // Without a usable projection nothing has an image: far off the page, left and above.
  if (!m_projector.Valid() || !m_reach.Within(latMicroDeg, lonMicroDeg)) return {-kNoImageLogical, kNoImageLogical};
  projection::RunPoint point{latMicroDeg, lonMicroDeg};
  m_projector.Forward(1, &point);
  // A point the projection saturated (a pole of a Mercator map) stays saturated, never wraps.
  return ShiftedToLogical(detail::Saturate(std::int64_t{point.first} - m_northOffset),
                          detail::Saturate(std::int64_t{point.second} - m_eastOffset), origin);
}

platform::Point CMapView::ShiftedToLogical(std::int32_t northM, std::int32_t eastM, platform::Point origin) const {
  return {eastM / m_metresPerUnit - origin.x, northM / m_metresPerUnit - origin.y};
}

CMapView::MapPosition CMapView::DeviceToMap(platform::Point device) const {
  const platform::Point origin = ScrollOrigin();
  // A drag held far outside the window must not wrap around: plane metres saturate, symmetric
  // about zero so that the inverse projection may negate them.
  auto saturate = [](std::int64_t metres) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(metres, -INT32_MAX, INT32_MAX));
  };
  const auto unitsX = static_cast<std::int64_t>(std::trunc(m_unitsPerPixel * device.x));
  const auto unitsY = static_cast<std::int64_t>(std::trunc(m_unitsPerPixel * device.y));
  MapPosition result;
  result.eastM = saturate(std::int64_t{m_metresPerUnit} * (origin.x + unitsX) + m_eastOffset);
  result.northM = saturate((origin.y - unitsY) * std::int64_t{m_metresPerUnit} + m_northOffset);
  m_projector.Inverse(result.northM, result.eastM, result.latitudeDeg, result.longitudeDeg);
  return result;
}

bool CMapView::IsVisible(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  return m_visibleBounds.south <= latMicroDeg && latMicroDeg <= m_visibleBounds.north &&
         m_visibleBounds.west <= lonMicroDeg && lonMicroDeg <= m_visibleBounds.east;
}

bool CMapView::InCull(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  return m_cullBounds.south <= latMicroDeg && latMicroDeg <= m_cullBounds.north && m_cullBounds.west <= lonMicroDeg &&
         lonMicroDeg <= m_cullBounds.east;
}

void CMapView::ComputeVisibleBounds(int pageWidth, int pageHeight, platform::Point origin) {
  auto inverse = [&](std::int32_t northM, std::int32_t eastM, double& lat, double& lon) {
    m_projector.Inverse(northM, eastM, lat, lon);
  };
  auto micro = [](double degrees) { return static_cast<std::int32_t>(std::trunc(1000000.0 * degrees)); };
  constexpr double kMargin = 0.3333333333333333;  // 20' beyond the page edge

  // A page edge beyond the map's own left or right end sees no longitude of it there: the map
  // reaches its west or east bound inside the page. Taken from the inverse instead, a map that
  // spans the globe would read its margin beyond 180 degrees from the other end and cull all
  // but the regions that reach it. Both only widen the area.
  const bool leftEndShown = origin.x <= 0;
  const bool rightEndShown =
      static_cast<std::int64_t>(origin.x + pageWidth) * m_metresPerUnit >= m_mapWidth;

  // Left edge: the smallest latitude and longitude.
  double smallestLat = 90.0, smallestLon = 180.0;
  for (int k = 0; k <= 8; ++k) {
    double lat = 0.0, lon = 0.0;
    inverse((origin.y + k * (pageHeight / 8)) * m_metresPerUnit + m_northOffset,
            origin.x * m_metresPerUnit + m_eastOffset, lat, lon);
    smallestLat = std::min(smallestLat, lat);
    smallestLon = std::min(smallestLon, lon);
  }
  if (leftEndShown) smallestLon = m_mapBounds.west;
  m_visibleBounds.south = micro(std::max(m_mapBounds.south, smallestLat - kMargin));
  m_visibleBounds.west = micro(std::max(m_mapBounds.west, smallestLon - kMargin));

  // Top edge: the largest latitude and longitude.
  double largestLat = -90.0, largestLon = -180.0;
  for (int k = 0; k <= 8; ++k) {
    double lat = 0.0, lon = 0.0;
    inverse(origin.y * m_metresPerUnit + m_northOffset,
            (origin.x + k * (pageWidth / 8)) * m_metresPerUnit + m_eastOffset, lat, lon);
    largestLat = std::max(largestLat, lat);
    largestLon = std::max(largestLon, lon);
  }
  if (rightEndShown) largestLon = m_mapBounds.east;
  m_visibleBounds.north = micro(std::min(m_mapBounds.north, largestLat + kMargin));
  m_visibleBounds.east = micro(std::min(m_mapBounds.east, largestLon + kMargin));

  // A pole on the page (a polar or an orthographic map) lies inside the edges, where they
  // never see its latitude.
  auto poleOnPage = [&](std::int32_t latMicroDeg) {
    const platform::Point p = FacilityToLogical(latMicroDeg, 0, origin);
    return p.x >= 0 && p.x <= pageWidth && p.y <= 0 && p.y >= pageHeight;
  };
  if (poleOnPage(90000000)) m_visibleBounds.north = micro(m_mapBounds.north);
  if (poleOnPage(-90000000)) m_visibleBounds.south = micro(m_mapBounds.south);

  // South of the equator the meridians spread toward the bottom edge.
  if (m_mapBounds.north < 0) {
    double bottomLon = -180.0;
    for (int k = 0; k <= 8; ++k) {
      double lat = 0.0, lon = 0.0;
      inverse((origin.y + pageHeight) * m_metresPerUnit + m_northOffset,
              (origin.x + k * (pageWidth / 8)) * m_metresPerUnit + m_eastOffset, lat, lon);
      bottomLon = std::max(bottomLon, lon);
    }
    if (rightEndShown) bottomLon = m_mapBounds.east;
    m_visibleBounds.east = micro(std::min(m_mapBounds.east, bottomLon + kMargin));
  }
}

}  // namespace mapview
