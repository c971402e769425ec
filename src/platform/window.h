#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"
#include "platform/timer_host.h"

// What a view may ask of the window that hosts it.
namespace platform {

enum class ScrollBar { Horizontal, Vertical };
// The arrow and the wait cursor, and the map's mode cursors (numbered as their resources), whose
// shapes the host draws from platform/cursor_shapes.h.
enum class StandardCursor {
  Arrow = 0,
  Wait = 1,
  Pan = 2,  // a hand holding the page while the middle button drags it
  MapZoom = 134,
  MapPlot = 135,
  MapMarker = 142,
  MapMarkerFull = 143,
};
// What a scroll bar asks for: a line or a page either way, or the thumb dragged to a position.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Other };

// Device rectangle, pixels, y downward.
struct DeviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const DeviceRect&) const = default;
};

class Window : public TimerHost {
 public:
  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const DeviceRect& rect) = 0;
  // Paints what is invalid now instead of at the next idle moment.
  virtual void Update() = 0;
  virtual void SetScrollRange(ScrollBar bar, int minimum, int maximum) = 0;
  virtual void SetScrollPos(ScrollBar bar, int position) = 0;
  // Moves the client contents by (dx, dy) pixels and invalidates the uncovered strip.
  virtual void ScrollContents(int dx, int dy) = 0;
  // A pane of the main window's status bar.
  virtual void SetStatusText(int pane, const std::string& text) = 0;
  virtual void SetCursor(StandardCursor cursor) = 0;
  // Client size, pixels.
  virtual Size ClientSize() const = 0;
  // A surface on the client area, in the Text mapping mode until the view prepares it.
  virtual std::unique_ptr<Surface> ClientSurface() = 0;
  virtual void MessageBox(const std::string& text) = 0;
  // Draws the client area this many times larger than the device's resolution says (a page
  // seen through a magnifier); printing is not affected. Hosts that cannot ignore it.
  virtual void SetMagnification(double /*factor*/) {}
  // Window timers: the host calls the view's OnTimer(id) every `elapseMs` until killed; setting
  // a running id restarts it. Hosts without timers ignore them.
  void SetTimer(int /*id*/, int /*elapseMs*/) override {}
  void KillTimer(int /*id*/) override {}
};

}  // namespace platform
