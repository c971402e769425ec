#include "geo/clip.h"

#include <cmath>

namespace geo {

namespace {

constexpr double kLimit = 32767.0;
// cos(pi / 2) and sin(pi) are not 0 in double precision; a line whose direction is this close
// to an axis (a slope beyond 10^12) is taken as lying on it, as the vertical and
// horizontal cases mean.
constexpr double kAxisTolerance = 1e-12;

// Truncation toward zero, saturated to the int range (the inputs come from 32-bit logical
// coordinates; this only keeps a wild value from being undefined behaviour).
int Truncate(double v) {
  if (v >= 2147483647.0) {
    return 2147483647;
  }
  if (v <= -2147483648.0) {
    return -2147483647 - 1;
  }
  return v == v ? static_cast<int>(v) : 0;
}

}  // namespace

std::optional<DevicePoint> ClipToDevice(double x, double y, double angleRad, int width,
                                        int height) {
  if (std::fabs(x) <= kLimit && std::fabs(y) <= kLimit) {
    return DevicePoint{Truncate(x), Truncate(y)};
  }

  const double cosAngle = std::cos(angleRad);
  const double sinAngle = std::sin(angleRad);
  if (std::fabs(cosAngle) < kAxisTolerance) {  // vertical line
    return DevicePoint{Truncate(x), y < 0.0 ? height : 0};
  }
  if (std::fabs(sinAngle) < kAxisTolerance) {  // horizontal line
    return DevicePoint{x < 1.0 ? 0 : width, Truncate(y)};
  }

  // Crossings with the borders x = 0, y = 0, x = width and y = height, in that order.
  const double t = std::tan(angleRad);
  const double w = width;
  const double h = height;
  const double crossings[4][2] = {
      {0.0, y - x * t},
      {x - y / t, 0.0},
      {w, y + (w - x) * t},
      {x + (h - y) / t, h},
  };

  bool found = false;
  double bestX = 0.0;
  double bestY = 0.0;
  double bestDistance = 0.0;
  for (const auto& crossing : crossings) {
    const double cx = crossing[0];
    const double cy = crossing[1];
    if (!(cx >= 0.0 && cx <= w && cy >= h && cy <= 0.0)) {
      continue;
    }
    const double distance = (cx - x) * (cx - x) + (cy - y) * (cy - y);
    if (!found || distance <= bestDistance) {  // a later crossing wins a tie
      found = true;
      bestX = cx;
      bestY = cy;
      bestDistance = distance;
    }
  }
  if (!found) {
    return std::nullopt;
  }
  return DevicePoint{Truncate(bestX), Truncate(bestY)};
}

}  // namespace geo
