#pragma once

#include <memory>

#include "platform/recording/offscreen_window.h"

// The window a chart view is set up in when it is only painted into the legend's pictures.
namespace legend {

class PageWindow final : public platform::recording::OffscreenWindow {
 public:
  PageWindow(platform::Size pixels, platform::Size mm, int dpi)
      : OffscreenWindow(pixels, mm, dpi) {}
  void MessageBox(const std::string&) override { m_failed = true; }
  bool Failed() const { return m_failed; }

 private:
  bool m_failed = false;
};

}  // namespace legend
