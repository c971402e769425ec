// The simulated flight running in the GPS window over Chicago with the US map and the whole US
// scenery open at 1:1,000,000 in a 900 x 620 pixel map window: what one minute of it paints
// (the receiver's display after every tick of its timers, and the map's aircraft boxes at
// every update interval, each clipped as the window clips it) against one full repaint of the
// map window.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>

#include "flightplan/waypoint_list.h"
#include "gps/gps_view.h"
#include "mapview/us_chart_data.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"
#include "platform/testing/fake_window.h"
#include "platform/testing/loopback_port.h"
#include "ratio_reporter.h"
#include "map_window_paint.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWidthPx = 900, kHeightPx = 620;
const platform::Size kClientMm{kWidthPx * 254 / (10 * kDpi), kHeightPx * 254 / (10 * kDpi)};
const platform::Size kDisplayMm{gps::kDisplayWidth * 254 / (10 * kDpi),
                                gps::kDisplayHeight * 254 / (10 * kDpi)};
constexpr double kStartLatDeg = 41.8542, kStartLonDeg = -87.60756944;

struct Flight : UsChartData {
  Flight() {
    settings.chartAircraft = 1;
    settings.modemBaud = 0;  // the simulated flight
    receiver = std::make_unique<gps::CGPSView>(gpsWindow, port, db, route, aircraft, settings);
    receiver->OnPwr();
    receiver->OnEnt();
    receiver->OnReceiverTimer(gps::kSimulateTimer);  // the first fix: the position page
    // Opened while the position comes in, the map shows the aircraft.
    map = NewView(mapWindow);
    map->OnSize(kWidthPx, kHeightPx);
    map->CentreOn(41880000, -87630000, 10);
    receiver->onAircraftMoved = [this] { map->RefreshAircraft(); };
  }
  platform::testing::FakeWindow mapWindow{{kWidthPx, kHeightPx}, kClientMm, kDpi};
  platform::testing::FakeWindow gpsWindow{
      {gps::kDisplayWidth, gps::kDisplayHeight}, kDisplayMm, kDpi};
  platform::testing::LoopbackPort port;
  flightplan::WaypointList route;
  std::unique_ptr<gps::CGPSView> receiver;
  std::unique_ptr<mapview::CMapView> map;
};

Flight& TheFlight() {
  static Flight flight;
  return flight;
}

// One paint of the map window, clipped to `clip` unless it is empty.
void PaintMap(mapview::CMapView& view, QImage& image, const QRegion& clip) {
  bench_app::PaintMap(view, image, clip, kDpi, kClientMm);
}

void PaintDisplay(gps::CGPSView& receiver, QImage& image) {
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  platform::qt::QtSurface surface(painter, kDpi, kDisplayMm, false, true);
  surface.SetMapMode(platform::MapMode::Text);
  receiver.OnDraw(surface);
}

// Pixels painted per second of flight in the last run of the minute.
double g_mapPixelsPerSecond = 0.0, g_displayPixelsPerSecond = 0.0;

using bench_app::Pixels;

void BM_FullMapRepaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Flight& flight = TheFlight();
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  for (auto _ : state) {
    PaintMap(*flight.map, image, QRegion());
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["pixels"] = static_cast<double>(kWidthPx) * kHeightPx;
}

// One minute of flight: 60 ticks of the simulation timer, 6 of the update timer (10 s), each
// followed by the paints its invalidations ask for.
void BM_OneMinuteOfFlight(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Flight& flight = TheFlight();
  QImage mapImage(kWidthPx, kHeightPx, QImage::Format_RGB32);
  QImage display(gps::kDisplayWidth, gps::kDisplayHeight, QImage::Format_RGB32);
  PaintMap(*flight.map, mapImage, QRegion());  // the aircraft as first drawn
  std::int64_t mapPixels = 0, displayPixels = 0;
  for (auto _ : state) {
    // Every minute over the same stretch of the map, so that the aircraft stays in view.
    flight.aircraft.latitudeDeg = kStartLatDeg;
    flight.aircraft.longitudeDeg = kStartLonDeg;
    for (int second = 1; second <= 60; ++second) {
      flight.receiver->OnReceiverTimer(gps::kSimulateTimer);
      if (second % flight.receiver->IntervalSec() == 0)
        flight.receiver->OnReceiverTimer(gps::kTrackTimer);
      if (flight.gpsWindow.invalidateCount > 0) {
        flight.gpsWindow.invalidateCount = 0;
        PaintDisplay(*flight.receiver, display);
        displayPixels += static_cast<std::int64_t>(gps::kDisplayWidth) * gps::kDisplayHeight;
      }
      if (flight.mapWindow.invalidateCount > 0) {
        flight.mapWindow.invalidateCount = 0;
        PaintMap(*flight.map, mapImage, QRegion());
        mapPixels += static_cast<std::int64_t>(kWidthPx) * kHeightPx;
      } else if (!flight.mapWindow.invalidatedRects.empty()) {
        QRegion region;
        for (const platform::DeviceRect& r : flight.mapWindow.invalidatedRects)
          region += QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
        flight.mapWindow.invalidatedRects.clear();
        region &= mapImage.rect();
        PaintMap(*flight.map, mapImage, region);
        mapPixels += Pixels(region);
      }
    }
    benchmark::DoNotOptimize(mapImage.bits());
  }
  const double minutes = static_cast<double>(state.iterations());
  g_mapPixelsPerSecond = static_cast<double>(mapPixels) / minutes / 60.0;
  g_displayPixelsPerSecond = static_cast<double>(displayPixels) / minutes / 60.0;
  state.counters["map_px_per_s"] = g_mapPixelsPerSecond;
  state.counters["display_px_per_s"] = g_displayPixelsPerSecond;
}

BENCHMARK(BM_FullMapRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneMinuteOfFlight)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const double full = reporter.Seconds("BM_FullMapRepaint");
  const double minute = reporter.Seconds("BM_OneMinuteOfFlight");
  if (full > 0.0 && minute > 0.0)
    std::printf(
        "paint time per second of flight / full map repaint: %.4f (%.3f ms per s / %.3f ms)\n",
        minute / 60.0 / full, minute / 60.0 * 1e3, full * 1e3);
  const double fullPixels = static_cast<double>(kWidthPx) * kHeightPx;
  if (g_mapPixelsPerSecond + g_displayPixelsPerSecond > 0.0)
    std::printf(
        "pixels per second of flight / full map repaint: %.4f (map %.0f + display %.0f px per s / "
        "%.0f px)\n",
        (g_mapPixelsPerSecond + g_displayPixelsPerSecond) / fullPixels, g_mapPixelsPerSecond,
        g_displayPixelsPerSecond, fullPixels);
  return 0;
}
