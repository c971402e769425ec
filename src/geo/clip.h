#pragma once

#include <optional>

// Keeps drawing coordinates within the 16-bit range of the drawing surface.
namespace geo {

struct DevicePoint {
  int x = 0;
  int y = 0;
};

// (x, y) lies on a line at `angleRad`; the page runs x 0..width and y height..0 (height is
// negative, logical y grows upward). Returns the point unchanged when it fits 16 bits, else the
// nearest crossing of the line with the page border (truncated toward zero; of equally near ones
// the last in the order x = 0, y = 0, x = width, y = height), or nothing when the line misses the
// page. A line within 1e-12 of an axis direction counts as vertical or horizontal.
std::optional<DevicePoint> ClipToDevice(double x, double y, double angleRad, int width, int height);

}  // namespace geo
