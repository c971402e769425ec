#pragma once

#include <QLabel>
#include <QPointer>

class QAbstractScrollArea;

namespace app {

// A short note across the top of a map window's chart: it goes by itself after a while, at the
// first press on the chart, or when its owner hides it. Presses go through it to the chart, so
// that a click there does what it always did. A child of the window, not of its scrolled viewport, so
// that scrolling the chart never carries it along.
class MapNoticeBanner final : public QLabel {
 public:
  // How long the note stays (milliseconds).
  static constexpr int kLifetimeMs = 12000;
  MapNoticeBanner(QAbstractScrollArea& window, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  // The chart's viewport, watched for its size; held apart from the window, which may be half
  // destroyed by the time the viewport's last events arrive.
  QPointer<QWidget> m_viewport;
};

}  // namespace app
