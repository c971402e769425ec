/*
 * Keeps the scroll position of each axis between 0 and the amount by which the listing exceeds the
 * client area. Keys are mostly turned into scroll-bar actions and passed to OnScroll, while Home
 * and End set both axes directly. Every limit derives from the sizes given to SetSizes; until it
 * is called both maxima are 0 and nothing moves. The outcome is read through Position, as nothing
 * here draws.
 */
#include "flightview/listing_scroll.h"

#include <algorithm>

namespace flightview {

using platform::ScrollBar;

void ListingScroll::SetSizes(platform::Size listingPx, platform::Size clientPx, int linePx) {
  m_listing = {std::max(listingPx.cx, 0), std::max(listingPx.cy, 0)};
  m_client = {std::max(clientPx.cx, 0), std::max(clientPx.cy, 0)};
  m_line = std::max(linePx, 1);
  // A larger window lowers the maximum: a listing 1000 high at position 600 in a client of 400 is
  // pulled back to 300 when the client grows to 700.
  Clamp();
}

int ListingScroll::Maximum(ScrollBar bar) const {
  return bar == ScrollBar::Horizontal ? std::max(m_listing.cx - m_client.cx, 0)
                                      : std::max(m_listing.cy - m_client.cy, 0);
}

void ListingScroll::Move(ScrollBar bar, long long delta) {
  int& position = bar == ScrollBar::Horizontal ? m_x : m_y;
  // Wide arithmetic: a page of a huge client added to a position near the limit must not wrap.
  position = static_cast<int>(std::clamp<long long>(position + delta, 0, Maximum(bar)));
}

void ListingScroll::Clamp() {
  m_x = std::clamp(m_x, 0, Maximum(ScrollBar::Horizontal));
  m_y = std::clamp(m_y, 0, Maximum(ScrollBar::Vertical));
}

void ListingScroll::OnScroll(ScrollBar bar, platform::ScrollCode code, int thumb) {
  // At least one pixel, so a page action still has a step when the client area is empty.
  const int page = std::max(bar == ScrollBar::Horizontal ? m_client.cx : m_client.cy, 1);
  switch (code) {
    case platform::ScrollCode::LineUp:
      Move(bar, -m_line);
      break;
    case platform::ScrollCode::LineDown:
      Move(bar, m_line);
      break;
    case platform::ScrollCode::PageUp:
      Move(bar, -page);
      break;
    case platform::ScrollCode::PageDown:
      Move(bar, page);
      break;
    case platform::ScrollCode::ThumbTrack: {
      int& position = bar == ScrollBar::Horizontal ? m_x : m_y;
      // The thumb value is an absolute position, not a step, so it replaces the old one after
      // clamping.
      position = std::clamp(thumb, 0, Maximum(bar));
      break;
    }
    case platform::ScrollCode::Other:
      break;
  }
}

bool ListingScroll::OnKeyDown(ListingKey key) {
  using platform::ScrollCode;
  switch (key) {
    case ListingKey::kPageUp:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageUp, 0);
      return true;
    case ListingKey::kPageDown:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageDown, 0);
      return true;
    case ListingKey::kHome:
      m_x = m_y = 0;
      return true;
    case ListingKey::kEnd:
      m_x = Maximum(ScrollBar::Horizontal);
      m_y = Maximum(ScrollBar::Vertical);
      return true;
    case ListingKey::kUp:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineUp, 0);
      return true;
    case ListingKey::kDown:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineDown, 0);
      return true;
    case ListingKey::kLeft:
      // The horizontal bar shares the line codes: LineUp moves left and LineDown right.
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineUp, 0);
      return true;
    case ListingKey::kRight:
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineDown, 0);
      return true;
    case ListingKey::kOther:
      break;
  }
  return false;
}

}  // namespace flightview
