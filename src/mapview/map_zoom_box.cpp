// CMapView zoom mode: a click zooms about its point, a drag spans a not-xor box that the
// release zooms to.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

using detail::Saturate;

// Reaching this distance along one axis is enough: 4 by 0 pixels is a box, 3 by 3 is a click.
constexpr int kZoomBoxPixels = 4;  // a smaller drag in zoom mode is a click

}  // namespace

void CMapView::ZoomAbout(std::int32_t eastShiftedM, std::int32_t northShiftedM,
                         std::int64_t metresPerUnit) {
  if (metresPerUnit > m_fullPageScale) {
    FullPage();
    return;
  }
  // Halving a scale of 1 gives 0, so the floor of 1 keeps the divisions below valid.
  const auto s = static_cast<std::int32_t>(std::max<std::int64_t>(metresPerUnit, 1));
  m_metresPerUnit = s;
  m_zoomFactor = static_cast<double>(m_fullPageScale) / s;
  // Scroll is in pixels: the point in logical units, less half the window, divided by units per
  // pixel. With 2,000,000 m at scale 100, 800 pixels and 25 units per pixel, (20000 - 10000) / 25
  // = 400.
  m_scrollX = Saturate(std::trunc(
      std::trunc(eastShiftedM / s - m_clientWidth * m_unitsPerPixel * 0.5) / m_unitsPerPixel));
  // The sign flips because logical y rises while scroll grows downward: -2,000,000 m in a 600
  // pixel window gives -(7500 - 20000) / 25 = 500.
  m_scrollY = Saturate(std::trunc(
      -std::trunc(m_clientHeight * m_unitsPerPixel * 0.5 + northShiftedM / s) / m_unitsPerPixel));
  // Nothing above bounds the scroll; an eastShiftedM of 0 would give -400 with the same numbers.
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  ShowScale();
  m_window.Invalidate();
}

bool CMapView::ZoomBoxShown() const {
  return std::abs(m_zoomEnd.x - m_zoomStart.x) >= kZoomBoxPixels ||
         std::abs(m_zoomEnd.y - m_zoomStart.y) >= kZoomBoxPixels;
}

// A second call with the same two corners erases the box, so it must be erased before either
// corner, the scroll or the scale changes.
void CMapView::DrawZoomBox() {
  if (!ZoomBoxShown()) return;
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Point a = client->DeviceToLogical(m_zoomStart),
                        b = client->DeviceToLogical(m_zoomEnd);
  const platform::RasterOp previousOp = client->SetRasterOp(platform::RasterOp::NotXorPen);
  const platform::Pen previousPen = client->SelectPen({platform::PenStyle::Dot, 0, {0, 0, 0}});
  const platform::Brush previousBrush = client->SelectBrush(platform::NullBrush());
  // The larger y is passed as the top because logical y points up.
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
    // With Shift the scale doubles and shows more, otherwise it halves: 100 becomes 200 or 50. The
    // 64-bit product cannot overflow before ZoomAbout compares it with the full page.
    ZoomAbout(Saturate(std::int64_t{plane.eastM} - m_eastOffset),
              Saturate(std::int64_t{plane.northM} - m_northOffset),
              m_zoomShift ? std::int64_t{m_metresPerUnit} * 2 : m_metresPerUnit / 2);
    return;
  }
  // The box fills the window along its tighter side, its centre at the window centre.
  const double width = std::abs(m_zoomEnd.x - m_zoomStart.x),
               height = std::abs(m_zoomEnd.y - m_zoomStart.y);
  // A 200 by 300 box in an 800 by 600 window gives max(0.25, 0.5) = 0.5, so scale 100 becomes 50
  // and the whole box still fits.
  const double share =
      std::max(width / std::max<int>(m_clientWidth, 1), height / std::max<int>(m_clientHeight, 1));
  const MapPosition centre =
      DeviceToMap({static_cast<int>((std::int64_t{m_zoomStart.x} + m_zoomEnd.x) / 2),
                   static_cast<int>((std::int64_t{m_zoomStart.y} + m_zoomEnd.y) / 2)});
  // Rounding up keeps the box from outgrowing the window. A result above the full-page scale is
  // passed as that scale plus one, which is enough to make ZoomAbout choose FullPage.
  const double wanted = std::ceil(share * m_metresPerUnit);
  ZoomAbout(Saturate(std::int64_t{centre.eastM} - m_eastOffset),
            Saturate(std::int64_t{centre.northM} - m_northOffset),
            wanted > m_fullPageScale ? std::int64_t{m_fullPageScale} + 1
                                     : static_cast<std::int64_t>(wanted));
}

}  // namespace mapview
