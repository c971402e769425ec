// The view window's screen: what a view draws on its client surface shows without a paint,
// not-xor drawn twice leaves the screen as it was, and scrolling moves the pixels and paints
// only what comes into view.
#include <QImage>
#include <QRegularExpression>
#include <QtTest>
#include <vector>

#include "platform/qt/view_window.h"

namespace {

constexpr int kWidth = 120, kHeight = 100;

// Paints pixel row `lineRow` black and records the clip of every paint.
class LineView final : public platform::qt::HostedView {
 public:
  void Paint(platform::Surface& surface) override {
    clips.push_back(surface.ClipBox());
    surface.SelectPen(platform::NullPen());
    surface.SelectBrush(platform::SolidBrush({0, 0, 0}));
    surface.Rectangle(0, lineRow, kWidth, lineRow + 1);
  }
  int lineRow = 50;
  std::vector<platform::LogicalBox> clips;
};

// The pixel under window point (x, y), on a screen of any pixel ratio.
QRgb At(platform::qt::ViewWindow& window, int x, int y) {
  const QImage image = window.viewport()->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

class ViewWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Two painters on one screen, or a painter on a resized one, would only warn.
    QTest::failOnWarning(QRegularExpression(".*"));
    m_view.lineRow = 50;
    m_window = std::make_unique<platform::qt::ViewWindow>();
    m_window->SetView(&m_view);
    m_window->viewport()->setFixedSize(kWidth, kHeight);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    Settle();
    m_view.clips.clear();
  }
  void cleanup() { m_window.reset(); }

  void ClientDrawingShowsWithoutAPaint() {
    {
      std::unique_ptr<platform::Surface> client = m_window->ClientSurface();
      client->SelectBrush(platform::SolidBrush({255, 0, 0}));
      client->SelectPen(platform::NullPen());
      client->Rectangle(10, 10, 30, 30);
    }
    Settle();
    QCOMPARE(At(*m_window, 20, 20), qRgb(255, 0, 0));
    QCOMPARE(At(*m_window, 40, 20), qRgb(255, 255, 255));
    QCOMPARE(m_view.clips.size(), std::size_t{0});
  }

  void NotXorTwiceRestoresTheScreen() {
    const QImage before = m_window->viewport()->grab().toImage();
    for (int pass = 0; pass < 2; ++pass) {
      std::unique_ptr<platform::Surface> client = m_window->ClientSurface();
      client->SetRasterOp(platform::RasterOp::NotXorPen);
      client->SelectPen(platform::SolidPen(1, {0, 128, 0}));
      client->MoveTo({5, 70});
      client->LineTo({100, 20});  // across the view's line
      Settle();
      if (pass == 0) QVERIFY(m_window->viewport()->grab().toImage() != before);
    }
    Settle();
    QCOMPARE(m_window->viewport()->grab().toImage(), before);
    QCOMPARE(m_view.clips.size(), std::size_t{0});
  }

  void ScrollPaintsOnlyWhatComesIntoView_data() {
    QTest::addColumn<int>("dy");
    QTest::newRow("contents up by a line") << -1;
    QTest::newRow("contents up by ten lines") << -10;
    QTest::newRow("contents down by ten lines") << 10;
  }

  void ScrollPaintsOnlyWhatComesIntoView() {
    QFETCH(int, dy);
    QCOMPARE(At(*m_window, 60, 50), qRgb(0, 0, 0));
    m_view.lineRow = 50 + dy;
    m_window->ScrollContents(0, dy);
    Settle();
    QCOMPARE(At(*m_window, 60, 50 + dy), qRgb(0, 0, 0));
    QCOMPARE(At(*m_window, 60, 50), qRgb(255, 255, 255));
    QVERIFY(!m_view.clips.empty());
    for (const platform::LogicalBox& clip : m_view.clips) {
      // Text mode: logical units are pixels with y downward.
      if (dy < 0)
        QVERIFY(clip.top >= kHeight + dy);
      else
        QVERIFY(clip.bottom <= dy);
    }
  }

  // The aircraft's refresh asks for its paint while it still holds its client surface.
  void PaintWhileAClientSurfaceIsHeld() {
    std::unique_ptr<platform::Surface> client = m_window->ClientSurface();
    client->SelectBrush(platform::SolidBrush({0, 0, 255}));
    client->Rectangle(0, 0, 20, 20);
    m_view.lineRow = 60;
    m_window->InvalidateRect({0, 55, kWidth, 65});
    m_window->Update();
    QCOMPARE(m_view.clips.size(), std::size_t{1});
    client->Rectangle(30, 0, 50, 20);  // the client's pen and brush survive the paint
    client.reset();
    Settle();
    QCOMPARE(At(*m_window, 60, 60), qRgb(0, 0, 0));
    QCOMPARE(At(*m_window, 10, 10), qRgb(0, 0, 255));
    QCOMPARE(At(*m_window, 40, 10), qRgb(0, 0, 255));
  }

  void InvalidRectIsPaintedAnew() {
    {
      std::unique_ptr<platform::Surface> client = m_window->ClientSurface();
      client->SelectBrush(platform::SolidBrush({0, 0, 255}));
      client->Rectangle(0, 40, kWidth, 60);
    }
    Settle();
    QCOMPARE(At(*m_window, 60, 50), qRgb(0, 0, 255));
    m_window->InvalidateRect({0, 45, kWidth, 55});
    m_window->Update();
    Settle();
    // The view's line is back over what the window painted white; the rest of the box stays.
    QCOMPARE(At(*m_window, 60, 50), qRgb(0, 0, 0));
    QCOMPARE(At(*m_window, 60, 47), qRgb(255, 255, 255));
    QCOMPARE(At(*m_window, 60, 42), qRgb(0, 0, 255));
  }

 private:
  LineView m_view;
  std::unique_ptr<platform::qt::ViewWindow> m_window;
};

QTEST_MAIN(ViewWindowGuiTest)
#include "view_window_gui_test.moc"
