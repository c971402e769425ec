// The application's commands over the real widgets: their enabling as windows come and go,
// recent files, the "Save Route?" flow, printing to PDF, help topics and bad files.
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "app_session.h"
#include "menu_items.h"
#include "pdf_pages.h"
#include "platform/qt/print_host.h"
#include "resources/resource_ids.h"

using app_test::Session;
using app_test::Popup;
using app_test::Item;
using app_test::ShownItem;
using platform::Answer;
namespace r = resources;

// QTest keeps the values of a data row as meta types, so Answer must be declared as one before
// addColumn<Answer> and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::Answer)

namespace {




// Reads the file into a document and list of its own, so the count says what is on disk and not
// what the session holds. A file that does not open gives -1, which no real count can equal.
int CountWaypoints(const std::string& path) {
  flightplan::CFlightDoc document;
  flightplan::WaypointList list;
  scenery::FacilityDatabase db;
  return document.OnOpenDocument(path, db, list) ? list.Count() : -1;
}


}  // namespace

class CommandsGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test and every row, because failOnWarning holds just for the test in which
  // it is set. The pattern "." matches any non-empty text, so any Qt warning fails the test.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void exportMapOnlyWhileAMapWindowHasTheFocus() {
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 3);
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(!session.Enabled(r::kExportMap));
    QVERIFY(!ShownItem(session.Frame(), QStringLiteral("&File"), r::kExportMap)->isEnabled());
    QVERIFY(session.Activate());
    QCOMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar"));
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    // The caption names the map and its projection.
    const QString mapTitle = QStringLiteral("usa.map \u2014 Lambert Conformal Conic");
    QCOMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - ") + mapTitle);
    QTRY_VERIFY(session.Enabled(r::kExportMap));
    QVERIFY(ShownItem(session.Frame(), QStringLiteral("&File"), r::kExportMap)->isEnabled());
    // The focus moves into a flight-plan window, then into the GPS window.
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    QCOMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - route.fp"));
    QTRY_VERIFY(!session.Enabled(r::kExportMap));
    session.Frame().MdiArea().setActiveSubWindow(map);
    QTRY_VERIFY(session.Enabled(r::kExportMap));
    session.Frame().RouteCommand(r::kGps);
    QTRY_VERIFY(!session.Enabled(r::kExportMap));
    session.Frame().MdiArea().setActiveSubWindow(map);
    QTRY_VERIFY(session.Enabled(r::kExportMap));
    // Maximized, the front window's name shows once, in brackets, as the platform's MDI has it.
    map->showMaximized();
    QTRY_COMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - [%1]").arg(mapTitle));
    for (QMdiSubWindow* other : session.Frame().MdiArea().subWindowList())
      if (other->windowTitle() == QStringLiteral("route.fp"))
        session.Frame().MdiArea().setActiveSubWindow(other);
    QTRY_COMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - [route.fp]"));
    session.Frame().MdiArea().setActiveSubWindow(map);
    QTRY_COMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - [%1]").arg(mapTitle));
    map->showNormal();
    QTRY_COMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - ") + mapTitle);
    session.Frame().MdiArea().closeAllSubWindows();
    QTRY_VERIFY(session.App().MapDocuments().empty());
    QVERIFY(!session.Enabled(r::kExportMap));
    QCOMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar"));
  }

  // The File menu's recent entries: '.map' from the last dot (any case) opens a map, anything
  // else goes through the "Save Route?" question before the flight plan opens.
  void recentFileRouting_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isMap");
    QTest::newRow("upper-case map") << QStringLiteral("EUROPE.MAP") << true;
    QTest::newRow("flight plan") << QStringLiteral("route.fp") << false;
    QTest::newRow("map earlier in the name") << QStringLiteral("chart.map.fp") << false;
    QTest::newRow("dotted folder") << QStringLiteral("maps.d/route") << false;
  }
  void recentFileRouting() {
    QFETCH(QString, name);
    QFETCH(bool, isMap);
    test_support::TempFolder folder;
    // Needed by the "dotted folder" row: opening a file for writing does not create its parent
    // folder. The other rows simply leave the folder empty.
    QVERIFY(QDir().mkpath(QString::fromStdString(folder.File("maps.d"))));
    const std::string path = folder.File(name.toStdString());
    if (isMap) {
      QVERIFY(
          QFile::copy(QString::fromStdString(app_test::UsaMap()), QString::fromStdString(path)));
    } else {
      app_test::WriteRoute(path, 3);
    }
    // The profile is written before Start, so the path has to reach the File menu by way of the
    // stored list and not through an earlier opening in this session.
    Session session(
        folder, QByteArray("[Recent File List]\nFile1=") + QByteArray::fromStdString(path) + "\n");
    QVERIFY(session.Start());
    // Two waypoints give the question something to save, and they differ in number from the three
    // in route files. The count at the end therefore tells whether the old list was kept (2) or
    // replaced (3).
    app_test::AddWaypoints(session.App().Waypoints(), 2);
    // The answer is queued for every row. A map must leave it unused, which the empty question
    // list confirms below.
    session.prompts.answers = {Answer::No};
    QAction* entry = ShownItem(session.Frame(), QStringLiteral("&File"), r::kRecentFile1);
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("&1 ") + QString::fromStdString(path));
    QVERIFY(entry->isEnabled());
    // The reply has to be arranged before the trigger, because the call does not return while the
    // modal dialog is waiting for an answer.
    if (isMap) app_test::AcceptProjectionWhenAsked();
    entry->trigger();
    QVERIFY(session.prompts.messages.empty());
    if (isMap) {
      QVERIFY(session.prompts.questions.empty());
      QCOMPARE(session.App().MapDocuments().size(), std::size_t{1});
      QCOMPARE(session.App().Waypoints().Count(), 2);
    } else {
      QCOMPARE(session.prompts.questions, std::vector<std::string>{"Save Route?"});
      QVERIFY(session.App().OpenFlightPlanDocument() != nullptr);
      QCOMPARE(session.App().Waypoints().Count(), 3);
    }
    QCOMPARE(session.ChildCount(), 1);
  }

  // Open Flight Plan with waypoints and no flight-plan window asks first.
  void saveRouteQuestion_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("saveAs");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("failed");  // the save failed and was reported
    QTest::newRow("cancel") << Answer::Cancel << QString() << false << false;
    QTest::newRow("no") << Answer::No << QString() << true << false;
    QTest::newRow("yes, saved") << Answer::Yes << QStringLiteral("saved.fp") << true << false;
    QTest::newRow("yes, save dialog cancelled") << Answer::Yes << QString() << true << false;
    QTest::newRow("yes, cannot write")
        << Answer::Yes << QStringLiteral("no/such/folder.fp") << false << true;
  }
  void saveRouteQuestion() {
    QFETCH(Answer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, opened);
    QFETCH(bool, failed);
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 3);
    Session session(folder);
    QVERIFY(session.Start());
    app_test::AddWaypoints(session.App().Waypoints(), 2);
    session.prompts.answers = {answer};
    session.prompts.openNames = {route};
    const std::string target = saveAs.isEmpty() ? std::string() : folder.File(saveAs.toStdString());
    session.prompts.saveNames = {target};
    QAction* item = ShownItem(session.Frame(), QStringLiteral("&File"), r::kOpenFlightPlan);
    QVERIFY(item->isEnabled());
    item->trigger();
    // Our own files are the first kind offered; other programs' routes follow.
    QCOMPARE(session.prompts.openFilters.size(), std::size_t{1});
    QVERIFY(session.prompts.openFilters[0].rfind("Flight Plan Files (*.fp)|*.fp|", 0) == 0);
    QCOMPARE(session.prompts.questions, std::vector<std::string>{"Save Route?"});
    const bool asked = answer == Answer::Yes;
    QCOMPARE(session.prompts.saveFilters.size(), std::size_t{asked ? 1u : 0u});
    if (asked)
      QCOMPARE(session.prompts.saveFilters.front(), std::string("Flight Plan Files (*.fp)|*.fp||"));
    // The prompt's text first, then the file and the reason.
    QCOMPARE(session.prompts.messages,
             failed ? std::vector<std::string>{"Save Route?\ncannot write " + target +
                                               ": No such file or directory"}
                    : std::vector<std::string>{});
    QCOMPARE(session.App().OpenFlightPlanDocument() != nullptr, opened);
    QCOMPARE(session.ChildCount(), opened ? 1 : 0);
    QCOMPARE(session.App().Waypoints().Count(), opened ? 3 : 2);
    if (asked && !failed && !target.empty()) QCOMPARE(CountWaypoints(target), 2);
    QVERIFY(!session.Enabled(r::kOpenFlightPlan) == opened);
  }

  void openFlightPlanDisabledWhileOneIsOpen() {
    test_support::TempFolder folder;
    const std::string first = folder.File("first.fp"), second = folder.File("second.fp");
    app_test::WriteRoute(first, 3);
    app_test::WriteRoute(second, 5);
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.App().ConfirmRouteAndOpen(first));
    QVERIFY(!ShownItem(session.Frame(), QStringLiteral("&File"), r::kOpenFlightPlan)->isEnabled());
    // Sends the command past the greyed menu item, as a shortcut or toolbar might. A disabled
    // command must do nothing, so no file dialog may have been asked for.
    session.Frame().RouteCommand(r::kOpenFlightPlan);
    QVERIFY(session.prompts.openFilters.empty());
    // A recent plan replaces the open one without the question: the window is closed first.
    QVERIFY(session.App().ConfirmRouteAndOpen(second));
    QVERIFY(session.prompts.questions.empty());
    // The old window may go only when the event loop runs, so for a moment there can be two. Five
    // waypoints afterwards show that the second plan was loaded and not added to the first three.
    QTRY_COMPARE(session.ChildCount(), 1);
    QCOMPARE(session.App().Waypoints().Count(), 5);
    session.Frame().MdiArea().closeAllSubWindows();
    QTRY_VERIFY(session.App().OpenFlightPlanDocument() == nullptr);
    QCOMPARE(session.ChildCount(), 0);
    QVERIFY(session.Enabled(r::kOpenFlightPlan));
  }

  // A route plotted on the map and never saved, with no flight-plan window to ask for it:
  // File, Exit asks "Save Route?" first; only a route that is safe lets the program close.
  void exitAsksToSaveAPlottedRoute_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("saveAs");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("failed");  // the save failed and was reported
    QTest::newRow("cancel") << Answer::Cancel << QString() << false << false;
    QTest::newRow("no") << Answer::No << QString() << true << false;
    QTest::newRow("yes, saved") << Answer::Yes << QStringLiteral("saved.fp") << true << false;
    QTest::newRow("yes, save dialog cancelled") << Answer::Yes << QString() << false << false;
    QTest::newRow("yes, cannot write")
        << Answer::Yes << QStringLiteral("no/such/folder.fp") << false << true;
  }
  void exitAsksToSaveAPlottedRoute() {
    QFETCH(Answer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closed);
    QFETCH(bool, failed);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    session.Frame().RouteCommand(r::kPlotWaypoints);
    for (const QPoint pixel : {QPoint(120, 150), QPoint(220, 110)})
      QTest::mouseClick(map->Window().viewport(), Qt::LeftButton, {}, pixel);
    QCOMPARE(session.App().Waypoints().Count(), 2);
    session.prompts.answers = {answer};
    const std::string target = saveAs.isEmpty() ? std::string() : folder.File(saveAs.toStdString());
    session.prompts.saveNames = {target};
    ShownItem(session.Frame(), QStringLiteral("&File"), r::kAppExit)->trigger();
    QCOMPARE(session.prompts.questions, std::vector<std::string>{"Save Route?"});
    QCOMPARE(session.prompts.saveFilters.size(), std::size_t{answer == Answer::Yes ? 1u : 0u});
    QCOMPARE(session.Frame().isVisible(), !closed);
    QCOMPARE(session.prompts.messages.size(), std::size_t{failed ? 1u : 0u});
    if (failed) {
      QVERIFY2(session.prompts.messages.front().starts_with("Save Route?\n") &&
                   session.prompts.messages.front().find(target) != std::string::npos,
               session.prompts.messages.front().c_str());
    }
    QCOMPARE(session.App().Waypoints().Count(), 2);
    if (answer == Answer::Yes && !failed && !target.empty()) QCOMPARE(CountWaypoints(target), 2);
  }

  // No question where nothing would be lost: a route saved from its window and the window
  // closed, one opened from a file and left as it was, or one that was let go unsaved.
  void exitDoesNotAskForARouteThatIsSafe_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("saved, then its window closed") << QStringLiteral("saved");
    QTest::newRow("opened from a file") << QStringLiteral("opened");
    QTest::newRow("its window closed without saving") << QStringLiteral("declined");
  }
  void exitDoesNotAskForARouteThatIsSafe() {
    QFETCH(QString, how);
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 3);
    Session session(folder);
    QVERIFY(session.Start());
    if (how == QStringLiteral("opened")) {
      QVERIFY(session.App().ConfirmRouteAndOpen(route));
    } else {
      app_test::AddWaypoints(session.App().Waypoints(), 2);
      session.App().Waypoints().NotifyModified();  // as a plotted waypoint does
      QVERIFY(session.App().ShowFlightPlan() != nullptr);
      if (how == QStringLiteral("saved")) {
        session.prompts.saveNames = {folder.File("saved.fp")};
        session.Frame().RouteCommand(r::kFileSave);
        QCOMPARE(CountWaypoints(folder.File("saved.fp")), 2);
      } else {
        session.prompts.answers = {Answer::No};
      }
    }
    session.Frame().MdiArea().closeAllSubWindows();
    QTRY_VERIFY(session.App().OpenFlightPlanDocument() == nullptr);
    QVERIFY(!session.App().Waypoints().Empty());
    const std::vector<std::string> asked = session.prompts.questions;
    ShownItem(session.Frame(), QStringLiteral("&File"), r::kAppExit)->trigger();
    QCOMPARE(session.prompts.questions, asked);
    QVERIFY(!session.Frame().isVisible());
  }

  // A flight-plan window opens at its listing's size, inside the main window's client area.
  void flightPlanWindowFitsItsListing_data() {
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<bool>("whole");  // the whole listing shows without scrolling
    // 490 by 390 is the size of the first-run rectangle 10,10,500,400, too narrow for the listing.
    QTest::newRow("first-run window") << QSize(490, 390) << false;
    QTest::newRow("large window") << QSize(1200, 900) << true;
  }
  void flightPlanWindowFitsItsListing() {
    QFETCH(QSize, mainSize);
    QFETCH(bool, whole);
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 5);
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(mainSize);
    // The plan's window is fitted to the client area as it is at opening, so the new size of the
    // main window must have taken effect before the plan is opened.
    QTRY_COMPARE(session.Frame().size(), mainSize);
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    auto* frame = session.Frame().MdiArea().subWindowList().front();
    // A child's geometry is measured from the corner of the MDI viewport, so the area starts at
    // 0,0 and not at the viewport's place in the main window.
    const QRect area(QPoint(0, 0), session.Frame().MdiArea().viewport()->size());
    QVERIFY2(area.contains(frame->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(frame->x())
                                                              .arg(frame->y())
                                                              .arg(frame->width())
                                                              .arg(frame->height())));
    auto& window = static_cast<app::CChildFrame*>(frame)->Window();
    // A scroll bar whose maximum is 0 has nowhere to go, so the listing fits in that direction.
    // The small window must need to scroll sideways; its vertical bar is left unchecked, as just
    // the large window promises to show everything.
    QCOMPARE(window.horizontalScrollBar()->maximum() == 0, whole);
    if (whole) QCOMPARE(window.verticalScrollBar()->maximum(), 0);
  }

  // A route opened while the map is maximized opens maximized too and leaves the map so.
  void flightPlanOverAMaximizedMapStaysMaximized() {
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 5);
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 800);
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    map->showMaximized();
    QTRY_VERIFY(map->isMaximized());
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    app::CChildFrame* listing = session.Frame().ActiveChild();
    // Opening the route must bring a new window to the front; without the second check the
    // maximized map itself could pass the tests that follow.
    QVERIFY(listing != nullptr && listing != map);
    const QSize area = session.Frame().MdiArea().viewport()->size();
    QVERIFY(listing->isMaximized());
    // The size is checked as well as the flag, since a window can be marked maximized while its
    // layout has yet to reach the full client area.
    QTRY_COMPARE(listing->size(), area);
    session.Frame().MdiArea().setActiveSubWindow(map);
    QTRY_VERIFY(map->isMaximized());
    QTRY_COMPARE(map->size(), area);
  }

  void oneGpsWindowAtATime() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(ShownItem(session.Frame(), QStringLiteral("&Navigation"), r::kGps)->isEnabled());
    session.Frame().RouteCommand(r::kGps);
    QCOMPARE(session.ChildCount(), 1);
    // The menu bar follows the front window, so its id shows that the GPS window was not just
    // created but also activated.
    QCOMPARE(session.Frame().MenuId(), int{r::kMenuGps});
    QVERIFY(!session.Enabled(r::kGps));
    // The repeated command must neither open a second window nor close the first, so the count
    // stays at one.
    session.Frame().RouteCommand(r::kGps);
    QCOMPARE(session.ChildCount(), 1);
    session.Frame().MdiArea().subWindowList().front()->close();
    // The command comes back only when the application has noticed that the window is gone, which
    // may take a turn of the event loop after close.
    QTRY_VERIFY(session.App().GpsCommandEnabled());
    QCOMPARE(session.ChildCount(), 0);
    QVERIFY(ShownItem(session.Frame(), QStringLiteral("&Navigation"), r::kGps)->isEnabled());
  }

  // The Window menu ends with the open windows, the front one checked; choosing another
  // brings it to the front even when every window is maximized.
  void windowMenuListsTheOpenWindows() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    map->showMaximized();
    session.Frame().RouteCommand(r::kGps);
    QCOMPARE(session.ChildCount(), 2);
    for (int pass = 0; pass < 2; ++pass) {  // a second opening must not list them twice
      QMenu* menu = Popup(session.Frame(), QStringLiteral("&Window"));
      QVERIFY(menu != nullptr);
      // Sending the signal stands in for opening the menu, so whatever is prepared at that moment
      // is done without putting a popup on the screen.
      emit menu->aboutToShow();
      QStringList listed;
      // Looked up afresh in each pass, because opening the menu again may replace the window
      // entries and leave an older pointer dangling.
      QAction* mapItem = nullptr;
      for (QAction* action : menu->actions()) {
        // Separators and actions that carry data are passed over; what remains is taken to be the
        // list of windows.
        if (action->isSeparator() || action->data().isValid()) continue;
        listed << action->text();
        if (action->text().startsWith(QStringLiteral("&1 "))) mapItem = action;
        // The GPS window was opened last and is in front, so its entry must be checked and the
        // map's must not.
        QCOMPARE(action->isChecked(), action->text().endsWith(QStringLiteral("GPS")));
      }
      QCOMPARE(listed,
               QStringList({QStringLiteral("&1 ") + map->windowTitle(), QStringLiteral("&2 GPS")}));
      // The comparison above has shown that an entry starting with "&1 " exists, so mapItem is not
      // null here. Choosing it waits for the second pass, so that both listings are made with GPS
      // in front.
      if (pass == 1) mapItem->trigger();
    }
    QCOMPARE(session.Frame().ActiveChild(), map);
    QCOMPARE(session.Frame().MenuId(), int{r::kMenuMap});
  }

  // No window handles the clipboard or undo: the items show disabled in every menu.
  void editItemsDisabled() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    // The first pass looks at the main menu with no window open, the second at the menu of a map
    // window, which is opened at the end of the first.
    for (int pass = 0; pass < 2; ++pass) {
      for (int id : {r::kEditUndo, r::kEditCut, r::kEditCopy, r::kEditPaste}) {
        QAction* item = ShownItem(session.Frame(), QStringLiteral("&Edit"), id);
        QVERIFY2(item != nullptr, qPrintable(QString::number(id)));
        QVERIFY2(!item->isEnabled(), qPrintable(QString::number(id)));
      }
      if (pass == 0) QVERIFY(app_test::OpenMap(session.App(), app_test::UsaMap()) != nullptr);
    }
    QCOMPARE(session.Frame().MenuId(), int{r::kMenuMap});
  }

  void printsOnePageToPdf_data() {
    QTest::addColumn<bool>("map");
    QTest::newRow("map") << true;
    QTest::newRow("flight plan") << false;
  }
  // File, Print Setup on a machine without a print system: paper and orientation are chosen
  // without a word on standard error (any Qt warning fails these tests), and Print takes them.
  void printSetupWithoutAPrintSystem() {
    QPrinter& printer = platform::qt::SharedPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat) QSKIP("a native printer is installed");
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QString title;
    app_test::WhenModalOpens([&title](QDialog* dialog) {
      title = dialog->windowTitle();
      auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paperSize"));
      QVERIFY(paper != nullptr);
      paper->setCurrentIndex(paper->findText(QPageSize::name(QPageSize::Letter)));
      dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
      test_support::SaveShot(dialog, "page_setup");
      dialog->accept();
    });
    ShownItem(session.Frame(), QStringLiteral("&File"), r::kPrintSetup)->trigger();
    QCOMPARE(title, QStringLiteral("Page Setup"));
    const QPageLayout chosen = printer.pageLayout();
    printer.setPageOrientation(QPageLayout::Portrait);  // the shared printer outlives the test
    printer.setPageSize(QPageSize(QPageSize::A4));
    QCOMPARE(chosen.orientation(), QPageLayout::Landscape);
    QCOMPARE(chosen.pageSize().id(), QPageSize::Letter);
  }

  void printsOnePageToPdf() {
    QFETCH(bool, map);
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 4);
    const QString pdf = QString::fromStdString(folder.File("out.pdf"));
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(map ? app_test::OpenMap(session.App(), app_test::UsaMap()) != nullptr
                : session.App().ConfirmRouteAndOpen(route));
    if (map) {
      // Zoomed in, the land and the labels reach past the printed page on every side.
      for (int step = 0; step < 2; ++step) {
        QAction* zoomIn = ShownItem(session.Frame(), QStringLiteral("&Scale"), r::kZoomIn);
        QVERIFY(zoomIn != nullptr && zoomIn->isEnabled());
        zoomIn->trigger();
      }
    }
    qputenv("PELMAR_PRINT_PDF", pdf.toLocal8Bit());
    QAction* print = ShownItem(session.Frame(), QStringLiteral("&File"), r::kPrint);
    QVERIFY(print != nullptr && print->isEnabled());
    print->trigger();
    qunsetenv("PELMAR_PRINT_PDF");
    QCOMPARE(app_test::PdfPages(pdf), 1);
    // Drawn as vectors: far more than an empty page.
    QVERIFY(QFileInfo(pdf).size() > (map ? 20000 : 2000));
    if (map) {
      // The map fills its page: its frame is the outermost long black line each way, and
      // nothing of the chart may reach past it into the paper's margins.
      const QImage page = app_test::RenderPdf(pdf, 40, QString::fromStdString(folder.File("map")))
                              .convertToFormat(QImage::Format_Grayscale8);
      QVERIFY(!page.isNull());
      auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 80; };
      int left = page.width(), right = -1, top = page.height(), bottom = -1;
      for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) run += dark(x, y) ? 1 : 0;
        if (run > page.height() / 2) left = std::min(left, x), right = std::max(right, x);
      }
      for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) run += dark(x, y) ? 1 : 0;
        if (run > page.width() / 2) top = std::min(top, y), bottom = std::max(bottom, y);
      }
      QVERIFY2(left > 0 && right < page.width() - 1 && top > 0 && bottom < page.height() - 1,
               "the frame lies inside the paper");
      int outside = 0;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
          const bool within = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
          if (!within && qGray(page.pixel(x, y)) < 240) ++outside;
        }
      QCOMPARE(outside, 0);
    }
  }

  void helpTopicsOfCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("context");  // 0: the contents, -1: the legend
    // The braces make each id a plain int, because QTest checks every value put into a row against
    // the type of its column.
    QTest::newRow("tech support") << int{r::kTechSupport} << 0x1802B;
    QTest::newRow("using help") << int{r::kHelpUsing} << 0x1E143;
    QTest::newRow("help topics") << int{r::kHelpIndex} << 0;
    QTest::newRow("legend") << int{r::kLegend} << -1;
  }
  void helpTopicsOfCommands() {
    QFETCH(int, command);
    QFETCH(int, context);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    ShownItem(session.Frame(), QStringLiteral("&Help"), command)->trigger();
    // Each command must reach exactly one of the three recorders. For context 0 the contents are
    // shown once, with no legend and no topic; a positive context must give that one topic and
    // leave both counters at 0.
    QCOMPARE(session.help.contents, context == 0 ? 1 : 0);
    QCOMPARE(session.help.legends, context == -1 ? 1 : 0);
    const std::vector<std::uint32_t> expected =
        context > 0 ? std::vector<std::uint32_t>{static_cast<std::uint32_t>(context)}
                    : std::vector<std::uint32_t>{};
    QCOMPARE(session.help.contexts, expected);
  }

  // F1 outside a menu opens the window's topic; F1 on a highlighted item, or Shift+F1 and
  // then an item, opens that command's topic instead of running it.
  void contextHelpKeys() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    app::CMainFrame& frame = session.Frame();
    QTest::keyClick(&frame, Qt::Key_F1);
    QCOMPARE(session.help.contexts, std::vector<std::uint32_t>{platform::kDialogHelpBase + 2});

    QMenu* file = Popup(frame, QStringLiteral("&File"));
    // popup returns at once, whereas exec would hold the test inside the menu until it closed.
    file->popup(frame.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(Item(file, r::kFileOpen));
    // The key goes to the menu and not to the frame, since an open popup is what receives the
    // keyboard. The topic must be that of the highlighted item, and the menu must close without
    // asking for a file name.
    QTest::keyClick(file, Qt::Key_F1);
    QCOMPARE(session.help.contexts.back(), platform::kCommandHelpBase + r::kFileOpen);
    QTRY_VERIFY(!file->isVisible());
    QVERIFY(session.prompts.openFilters.empty());

    // The popup may have taken the activation away, so the main window is made active again before
    // the next key.
    QVERIFY(session.Activate());
    QTest::keyClick(&frame, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(frame.InHelpMode());
    ShownItem(frame, QStringLiteral("&View"), r::kViewStatusBar)->trigger();
    QCOMPARE(session.help.contexts.back(), platform::kCommandHelpBase + r::kViewStatusBar);
    QVERIFY(!frame.InHelpMode());
    // Had the command run as well, the status bar would have been switched off; still being
    // visible shows that help took its place.
    QVERIFY(frame.StatusBar().isVisible());
    QCOMPARE(session.help.contexts.size(), std::size_t{3});

    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(session.Activate());
    QTest::keyClick(&frame, Qt::Key_F1);
    QCOMPARE(session.help.contexts.back(), platform::kDialogHelpBase + r::kMenuMap);

    // Help mode again: Escape leaves it; a click on a window opens that window's topic.
    QTest::keyClick(&frame, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(frame.InHelpMode());
    // The key is sent to the map's window and not to the frame, so help mode must also catch keys
    // meant for a child. The count stays at four because leaving the mode opens no topic.
    QTest::keyClick(&map->Window(), Qt::Key_Escape);
    QVERIFY(!frame.InHelpMode());
    QCOMPARE(session.help.contexts.size(), std::size_t{4});
    QTest::keyClick(&frame, Qt::Key_F1, Qt::ShiftModifier);
    // The click goes to the viewport, the part of a scrolling window that receives the mouse. It
    // must end help mode after one topic, which makes five.
    QTest::mouseClick(map->Window().viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!frame.InHelpMode());
    QCOMPARE(session.help.contexts.size(), std::size_t{5});
    QCOMPARE(session.help.contexts.back(), platform::kDialogHelpBase + r::kMenuMap);
    QTest::keyClick(&frame, Qt::Key_F1, Qt::ShiftModifier);
    // A point five pixels in from the bottom right corner is meant to hit the bare background
    // beside the map window. The main window's topic must come up there even though a map is open.
    QTest::mouseClick(frame.MdiArea().viewport(), Qt::LeftButton, {},
                      frame.MdiArea().viewport()->rect().bottomRight() - QPoint(5, 5));
    QCOMPARE(session.help.contexts.back(), platform::kDialogHelpBase + r::kMenuMain);
  }

  // Files named on the command line (or chosen) that are not what their names say. A map
  // must hold whole region records of latitudes and longitudes; a flight plan whole waypoint
  // records. A refused file leaves no window, and stays out of the Recent list and the Last map.
  void badFilesAreReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: no such file
    QTest::addColumn<QString>("message");   // the start of the one message; empty: it opens
    const QString notAMap = QStringLiteral("Not a map file: ");
    const QString cannotOpen = QStringLiteral("Cannot open file: ");
    QTest::newRow("binary map") << QStringLiteral("junk.map") << QByteArrayLiteral("\x01\xff\x00\x7f garbage")
                                << notAMap;
    QTest::newRow("passwd as a map")
        << QStringLiteral("x.map") << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/:/bin/sh\n")
        << notAMap;
    QTest::newRow("empty map") << QStringLiteral("empty.map") << QByteArray("") << notAMap;
    // What the text importer makes of a text without regions is a map.
    QTest::newRow("map without regions")
        << QStringLiteral("none.map")
        << QByteArray::fromHex("0295ba0a" "0095ba0a" "006b45f5" "804a5d05" "80b5a2fa")
        << QString();
    QTest::newRow("text as a plan")
        << QStringLiteral("notes.fp") << QByteArray("these are not waypoints\n") << QStringLiteral("?");
    QTest::newRow("odd-sized plan") << QStringLiteral("odd.fp") << QByteArray(7, '\x05') << QStringLiteral("?");
    QTest::newRow("missing map") << QStringLiteral("missing.map") << QByteArray() << cannotOpen;
    QTest::newRow("missing plan") << QStringLiteral("missing.fp") << QByteArray() << QStringLiteral("?");
    QTest::newRow("folder as a map") << QStringLiteral("folder.map") << QByteArray() << cannotOpen;
  }
  void badFilesAreReported() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    test_support::TempFolder folder;
    const std::string path = folder.File(name.toStdString());
    if (!bytes.isNull()) app_test::WriteFile(path, bytes);
    if (name.startsWith(QLatin1String("folder")))
      QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    {
      Session session(folder);
      QVERIFY(session.Start());
      // As the program does with its arguments.
      const bool opened = app::IsMapPath(path) ? app_test::OpenMap(session.App(), path) != nullptr
                                               : session.App().ConfirmRouteAndOpen(path);
      QCOMPARE(opened, message.isEmpty());
      if (opened) {
        QVERIFY(session.prompts.messages.empty());
        QCOMPARE(session.ChildCount(), 1);
        // It paints without regions.
        QVERIFY(!session.Frame().grab().isNull());
        QCOMPARE(session.App().RecentFileList().Paths().size(), std::size_t{1});
        return;
      }
      QCOMPARE(session.prompts.messages.size(), std::size_t{1});
      QVERIFY(!session.prompts.messages.front().empty());
      // "?": the flight-plan reader's own message.
      if (message != QLatin1String("?"))
        QCOMPARE(session.prompts.messages.front().rfind(message.toStdString() + path, 0), std::size_t{0});
      QTRY_COMPARE(session.ChildCount(), 0);
      QVERIFY(session.App().RecentFileList().Paths().empty());
      QVERIFY(session.App().MapDocuments().empty());
      QVERIFY(session.App().OpenFlightPlanDocument() == nullptr);
    }
    // Nor is it the map that the next start opens.
    QVERIFY(!app_test::ReadFile(folder.File("PELMAR.INI")).contains(name.toUtf8()));
  }
};

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommandsGuiTest)
#include "commands_gui_test.moc"
