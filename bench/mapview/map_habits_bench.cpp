// The mouse habits of the map window in a 1920 x 1080 client area at 1:1,000,000 over Chicago
// with the whole US scenery: one frame of a middle-button pan (10 pixels: the contents move
// and the uncovered strip is painted), one Ctrl+wheel zoom step (the scale and the scroll about
// the pointer, then the full repaint it asks for), each against a full repaint; and one
// keystroke of the quick search over every facility of the US scenery and of a generated world
// of about 40000 airports and 20000 navaids.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <string>

#include "mapview/map_view.h"
#include "mapview/quick_search.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"
#include "ratio_reporter.h"
#include "scenery/world_files.h"
#include "us_chart_data.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWidthPx = 1920, kHeightPx = 1080;
const platform::Size kClientMm{kWidthPx * 254 / (10 * kDpi), kHeightPx * 254 / (10 * kDpi)};

// A window that keeps its screen as the Qt view window does: scrolling moves the pixels and
// leaves the uncovered strip invalid, Update paints only what is invalid.
class ScreenWindow final : public platform::Window {
 public:
  ScreenWindow() : m_screen(kWidthPx, kHeightPx, QImage::Format_RGB32) { m_screen.fill(Qt::white); }
  void SetView(mapview::CMapView* view) { m_view = view; }
  void Invalidate() override { m_invalid = QRegion(m_screen.rect()); }
  void InvalidateRect(const platform::DeviceRect& r) override {
    m_invalid += QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
  }
  void Update() override { PaintInvalid(); }
  void SetScrollRange(platform::ScrollBar, int, int) override {}
  void SetScrollPos(platform::ScrollBar, int) override {}
  void ScrollContents(int dx, int dy) override {
    const QRect all = m_screen.rect();
    const QRect kept = all.translated(dx, dy) & all;
    const QImage moved = m_screen.copy(kept.translated(-dx, -dy));
    {
      QPainter painter(&m_screen);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(kept.topLeft(), moved);
    }
    m_invalid.translate(dx, dy);
    m_invalid = (m_invalid & all) + (QRegion(all) - QRegion(kept));
  }
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(platform::StandardCursor) override {}
  platform::Size ClientSize() const override { return {kWidthPx, kHeightPx}; }
  // Draws on the screen at once, as the window's client surfaces do.
  std::unique_ptr<platform::Surface> ClientSurface() override {
    m_painter = std::make_unique<QPainter>(&m_screen);
    return std::make_unique<platform::qt::CanvasSurface>(*m_painter, kDpi, kClientMm, QPoint(),
                                                         [this](const QRect&) { m_painter.reset(); });
  }
  void MessageBox(const std::string&) override {}

  // The paint of what is invalid, as the window's paint event does it.
  void PaintInvalid() {
    if (m_invalid.isEmpty() || m_view == nullptr) return;
    QPainter painter(&m_screen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRegion(m_invalid);
    for (const QRect& part : m_invalid) painter.fillRect(part, Qt::white);
    platform::qt::QtSurface surface(painter, kDpi, kClientMm, false, true);
    m_view->OnPrepareSurface(surface);
    m_view->OnDraw(surface);
    m_invalid = QRegion();
    ++paints;
  }
  int paints = 0;

 private:
  QImage m_screen;
  std::unique_ptr<QPainter> m_painter;
  QRegion m_invalid;
  mapview::CMapView* m_view = nullptr;
};

struct Chicago : UsChartData {
  Chicago() {
    view = NewView(window);
    window.SetView(view.get());
    view->OnSize(kWidthPx, kHeightPx);
    view->CentreOn(41880000, -87630000, 10);
  }
  ScreenWindow window;
  std::unique_ptr<mapview::CMapView> view;
};

Chicago& TheChicago() {
  static Chicago chicago;
  return chicago;
}

void BM_FullRepaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Chicago& c = TheChicago();
  c.view->CentreOn(41880000, -87630000, 10);
  for (auto _ : state) {
    c.window.Invalidate();
    c.window.PaintInvalid();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The pointer goes 10 pixels right and back: each move scrolls and paints a 10-pixel strip.
void BM_PanFrame(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Chicago& c = TheChicago();
  c.view->CentreOn(41880000, -87630000, 10);
  c.window.Invalidate();
  c.window.PaintInvalid();
  const int before = c.window.paints;
  c.view->OnMButtonDown({960, 540});
  int step = 0;
  for (auto _ : state) c.view->OnMouseMove({++step % 2 == 0 ? 960 : 970, 540});
  c.view->OnMButtonUp({960, 540});
  if (c.window.paints == before) state.SkipWithError("the pan painted nothing");
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

// The part of a pan frame that only moves the screen's pixels, without the strip's paint.
void BM_ScreenMove(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  ScreenWindow window;
  int step = 0;
  for (auto _ : state) window.ScrollContents(++step % 2 == 0 ? 10 : -10, 0);
}
BENCHMARK(BM_ScreenMove)->Unit(benchmark::kMillisecond);

// In and out about a point off the centre, alternately; each step repaints the window.
void BM_CtrlWheelStep(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Chicago& c = TheChicago();
  c.view->CentreOn(41880000, -87630000, 10);
  int step = 0;
  for (auto _ : state) {
    c.view->OnMouseWheel({700, 400}, ++step % 2 == 0 ? -1 : 1, false, true);
    c.window.PaintInvalid();
  }
  if (c.view->MetresPerUnit() != 10 && c.view->MetresPerUnit() != 5) state.SkipWithError("the zoom drifted");
}
BENCHMARK(BM_CtrlWheelStep)->Unit(benchmark::kMillisecond);

// The texts one types on the way to a few identifiers and names, one search per keystroke.
void Keystrokes(benchmark::State& state, const scenery::FacilityDatabase& db) {
  const char* const texts[] = {"K", "KO", "KOR", "KORD", "C", "CH", "CHI", "CHICAGO", "O", "OH"};
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += mapview::QuickSearch(db, texts[i++ % std::size(texts)], 41.88, -87.63).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["facilities"] = static_cast<double>(db.airportList.size() + db.vorList.size() +
                                                      db.ndbList.size() + db.lomList.size());
}

void BM_SearchKeystrokeUs(benchmark::State& state) { Keystrokes(state, TheChicago().db); }
BENCHMARK(BM_SearchKeystrokeUs)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeWorld(benchmark::State& state) {
  static scenery::FacilityDatabase* world = [] {
    auto* db = new scenery::FacilityDatabase;
    const world_files::World& files = world_files::TheWorld();
    db->LoadFiles(files.paths, scenery::kDefaultLoadFlags, files.folder.Path());
    return db;
  }();
  Keystrokes(state, *world);
}
BENCHMARK(BM_SearchKeystrokeWorld)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("pan frame (10 px) / full repaint", "BM_PanFrame", "BM_FullRepaint");
  reporter.PrintRatio("screen move / pan frame", "BM_ScreenMove", "BM_PanFrame");
  reporter.PrintRatio("Ctrl+wheel step / full repaint", "BM_CtrlWheelStep", "BM_FullRepaint");
  reporter.PrintRatio("search keystroke, world / full repaint", "BM_SearchKeystrokeWorld", "BM_FullRepaint");
  reporter.PrintRatio("search keystroke, world / US scenery", "BM_SearchKeystrokeWorld", "BM_SearchKeystrokeUs");
  return 0;
}
