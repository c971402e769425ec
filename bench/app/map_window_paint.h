#pragma once

// What the map-window benchmarks share: a paint of the map view into an image, as its window
// paints, and the pixels a region covers.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdint>

#include "mapview/map_view.h"
#include "platform/qt/qt_surface.h"

namespace bench_app {

// One paint of the map window at `dpi` over a client of `clientMm`, clipped to `clip` unless
// it is empty.
inline void PaintMap(mapview::CMapView& view, QImage& image, const QRegion& clip, int dpi,
                     const platform::Size& clientMm) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (!clip.isEmpty()) {
    painter.setClipRegion(clip);
    painter.fillRect(clip.boundingRect(), Qt::white);
  } else {
    painter.fillRect(image.rect(), Qt::white);
  }
  platform::qt::QtSurface surface(painter, dpi, clientMm, false, true);
  view.OnPrepareSurface(surface);
  view.OnDraw(surface);
}

inline std::int64_t Pixels(const QRegion& region) {
  std::int64_t pixels = 0;
  for (const QRect& r : region) pixels += static_cast<std::int64_t>(r.width()) * r.height();
  return pixels;
}

}  // namespace bench_app
