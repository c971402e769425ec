// The holding pattern at the outer end of the final approach: geometry, drawing, toggle and flip.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "chartlook/chart_colours.h"
#include "geo/constants.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"
#include "plate/plate_painters.h"

namespace plate {

namespace {

// Bounds a turn's circle: about 200 units each way from the centre, so its 400-unit diameter
// equals the gap between the two legs and the arcs meet their ends.
LogicalBox TurnBox(platform::Point centre) {
  const double radius = std::sqrt(80000.0);  // the corner of a 200-unit square
  const platform::Point topLeft = Along(centre, radius, 135.0 * geo::kRadPerDeg);
  const platform::Point bottomRight = Along(centre, radius, 315.0 * geo::kRadPerDeg);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

platform::Point Middle(platform::Point a, platform::Point b) {
  return {Trunc((a.x + b.x) * 0.5), Trunc((a.y + b.y) * 0.5)};
}

// The offset of half a text height to the side of the outbound leg, so that the text straddles it.
platform::Point Straddle(platform::Point anchor, double halfHeight, double fRad) {
  // The text hangs from its top edge, so the anchor has to move towards the top of the page. A
  // side direction in the lower half is therefore reversed; 0 and pi both end up shifting left.
  const double sign = (fRad > std::numbers::pi || fRad == 0.0) ? -1.0 : 1.0;
  return Along(anchor, sign * halfHeight, fRad);
}

}  // namespace

// Builds the racetrack from the course line. The inner leg is b, c, d and g, with c to d left open
// for the course number, and the outer leg is the same four points moved sideways. It reads
// m_procedure, so that must be up to date first.
void CIAPView::ComputeHoldingGeometry() {
  const ProcedurePoints& p = m_procedure;
  const double uAngle = PageAngleRad(m_course + 180.0);
  const double nAngle = PageAngleRad(m_course + m_holdSide);
  HoldingGeometry& h = m_holding;
  const double legLength = std::hypot(p.c.x - p.b.x, p.c.y - p.b.y);
  // g lies as far beyond d as c lies beyond b, which makes the two drawn parts of a leg equally
  // long.
  h.g = Along(p.d, legLength, uAngle);
  const platform::Point offset = Along({0, 0}, 400.0, nAngle);
  const platform::Point outer[4] = {p.b, p.c, p.d, h.g};
  for (std::size_t i = 0; i < 4; ++i) h.h[i] = {outer[i].x + offset.x, outer[i].y + offset.y};
  const platform::Point half = Along({0, 0}, 200.0, nAngle);
  // The middle of c and d moved by half the leg spacing, which puts the label midway between the
  // legs.
  h.label = {(2 * half.x + p.c.x + p.d.x) / 2, (2 * half.y + p.c.y + p.d.y) / 2};
  const platform::Point k1 = Middle(p.b, h.h[0]);
  const platform::Point k2 = Middle(h.g, h.h[3]);
  h.turn1 = TurnBox(k1);
  h.turn2 = TurnBox(k2);
  // An arc runs counterclockwise from start to end, so the ends swap with the side. On a
  // northbound course held to the right, turn1 goes from h[0] on the right over the top to b on
  // the left; unswapped, it would curve into the pattern.
  if (m_holdSide > 0) {
    h.turn1Start = h.h[0], h.turn1End = p.b;
    h.turn2Start = h.g, h.turn2End = h.h[3];
  } else {
    h.turn1Start = p.b, h.turn1End = h.h[0];
    h.turn2Start = h.h[3], h.turn2End = h.g;
  }
  // Page y grows upwards, so the margin is added to the top and subtracted from the bottom. It
  // takes in the pen width and the text that straddles the outer leg.
  h.hitBox = {std::min(h.turn1.left, h.turn2.left) - 200, std::max(h.turn1.top, h.turn2.top) + 200,
              std::max(h.turn1.right, h.turn2.right) + 200, std::min(h.turn1.bottom, h.turn2.bottom) - 200};
}

// Expects the surface to have its page mapping already. The inner leg is not drawn here, as
// PaintCourse draws it with the course line. The text and raster settings are put back at the end
// because OnDraw goes on painting with the same surface.
void CIAPView::DrawHolding(platform::Surface& surface) {
  using chartlook::ChartColour;
  platform::SelectionGuard guard(surface);
  const platform::RasterOp previousOp = surface.SetRasterOp(platform::RasterOp::CopyPen);
  const HoldingGeometry& h = m_holding;
  guard.Pen(platform::SolidPen(20, ChartColour(chartlook::kBlack)));
  Line(surface, h.h[0], h.h[1]);
  Line(surface, h.h[2], h.h[3]);
  surface.Arc(h.turn1.left, h.turn1.top, h.turn1.right, h.turn1.bottom, h.turn1Start, h.turn1End);
  surface.Arc(h.turn2.left, h.turn2.top, h.turn2.right, h.turn2.bottom, h.turn2Start, h.turn2End);

  const platform::Colour previousColour = surface.SetTextColour(ChartColour(chartlook::kBlack));
  const platform::BackgroundMode previousMode = surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  const std::uint16_t previousAlign = surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  const double fRad = PageAngleRad(m_course + m_holdSide);
  guard.Font(platform::Font{"Courier New", -138, 600, m_courseEscapement, m_courseEscapement, false});
  char text[16];
  // The outbound number is the reciprocal, with 0.5 added so that truncation rounds. A course of
  // 179.7 with no variation gives 360.2, which wraps to 0.2 and prints as 000.
  std::snprintf(text, sizeof text, "%03d%c", Trunc(geo::NormalizeAngle(m_course + m_endVariation + 180.5)),
                kDegreeSign);
  const platform::Point legMiddle = {(h.h[1].x + h.h[2].x) / 2, (h.h[1].y + h.h[2].y) / 2};
  surface.TextOut(Straddle(legMiddle, surface.GetTextExtent(text).cy / 2.0, fRad), text);

  // The angle is the way the barbs trail from the tip, so a head pointing outbound takes the
  // inbound course.
  DrawArrowhead(surface, platform::SolidBrush(ChartColour(chartlook::kBlack)), h.h[3], PageAngleRad(m_course), 20.0,
                100);

  guard.Font(platform::Font{"Courier New", -111, 400, m_courseEscapement, m_courseEscapement, false});
  surface.TextOut(Straddle(h.label, surface.GetTextExtent("1 min").cy / 2.0, fRad), "1 min");
  surface.SetTextAlign(previousAlign);
  surface.SetBackgroundMode(previousMode);
  surface.SetRasterOp(previousOp);
  surface.SetTextColour(previousColour);
}

// The surface must be prepared before converting, since that sets the page mapping. Minimum and
// maximum put the corners in order whichever way the axes run.
platform::DeviceRect CIAPView::HitBoxDevice() {
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Point a = client->LogicalToDevice({m_holding.hitBox.left, m_holding.hitBox.top});
  const platform::Point b = client->LogicalToDevice({m_holding.hitBox.right, m_holding.hitBox.bottom});
  // Client pixels: the page's less the scroll position.
  return {std::min(a.x, b.x) - m_scrollX, std::min(a.y, b.y) - m_scrollY, std::max(a.x, b.x) - m_scrollX,
          std::max(a.y, b.y) - m_scrollY};
}

// Only flips the flag; OnDraw then paints the box with or without the pattern, so one path serves
// both showing and erasing.
void CIAPView::OnHoldingProcedure() {
  m_holdShown = !m_holdShown;
  m_window.InvalidateRect(HitBoxDevice());
}

void CIAPView::OnLButtonDown(platform::Point devicePoint, bool shift) {
  if (!m_holdShown || !shift) return;
  const platform::DeviceRect box = HitBoxDevice();
  if (!(devicePoint.x > box.left && devicePoint.x < box.right && devicePoint.y > box.top && devicePoint.y < box.bottom))
    return;
  m_window.InvalidateRect(box);
  m_holdSide = -m_holdSide;
  ComputeHoldingGeometry();
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  client->IntersectClip(PlanViewInside());
  DrawHolding(*client);
  client->ClearClip();
}

}  // namespace plate
