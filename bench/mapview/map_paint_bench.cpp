// The map paint through the surface against the same polylines, circles and texts drawn with
// QPainter directly into the same 300 dpi page; report the ratio of the two.
#include <benchmark/benchmark.h>

#include <QFont>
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

// Times the US chart painted onto an 8 by 10.5 inch page against the same primitives drawn
// straight with QPainter. The plain runs first send one paint of an equally set up view to a
// recording surface, turn the recorded calls into device pixels and replay those in their timed
// loop. The chart data is loaded once and shared, while each benchmark builds its own view from
// it. At the end main divides the measured times, finding them by benchmark name and argument.
constexpr int kDpi = 300;
const platform::Size kPageMm{203, 266};

struct World : UsChartData {
  std::unique_ptr<mapview::CMapView> NewView() { return UsChartData::NewView(window); }
  platform::testing::FakeWindow window{{8 * kDpi, 21 * kDpi / 2}, kPageMm, kDpi};
};

// Built at the first call and kept until exit. The benchmarks call it before their timed loop, so
// reading the scenery and the map file is not measured.
World& TheWorld() {
  static World world;
  return world;
}

// The page is 8 x 300 = 2400 by 21 x 300 / 2 = 3150 pixels; multiplying before halving keeps the
// 10.5 inches in integers. A new QImage holds undefined pixels, hence the fill. Both sides of the
// ratio call this inside their timed loop, so both carry its cost.
QImage NewPage() {
  QImage image(8 * kDpi, 21 * kDpi / 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// What the paint draws, in device pixels, for the plain QPainter run.
struct Shapes {
  std::vector<QPolygonF> polygons, polylines;
  std::vector<QRectF> ellipses, rectangles;
  std::vector<std::pair<QPointF, QString>> texts;
  // Runs parallel to texts: entry i turns text i, so the two must be appended together.
  std::vector<double> textTurns;  // degrees clockwise on the page, per text
  std::vector<QLineF> lines;
};

// Paints the view once without pixels and sorts the recorded calls by shape. The order between
// different shapes is lost, so a replay matches the chart in amount of drawing, not in what covers
// what.
Shapes Record(mapview::CMapView& view) {
  platform::recording::RecordingSurface surface(kPageMm, kDpi);
  view.OnPrepareSurface(surface);
  view.OnDraw(surface);
  Shapes shapes;
  // Recorded points are logical. They are converted here after the paint has finished, with the
  // mapping the surface holds by then.
  auto device = [&](platform::Point p) {
    const platform::Point d = surface.LogicalToDevice(p);
    return QPointF(d.x, d.y);
  };
  for (const platform::recording::Call& call : surface.Calls()) {
    using platform::recording::Op;
    QPolygonF polygon;
    for (const platform::Point& p : call.points) polygon.append(device(p));
    if (call.op == Op::Polygon) shapes.polygons.push_back(polygon);
    if (call.op == Op::Polyline) shapes.polylines.push_back(polygon);
    // The first two points are opposite corners of the bounding box. Conversion can swap them when
    // an axis points the other way, so normalized() restores a positive width and height. An arc
    // is kept as its whole ellipse.
    if ((call.op == Op::Ellipse || call.op == Op::Arc) && polygon.size() >= 2)
      shapes.ellipses.emplace_back(QRectF(polygon[0], polygon[1]).normalized());
    if (call.op == Op::LineTo) shapes.lines.emplace_back(polygon[0], polygon[1]);
    if (call.op == Op::Rectangle && polygon.size() >= 2)
      shapes.rectangles.emplace_back(QRectF(polygon[0], polygon[1]).normalized());
    if (call.op == Op::TextOut) {
      shapes.texts.emplace_back(polygon[0], QString::fromLatin1(call.text.c_str()));
      // The escapement counts tenths of a degree: 450 becomes 45.0.
      shapes.textTurns.push_back(call.font.escapement / 10.0);
    }
  }
  return shapes;
}

// The argument is the scale in metres per 0.01 mm (10 for 1:1,000,000) over Chicago; 0 keeps
// the full page.
void ZoomIn(mapview::CMapView& view, std::int64_t metresPerUnit) {
  // With 0 the view keeps the scale and centre it was set up with. The centre is in millionths of
  // a degree, 41.88 north and 87.63 west.
  if (metresPerUnit > 0)
    view.CentreOn(41880000, -87630000, static_cast<std::int32_t>(metresPerUnit));
}

void BM_SurfacePaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  World& world = TheWorld();
  auto view = world.NewView();
  ZoomIn(*view, state.range(0));
  for (auto _ : state) {
    QImage image = NewPage();
    QPainter painter(&image);
    platform::qt::QtSurface surface(painter, kDpi, kPageMm, false, true);
    view->OnPrepareSurface(surface);
    view->OnDraw(surface);
    // Ends the painting before the pixels are read, so that the finished page is what
    // DoNotOptimize sees.
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
}

// Draws the recorded primitives with QPainter alone. `asDrawn` adds every primitive the chart
// draws as it draws it: the label boxes too, and each text turned by its font's escapement (the
// rose numbers) on a box of the background, as an opaque text is; turned glyphs are rasterised
// anew for every angle, whatever draws them.
void PaintPlain(benchmark::State& state, bool asDrawn) {
  platform::qt::EnsureGuiApplication();
  World& world = TheWorld();
  auto view = world.NewView();
  ZoomIn(*view, state.range(0));
  // Recorded once before the loop, from a view with the same zoom as in BM_SurfacePaint, so only
  // the replay is timed.
  const Shapes shapes = Record(*view);
  // One font serves every text, whatever font the chart chose. Its metrics are taken once here, as
  // they size the background boxes below.
  QFont font("Courier New");
  font.setPixelSize(25);
  const QFontMetricsF metrics(font);
  for (auto _ : state) {
    QImage image = NewPage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::yellow);
    for (const QPolygonF& p : shapes.polygons) painter.drawPolygon(p, Qt::OddEvenFill);
    for (const QPolygonF& p : shapes.polylines) painter.drawPolyline(p);
    for (const QLineF& l : shapes.lines) painter.drawLine(l);
    painter.setBrush(Qt::darkBlue);
    for (const QRectF& r : shapes.ellipses) painter.drawEllipse(r);
    if (!asDrawn) {
      for (const auto& [at, text] : shapes.texts) painter.drawText(at, text);
    } else {
      for (const QRectF& r : shapes.rectangles) painter.drawRect(r);
      for (std::size_t i = 0; i < shapes.texts.size(); ++i) {
        const auto& [at, text] = shapes.texts[i];
        // The turn is made about the text's own position, so the transform is put back after each
        // text; otherwise the next translate would start from the turned and shifted axes.
        const QTransform previous = painter.worldTransform();
        painter.translate(at);
        painter.rotate(shapes.textTurns[i]);
        // The origin now lies on the baseline, so the box starts one ascent above it and reaches
        // down over the descent. It is filled before the text, which it would otherwise cover.
        painter.fillRect(
            QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()),
            Qt::white);
        painter.drawText(QPointF(0, 0), text);
        painter.setWorldTransform(previous);
      }
    }
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["polygons"] = static_cast<double>(shapes.polygons.size());
  state.counters["ellipses"] = static_cast<double>(shapes.ellipses.size());
  state.counters["texts"] = static_cast<double>(shapes.texts.size());
  std::size_t points = 0;
  for (const QPolygonF& p : shapes.polygons) points += static_cast<std::size_t>(p.size());
  for (const QPolygonF& p : shapes.polylines) points += static_cast<std::size_t>(p.size());
  state.counters["outline_points"] = static_cast<double>(points);
}

void BM_PlainQPainter(benchmark::State& state) { PaintPlain(state, false); }
void BM_PlainQPainterAsDrawn(benchmark::State& state) { PaintPlain(state, true); }

// Read + project + extent + lattice of the US map.
void BM_SetUp(benchmark::State& state) {
  World& world = TheWorld();
  // Times creating the view and its initial update, and also its destruction, since the result is
  // a temporary. The files were read when TheWorld was built.
  for (auto _ : state) benchmark::DoNotOptimize(world.NewView());
}

// The argument becomes part of the name, as in BM_SurfacePaint/10, and main looks the results up
// by these names. Changing an argument means changing main too.
BENCHMARK(BM_SurfacePaint)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainterAsDrawn)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("full page: surface / plain QPainter", "BM_SurfacePaint/0",
                      "BM_PlainQPainter/0");
  reporter.PrintRatio("full page: surface / plain QPainter of every primitive as drawn",
                      "BM_SurfacePaint/0", "BM_PlainQPainterAsDrawn/0");
  reporter.PrintRatio("1:1,000,000: surface / plain QPainter", "BM_SurfacePaint/10",
                      "BM_PlainQPainter/10");
  reporter.PrintRatio("1:1,000,000: surface / plain QPainter of every primitive as drawn",
                      "BM_SurfacePaint/10", "BM_PlainQPainterAsDrawn/10");
  reporter.PrintRatio("1:1,000,000 / full page", "BM_SurfacePaint/10", "BM_SurfacePaint/0");
  return 0;
}
