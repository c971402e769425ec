// The airport diagram's scrolling: line, page and thumb steps, and the right-button recentre.
#include "airport/diagram_scroll.h"

#include <algorithm>
#include <cstdlib>

namespace airport {

namespace {

platform::Size DeviceSize(const platform::Surface& surface, platform::Size logical) {
  const platform::Point origin = surface.LogicalToDevice({0, 0});
  const platform::Point corner = surface.LogicalToDevice({logical.cx, -logical.cy});
  return {std::abs(corner.x - origin.x), std::abs(corner.y - origin.y)};
}

}  // namespace

void CDiagramScroll::SetSizes(const platform::Surface& surface) {
  m_total = DeviceSize(surface, kTotal);
  m_page = DeviceSize(surface, kPage);
  m_line = DeviceSize(surface, kLine);
  // A step never stands still, however coarse the device.
  m_line = {std::max(m_line.cx, 1), std::max(m_line.cy, 1)};
  m_page = {std::max(m_page.cx, 1), std::max(m_page.cy, 1)};
  SetClient(m_client);
}

void CDiagramScroll::SetClient(platform::Size client) {
  m_client = client;
  for (const platform::ScrollBar bar :
       {platform::ScrollBar::Horizontal, platform::ScrollBar::Vertical})
    Of(m_position, bar) = std::clamp(Of(m_position, bar), 0, Maximum(bar));
}

int CDiagramScroll::Maximum(platform::ScrollBar bar) const {
  return std::max(Of(m_total, bar) - Of(m_client, bar), 0);
}

bool CDiagramScroll::ScrollTo(platform::ScrollBar bar, int position) {
  const int clamped = std::clamp(position, 0, Maximum(bar));
  if (clamped == Of(m_position, bar)) return false;
  Of(m_position, bar) = clamped;
  return true;
}

bool CDiagramScroll::Scroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb) {
  const int position = Of(m_position, bar);
  switch (code) {
    case platform::ScrollCode::LineUp:
      return ScrollTo(bar, position - Of(m_line, bar));
    case platform::ScrollCode::LineDown:
      return ScrollTo(bar, position + Of(m_line, bar));
    case platform::ScrollCode::PageUp:
      return ScrollTo(bar, position - Of(m_page, bar));
    case platform::ScrollCode::PageDown:
      return ScrollTo(bar, position + Of(m_page, bar));
    case platform::ScrollCode::ThumbTrack:
      return ScrollTo(bar, thumb);
    case platform::ScrollCode::Other:
      break;
  }
  return false;
}

void CDiagramScroll::Recentre(platform::Point device) {
  // The page point under the pointer less half the client becomes the corner in view. A bar's
  // range is exactly the part of the page the client cannot show, so the position's share of
  // the range and the share of the page left over are the same number of pixels.
  auto recentre = [this](platform::ScrollBar bar, int pointer) {
    const int maximum = Maximum(bar);
    const int wanted = pointer + Of(m_position, bar) - Of(m_client, bar) / 2;
    Of(m_position, bar) = maximum > 0 ? std::clamp(wanted, 0, maximum) : 0;
  };
  recentre(platform::ScrollBar::Horizontal, device.x);
  recentre(platform::ScrollBar::Vertical, device.y);
}

bool CDiagramScroll::Drag(platform::Size pointer) {
  const bool across = ScrollTo(platform::ScrollBar::Horizontal, m_position.cx - pointer.cx);
  const bool down = ScrollTo(platform::ScrollBar::Vertical, m_position.cy - pointer.cy);
  return across || down;
}

bool CDiagramScroll::Wheel(platform::ScrollBar bar, int notches) {
  const int tenth = std::max(Of(m_client, bar) / 10, 1);
  return ScrollTo(bar, Of(m_position, bar) - notches * tenth);
}

}  // namespace airport
