#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <string>

#include "platform/surface.h"

// The legend's pictures: a chart page painted twice, once with a symbol and once without it; the
// pixels that differ are the symbol, cut out with a margin of the chart around it.
namespace legend {

// Resolution of the pictures: twice the 96 dpi of a desktop screen, so that they stay sharp on a
// HiDPI display; the plain-resolution copy is scaled down from it.
inline constexpr int kDotsPerInch = 192;

// A white page of `widthInch` x `heightInch` painted by `paint` through the Qt surface.
QImage PaintPage(double widthInch, double heightInch,
                 const std::function<void(platform::Surface&)>& paint);

// The bounding box of the pixels that differ inside `limit` (the whole image when empty); an
// empty box when none differ.
QRect DiffBox(const QImage& with, const QImage& without, QRect limit = {});

// The bounding box of the pixels inside `limit` that `keep` picks (by colour); empty when none.
QRect ColourBox(const QImage& image, QRect limit, const std::function<bool(QRgb)>& keep);

// Writes `name`@2x.png (the box with `margin` pixels around it, from `with`) and `name`.png at
// half the size into `folder`. False when nothing differs or a file cannot be written.
bool SaveSymbol(const std::string& folder, const std::string& name, const QImage& with,
                const QRect& box, int margin = 12);

}  // namespace legend
