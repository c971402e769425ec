#include "platform/qt/qt_cursor.h"

#include <QPixmap>

namespace platform::qt {

QImage CursorQImage(const CursorImage& image) {
  QImage result(CursorImage::kSize, CursorImage::kSize, QImage::Format_ARGB32);
  for (int y = 0; y < CursorImage::kSize; ++y)
    for (int x = 0; x < CursorImage::kSize; ++x) {
      // Pixels are stored row first, while setPixel takes x first. A value other than black or
      // white becomes transparent.
      const CursorPixel pixel =
          image.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      result.setPixel(x, y,
                      pixel == CursorPixel::Black   ? qRgba(0, 0, 0, 255)
                      : pixel == CursorPixel::White ? qRgba(255, 255, 255, 255)
                                                    : qRgba(0, 0, 0, 0));
    }
  return result;
}

QCursor MakeCursor(StandardCursor cursor) {
  if (cursor == StandardCursor::Wait) return QCursor(Qt::WaitCursor);
  if (cursor == StandardCursor::Pan) return QCursor(Qt::ClosedHandCursor);
  const std::optional<CursorImage> image = MapCursorImage(cursor);
  if (!image) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(CursorQImage(*image)), image->hotX, image->hotY);
}

}  // namespace platform::qt
