// The cost of label decluttering: a full repaint of a 1920 x 1080 map window over Chicago at
// 1:1,000,000 with the whole US scenery, labels in their own quadrants against decluttered.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "mapview/map_view.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"
#include "platform/testing/fake_window.h"
#include "ratio_reporter.h"
#include "us_chart_data.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWidthPx = 1920, kHeightPx = 1080;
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

// Arguments: 1 declutters; the height of the painted strip in pixels, 0 for the whole window.
void BM_FullRepaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  World& world = TheWorld();
  world.view->SetDeclutter(state.range(0) != 0);
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  const int strip = static_cast<int>(state.range(1));
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (strip != 0) painter.setClipRect(QRect(0, kHeightPx - strip, kWidthPx, strip));
    painter.fillRect(image.rect(), Qt::white);
    platform::qt::QtSurface surface(painter, kDpi, kClientMm, false, true);
    world.view->OnPrepareSurface(surface);
    world.view->OnDraw(surface);
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_FullRepaint)->Args({0, 0})->Args({1, 0})->Args({0, 10})->Args({1, 10})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("decluttered / own-quadrant full repaint", "BM_FullRepaint/1/0", "BM_FullRepaint/0/0");
  reporter.PrintRatio("decluttered / own-quadrant ten-line strip", "BM_FullRepaint/1/10", "BM_FullRepaint/0/10");
  reporter.PrintRatio("decluttered ten-line strip / own-quadrant full repaint", "BM_FullRepaint/1/10",
                      "BM_FullRepaint/0/0");
  return 0;
}
