/*
 * Draws through the Qt surface into small images and then looks at single pixels, so mapping,
 * raster operations and text are judged by their result. Most drawing tests go through one helper
 * that sets up the page and hands the surface to a lambda. Coordinates are in 0.01 mm with y
 * upward, so 2540 units are an inch, or 100 pixels here, and points on the page have negative y.
 * The remaining tests cover page files and cursor images.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/qt/page_output.h"
#include "platform/qt/qt_cursor.h"
#include "platform/qt/qt_surface.h"
#include "temp_folder.h"

namespace {

using platform::Point;

// A 2 x 2 inch page at 100 dpi in the 0.01 mm mode, painted by `paint`.
QImage Paint(const std::function<void(platform::Surface&)>& paint, bool raster = true) {
  platform::qt::EnsureGuiApplication();
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::qt::QtSurface surface(painter, 100, {50, 50}, false, raster);
  surface.SetMapMode(platform::MapMode::HighMetric);
  paint(surface);
  // The painter has to let go of the image before it is returned, as Qt does not allow a paint
  // device to go away under an active painter.
  painter.end();
  return image;
}

// Compares the sum of the three channel differences, which leaves room for smoothed edges: 9 off
// in each channel passes, 10 in each does not.
bool Near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30; }

TEST(QtSurface, FilledPolygonInItsColoursWithYUp) {
  const QImage image = Paint([](platform::Surface& s) {
    s.SelectBrush(platform::SolidBrush({255, 255, 0}));
    s.SelectPen(platform::SolidPen(0, {0, 0, 0}));
    // 0.5 .. 1.5 inch across, 0.25 .. 1 inch down.
    s.Rectangle(1270, -635, 3810, -2540);
  });
  // In pixels the rectangle spans x 50 to 150 and y 25 to 100 (635 / 25.4 = 25), so the first
  // point lies inside, the second above and the third below.
  EXPECT_TRUE(Near(image.pixelColor(100, 60), Qt::yellow));
  EXPECT_TRUE(Near(image.pixelColor(100, 10), Qt::white));
  EXPECT_TRUE(Near(image.pixelColor(100, 120), Qt::white));
  // The one-pixel outline straddles x = 50 px.
  EXPECT_LT(std::min(image.pixelColor(49, 60).lightness(), image.pixelColor(50, 60).lightness()), 200);
}

TEST(QtSurface, NotXorDrawnTwiceLeavesNoTrace) {
  const QImage image = Paint([](platform::Surface& s) {
    // Not-xor turns a pixel d into not (d xor pen); applying it again with the same pen gives d
    // back, so an even number of passes restores the page.
    s.SetRasterOp(platform::RasterOp::NotXorPen);
    s.SelectPen(platform::SolidPen(1, {0, 255, 0}));
    for (int i = 0; i < 2; ++i) {
      s.MoveTo({100, -100});
      s.LineTo({4000, -4000});
    }
  });
  // The line runs from about pixel 4 to 157 on the diagonal, so every sample lies on its path.
  for (int i = 5; i < 150; i += 10) EXPECT_TRUE(Near(image.pixelColor(i, i), Qt::white)) << i;
}

TEST(QtSurface, EscapementTurnsTheBaselineClockwise) {
  // 90 degrees clockwise: the text runs down the page from its reference point.
  const QImage image = Paint([](platform::Surface& s) {
    platform::Font font;
    font.face = "Courier New";
    font.height = -500;
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    font.escapement = 900;
    s.SelectFont(font);
    s.SetBackgroundMode(platform::BackgroundMode::Transparent);
    s.TextOut({2540, -254}, "MMMM");
  });
  // Level text would start at (100, 10), be some 20 px high and reach about x = 147: nothing below
  // y = 40, but ink right of x = 130. The turned text has to show the reverse.
  int below = 0, right = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (image.pixelColor(x, y).black() > 128) {
        below += y > 40 ? 1 : 0;
        right += x > 130 ? 1 : 0;
      }
  EXPECT_GT(below, 50);
  EXPECT_EQ(right, 0);
}

TEST(QtSurface, TextMetricsInLogicalUnits) {
  platform::qt::EnsureGuiApplication();
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  platform::qt::QtSurface surface(painter, 100, {50, 50}, false, true);
  surface.SetMapMode(platform::MapMode::HighMetric);
  platform::Font font;
  font.face = "Courier New";
  font.height = -254;  // 10 px
  surface.SelectFont(font);
  const platform::TextMetrics m = surface.GetTextMetrics();
  EXPECT_NEAR(m.averageCharWidth, 152, 30);  // a monospace face: 0.6 em
  // A negative font height gives the em size alone; the line height, with ascent and descent,
  // comes out larger.
  EXPECT_GT(m.height, 254);
  // In a monospace face ten characters take ten average widths; the tolerance of 30 units is
  // little more than one pixel.
  EXPECT_NEAR(surface.GetTextExtent("ABCDEFGHIJ").cx, 10 * m.averageCharWidth, 30);
}

TEST(PageOutput, WritesEveryFormat) {
  test_support::TempFolder folder;
  platform::qt::EnsureGuiApplication();
  for (const char* name : {"page.png", "page.svg", "page.pdf"}) {
    platform::qt::PageFormat format;
    // The format follows from the file name's extension and is handed to the renderer separately.
    ASSERT_TRUE(platform::qt::FormatOf(name, format));
    std::string error;
    platform::qt::PageSpec page{2.0, 3.0, 72, false};
    ASSERT_TRUE(platform::qt::RenderPage(folder.File(name), format, page, [](platform::Surface& s) {
      // 2 by 3 inches are 50.8 by 76.2 mm, and the surface reports whole millimetres with the
      // fraction cut off.
      EXPECT_EQ(s.PhysicalSizeMm(), (platform::Size{50, 76}));
      s.SetMapMode(platform::MapMode::HighMetric);
      s.Ellipse(100, -100, 2000, -2000);
    }, error)) << error;
    // Contents are not compared; the size only shows that more than a stub was written.
    EXPECT_GT(std::filesystem::file_size(folder.File(name)), 100u) << name;
  }
  platform::qt::PageFormat format;
  EXPECT_FALSE(platform::qt::FormatOf("page.bmp", format));
}

}  // namespace

namespace {

// The map's mode cursors reach Qt pixel for pixel, clear pixels transparent.
TEST(QtCursor, ImagesKeepTheirPixelsAndHotSpots) {
  platform::qt::EnsureGuiApplication();
  for (platform::StandardCursor id :
       {platform::StandardCursor::MapPlot, platform::StandardCursor::MapZoom,
        platform::StandardCursor::MapMarker, platform::StandardCursor::MapMarkerFull}) {
    const std::optional<platform::CursorImage> image = platform::MapCursorImage(id);
    ASSERT_TRUE(image.has_value());
    const QImage qimage = platform::qt::CursorQImage(*image);
    // The pixel array is indexed row first, the QImage column first.
    for (int y = 0; y < platform::CursorImage::kSize; ++y)
      for (int x = 0; x < platform::CursorImage::kSize; ++x) {
        const platform::CursorPixel p =
            image->pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        const QRgb rgb = qimage.pixel(x, y);
        ASSERT_EQ(qAlpha(rgb), p == platform::CursorPixel::Clear ? 0 : 255) << x << "," << y;
        // The colour beneath a clear pixel is of no account, so it is compared for opaque ones
        // only; these are white or, failing that, have no red.
        if (p != platform::CursorPixel::Clear) {
          ASSERT_EQ(qRed(rgb), p == platform::CursorPixel::White ? 255 : 0);
        }
      }
    const QCursor cursor = platform::qt::MakeCursor(id);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(image->hotX, image->hotY));
  }
  // Cursors without an image of their own map to Qt's built-in shapes.
  EXPECT_EQ(platform::qt::MakeCursor(platform::StandardCursor::Arrow).shape(), Qt::ArrowCursor);
  EXPECT_EQ(platform::qt::MakeCursor(platform::StandardCursor::Wait).shape(), Qt::WaitCursor);
}

}  // namespace
