#pragma once

#include <memory>
#include <string>

#include "platform/recording/recording_surface.h"
#include "platform/window.h"

namespace platform::recording {

// The window a view is set up in when it is only painted, never shown: its client area is
// `pixels`, and what would change a screen does nothing. Views measure text on their client
// surface during set-up; a recording surface of the page's `mm` at `dpi` measures it without
// pixels. What becomes of a message is the user's to say.
class OffscreenWindow : public Window {
 public:
  explicit OffscreenWindow(Size pixels, Size mm = kDefaultPageMm, int dpi = kDefaultDotsPerInch)
      : m_pixels(pixels), m_mm(mm), m_dpi(dpi) {}

  void Invalidate() override {}
  void InvalidateRect(const DeviceRect&) override {}
  void Update() override {}
  void SetScrollRange(ScrollBar, int, int) override {}
  void SetScrollPos(ScrollBar, int) override {}
  void ScrollContents(int, int) override {}
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(StandardCursor) override {}
  Size ClientSize() const override { return m_pixels; }
  std::unique_ptr<Surface> ClientSurface() override {
    return std::make_unique<RecordingSurface>(m_mm, m_dpi, false);
  }

 private:
  Size m_pixels, m_mm;
  int m_dpi;
};

}  // namespace platform::recording
