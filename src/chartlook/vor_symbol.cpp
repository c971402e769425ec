/*
 * Draws a VOR's compass rose with its station symbol in the middle. The circle and the north line
 * are drawn in either case; with detail on, an arrowhead, a hexagon, the VORTAC blocks or the DME
 * square, and the tick marks follow. Offset places the points from the centre or from points
 * already placed, at angles counted from theta, so the symbol turns with north.
 */
#include "chartlook/vor_symbol.h"

#include <array>
#include <cmath>
#include <numbers>

#include "chartlook/chart_colours.h"
#include "geo/angles.h"

namespace chartlook {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// (x + trunc(length cos a), y + trunc(length sin a)): each offset truncated on its own.
platform::Point Offset(int x, int y, double length, double angleRad) {
  return {x + static_cast<int>(std::trunc(length * std::cos(angleRad))),
          y + static_cast<int>(std::trunc(length * std::sin(angleRad)))};
}

void Line(platform::Surface& surface, platform::Point from, platform::Point to) {
  surface.MoveTo(from);
  surface.LineTo(to);
}

}  // namespace

void DrawVorSymbol(platform::Surface& surface, const scenery::VorRecord& vor, int x, int y, int R, int r,
                   double theta, bool detailed) {
  // Start and end are the same point, which asks for the whole circle.
  surface.Arc(x - R, y + R, x + R, y - R, {x - R, y + R}, {x - R, y + R});
  const platform::Point north = Offset(x, y, R, theta);
  Line(surface, {x, y}, north);
  if (!detailed) return;

  // Length of the arrowhead strokes and the long ticks: R = 500 gives trunc(37.5) = 37.
  const int L = static_cast<int>(std::trunc(R * 0.075));
  constexpr double kHead = 2.6179938779914944;  // 150 degrees
  Line(surface, north, Offset(north.x, north.y, L, theta - kHead));
  Line(surface, north, Offset(north.x, north.y, L, theta + kHead));

  std::array<platform::Point, 6> hexagon;
  // Vertices 0 and 1 lie 30 degrees to either side of north, so a flat edge faces it.
  for (int k = 0; k < 6; ++k)
    hexagon[static_cast<std::size_t>(k)] = Offset(x, y, r, theta - 30 * kDegree + k * 60 * kDegree);
  surface.Polygon(hexagon.data(), 6);

  // Tested first, so a station with both flags gets the blocks and no square.
  if (vor.flags & scenery::kFlagVortac) {
    const platform::Brush previous = surface.SelectBrush(platform::SolidBrush(ChartColour(kVorColour)));
    const double w = r * 0.33333333;
    // beta is the outward direction of edge 1-2, midway between vertices at 30 and 90 degrees from
    // theta; steps of 120 reach edges 3-4 and 5-0. A hexagon's side equals its radius, hence the
    // length r from a to b.
    double beta = theta + 60 * kDegree;
    for (int k = 1; k <= 5; k += 2, beta += 120 * kDegree) {
      const platform::Point v = hexagon[static_cast<std::size_t>(k)];
      const platform::Point a = Offset(v.x, v.y, w, beta);
      const platform::Point b = Offset(a.x, a.y, r, beta + 90 * kDegree);
      const std::array<platform::Point, 4> block = {v, a, b, hexagon[static_cast<std::size_t>((k + 1) % 6)]};
      surface.Polygon(block.data(), 4);
    }
    surface.SelectBrush(previous);
  } else if (vor.flags & scenery::kFlagDme) {
    // A half diagonal of r times the square root of 2 gives a square of half side r; the fifth
    // point repeats the first to close it.
    const double D = r * 1.41421356474619;
    const double omega0 = geo::NormalizeAngle(theta + 45 * kDegree, 2 * std::numbers::pi);
    std::array<platform::Point, 5> square;
    for (int k = 0; k < 5; ++k) square[static_cast<std::size_t>(k)] = Offset(x, y, D, omega0 + k * 90 * kDegree);
    surface.Polyline(square.data(), 5);
  }

  for (int k = 0; k < 72; ++k) {
    const double phi = theta + k * 5 * kDegree;
    // Even k are the 10-degree ticks, odd k the shorter ones between: with L = 37 those get 18.
    const int t = k % 2 == 0 ? L : L / 2;
    Line(surface, Offset(x, y, R, phi), Offset(x, y, R - t, phi));
  }
}

}  // namespace chartlook
