// Sutherland-Hodgman clipping of filled outlines and Liang-Barsky cutting of lines against the
// 16-bit box of the drawing surface.
#include "mapview/map_clip.h"

#include <algorithm>
#include <cmath>

namespace mapview {

namespace {

using platform::Point;

// One side of the box: the coordinate it bounds and on which side points are kept.
struct Side {
  bool vertical;  // bounds x (true) or y (false)
  int limit;      // -32767 or 32767
  bool Inside(Point p) const {
    const int value = vertical ? p.x : p.y;
    return limit < 0 ? value >= limit : value <= limit;
  }
  // Where a-b crosses the side: exactly on it in the bounded coordinate.
  Point Crossing(Point a, Point b) const {
    const double from = vertical ? a.x : a.y, to = vertical ? b.x : b.y;
    const double t = (limit - from) / (to - from);
    if (vertical) {
      const double y = a.y + t * (static_cast<double>(b.y) - a.y);
      return {limit, static_cast<int>(std::lround(std::clamp(y, -1e9, 1e9)))};
    }
    const double x = a.x + t * (static_cast<double>(b.x) - a.x);
    return {static_cast<int>(std::lround(std::clamp(x, -1e9, 1e9))), limit};
  }
};

constexpr Side kSides[] = {
    {true, -kSurfaceLimit}, {true, kSurfaceLimit}, {false, -kSurfaceLimit}, {false, kSurfaceLimit}};

void ClipAgainst(const Side& side, const std::vector<Point>& in, std::vector<Point>& out) {
  out.clear();
  if (in.empty()) return;
  Point previous = in.back();
  bool previousInside = side.Inside(previous);
  for (const Point& current : in) {
    const bool currentInside = side.Inside(current);
    if (currentInside != previousInside) out.push_back(side.Crossing(previous, current));
    if (currentInside) out.push_back(current);
    previous = current;
    previousInside = currentInside;
  }
}

}  // namespace

void ClipRingToSurface(const Point* ring, int count, std::vector<Point>& out,
                       std::vector<Point>& scratch) {
  out.assign(ring, ring + std::max(count, 0));
  if (std::all_of(out.begin(), out.end(), FitsSurface)) return;
  for (const Side& side : kSides) {
    ClipAgainst(side, out, scratch);
    out.swap(scratch);
  }
  // A ring that only runs along the border outside the box leaves a flat trace on it: no area.
  const auto [minX, maxX] =
      std::minmax_element(out.begin(), out.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [minY, maxY] =
      std::minmax_element(out.begin(), out.end(), [](Point a, Point b) { return a.y < b.y; });
  if (out.size() < 3 || minX->x == maxX->x || minY->y == maxY->y) out.clear();
}

bool SegmentInsideSurface(Point a, Point b, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  // Liang-Barsky: each side gives p * t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {
      static_cast<double>(a.x) + kSurfaceLimit, kSurfaceLimit - static_cast<double>(a.x),
      static_cast<double>(a.y) + kSurfaceLimit, kSurfaceLimit - static_cast<double>(a.y)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;  // parallel to the side and beyond it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return t0 < t1;
}

Point PointAlong(Point a, Point b, double t) {
  auto along = [t](int from, int to) {
    const double value = from + t * (static_cast<double>(to) - from);
    return static_cast<int>(std::clamp<long>(std::lround(value), -kSurfaceLimit, kSurfaceLimit));
  };
  return {along(a.x, b.x), along(a.y, b.y)};
}

}  // namespace mapview
