#include "legend_image.h"

#include <QPainter>
#include <cmath>
#include <iostream>

#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"

namespace legend {

QImage PaintPage(double widthInch, double heightInch,
                 const std::function<void(platform::Surface&)>& paint) {
  // Rounded to whole pixels: 8.0 x 10.5 inches at 192 dpi gives 1536 x 2016.
  const int width = static_cast<int>(std::lround(widthInch * kDotsPerInch));
  const int height = static_cast<int>(std::lround(heightInch * kDotsPerInch));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::qt::PageSpec page;
  page.widthInch = widthInch;
  page.heightInch = heightInch;
  platform::qt::QtSurface surface(painter, kDotsPerInch, platform::qt::PagePhysicalMm(page), false,
                                  true);
  paint(surface);
  return image;
}

QRect DiffBox(const QImage& with, const QImage& without, QRect limit) {
  if (limit.isEmpty()) limit = with.rect();
  // Clipping to both images keeps the raw scan line reads below inside their buffers, even when
  // the sizes differ or the limit hangs over an edge.
  limit = limit.intersected(with.rect()).intersected(without.rect());
  // The edges start inverted, so the first differing pixel sets all four. For columns 0 to 9, left
  // starts at 10 and right at -1; right stays below left only when no pixel differs.
  int left = limit.right() + 1, right = limit.left() - 1, top = limit.bottom() + 1,
      bottom = limit.top() - 1;
  for (int y = limit.top(); y <= limit.bottom(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
    for (int x = limit.left(); x <= limit.right(); ++x) {
      if (a[x] == b[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect ColourBox(const QImage& image, QRect limit, const std::function<bool(QRgb)>& keep) {
  limit = limit.intersected(image.rect());
  QRect box;
  for (int y = limit.top(); y <= limit.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = limit.left(); x <= limit.right(); ++x)
      if (keep(row[x])) box |= QRect(x, y, 1, 1);
  }
  return box;
}

bool SaveSymbol(const std::string& folder, const std::string& name, const QImage& with,
                const QRect& box, int margin) {
  if (box.isEmpty()) {
    std::cerr << "pelmar-legend: nothing drawn for " << name << "\n";
    return false;
  }
  // Even sizes, so that the plain copy is exactly half.
  QRect cut = box.adjusted(-margin, -margin, margin, margin).intersected(with.rect());
  // A box 37 pixels wide grows to 38 on its right side, and the plain copy is then 19 wide.
  if (cut.width() % 2 != 0) cut.setWidth(cut.width() + 1);
  if (cut.height() % 2 != 0) cut.setHeight(cut.height() + 1);
  const QImage large = with.copy(cut);
  const QImage small = large.scaled(large.width() / 2, large.height() / 2, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
  const QString base = QString::fromStdString(folder + "/" + name);
  if (!large.save(base + QStringLiteral("@2x.png"), "PNG") ||
      !small.save(base + QStringLiteral(".png"), "PNG")) {
    std::cerr << "pelmar-legend: cannot write " << folder << "/" << name << ".png\n";
    return false;
  }
  return true;
}

}  // namespace legend
