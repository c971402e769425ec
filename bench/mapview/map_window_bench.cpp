// The map window on the screen at 1:1,000,000 over Chicago with the whole US scenery: a full
// repaint of a 900 x 620 pixel client area against the repaint of the strip one line of
// scrolling exposes (the same paint clipped to that strip, as the window gets it).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mapview/map_view.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"
#include "platform/testing/fake_window.h"
#include "ratio_reporter.h"
#include "us_chart_data.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWidthPx = 900, kHeightPx = 620;
const platform::Size kClientMm{kWidthPx * 254 / (10 * kDpi), kHeightPx * 254 / (10 * kDpi)};

struct World : UsChartData {
  World() {
    view = NewView(window);
    view->OnSize(kWidthPx, kHeightPx);
    view->CentreOn(41880000, -87630000, 10);
  }
  platform::testing::FakeWindow window{{kWidthPx, kHeightPx}, kClientMm, kDpi};
  std::unique_ptr<mapview::CMapView> view;
};

World& TheWorld() {
  static World world;
  return world;
}

// One paint of the client area as the window does it; `clip` empty paints it all.
void PaintClient(mapview::CMapView& view, QImage& image, const QRect& clip) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (!clip.isEmpty()) painter.setClipRect(clip);
  // The window clears only what it repaints.
  painter.fillRect(image.rect(), Qt::white);
  platform::qt::QtSurface surface(painter, kDpi, kClientMm, false, true);
  view.OnPrepareSurface(surface);
  view.OnDraw(surface);
}

// Argument: the height of the painted strip in pixels; 0 repaints the whole client area.
void BM_WindowPaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  World& world = TheWorld();
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  const int strip = static_cast<int>(state.range(0));
  const QRect clip = strip == 0 ? QRect() : QRect(0, kHeightPx - strip, kWidthPx, strip);
  for (auto _ : state) {
    PaintClient(*world.view, image, clip);
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_WindowPaint)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("one-line scroll strip / full window repaint", "BM_WindowPaint/1",
                      "BM_WindowPaint/0");
  reporter.PrintRatio("ten-line strip / full window repaint", "BM_WindowPaint/10",
                      "BM_WindowPaint/0");
  return 0;
}
