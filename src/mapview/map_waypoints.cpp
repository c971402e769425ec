// CMapView route layer: the waypoints of the application-wide list as diamonds joined by their
// legs, drawn not-xor so that the mouse handling can move them by drawing them twice.
#include <array>
#include <cmath>
#include <numbers>

#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

// The loop only threads `previous` and `first` from one waypoint to the next, so the legs follow
// list order. An empty list draws nothing.
void CMapView::DrawWaypointLayer(platform::Surface& surface) {
  if (m_context.waypoints == nullptr) return;
  platform::Point previous{};
  bool first = true;
  for (const flightplan::Waypoint* waypoint = m_context.waypoints->Head(); waypoint != nullptr;
       waypoint = waypoint->next)
    DrawWaypoint(surface, *waypoint, previous, first);
}

// Takes no PaintFrame and works out page size and origin itself, so it can also be called outside
// a paint. Erasing by a second call works only while the waypoint, scroll and scale are the same
// as at the first.
void CMapView::DrawWaypoint(platform::Surface& surface, const flightplan::Waypoint& waypoint,
                            platform::Point& previous, bool& first) {
  const platform::Size mm = surface.PhysicalSizeMm();
  // W is positive and H negative because logical y falls down the page: at 100000 units per metre,
  // a 200 by 250 mm page gives 20000 and -25000.
  const int W = m_unitsPerMetre * mm.cx / 1000, H = (m_unitsPerMetre * -mm.cy) / 1000;
  const platform::Point origin = ScrollOrigin();
  const platform::Pen greenPen = platform::SolidPen(1, chartlook::ChartColour(look::kWaypoint));
  const platform::Pen redPen = platform::SolidPen(1, chartlook::ChartColour(look::kMarkedWaypoint));
  const platform::Brush greenBrush = platform::SolidBrush(chartlook::ChartColour(look::kWaypoint));
  const platform::Brush redBrush = platform::SolidBrush(chartlook::ChartColour(look::kMarkedWaypoint));
  const platform::RasterOp previousOp = surface.SetRasterOp(platform::RasterOp::NotXorPen);
  const platform::Point p = FacilityToLogical(waypoint.latMicroDeg, waypoint.lonMicroDeg, origin);
  bool visible = false;
  if (first) {
    visible = 0 < p.x && p.x < W && H < p.y && p.y < 0;
    first = false;
  } else {
    // A leg runs even when its waypoint lies off the page; only the diamond is left out.
    visible = DrawClippedSegment(surface, greenPen, previous, p, W, H);
  }
  if (visible) {
    // The mark colours only the diamond; the leg above is green either way.
    if (waypoint.marked != 0) DrawWaypointDiamond(surface, p.x, p.y, redPen, redBrush);
    else DrawWaypointDiamond(surface, p.x, p.y, greenPen, greenBrush);
  }
  // Stored even when nothing was drawn, so that the next leg starts at the true point and not at
  // the last visible one.
  previous = p;
  surface.SetRasterOp(previousOp);
}

void CMapView::DrawWaypointDiamond(platform::Surface& surface, int x, int y, const platform::Pen& pen,
                                   const platform::Brush& brush) {
  const int s = m_waypointSize;
  // The half width is cos 30° of the half height, truncated: a size of 100 gives 86.
  const int d = static_cast<int>(std::trunc(std::cos(std::numbers::pi / 6) * s));
  const platform::Pen previousPen = surface.SelectPen(pen);
  const platform::Brush previousBrush = surface.SelectBrush(brush);
  const std::array<platform::Point, 4> diamond = {{{x, y + s}, {x + d, y}, {x, y - s}, {x - d, y}}};
  surface.Polygon(diamond.data(), 4);
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
}

}  // namespace mapview
