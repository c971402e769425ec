#include "platform/qt/view_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdlib>

#include "platform/qt/qt_cursor.h"
#include "platform/qt/qt_surface.h"

namespace platform::qt {

namespace {

Point DeviceOf(const QPointF& position) {
  return {static_cast<int>(position.x()), static_cast<int>(position.y())};
}

bool ShiftHeld(Qt::KeyboardModifiers modifiers) { return (modifiers & Qt::ShiftModifier) != 0; }

Size MillimetresOf(QSize pixels, double dpi) {
  return {static_cast<int>(pixels.width() * 25.4 / dpi),
          static_cast<int>(pixels.height() * 25.4 / dpi)};
}

}  // namespace

ViewWindow::ViewWindow(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  // The views follow the pointer with no button down too (the status bar's position panes).
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(ScrollBar::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(ScrollBar::Vertical, action); });
}

ViewWindow::~ViewWindow() = default;

double ViewWindow::DotsPerInch() const {
  return (logicalDpiX() > 0 ? logicalDpiX() : 96.0) * m_magnification;
}

void ViewWindow::SetMagnification(double factor) {
  if (!(factor > 0) || factor == m_magnification) return;
  m_magnification = factor;
  Invalidate();
}

void ViewWindow::Invalidate() {
  m_invalid = QRegion(viewport()->rect());
  viewport()->update();
}

void ViewWindow::InvalidateRect(const DeviceRect& rect) {
  const QRect box =
      QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)).normalized();
  m_invalid += box;
  viewport()->update(box);
}

QRect ViewWindow::ScreenPixels(const QRect& rect) const {
  const qreal ratio = m_screen.devicePixelRatio();
  return QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toAlignedRect();
}

void ViewWindow::EnsureScreen() {
  // As many pixels as the window has on the device, so that a high-resolution screen stays sharp.
  const qreal ratio = viewport()->devicePixelRatioF();
  const QSize pixels = (QSizeF(viewport()->size()) * ratio).toSize();
  if ((m_screen.size() == pixels && m_screen.devicePixelRatio() == ratio) || m_screenUsers > 0) return;
  m_screen = QImage(pixels, QImage::Format_RGB32);
  m_screen.setDevicePixelRatio(ratio);
  m_screen.fill(Qt::white);
  m_invalid = QRegion(viewport()->rect());
}

// Only what the view invalidated: a repaint without a region would redraw the whole window.
// The paint takes the region off the invalid part once it has drawn it.
void ViewWindow::Update() {
  if (m_invalid.isEmpty()) return;
  viewport()->repaint(m_invalid);
}

void ViewWindow::SetScrollRange(ScrollBar bar, int minimum, int maximum) {
  QScrollBar* scroll = bar == ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  m_settingBar = true;
  scroll->setRange(minimum, maximum);
  m_settingBar = false;
}

void ViewWindow::SetScrollPos(ScrollBar bar, int position) {
  QScrollBar* scroll = bar == ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  m_settingBar = true;
  scroll->setValue(position);
  m_settingBar = false;
}

QPainter& ViewWindow::BeginScreen() {
  EnsureScreen();
  if (m_screenUsers++ == 0) m_screenPainter = std::make_unique<QPainter>(&m_screen);
  return *m_screenPainter;
}

void ViewWindow::EndScreen(const QRect& changed) {
  if (--m_screenUsers == 0) m_screenPainter.reset();
  if (!changed.isEmpty()) viewport()->update(changed);
}

void ViewWindow::ScrollContents(int dx, int dy) {
  EnsureScreen();
  // The screen's pixels move with the contents; what comes into view must be painted.
  const QRect all = viewport()->rect();
  const QRect kept = all.translated(dx, dy) & all;
  if (!kept.isEmpty()) {
    const QImage moved = m_screen.copy(ScreenPixels(kept.translated(-dx, -dy)));
    QPainter& painter = BeginScreen();
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(kept), moved, QRectF(moved.rect()));
    painter.restore();
    EndScreen({});
  }
  m_invalid.translate(dx, dy);
  m_invalid = (m_invalid & all) + (QRegion(all) - QRegion(kept));
  viewport()->scroll(dx, dy);
}

void ViewWindow::SetStatusText(int pane, const std::string& text) {
  if (m_statusSink) m_statusSink(pane, text);
}

void ViewWindow::SetCursor(StandardCursor cursor) {
  // The map asks on every mouse move; a cursor made from its image only when it changes.
  if (cursor == m_cursor && viewport()->testAttribute(Qt::WA_SetCursor)) return;
  m_cursor = cursor;
  viewport()->setCursor(MakeCursor(cursor));
}

Size ViewWindow::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

std::unique_ptr<Surface> ViewWindow::ClientSurface() {
  // Drawn at once on the screen, shown when the window next paints; a surface only asked to
  // convert units changes nothing.
  EnsureScreen();
  const double dpi = DotsPerInch();
  return std::make_unique<CanvasSurface>(BeginScreen(), dpi, MillimetresOf(viewport()->size(), dpi),
                                         m_offset,
                                         [this](const QRect& changed) { EndScreen(changed); });
}

void ViewWindow::MessageBox(const std::string& text) {
  if (m_messageSink) {
    m_messageSink(text);
    return;
  }
  QMessageBox::information(this, QStringLiteral("Pelmar"), FromWindows1252(text));
}

void ViewWindow::SetTimer(int id, int elapseMs) {
  QTimer*& timer = m_timers[id];
  if (timer == nullptr) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (m_view != nullptr) m_view->Timer(id);
    });
  }
  timer->start(elapseMs);
}

void ViewWindow::KillTimer(int id) {
  if (QTimer* timer = m_timers.value(id, nullptr)) timer->stop();
}

void ViewWindow::paintEvent(QPaintEvent* event) {
  EnsureScreen();
  const QRegion stale = m_invalid & event->region();
  if (!stale.isEmpty()) {
    // A paint may come while a client surface draws (the aircraft's refresh updates at once).
    QPainter& painter = BeginScreen();
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The view sees the part it repaints as the painter's clip: two far boxes stay two boxes.
    painter.setClipRegion(stale);
    for (const QRect& part : stale) painter.fillRect(part, Qt::white);
    if (m_view != nullptr) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.translate(-m_offset);
      const double dpi = DotsPerInch();
      QtSurface surface(painter, dpi, MillimetresOf(viewport()->size(), dpi), false, true);
      m_view->Paint(surface);
    }
    painter.restore();
    m_invalid -= stale;
    EndScreen({});
  }
  QPainter window(viewport());
  window.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& part : event->region()) window.drawImage(QRectF(part), m_screen, QRectF(ScreenPixels(part)));
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (m_view != nullptr) m_view->Resized(viewport()->width(), viewport()->height());
}

// The view moves its own contents; Qt must not.
void ViewWindow::scrollContentsBy(int, int) {}

void ViewWindow::OnScrollAction(ScrollBar bar, int action) {
  if (m_view == nullptr || m_settingBar) return;
  QScrollBar* scroll = bar == ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  ScrollCode code = ScrollCode::Other;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      code = ScrollCode::LineUp;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      code = ScrollCode::LineDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = ScrollCode::PageUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = ScrollCode::PageDown;
      break;
    case QAbstractSlider::SliderMove:
      code = ScrollCode::ThumbTrack;
      break;
    default:
      break;
  }
  const int thumb = scroll->sliderPosition();
  const bool shift = (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
  // The bar shows what the view sets, not where Qt would move it.
  const int shown = scroll->value();
  m_settingBar = true;
  scroll->setSliderPosition(shown);
  m_settingBar = false;
  m_view->Scrolled(bar, code, thumb, shift);
}

void ViewWindow::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (m_focusSink) m_focusSink(true);
  if (m_view != nullptr) m_view->FocusGained();
}

void ViewWindow::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A menu or a popup opening takes the focus only for a moment.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
  if (m_focusSink) m_focusSink(false);
}

bool ViewWindow::viewportEvent(QEvent* event) {
  if (m_view != nullptr) {
    switch (event->type()) {
      // The second press of a double click is a press like the first: quick clicks in plot
      // mode each plot a waypoint.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        const Point at = DeviceOf(mouse->position());
        const bool shift = ShiftHeld(mouse->modifiers());
        if (mouse->button() == Qt::LeftButton) m_view->LeftDown(at, shift);
        if (mouse->button() == Qt::RightButton) m_view->RightDown(at, shift);
        if (mouse->button() == Qt::MiddleButton) m_view->MiddleDown(at);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) m_view->LeftUp(DeviceOf(mouse->position()));
        if (mouse->button() == Qt::MiddleButton) m_view->MiddleUp(DeviceOf(mouse->position()));
        return true;
      }
      case QEvent::MouseMove:
        m_view->CursorWanted();
        m_view->MouseMoved(DeviceOf(static_cast<QMouseEvent*>(event)->position()));
        return true;
      case QEvent::Enter:
        m_view->CursorWanted();
        break;
      case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::string text = m_view->ToolTip(DeviceOf(help->pos()));
        if (text.empty())
          QToolTip::hideText();
        else
          QToolTip::showText(help->globalPos(), FromWindows1252(text), viewport());
        return true;
      }
      default:
        break;
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
  if (m_view != nullptr && m_view->KeyPressed(*event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
  if (m_view == nullptr) return;
  const QPoint angle = event->angleDelta();
  // Shift turns the wheel sideways, as does a wheel that only turns that way.
  const bool shift = ShiftHeld(event->modifiers());
  const bool sideways = shift || (angle.x() != 0 && angle.y() == 0);
  m_wheelRest += angle.y() != 0 ? angle.y() : angle.x();
  const int notches = m_wheelRest / 120;
  m_wheelRest -= notches * 120;
  event->accept();
  if (notches == 0) return;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  // The viewport passes its wheel events on unchanged: the position is the viewport's.
  const Point at = DeviceOf(event->position());
  if (m_view->Wheel(at, notches, sideways, ctrl)) return;
  // A view without wheel habits of its own: three lines a notch, as scroll bars step, Shift ten
  // times as far; only a wheel turning sideways scrolls sideways.
  const bool across = angle.x() != 0 && angle.y() == 0;
  const ScrollBar bar = across ? ScrollBar::Horizontal : ScrollBar::Vertical;
  for (int i = 0; i < 3 * std::abs(notches); ++i)
    m_view->Scrolled(bar, notches > 0 ? ScrollCode::LineUp : ScrollCode::LineDown, 0, shift);
}

}  // namespace platform::qt
