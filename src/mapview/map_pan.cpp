// CMapView mouse habits beside the modes: the middle-button drag, the wheel and Ctrl+wheel,
// and Fit Window. None of them touches a mode, a drag of the left button or a marker.
#include <algorithm>
#include <cmath>

#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

using detail::Saturate;

void CMapView::OnMButtonDown(platform::Point device) {
  m_panning = 1;
  m_panLast = device;
  OnSetCursor();
}

void CMapView::OnMButtonUp(platform::Point /*device*/) {
  m_panning = 0;
  OnSetCursor();  // the mode's own cursor again
}

bool CMapView::PanBy(int dxPx, int dyPx) {
  // Each direction is limited to its range, as a scroll bar is; the contents move and only the
  // uncovered strips are painted.
  const auto limit = [](std::int64_t d, std::int32_t position, std::int32_t maximum) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(d, -std::int64_t{position}, std::int64_t{maximum} - position));
  };
  const std::int32_t dx = limit(dxPx, m_scrollX, m_scrollXMax);
  const std::int32_t dy = limit(dyPx, m_scrollY, m_scrollYMax);
  if (dx == 0 && dy == 0) return false;
  m_scrollX += dx;
  m_scrollY += dy;
  m_window.ScrollContents(-dx, -dy);
  NormaliseScroll();
  m_window.Update();
  return true;
}

void CMapView::OnMouseWheel(platform::Point device, int notches, bool sideways, bool ctrl) {
  if (notches == 0) return;
  if (ctrl) {
    ZoomAtPointer(device, notches);
    return;
  }
  // A notch away from the user shows what lies above (or, sideways, to the left).
  const int tenth = (sideways ? m_clientWidth : m_clientHeight) / 10;
  const std::int64_t d = -std::int64_t{notches} * std::max(tenth, 1);
  const std::int32_t step = Saturate(d);
  if (sideways ? PanBy(step, 0) : PanBy(0, step)) ShowPosition(m_lastPoint);
}

void CMapView::ZoomAtPointer(platform::Point device, int notches) {
  // One zoom step (half or twice the scale) per notch; coarser than the full page is the page.
  std::int64_t s = m_metresPerUnit;
  for (int i = 0; i < std::abs(notches) && s <= m_fullPageScale; ++i) s = notches > 0 ? s / 2 : s * 2;
  s = std::max<std::int64_t>(s, 1);
  if (s == m_metresPerUnit) return;
  if (s > m_fullPageScale) {
    FullPage();
    return;
  }
  // The plane point under the pointer goes back under the pointer at the new scale.
  const MapPosition at = DeviceToMap(device);
  const double east = static_cast<double>(at.eastM) - m_eastOffset;
  const double north = static_cast<double>(at.northM) - m_northOffset;
  const auto scale = static_cast<std::int32_t>(s);
  m_metresPerUnit = scale;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / scale;
  // Rounded, and with the pointer's offset truncated as DeviceToMap truncates it: on the coarse
  // 0.10 mm pages a unit is a third of a pixel, and truncations all the same way add up.
  const double pointerX = std::trunc(m_unitsPerPixel * device.x);
  const double pointerY = std::trunc(m_unitsPerPixel * device.y);
  m_scrollX = Saturate(std::round((east / scale - pointerX) / m_unitsPerPixel));
  m_scrollY = Saturate(std::round(-(north / scale + pointerY) / m_unitsPerPixel));
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

void CMapView::FitWindow() {
  // The whole extent of the map in view from the top-left, filling the window along its
  // tighter direction.
  const double width = std::max(m_clientWidth * m_unitsPerPixel, 1.0);
  const double height = std::max(m_clientHeight * m_unitsPerPixel, 1.0);
  const double wanted = std::max(m_mapWidth / width, -static_cast<double>(m_mapHeight) / height);
  const std::int32_t s = std::max(Saturate(std::ceil(wanted)), 1);
  m_metresPerUnit = s;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / s;
  m_scrollX = m_scrollY = 0;
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

}  // namespace mapview
