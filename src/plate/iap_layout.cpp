// Approach plate layout: the plan view's texts kept off the VOR roses and inside the frame.
#include <algorithm>
#include <cmath>

#include "geo/angles.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"
#include "plate/plate_painters.h"

namespace plate {

namespace {

// The rose's ticks stand a little beyond its circle.
constexpr double kRoseMargin = 40.0;
// The label boxes' estimated width, as the VOR labels' placement takes it.
constexpr int kLabelWidth = 1000;

double Distance(platform::Point a, platform::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Distance from `c` to the segment a..b.
double DistanceToSegment(platform::Point c, platform::Point a, platform::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0.0 ? 0.0 : std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

bool InsidePlanView(const LogicalBox& box) {
  const platform::LogicalBox frame = CIAPView::PlanViewInside();
  return box.left >= frame.left && box.right <= frame.right && box.top <= frame.top && box.bottom >= frame.bottom;
}

platform::Point Moved(platform::Point p, double dx, double dy) { return {p.x + Trunc(dx), p.y + Trunc(dy)}; }

}  // namespace

bool CIAPView::HitsRose(const LogicalBox& box) const {
  const double radius = m_vorSymbolSize + kRoseMargin;
  for (int i = 0; i < m_vorCount; ++i) {
    const platform::Point c = m_vorPoints[static_cast<std::size_t>(i)];
    const double dx = c.x - std::clamp(c.x, box.left, box.right);
    const double dy = c.y - std::clamp(c.y, box.bottom, box.top);
    if (std::hypot(dx, dy) < radius) return true;
  }
  return false;
}

bool CIAPView::HitsRose(platform::Point from, platform::Point to, double halfWidth) const {
  const double radius = m_vorSymbolSize + kRoseMargin + halfWidth;
  for (int i = 0; i < m_vorCount; ++i) {
    if (DistanceToSegment(m_vorPoints[static_cast<std::size_t>(i)], from, to) < radius) return true;
  }
  return false;
}

void CIAPView::PlaceLocalizerLabel() {
  // The usual corner first, then the neighbouring ones, then the opposite one; a label that
  // fits nowhere keeps the usual corner.
  const double usual = m_locLabelAngle;
  for (double turn : {0.0, 90.0, 270.0, 180.0}) {
    const double angle = geo::NormalizeAngle(usual + turn);
    const LogicalBox box = PlateLabelBox(m_localizerPoint, angle, 200, kLabelWidth);
    if (!HitsRose(box) && InsidePlanView(box)) {
      m_locLabelAngle = angle;
      return;
    }
  }
}

void CIAPView::KeepCourseNumbersOffRoses() {
  // Each number stands in its gap of the course line, centred on the line; a gap that meets
  // a rose slides along the line towards the other gap, in steps, until the number clears the
  // rose, keeping some line between the gaps. A number that never clears stays where it was.
  ProcedurePoints& p = m_procedure;
  const double halfHeight = m_courseTextSize.cy / 2.0;
  constexpr double kStep = 50.0, kLineLeft = 200.0;
  auto slide = [&](platform::Point& near, platform::Point& far, platform::Point limit) {
    if (!HitsRose(near, far, halfHeight)) return;
    const double length = Distance(near, far);
    if (length == 0.0) return;
    const double ux = (far.x - near.x) / length, uy = (far.y - near.y) / length;
    const double room = Distance(far, limit) - kLineLeft;
    for (double shift = kStep; shift <= room; shift += kStep) {
      const platform::Point n = Moved(near, ux * shift, uy * shift), f = Moved(far, ux * shift, uy * shift);
      if (!HitsRose(n, f, halfHeight)) {
        near = n;
        far = f;
        return;
      }
    }
  };
  slide(p.e, p.f, p.d);  // the number at the leg's end, towards the fix
  slide(p.c, p.d, p.f);  // the number past the fix, towards the leg's end
}

}  // namespace plate
