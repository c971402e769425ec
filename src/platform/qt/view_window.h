#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <string>

#include "platform/window.h"

class QKeyEvent;
class QPainter;
class QTimer;

// The Qt window of a pure view: it forwards paint, size, scroll, focus and timer events to the
// view and carries out what the view asks of its window. What the window shows lives in an
// image, its screen: a paint renders the invalid part of it, the client surface draws on it
// directly, and the widget shows it.
namespace platform::qt {

class HostedView {
 public:
  virtual ~HostedView() = default;
  // Prepares the surface's mapping and draws.
  virtual void Paint(Surface& surface) = 0;
  virtual void Resized(int /*widthPx*/, int /*heightPx*/) {}
  virtual void Scrolled(ScrollBar /*bar*/, ScrollCode /*code*/, int /*thumb*/, bool /*shift*/) {}
  virtual void Timer(int /*id*/) {}
  // Mouse in device pixels of the client area, y downward.
  virtual void LeftDown(Point /*device*/, bool /*shift*/) {}
  virtual void LeftUp(Point /*device*/) {}
  virtual void MouseMoved(Point /*device*/) {}
  virtual void RightDown(Point /*device*/, bool /*shift*/) {}
  virtual void MiddleDown(Point /*device*/) {}
  virtual void MiddleUp(Point /*device*/) {}
  // Whole notches of the wheel (positive away from the user); false leaves the wheel to the
  // scroll bars' line steps.
  virtual bool Wheel(Point /*device*/, int /*notches*/, bool /*sideways*/, bool /*ctrl*/) {
    return false;
  }
  // The text of a tooltip for the point the pointer rests on (Windows-1252), "" for none.
  virtual std::string ToolTip(Point /*device*/) { return {}; }
  // Asks the view for the cursor it wants over the client area.
  virtual void CursorWanted() {}
  // False leaves the key to the window's default handling.
  virtual bool KeyPressed(const QKeyEvent& /*event*/) { return false; }
  virtual void FocusGained() {}
};

class ViewWindow final : public QAbstractScrollArea, public Window {
 public:
  explicit ViewWindow(QWidget* parent = nullptr);
  ~ViewWindow() override;

  void SetView(HostedView* view) { m_view = view; }
  // Where status-bar texts and message boxes go.
  void SetStatusSink(std::function<void(int, const std::string&)> sink) {
    m_statusSink = std::move(sink);
  }
  void SetFocusSink(std::function<void(bool)> sink) { m_focusSink = std::move(sink); }
  // Where the view's message boxes go; without one a message box opens over the window.
  void SetMessageSink(std::function<void(const std::string&)> sink) {
    m_messageSink = std::move(sink);
  }

  // The paint draws shifted up and left by this many pixels (views that leave the scrolling
  // to their window).
  void SetContentOffset(QPoint offset) { m_offset = offset; }
  // Screen resolution used for the client surface (dots per inch).
  double DotsPerInch() const;

  void Invalidate() override;
  void InvalidateRect(const DeviceRect& rect) override;
  void Update() override;
  void SetScrollRange(ScrollBar bar, int minimum, int maximum) override;
  void SetScrollPos(ScrollBar bar, int position) override;
  void ScrollContents(int dx, int dy) override;
  void SetStatusText(int pane, const std::string& text) override;
  void SetCursor(StandardCursor cursor) override;
  Size ClientSize() const override;
  std::unique_ptr<Surface> ClientSurface() override;
  void MessageBox(const std::string& text) override;
  void SetMagnification(double factor) override;
  void SetTimer(int id, int elapseMs) override;
  void KillTimer(int id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void OnScrollAction(ScrollBar bar, int action);
  // The screen at the viewport's size; a new one is all invalid.
  void EnsureScreen();
  // The screen's own pixels under a rectangle of the window.
  QRect ScreenPixels(const QRect& rect) const;
  // The one painter of the screen, shared by the client surfaces alive and a paint among them.
  QPainter& BeginScreen();
  void EndScreen(const QRect& changed);

  QImage m_screen;
  // What the view invalidated and has not been painted yet (Update paints just that).
  QRegion m_invalid;
  std::unique_ptr<QPainter> m_screenPainter;
  int m_screenUsers = 0;

  HostedView* m_view = nullptr;
  std::function<void(int, const std::string&)> m_statusSink;
  std::function<void(bool)> m_focusSink;
  std::function<void(const std::string&)> m_messageSink;
  QHash<int, QTimer*> m_timers;
  bool m_settingBar = false;
  QPoint m_offset;
  StandardCursor m_cursor = StandardCursor::Arrow;
  double m_magnification = 1.0;
  // The last wheel turn short of a whole notch (eighths of a degree).
  int m_wheelRest = 0;
};

}  // namespace platform::qt
