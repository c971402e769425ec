#pragma once

#include <cmath>
#include <numbers>

#include "geo/angles.h"
#include "geo/constants.h"
#include "platform/surface.h"

// Page-angle helpers of the plate: a page angle is counter-clockwise from east on the page.
namespace plate {

// Page angle (degrees) of a compass bearing (degrees true).
inline double PageAngleDeg(double bearingDeg) { return geo::NormalizeAngle(90.0 - bearingDeg); }
inline double PageAngleRad(double bearingDeg) { return PageAngleDeg(bearingDeg) * geo::kRadPerDeg; }

inline int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// p + length (cos a, sin a), each offset truncated on its own.
inline platform::Point Along(platform::Point p, double length, double angleRad) {
  return {p.x + Trunc(length * std::cos(angleRad)), p.y + Trunc(length * std::sin(angleRad))};
}

inline void Line(platform::Surface& surface, platform::Point from, platform::Point to) {
  surface.MoveTo(from);
  surface.LineTo(to);
}

}  // namespace plate
