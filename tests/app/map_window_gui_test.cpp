// The map window's wiring over the real widgets: clicks plot and drag waypoints, Zoom To
// reaches the status bar, New Projection opens a second window on the same map.
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "app_session.h"
#include "flightplan/auto_route_dialog.h"
#include "flightplan_db.h"
#include "mapview/zoom_to_dialog.h"
#include "platform/cursor_shapes.h"
#include "platform/qt/dialog_look.h"
#include "prefs/profile.h"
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
    QCOMPARE(Client(map)->cursor().shape(), Qt::ArrowCursor);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::Plot);
    // The mode's own cursor, drawn from its image.
    QCOMPARE(Client(map)->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(Client(map)->cursor().hotSpot(),
             QPoint(platform::MapCursorImage(platform::StandardCursor::MapPlot)->hotX,
                    platform::MapCursorImage(platform::StandardCursor::MapPlot)->hotY));
    const QPoint clicks[] = {{120, 150}, {220, 110}, {320, 170}};
    for (const QPoint& pixel : clicks) QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    flightplan::WaypointList& route = session.App().Waypoints();
    QCOMPARE(route.Count(), 3);
    const flightplan::Waypoint* w = route.Head();
    for (const QPoint& pixel : clicks) {
      QVERIFY2(Near(w, PlaceAt(map, pixel)),
               qPrintable(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())));
      w = w->next;
    }

    // Out of plot mode a press on a waypoint picks it up and the release puts it down.
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::None);
    QCOMPARE(Client(map)->cursor().shape(), Qt::ArrowCursor);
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

    // A double click is two clicks: the second press plots a waypoint too.
    session.Frame().RouteCommand(r::kPlotWaypoints);
    const QPoint twice(360, 220);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, twice, Client(map)->mapToGlobal(twice), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(Client(map), &event);
    }
    QCOMPARE(route.Count(), 5);
  }

  // A marker drawn with the mouse shows its course and distance in the last pane; the window
  // with the route and the marker is saved for a look when PELMAR_SHOT_DIR names a folder.
  void drawMarkerShowsItsCourseAndDistance() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 800);
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    map->resize(900, 620);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTRY_VERIFY(Client(map)->width() > 500 && Client(map)->height() > 400);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    for (const QPoint pixel : {QPoint(150, 120), QPoint(300, 90), QPoint(430, 160)})
      QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    session.Frame().RouteCommand(r::kDrawMarkers);
    QCOMPARE(ViewOf(map).Mode(), mapview::MouseMode::Markers);
    // Due east along the screen, then the far end dragged on.
    QTest::mousePress(Client(map), Qt::LeftButton, {}, QPoint(140, 300));
    QTest::mouseMove(Client(map), QPoint(300, 300));
    QTest::mouseMove(Client(map), QPoint(420, 300));
    QTest::mouseRelease(Client(map), Qt::LeftButton, {}, QPoint(420, 300));
    QCOMPARE(ViewOf(map).MarkerCount(), std::int16_t{1});
    const QString course = session.Frame().StatusText(3);
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral("^(\\d{3})\u00b0T \\(\\d{3}\u00b0M\\)   (\\d+\\.\\d) nm$"))
            .match(course);
    QVERIFY2(match.hasMatch(), qPrintable(course));
    // A line across the middle of the US map runs roughly east and spans hundreds of miles.
    const int trueCourse = match.captured(1).toInt();
    QVERIFY2(trueCourse > 45 && trueCourse < 135, qPrintable(course));
    QVERIFY2(match.captured(2).toDouble() > 50.0, qPrintable(course));
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty()) {
      QCoreApplication::processEvents();  // the status bar lays out its panes anew
      QVERIFY(session.Frame().grab().save(QString::fromLocal8Bit(dir) + "/map_window.png"));
    }
  }

  // A click on a facility opens its information dialog over the map; the Airport dialog's
  // "Diagram" ends it and opens the diagram as a second window.
  void clickOnAFacilityOpensItsDialog_data() {
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("windows");
    QTest::newRow("airport") << int{r::kShowAirports} << QStringLiteral("Airport")
                             << QStringLiteral("Diagram") << 2;
    QTest::newRow("vor") << int{r::kShowVor} << QStringLiteral("Navigation Aid")
                         << QStringLiteral("OK") << 1;
    QTest::newRow("ndb") << int{r::kShowNdb} << QStringLiteral("Navigation Aid")
                         << QStringLiteral("OK") << 1;
  }
  void clickOnAFacilityOpensItsDialog() {
    QFETCH(int, layer);
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(int, windows);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(map);
    const QPoint pixel(200, 150);
    const auto [lat, lon] = PlaceAt(map, pixel);
    scenery::FacilityDatabase& db = session.App().Database();
    if (layer == r::kShowAirports)
      test_db::AddAirport(db, "Test Field", "KTST", lat * 1e-6, lon * 1e-6);
    if (layer == r::kShowVor) test_db::AddVor(db, "TST", lat * 1e-6, lon * 1e-6);
    if (layer == r::kShowNdb) test_db::AddNdb(db, "TS", lat * 1e-6, lon * 1e-6);
    QTRY_VERIFY(session.Enabled(layer));
    session.Frame().RouteCommand(layer);
    QVERIFY(session.Frame().UpdateCommand(layer).checked);
    QString shown;
    bool pressed = false;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      shown = dialog->windowTitle();
      if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(dir) + "/facility_" + caption + ".png");
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == button) {
          b->click();
          pressed = true;
        }
    });
    QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    QCOMPARE(shown, caption);
    QVERIFY(pressed);
    QCOMPARE(session.ChildCount(), windows);
    QVERIFY(session.App().Waypoints().Empty());
  }

  // Keys and the wheel reach the view: Shift+click marks a waypoint and Delete removes it; "+"
  // zooms in; a wheel notch down scrolls a tenth of the window, with Shift sideways.
  void keysAndWheelReachTheView() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(map);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    const QPoint first(150, 150), second(250, 160);
    for (const QPoint& pixel : {first, second})
      QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QTest::mouseClick(Client(map), Qt::LeftButton, Qt::ShiftModifier, first);
    QCOMPARE(session.App().Waypoints().Head()->marked, std::int16_t{1});
    QTest::keyClick(&map->Window(), Qt::Key_Delete);
    QCOMPARE(session.App().Waypoints().Count(), 1);
    QVERIFY(Near(session.App().Waypoints().Head(), PlaceAt(map, second)));

    mapview::CMapView& view = ViewOf(map);
    const std::int32_t full = view.MetresPerUnit();
    QTest::keyClick(&map->Window(), Qt::Key_Plus);
    QCOMPARE(view.MetresPerUnit(), full / 2);
    QVERIFY(view.ScrollYMax() > 40);
    // A notch down scrolls a tenth of the window down; Shift turns it sideways.
    const struct {
      Qt::KeyboardModifiers modifiers;
      int dx, dy;
    } turns[] = {{Qt::NoModifier, 0, Client(map)->height() / 10},
                 {Qt::ShiftModifier, Client(map)->width() / 10, 0}};
    for (const auto& turn : turns) {
      const std::int32_t x = view.ScrollX(), y = view.ScrollY();
      QWheelEvent wheel(QPointF(100, 100), Client(map)->mapToGlobal(QPointF(100, 100)), QPoint(),
                        QPoint(0, -120), Qt::NoButton, turn.modifiers, Qt::NoScrollPhase, false);
      QApplication::sendEvent(Client(map), &wheel);
      QCOMPARE(view.ScrollX() - x, turn.dx);
      QCOMPARE(view.ScrollY() - y, turn.dy);
    }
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

  // Route Options answered in one map window change that window only: the preferences (and
  // so the profile) and the windows opened afterwards keep the preference values.
  void routeOptionsStayWithTheirWindow() {
    test_support::TempFolder folder;
    Session session(folder, "[AutoRoute]\nRange=60\nDeviation=30\nVOR=1\nNDB=1\n");
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(map);
    test_support::WhenModalOpens([](QDialog* dialog) {
      auto edit = [dialog](int id) {
        return dialog->findChild<QLineEdit*>(platform::qt::ControlName(id));
      };
      for (const auto& [id, text] : {std::pair{flightplan::kRouteRange, "90"},
                                     std::pair{flightplan::kRouteDeviation, "5"}}) {
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), QString::fromLatin1(text));
      }
      dialog->findChild<QCheckBox*>(platform::qt::ControlName(flightplan::kRouteToNdb))
          ->setChecked(false);
      QTest::mouseClick(
          dialog->findChild<QPushButton*>(platform::qt::ControlName(platform::kDialogOk)),
          Qt::LeftButton);
    });
    session.Frame().RouteCommand(r::kRouteOptions);
    const flightplan::AutoRouteOptions& changed = ViewOf(map).AutoRoute();
    QCOMPARE(changed.rangePercent, std::int16_t{90});
    QCOMPARE(changed.deviationNm, std::int16_t{5});
    QCOMPARE(changed.toNdb, std::int16_t{0});
    const prefs::AppSettings& settings = session.App().Settings();
    QCOMPARE(settings.autoRouteRange, 60);
    QCOMPARE(settings.autoRouteDeviation, 30);
    QCOMPARE(settings.autoRouteNdb, 1);
    app::CChildFrame* later = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(later != nullptr);
    QCOMPARE(ViewOf(later).AutoRoute().rangePercent, std::int16_t{60});
    QCOMPARE(ViewOf(later).AutoRoute().deviationNm, std::int16_t{30});
    QCOMPARE(ViewOf(later).AutoRoute().toNdb, std::int16_t{1});
    session.Stop();
    const prefs::Profile written(session.ProfilePath());
    QCOMPARE(written.GetInt("AutoRoute", "Range", -1), 60);
    QCOMPARE(written.GetInt("AutoRoute", "Deviation", -1), 30);
    QCOMPARE(written.GetInt("AutoRoute", "NDB", -1), 1);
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
