// CMapView scale and scrolling: the operations the set-up and the scale commands share.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

// Keeps scale, zoom factor and scroll position consistent with one another. FullPage, SetScale and
// CentreOn set m_metresPerUnit and m_zoomFactor together, choose a scroll position in pixels, and
// then call NormaliseScroll to bring it into range before showing the scale and repainting. The
// page extents are pixels at full-page scale, so multiplying by the zoom factor gives the current
// page size. OnSize needs only the normalising step, because a new window size changes the scroll
// range but not the scale.
void CMapView::NormaliseScroll() {
  auto normalise = [this](std::int32_t extent, int client, std::int32_t& position, std::int32_t& maximum,
                          platform::ScrollBar bar) {
    // An extent of 800 at zoom 2 in a 600-pixel client leaves 1000 to scroll; a page that fits
    // leaves 0.
    maximum = static_cast<std::int32_t>(std::trunc(std::max(extent * m_zoomFactor - client, 0.0)));
    position = std::clamp(position, 0, maximum);
    // The thumb is a percentage, matching the 0 to 100 bar range from set-up; the zero test avoids
    // dividing by an empty range.
    const int thumb = maximum == 0 ? 0 : static_cast<int>(std::trunc(static_cast<double>(position) / maximum * 100));
    m_window.SetScrollPos(bar, thumb);
  };
  normalise(m_pageExtentY, m_clientHeight, m_scrollY, m_scrollYMax, platform::ScrollBar::Vertical);
  normalise(m_pageExtentX, m_clientWidth, m_scrollX, m_scrollXMax, platform::ScrollBar::Horizontal);
}

void CMapView::ShowScale() {
  char text[32];
  // Widened before multiplying: 30000 metres per unit times 100000 exceeds 32 bits.
  std::snprintf(text, sizeof text, "1:%" PRId64, static_cast<std::int64_t>(m_metresPerUnit) * m_unitsPerMetre);
  m_window.SetStatusText(0, text);
}

void CMapView::OnSize(int clientWidthPx, int clientHeightPx) {
  m_clientWidth = static_cast<std::int16_t>(clientWidthPx);
  m_clientHeight = static_cast<std::int16_t>(clientHeightPx);
  NormaliseScroll();
}

void CMapView::FullPage() {
  m_metresPerUnit = m_fullPageScale;
  m_zoomFactor = 1.0;
  m_scrollX = m_scrollY = 0;
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

void CMapView::SetScale(std::int32_t metresPerUnit) {
  if (metresPerUnit > m_fullPageScale) {
    FullPage();
    return;
  }
  const MapPosition centre = DeviceToMap({m_clientWidth / 2, m_clientHeight / 2});
  const std::int32_t eastShifted = detail::Saturate(std::int64_t{centre.eastM} - m_eastOffset);
  const std::int32_t northShifted = detail::Saturate(std::int64_t{centre.northM} - m_northOffset);
  const std::int32_t s = std::max(metresPerUnit, 1);
  m_metresPerUnit = s;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / s;
  m_scrollX = static_cast<std::int32_t>(
      std::trunc(std::trunc(eastShifted / s - m_clientWidth * m_unitsPerPixel * 0.5) / m_unitsPerPixel));
  m_scrollY = static_cast<std::int32_t>(
      std::trunc(-std::trunc(m_clientHeight * m_unitsPerPixel * 0.5 + northShifted / s) / m_unitsPerPixel));
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

void CMapView::CentreOn(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::int32_t metresPerUnit) {
  const std::int32_t s = std::max(metresPerUnit, 1);
  m_metresPerUnit = s;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / s;
  // Without a usable projection nothing is drawn and the scroll stays where it is.
  if (m_projector.Valid()) {
    projection::RunPoint point{latMicroDeg, lonMicroDeg};
    m_projector.Forward(1, &point);
    const std::int32_t north = point.first, east = point.second;
    m_scrollY = static_cast<std::int32_t>(std::trunc(
        ((m_northOffset - north) / s - std::trunc(m_clientHeight * m_unitsPerPixel * 0.5)) / m_unitsPerPixel));
    m_scrollX = static_cast<std::int32_t>(std::trunc(
        ((east - m_eastOffset) / s - std::trunc(m_clientWidth * m_unitsPerPixel * 0.5)) / m_unitsPerPixel));
  }
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

}  // namespace mapview
