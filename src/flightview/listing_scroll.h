#pragma once

#include "platform/surface.h"
#include "platform/window.h"

// Where the flight-plan listing stands in its window: scroll bars and keys move it within the
// listing's extent, in device pixels.
namespace flightview {

// The keys the listing handles itself; every other key goes to the default handling.
enum class ListingKey { kPageUp, kPageDown, kHome, kEnd, kUp, kDown, kLeft, kRight, kOther };

class ListingScroll {
 public:
  // The listing's and the client area's sizes, and one text line (pixels). The position is
  // kept within the new range.
  void SetSizes(platform::Size listingPx, platform::Size clientPx, int linePx);
  // A scroll-bar action: a line, a page (the client's height or width), or the thumb.
  void OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb);
  // Page Up/Down a page, Home/End to the top-left and bottom-right corners, the arrows a line
  // in their direction. False for the keys left to the default handling.
  bool OnKeyDown(ListingKey key);

  // The top-left pixel of the listing in view.
  platform::Point Position() const { return {m_x, m_y}; }
  // The largest position of a bar: 0 when the listing fits.
  int Maximum(platform::ScrollBar bar) const;

 private:
  void Move(platform::ScrollBar bar, long long delta);
  void Clamp();

  platform::Size m_listing{}, m_client{};
  int m_line = 1;
  int m_x = 0, m_y = 0;
};

}  // namespace flightview
