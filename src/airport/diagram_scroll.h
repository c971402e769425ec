#pragma once

#include "platform/surface.h"
#include "platform/window.h"

// The airport diagram's scroll bars, kept as a scrolling view keeps them: positions in device
// pixels over the page's device size, a page and a line step of fixed logical size.
namespace airport {

class CDiagramScroll {
 public:
  // Scroll sizes of the page, 0.001 inch.
  static constexpr platform::Size kTotal{8000, 10500};
  static constexpr platform::Size kPage{2000, 2625};
  static constexpr platform::Size kLine{80, 105};

  // The device sizes on a surface already in the diagram's mapping mode.
  void SetSizes(const platform::Surface& surface);
  // Client size, pixels; the positions stay within the new ranges.
  void SetClient(platform::Size client);

  // A scroll-bar request; true when the position moved.
  bool Scroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb);
  // To a position, kept within the range; true when it moved.
  bool ScrollTo(platform::ScrollBar bar, int position);
  // Right button: the page point under `device` (client pixels) comes to the middle of the
  // client as far as the ranges allow.
  void Recentre(platform::Point device);
  // A middle-button drag by `pointer` pixels: the page follows the pointer as far as the ranges
  // allow. True when a position moved.
  bool Drag(platform::Size pointer);
  // Whole wheel notches, positive away from the user: a tenth of the client each, up (or left).
  bool Wheel(platform::ScrollBar bar, int notches);

  // The page's device point under a client point.
  platform::Point PageDevice(platform::Point device) const {
    return {device.x + m_position.cx, device.y + m_position.cy};
  }
  platform::Size Position() const { return m_position; }
  // The largest position of a bar: the part of the page the client cannot show (0 when it fits).
  int Maximum(platform::ScrollBar bar) const;
  platform::Size TotalDevice() const { return m_total; }
  platform::Size PageStep() const { return m_page; }
  platform::Size LineStep() const { return m_line; }

 private:
  static int& Of(platform::Size& size, platform::ScrollBar bar) {
    return bar == platform::ScrollBar::Horizontal ? size.cx : size.cy;
  }
  static int Of(const platform::Size& size, platform::ScrollBar bar) {
    return bar == platform::ScrollBar::Horizontal ? size.cx : size.cy;
  }

  platform::Size m_total{}, m_page{}, m_line{}, m_client{}, m_position{};
};

}  // namespace airport
