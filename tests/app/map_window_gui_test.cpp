// The map window's wiring over the real widgets: clicks plot and drag waypoints, Zoom To
// reaches the status bar, New Projection opens a second window on the same map.
#include <QLineEdit>
#include <QMdiArea>
#include <QtTest>
#include <cmath>

#include "app_session.h"
#include "mapview/zoom_to_dialog.h"
#include "platform/qt/dialog_look.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

mapview::CMapView& ViewOf(app::CChildFrame* frame) {
  return static_cast<app::CMapController*>(frame->Controller())->View();
}

QWidget* Client(app::CChildFrame* frame) { return frame->Window().viewport(); }

// The map position under a client pixel, millionths of a degree.
std::pair<std::int32_t, std::int32_t> PlaceAt(app::CChildFrame* frame, QPoint pixel) {
  const mapview::CMapView::MapPosition at = ViewOf(frame).DeviceToMap({pixel.x(), pixel.y()});
  return {static_cast<std::int32_t>(at.latitudeDeg * 1e6),
          static_cast<std::int32_t>(at.longitudeDeg * 1e6)};
}

// Within a few millionths of a degree: the route keeps truncated degrees.
bool Near(const flightplan::Waypoint* w, std::pair<std::int32_t, std::int32_t> place) {
  return w != nullptr && std::abs(w->latMicroDeg - place.first) <= 2 &&
         std::abs(w->lonMicroDeg - place.second) <= 2;
}

}  // namespace

class MapWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void plotThreeWaypointsByClickingThenDragTheMiddleOne() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::Plot);
    const QPoint clicks[] = {{120, 150}, {220, 110}, {320, 170}};
    for (const QPoint& pixel : clicks) QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    flightplan::WaypointList& route = session.App().Waypoints();
    QCOMPARE(route.Count(), 3);
    const flightplan::Waypoint* w = route.Head();
    for (const QPoint& pixel : clicks) {
      QVERIFY2(Near(w, PlaceAt(map, pixel)), qPrintable(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())));
      w = w->next;
    }

    // Out of plot mode a press on a waypoint picks it up and the release puts it down.
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::None);
    const QPoint to(260, 260);
    QTest::mousePress(Client(map), Qt::LeftButton, {}, clicks[1]);
    QVERIFY(ViewOf(map).DraggingWaypoint());
    QTest::mouseMove(Client(map), QPoint(240, 200));
    QTest::mouseMove(Client(map), to);
    QTest::mouseRelease(Client(map), Qt::LeftButton, {}, to);
    QVERIFY(!ViewOf(map).DraggingWaypoint());
    QCOMPARE(route.Count(), 3);
    QVERIFY(Near(route.Head(), PlaceAt(map, clicks[0])));
    QVERIFY(Near(route.Head()->next, PlaceAt(map, to)));
    QVERIFY(Near(route.Head()->next->next, PlaceAt(map, clicks[2])));
  }

  void zoomToShowsTheScaleInTheFirstPane() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(map);
    const std::int32_t target = ViewOf(map).FullPageScale() / 4;
    QVERIFY(target > 1);
    app_test::WhenModalOpens([target](QDialog* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(platform::qt::ControlName(mapview::kZoomEdit));
      QVERIFY(edit != nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, QString::number(target));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    session.Frame().RouteCommand(r::kZoomTo);
    QCOMPARE(ViewOf(map).MetresPerUnit(), target);
    const qint64 scale = qint64{target} * ViewOf(map).UnitsPerMetre();
    QCOMPARE(session.Frame().StatusText(0), QStringLiteral("1:%1").arg(scale));
  }

  void newProjectionOpensASecondWindowOnTheSameMap() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(map);
    QTRY_VERIFY(session.Enabled(r::kWindowNew));
    app_test::AcceptProjectionWhenAsked();
    session.Frame().RouteCommand(r::kWindowNew);
    QCOMPARE(session.ChildCount(), 2);
    QCOMPARE(session.App().MapDocuments().size(), std::size_t{1});
    QCOMPARE(session.App().MapDocuments().front()->m_frames.size(), std::size_t{2});
    // Each window has a view of its own: a mode in one leaves the other alone.
    app::CChildFrame* second = session.App().MapDocuments().front()->m_frames.back();
    QVERIFY(second != map);
    session.Frame().MdiArea().setActiveSubWindow(second);
    session.Frame().RouteCommand(r::kZoomMode);
    QCOMPARE(ViewOf(second).Mode(), mapview::MouseMode::Zoom);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::None);
  }
};

QTEST_MAIN(MapWindowGuiTest)
#include "map_window_gui_test.moc"
