#include "app/map_notice_banner.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

namespace app {

MapNoticeBanner::MapNoticeBanner(QAbstractScrollArea& window, const QString& text)
    : QLabel(text, &window), m_viewport(window.viewport()) {
  setObjectName(QStringLiteral("mapNotice"));
  setWordWrap(true);
  setMargin(6);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setStyleSheet(QStringLiteral("QLabel#mapNotice { background: #fff8d0; color: black; border: 1px solid #a08000; }"));
  m_viewport->installEventFilter(this);
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, &QWidget::hide);
  timer->start(kLifetimeMs);
  Place();
  show();
  raise();
}

bool MapNoticeBanner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) Place();
  if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) hide();
  return QLabel::eventFilter(watched, event);
}

void MapNoticeBanner::Place() {
  if (m_viewport.isNull()) return;
  const QRect area = m_viewport->geometry();
  const int width = std::max(area.width() - 16, 40);
  setFixedWidth(width);
  const int height = heightForWidth(width);
  setGeometry(area.left() + 8, area.top() + 8, width, height > 0 ? height : sizeHint().height());
}

}  // namespace app
