#pragma once

#include <memory>

#include "platform/recording/recording_surface.h"
#include "platform/window.h"

// The window a chart view is set up in when it is only painted into the legend's pictures.
namespace legend {

class PageWindow final : public platform::Window {
 public:
  PageWindow(platform::Size pixels, platform::Size mm, int dpi)
      : m_pixels(pixels), m_mm(mm), m_dpi(dpi) {}
  void Invalidate() override {}
  void InvalidateRect(const platform::DeviceRect&) override {}
  void Update() override {}
  void SetScrollRange(platform::ScrollBar, int, int) override {}
  void SetScrollPos(platform::ScrollBar, int) override {}
  void ScrollContents(int, int) override {}
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(platform::StandardCursor) override {}
  platform::Size ClientSize() const override { return m_pixels; }
  // Views measure text on their client surface during set-up; no pixels are needed for that.
  std::unique_ptr<platform::Surface> ClientSurface() override {
    return std::make_unique<platform::recording::RecordingSurface>(m_mm, m_dpi, false);
  }
  void MessageBox(const std::string&) override { m_failed = true; }
  bool Failed() const { return m_failed; }

 private:
  platform::Size m_pixels, m_mm;
  int m_dpi;
  bool m_failed = false;
};

}  // namespace legend
