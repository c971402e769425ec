// A live NMEA source over Chicago with the US map and the whole US scenery at 1:1,000,000 in a
// 900 x 620 pixel map window: from the bytes of one datagram (an RMC and a GGA) arriving at the
// port to the end of the map's clipped repaint, against one full repaint of the window; the
// area a fix repaints; and a flood of NMEA (sentences with noise and overlong lines) through
// the source: its rate, the longest a single notification holds the event loop, and the
// memory it leaves behind.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "flightplan/waypoint_list.h"
#include "gps/gps_view.h"
#include "gps/nmea.h"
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
const platform::Size kDisplayMm{gps::kDisplayWidth * 254 / (10 * kDpi), gps::kDisplayHeight * 254 / (10 * kDpi)};

using Bytes = std::vector<std::uint8_t>;

// One epoch at 120 kt due east, `step` seconds after the start.
Bytes Epoch(int step) {
  gps::NmeaFix fix;
  fix.latDeg = 41.88;
  fix.lonDeg = -87.8 + step * (120.0 / 3600.0) / (60.0 * std::cos(41.88 * 3.14159265358979 / 180.0));
  fix.altitudeM = 900.0;
  fix.groundSpeedKt = 120.0;
  fix.trackTrueDeg = 90.0;
  fix.utcSeconds = 1797926405 + step;
  const std::string text = gps::GprmcSentence(fix) + gps::GpggaSentence(fix);
  return Bytes(text.begin(), text.end());
}

struct Live : UsChartData {
  Live() {
    settings.chartAircraft = 1;
    settings.modemBaud = 5;
    port.kind = platform::StreamKind::Nmea;
    map = NewView(mapWindow);
    map->OnSize(kWidthPx, kHeightPx);
    map->CentreOn(41880000, -87630000, 10);
    receiver = std::make_unique<gps::CGPSView>(gpsWindow, port, db, route, aircraft, settings);
    // As the desktop program does: fixes mark the maps, which refresh once per turn of the
    // event loop (Turn).
    receiver->onFix = [this] { pending = true; };
    receiver->onLiveSourceStarted = [this] { map->OnLiveSourceStarted(); };
    receiver->OnPwr();
    receiver->OnEnt();
  }
  platform::testing::FakeWindow mapWindow{{kWidthPx, kHeightPx}, kClientMm, kDpi};
  platform::testing::FakeWindow gpsWindow{{gps::kDisplayWidth, gps::kDisplayHeight}, kDisplayMm, kDpi};
  platform::testing::LoopbackPort port;
  flightplan::WaypointList route;
  std::unique_ptr<mapview::CMapView> map;
  std::unique_ptr<gps::CGPSView> receiver;
  bool pending = false;
  void Turn() {
    if (pending) map->RefreshAircraft();
    pending = false;
    // The fake windows keep every drawing and rectangle; a real one lets them go.
    mapWindow.clientDrawings.clear();
    gpsWindow.clientDrawings.clear();
    gpsWindow.invalidatedRects.clear();
  }
};

Live& TheLive() {
  static Live live;
  return live;
}

// One paint of the map window, clipped to `clip` unless it is empty.
void PaintMap(mapview::CMapView& view, QImage& image, const QRegion& clip) {
  bench_app::PaintMap(view, image, clip, kDpi, kClientMm);
}

using bench_app::Pixels;

// Repaints what the window was asked to; the pixels it painted.
std::int64_t PaintInvalidated(Live& live, QImage& image) {
  if (live.mapWindow.invalidateCount > 0) {
    live.mapWindow.invalidateCount = 0;
    live.mapWindow.invalidatedRects.clear();
    PaintMap(*live.map, image, QRegion());
    return static_cast<std::int64_t>(kWidthPx) * kHeightPx;
  }
  if (live.mapWindow.invalidatedRects.empty()) return 0;
  QRegion region;
  for (const platform::DeviceRect& r : live.mapWindow.invalidatedRects)
    region += QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
  live.mapWindow.invalidatedRects.clear();
  region &= image.rect();
  PaintMap(*live.map, image, region);
  return Pixels(region);
}

double g_pixelsPerFix = 0.0;
int g_step = 0;

void BM_FullMapRepaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Live& live = TheLive();
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  for (auto _ : state) {
    PaintMap(*live.map, image, QRegion());
    benchmark::DoNotOptimize(image.bits());
  }
}

// One datagram: delivered, read, the aircraft and its trail refreshed, the map repainted.
void BM_DatagramToRepaint(benchmark::State& state) {
  platform::qt::EnsureGuiApplication();
  Live& live = TheLive();
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  // The first fix centres the following map; from then on a fix repaints its boxes.
  live.port.Deliver(Epoch(g_step++));
  live.Turn();
  PaintInvalidated(live, image);
  std::int64_t pixels = 0, fixes = 0;
  for (auto _ : state) {
    live.port.Deliver(Epoch(g_step++));
    live.Turn();
    pixels += PaintInvalidated(live, image);
    ++fixes;
    benchmark::DoNotOptimize(image.bits());
  }
  g_pixelsPerFix = static_cast<double>(pixels) / static_cast<double>(std::max<std::int64_t>(fixes, 1));
  state.counters["px_per_fix"] = g_pixelsPerFix;
}

// Resident memory of this process, kB.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

double g_longestNotifyMs = 0.0;
long g_rssGrowthKb = 0;

// 100 MB of NMEA with noise, in the notifications a port gives (a driver's queue each).
void BM_NmeaFlood(benchmark::State& state) {
  Live& live = TheLive();
  Bytes block;
  for (int i = 0; block.size() < 1 << 20; ++i) {
    const Bytes epoch = Epoch(i % 50);
    block.insert(block.end(), epoch.begin(), epoch.end());
    if (i % 7 == 0) block.insert(block.end(), 300, 'Z');  // an overlong line
    if (i % 11 == 0) block.insert(block.end(), {'$', 'G', 'P', 'R', 'M', 'C', ',', '*', '0', '0', '\n'});
  }
  const std::size_t queue = gps::kReadChunkBytes * gps::kReadChunksPerNotify;
  const long rssBefore = ResidentKb();
  double longest = 0.0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int mb = 0; mb < 100; ++mb) {
      for (std::size_t at = 0; at < block.size(); at += queue) {
        const Bytes chunk(block.begin() + static_cast<long>(at),
                          block.begin() + static_cast<long>(std::min(block.size(), at + queue)));
        const auto start = std::chrono::steady_clock::now();
        live.port.Deliver(chunk);
        live.Turn();
        live.mapWindow.invalidatedRects.clear();  // repainted by the window, not timed here
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        bytes += chunk.size();
      }
    }
  }
  g_rssGrowthKb = ResidentKb() - rssBefore;
  g_longestNotifyMs = longest;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["longest_notify_ms"] = longest;
  state.counters["rss_growth_kb"] = static_cast<double>(g_rssGrowthKb);
}

BENCHMARK(BM_FullMapRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatagramToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NmeaFlood)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const double full = reporter.Seconds("BM_FullMapRepaint");
  const double fix = reporter.Seconds("BM_DatagramToRepaint");
  if (full > 0.0 && fix > 0.0)
    std::printf("datagram to end of repaint / full map repaint: %.4f (%.3f ms / %.3f ms)\n", fix / full,
                fix * 1e3, full * 1e3);
  if (g_pixelsPerFix > 0.0)
    std::printf("pixels repainted per fix / whole window: %.4f (%.0f px / %d px)\n",
                g_pixelsPerFix / (kWidthPx * kHeightPx), g_pixelsPerFix, kWidthPx * kHeightPx);
  const double flood = reporter.Seconds("BM_NmeaFlood");
  if (flood > 0.0)
    std::printf("NMEA flood: %.0f MB/s read; longest notification %.3f ms; resident memory grew %ld kB over 300 MB\n",
                100.0 / flood, g_longestNotifyMs, g_rssGrowthKb);
  return 0;
}
