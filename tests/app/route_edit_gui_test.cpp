// The route edited in the flight-plan window over the real widgets, Undo and Redo of every
// route change wherever it was made, and Enter Route.
#include <QCheckBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QtTest>

#include "app/flight_window.h"
#include "app_session.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

using app_test::Client;
using app_test::FlightFrame;
using app_test::ListingOf;

// The middle pixel of a row of the listing, found through the listing's own picking.
QPoint RowPixel(app::CChildFrame* listing, int row) {
  std::unique_ptr<platform::Surface> client = listing->Window().ClientSurface();
  ListingOf(listing).View().OnPrepareSurface(*client);
  int first = -1, last = -1;
  for (int y = 0; y < Client(listing)->height(); ++y) {
    if (ListingOf(listing).View().RowAt(client->DeviceToLogical({200, y})) != row) continue;
    if (first < 0) first = y;
    last = y;
  }
  return first < 0 ? QPoint(-1, -1) : QPoint(200, (first + last) / 2);
}

// The route as whole degrees of longitude east of 88 W, a quarter degree apart: 0, 1, 2 ...
std::vector<int> Order(const flightplan::WaypointList& list) {
  std::vector<int> order;
  for (const flightplan::Waypoint* w = list.Head(); w != nullptr; w = w->next)
    order.push_back((w->lonMicroDeg + 88'000'000) / 250'000);
  return order;
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(widget, key, modifiers); }

}  // namespace

class RouteEditGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void theListingEditsTheRouteAndUndoTakesItBack() {
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 4);
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    // With no change of the route made, Undo and Redo stay greyed out as they always were.
    QVERIFY(!session.Enabled(r::kEditUndo));
    QVERIFY(!session.Enabled(r::kEditRedo));
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    listing->resize(700, 400);
    session.Frame().MdiArea().setActiveSubWindow(listing);
    QVERIFY(QTest::qWaitForWindowExposed(listing));
    const flightplan::WaypointList& list = session.App().Waypoints();
    QCOMPARE(Order(list), (std::vector<int>{0, 1, 2, 3}));
    QVERIFY(!session.Enabled(r::kEditUndo));  // a plan just read has nothing to take back
    QVERIFY(!session.Enabled(r::kDeleteWaypoint));

    const QPoint second = RowPixel(listing, 1);
    QVERIFY(second.y() > 0);
    QTest::mouseClick(Client(listing), Qt::LeftButton, {}, second);
    QCOMPARE(ListingOf(listing).View().Selected(), 1);
    QVERIFY(session.Enabled(r::kDeleteWaypoint));
    QWidget* window = &listing->Window();
    // The arrows alone still scroll; with Alt they move the row.
    Press(window, Qt::Key_Down);
    QCOMPARE(Order(list), (std::vector<int>{0, 1, 2, 3}));
    Press(window, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Order(list), (std::vector<int>{0, 2, 1, 3}));
    QCOMPARE(ListingOf(listing).View().Selected(), 2);
    QVERIFY(session.App().OpenFlightPlanDocument()->m_doc.IsModified());
    Press(window, Qt::Key_Delete);
    QCOMPARE(Order(list), (std::vector<int>{0, 2, 3}));
    // Insert asks for a point and puts it after the selection (now the third row).
    app_test::WhenModalOpens([](QDialog* dialog) {
      auto* input = qobject_cast<QInputDialog*>(dialog);
      QVERIFY(input != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Insert Waypoint"));
      input->setTextValue(QStringLiteral("4200N08745W"));  // 88 W + 1/4 degree: "1"
      test_support::SaveShot(dialog, "insert_waypoint");
      dialog->accept();
    });
    Press(window, Qt::Key_Insert);
    QCOMPARE(Order(list), (std::vector<int>{0, 2, 3, 1}));
    test_support::SaveShot(&session.Frame(), "route_listing_edited");
    // A row dragged onto the first row moves there.
    QTest::mousePress(Client(listing), Qt::LeftButton, {}, RowPixel(listing, 2));
    QTest::mouseMove(Client(listing), RowPixel(listing, 1));
    QTest::mouseRelease(Client(listing), Qt::LeftButton, {}, RowPixel(listing, 0));
    QCOMPARE(Order(list), (std::vector<int>{3, 0, 2, 1}));

    // Ctrl+Z takes the edits back one by one, Ctrl+Y makes them again; the Edit menu agrees.
    QVERIFY(session.Enabled(r::kEditUndo));
    // Back to the route as the file had it, and no further: reading it started the history.
    const std::vector<std::vector<int>> back = {{0, 2, 3, 1}, {0, 2, 3}, {0, 2, 1, 3}, {0, 1, 2, 3}};
    for (const std::vector<int>& state : back) {
      Press(&session.Frame(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Order(list), state);
    }
    QVERIFY(!session.Enabled(r::kEditUndo));
    QVERIFY(session.Enabled(r::kEditRedo));
    Press(&session.Frame(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Order(list), (std::vector<int>{0, 2, 1, 3}));
    session.Frame().RouteCommand(r::kEditRedo);
    QCOMPARE(Order(list), (std::vector<int>{0, 2, 3}));
    QCOMPARE(static_cast<int>(ListingOf(listing).View().ScrollSize().cy),
             3 * ListingOf(listing).View().RowHeight() + ListingOf(listing).View().HeaderHeight());
  }

  // A waypoint plotted on a map and one deleted there are undone from the map as well.
  void undoTakesBackAChangeMadeOnAMap() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    session.Frame().MdiArea().setActiveSubWindow(map);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    for (const QPoint pixel : {QPoint(120, 150), QPoint(220, 110)})
      QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QTest::mouseClick(Client(map), Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 150));
    QTest::keyClick(&map->Window(), Qt::Key_Delete);  // the map's own Delete, as it was
    flightplan::WaypointList& list = session.App().Waypoints();
    QCOMPARE(list.Count(), 1);
    session.Frame().RouteCommand(r::kEditUndo);
    QCOMPARE(list.Count(), 2);
    session.Frame().RouteCommand(r::kEditUndo);
    QCOMPARE(list.Count(), 1);
    session.Frame().RouteCommand(r::kClearWaypoints);
    QCOMPARE(list.Count(), 0);
    session.Frame().RouteCommand(r::kEditUndo);
    QCOMPARE(list.Count(), 1);
  }

  void enterRouteMakesTheWaypointList() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    const std::string data = app_test::DataDir();
    session.App().Database().LoadFiles(
        {data + "/c/fltsim5/scenery/chicago.bgl", data + "/c/fltsim5/usa/usa_w095.bgl"}, scenery::kDefaultLoadFlags,
        data);
    QVERIFY(session.Enabled(r::kEnterRoute));
    auto enter = [&](const QString& text, bool autoRoute, const QString& expectShown = {}) {
      QString shown;
      app_test::WhenModalOpens([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter Route"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("route"));
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("autoRoute"));
        QVERIFY(edit != nullptr && box != nullptr);
        shown = edit->text();
        edit->setText(text);
        box->setChecked(autoRoute);
        test_support::SaveShot(dialog, "enter_route");
        dialog->accept();
      });
      session.Frame().RouteCommand(r::kEnterRoute);
      if (!expectShown.isNull()) QCOMPARE(shown, expectShown);
    };
    enter(QStringLiteral("KORD BUU KMSN"), false);
    flightplan::WaypointList& list = session.App().Waypoints();
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Head()->kind, flightplan::WaypointKind::kAirport);
    QCOMPARE(list.Head()->next->kind, flightplan::WaypointKind::kVor);
    QCOMPARE(scenery::ToString(list.Head()->next->next->Airport()->ident), std::string("KMSN"));
    // The dialog starts from the route there is.
    enter(QStringLiteral("kord 4230N08900W KMSN"), false, QStringLiteral("KORD BUU KMSN"));
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Head()->next->latMicroDeg, 42'500'000);
    QCOMPARE(list.Head()->next->lonMicroDeg, -89'000'000);
    // With Auto Route the radio aids between come in, as the command line's route has them.
    enter(QStringLiteral("KORD KMSN"), true);
    QVERIFY2(list.Count() > 2, qPrintable(QString::number(list.Count())));
    // One change: a single Undo brings the route before it back.
    session.Frame().RouteCommand(r::kEditUndo);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Head()->next->latMicroDeg, 42'500'000);

    // A word that is no point is named, and the line comes back to be corrected.
    int asked = 0;
    std::function<void(QDialog*)> answer = [&](QDialog* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("route"));
      QVERIFY(edit != nullptr);
      if (++asked == 1) {
        edit->setText(QStringLiteral("KORD NOSUCH"));
        app_test::WhenModalOpens(answer);
        dialog->accept();
      } else {
        QCOMPARE(edit->text(), QStringLiteral("KORD NOSUCH"));
        dialog->reject();
      }
    };
    session.prompts.messages.clear();
    app_test::WhenModalOpens(answer);
    session.Frame().RouteCommand(r::kEnterRoute);
    QCOMPARE(asked, 2);
    QCOMPARE(session.prompts.messages.size(), std::size_t{1});
    QCOMPARE(session.prompts.messages.front(), std::string("no airport, VOR or NDB with the identifier \"NOSUCH\""));
    QCOMPARE(list.Count(), 3);
  }
};

QTEST_MAIN(RouteEditGuiTest)
#include "route_edit_gui_test.moc"
