#include "platform/qt/view_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "platform/qt/qt_surface.h"
#include "platform/recording/recording_surface.h"

namespace platform::qt {

namespace {

Size MillimetresOf(QSize pixels, double dpi) {
  return {static_cast<int>(pixels.width() * 25.4 / dpi),
          static_cast<int>(pixels.height() * 25.4 / dpi)};
}

}  // namespace

ViewWindow::ViewWindow(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(ScrollBar::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(ScrollBar::Vertical, action); });
}

ViewWindow::~ViewWindow() = default;

double ViewWindow::DotsPerInch() const { return logicalDpiX() > 0 ? logicalDpiX() : 96.0; }

void ViewWindow::Invalidate() { viewport()->update(); }

void ViewWindow::InvalidateRect(const DeviceRect& rect) {
  viewport()->update(
      QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)).normalized());
}

void ViewWindow::Update() { viewport()->repaint(); }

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

void ViewWindow::ScrollContents(int dx, int dy) { viewport()->scroll(dx, dy); }

void ViewWindow::SetStatusText(int pane, const std::string& text) {
  if (m_statusSink) m_statusSink(pane, text);
}

void ViewWindow::SetCursor(StandardCursor cursor) {
  if (cursor == StandardCursor::Wait) {
    viewport()->setCursor(Qt::WaitCursor);
  } else {
    viewport()->setCursor(Qt::ArrowCursor);
  }
}

Size ViewWindow::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

std::unique_ptr<Surface> ViewWindow::ClientSurface() {
  // The views use the client surface to convert between logical and device units; a recording
  // surface of the window's resolution converts exactly as the paint's surface does.
  const double dpi = DotsPerInch();
  return std::make_unique<recording::RecordingSurface>(MillimetresOf(viewport()->size(), dpi),
                                                     static_cast<int>(dpi), false);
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

void ViewWindow::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  if (m_view == nullptr) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(-m_offset);
  const double dpi = DotsPerInch();
  QtSurface surface(painter, dpi, MillimetresOf(viewport()->size(), dpi), false, true);
  m_view->Paint(surface);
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
}

void ViewWindow::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A menu or a popup opening takes the focus only for a moment.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
  if (m_focusSink) m_focusSink(false);
}

}  // namespace platform::qt
