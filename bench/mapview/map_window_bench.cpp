// The map window on the screen at 1:1,000,000 over Chicago with the whole US scenery: a full
// repaint of a 900 x 620 pixel client area against the repaint of the strip one line of
// scrolling exposes (the same paint clipped to that strip, as the window gets it), and against
// one step of a waypoint drag (the rubber band drawn on the window's screen and shown).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flightplan/waypoint_list.h"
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

// A window whose client surface draws on its screen image, shown by copying what changed to
// the widget's pixels, as the Qt view window does.
class ScreenWindow final : public platform::Window {
 public:
  ScreenWindow() : m_screen(kWidthPx, kHeightPx, QImage::Format_RGB32), m_shown(m_screen) {
    m_screen.fill(Qt::white);
  }
  void Invalidate() override {}
  void InvalidateRect(const platform::DeviceRect&) override {}
  void Update() override {}
  void SetScrollRange(platform::ScrollBar, int, int) override {}
  void SetScrollPos(platform::ScrollBar, int) override {}
  void ScrollContents(int, int) override {}
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(platform::StandardCursor) override {}
  platform::Size ClientSize() const override { return {kWidthPx, kHeightPx}; }
  std::unique_ptr<platform::Surface> ClientSurface() override {
    m_painter = std::make_unique<QPainter>(&m_screen);
    return std::make_unique<platform::qt::CanvasSurface>(
        *m_painter, kDpi, kClientMm, QPoint(), [this](const QRect& r) {
          m_painter.reset();
          if (r.isEmpty()) return;
          ++changes;
          QPainter widget(&m_shown);
          widget.drawImage(r.topLeft(), m_screen, r);
        });
  }
  void MessageBox(const std::string&) override {}
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
  int changes = 0;

 private:
  QImage m_screen, m_shown;
  std::unique_ptr<QPainter> m_painter;
};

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

// A route of three waypoints across the window; the middle one follows the mouse.
void BM_DragStep(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  World& data = TheWorld();
  ScreenWindow window;
  flightplan::WaypointList route;
  flightplan::Waypoint* last = nullptr;
  for (const platform::Point at :
       {platform::Point{150, 500}, platform::Point{620, 250}, platform::Point{820, 100}}) {
    const mapview::CMapView::MapPosition p = data.view->DeviceToMap(at);
    last = route.InsertWaypoint(last, nullptr, static_cast<std::int32_t>(p.latitudeDeg * 1e6),
                                static_cast<std::int32_t>(p.longitudeDeg * 1e6),
                                flightplan::WaypointKind::kPosition, {});
  }
  data.settings.chartWaypoints = 1;
  auto view = std::make_unique<mapview::CMapView>(
      window, data.document,
      mapview::MapViewContext{data.db, data.settings, data.aircraft, nullptr, nullptr, &route});
  view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& d) { return d; });
  view->OnSize(kWidthPx, kHeightPx);
  view->CentreOn(41880000, -87630000, 10);
  view->OnLButtonDown({620, 250}, false);
  int step = 0;
  for (auto _ : state) view->OnMouseMove({620 + (++step % 2 == 0 ? 6 : -6), 250});
  view->OnLButtonUp({620, 250});
  if (window.changes == 0) state.SkipWithError("the drag drew nothing");
}

BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("one-line scroll strip / full window repaint", "BM_WindowPaint/1",
                      "BM_WindowPaint/0");
  reporter.PrintRatio("ten-line strip / full window repaint", "BM_WindowPaint/10",
                      "BM_WindowPaint/0");
  reporter.PrintRatio("waypoint drag step / full window repaint", "BM_DragStep",
                      "BM_WindowPaint/0");
  return 0;
}
