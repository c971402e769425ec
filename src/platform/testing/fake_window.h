#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording/recording_surface.h"
#include "platform/window.h"

// A window that records what a view asks of it; its client surfaces are recording surfaces
// whose calls the window keeps when the view lets them go.
namespace platform::testing {

class KeptSurface final : public recording::RecordingSurface {
 public:
  KeptSurface(Size physicalMm, int dotsPerInch, std::vector<std::vector<recording::Call>>& sink)
      : RecordingSurface(physicalMm, dotsPerInch, false), m_sink(sink) {}
  // The base part still exists while this body runs, so Calls() can be read here.
  ~KeptSurface() override { m_sink.push_back(Calls()); }
  // A copy would add its own list to the sink when destroyed, so one drawing would show up twice.
  KeptSurface(const KeptSurface&) = delete;
  KeptSurface& operator=(const KeptSurface&) = delete;

 private:
  std::vector<std::vector<recording::Call>>& m_sink;
};

class FakeWindow final : public Window {
 public:
  explicit FakeWindow(Size clientPixels = {800, 600}, Size screenMm = {320, 240}, int dotsPerInch = 96)
      : m_client(clientPixels), m_screenMm(screenMm), m_dpi(dotsPerInch) {}

  void Invalidate() override { ++invalidateCount; }
  void InvalidateRect(const DeviceRect& rect) override { invalidatedRects.push_back(rect); }
  void Update() override { ++updateCount; }
  void SetScrollRange(ScrollBar bar, int minimum, int maximum) override {
    scrollRanges[bar] = {minimum, maximum};
  }
  void SetScrollPos(ScrollBar bar, int position) override { scrollPositions[bar] = position; }
  void ScrollContents(int dx, int dy) override { scrolls.push_back({dx, dy}); }
  void SetStatusText(int pane, const std::string& text) override { statusPanes[pane] = text; }
  void SetCursor(StandardCursor cursor) override { cursors.push_back(cursor); }
  Size ClientSize() const override { return m_client; }
  std::unique_ptr<Surface> ClientSurface() override {
    return std::make_unique<KeptSurface>(m_screenMm, static_cast<int>(m_dpi * magnification), clientDrawings);
  }
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  void SetMagnification(double factor) override { magnification = factor; }
  void SetTimer(int id, int elapseMs) override { timers[id] = elapseMs; }
  void KillTimer(int id) override { timers.erase(id); }
  bool TimerRunning(int id) const { return timers.count(id) != 0; }

  // Changes only what ClientSize reports; no view is told, and new surfaces keep the millimetre
  // size given at construction.
  void SetClientSize(Size pixels) { m_client = pixels; }

  double magnification = 1.0;
  int invalidateCount = 0;
  int updateCount = 0;
  std::vector<DeviceRect> invalidatedRects;
  std::map<ScrollBar, std::pair<int, int>> scrollRanges;
  std::map<ScrollBar, int> scrollPositions;
  std::vector<Point> scrolls;
  std::map<int, std::string> statusPanes;
  std::vector<StandardCursor> cursors;
  std::vector<std::string> messages;
  std::map<int, int> timers;  // running timer id -> period (ms)
  // The calls drawn on each client surface, in the order the surfaces were let go.
  std::vector<std::vector<recording::Call>> clientDrawings;

 private:
  Size m_client;
  Size m_screenMm;
  int m_dpi;
};

}  // namespace platform::testing
