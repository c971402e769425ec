// The map's mode cursors: plot a waypoint (cross with a waypoint diamond), zoom (magnifier),
// draw markers (cross with a measuring bar) and markers full (that cross struck through). Each
// is black, ringed in white so that it shows on land and water alike.
#include "platform/cursor_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kN = CursorImage::kSize;
constexpr int kCentre = 15;

void Set(CursorImage& image, int x, int y) {
  if (x >= 0 && x < kN && y >= 0 && y < kN)
    image.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = CursorPixel::Black;
}

// A cross through the centre, open in the middle so that the pointed pixel stays visible.
void Cross(CursorImage& image, int reach, int gap) {
  for (int d = gap; d <= reach; ++d) {
    Set(image, kCentre + d, kCentre);
    Set(image, kCentre - d, kCentre);
    Set(image, kCentre, kCentre + d);
    Set(image, kCentre, kCentre - d);
  }
  Set(image, kCentre, kCentre);
}

void Ring(CursorImage& image, int cx, int cy, double radius) {
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x)
      if (std::abs(std::hypot(x - cx, y - cy) - radius) < 0.6) Set(image, x, y);
}

void Line(CursorImage& image, int x1, int y1, int x2, int y2) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i)
    Set(image, x1 + (x2 - x1) * i / std::max(steps, 1), y1 + (y2 - y1) * i / std::max(steps, 1));
}

// Every clear pixel beside a black one turns white.
void Outline(CursorImage& image) {
  const CursorImage black = image;
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) {
      if (black.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] !=
          CursorPixel::Clear)
        continue;
      bool beside = false;
      for (int dy = -1; dy <= 1 && !beside; ++dy)
        for (int dx = -1; dx <= 1 && !beside; ++dx) {
          const int u = x + dx, v = y + dy;
          beside = u >= 0 && u < kN && v >= 0 && v < kN &&
                   black.pixels[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)] ==
                       CursorPixel::Black;
        }
      if (beside)
        image.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = CursorPixel::White;
    }
}

}  // namespace

std::optional<CursorImage> MapCursorImage(StandardCursor cursor) {
  CursorImage image;
  image.hotX = image.hotY = kCentre;
  switch (cursor) {
    case StandardCursor::MapPlot:
      Cross(image, 12, 6);
      for (int d = 0; d <= 4; ++d) {  // the waypoint diamond, as the chart draws it
        Set(image, kCentre + d, kCentre - 4 + d);
        Set(image, kCentre + 4 - d, kCentre + d);
        Set(image, kCentre - d, kCentre + 4 - d);
        Set(image, kCentre - 4 + d, kCentre - d);
      }
      break;
    case StandardCursor::MapZoom:
      image.hotX = image.hotY = 11;
      Ring(image, 11, 11, 8.0);
      Line(image, 17, 17, 28, 28);
      Line(image, 18, 17, 29, 28);
      Line(image, 17, 18, 28, 29);
      Line(image, 8, 11, 14, 11);  // the plus of zooming in
      Line(image, 11, 8, 11, 14);
      break;
    case StandardCursor::MapMarker:
    case StandardCursor::MapMarkerFull:
      Cross(image, 8, 3);
      Line(image, 20, 26, 30, 26);  // a measuring bar with its end ticks
      Line(image, 20, 24, 20, 28);
      Line(image, 30, 24, 30, 28);
      if (cursor == StandardCursor::MapMarkerFull) {
        Ring(image, kCentre, kCentre, 11.0);
        Line(image, 7, 7, 23, 23);
      }
      break;
    case StandardCursor::Arrow:
    case StandardCursor::Wait:
    case StandardCursor::Pan:  // the platform's own shapes
      return std::nullopt;
  }
  Outline(image);
  return image;
}

}  // namespace platform
