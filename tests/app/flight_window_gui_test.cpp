// The flight-plan window over the real widgets: the listing follows the route as a map window
// changes it, keys scroll it, Save Route writes the file, and it prints in pages of 31.
#include <QDir>
#include <QMdiArea>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

#include "app/flight_window.h"
#include "app_session.h"
#include "flightplan/plan_formats.h"
#include "flightplan_db.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

using app_test::Client;
using app_test::FlightFrame;
using app_test::ListingOf;

// The waypoints the listing has room for, from its scrolling area.
int ListedCount(app::CChildFrame* frame) {
  const flightview::CFlightView& view = ListingOf(frame).View();
  const int rows = view.ScrollSize().cy - view.HeaderHeight();
  return rows % view.RowHeight() == 0 ? rows / view.RowHeight() : -1;
}

QString RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page of a PDF.
QString PdfPageText(const QString& pdf, int page) {
  const QString n = QString::number(page);
  return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                               QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

}  // namespace

class FlightWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // Plotting, dragging, auto routing, deleting and clearing in a map window all reach the open
  // listing.
  void listingFollowsTheRouteChangedInAMapWindow() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    session.Frame().MdiArea().setActiveSubWindow(map);
    session.Frame().RouteCommand(r::kPlotWaypoints);
    QTest::mouseClick(Client(map), Qt::LeftButton, {}, QPoint(120, 150));
    QVERIFY(session.Enabled(r::kShowFlightPlan));
    session.Frame().RouteCommand(r::kShowFlightPlan);
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    QCOMPARE(ListedCount(listing), 1);

    session.Frame().MdiArea().setActiveSubWindow(map);
    for (const QPoint& pixel : {QPoint(220, 110), QPoint(320, 170), QPoint(260, 220)})
      QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    QCOMPARE(session.App().Waypoints().Count(), 4);
    QCOMPARE(ListedCount(listing), 4);
    QVERIFY(session.App().OpenFlightPlanDocument()->m_doc.IsModified());

    // A drag moves a waypoint: the count stands, the listing is redrawn with the new place.
    session.Frame().RouteCommand(r::kPlotWaypoints);
    const std::int32_t before = session.App().Waypoints().Head()->next->latMicroDeg;
    QTest::mousePress(Client(map), Qt::LeftButton, {}, QPoint(220, 110));
    QTest::mouseMove(Client(map), QPoint(230, 200));
    QTest::mouseRelease(Client(map), Qt::LeftButton, {}, QPoint(230, 200));
    QVERIFY(session.App().Waypoints().Head()->next->latMicroDeg != before);
    QCOMPARE(ListedCount(listing), 4);

    // Auto Route over a few hundred miles without radio aids puts in positions along the way.
    session.Frame().RouteCommand(r::kPlotWaypoints);
    session.Frame().RouteCommand(r::kAutoRoute);
    QTest::mouseClick(Client(map), Qt::LeftButton, {}, QPoint(400, 260));
    const int routed = session.App().Waypoints().Count();
    QVERIFY2(routed > 5, qPrintable(QString::number(routed)));
    QCOMPARE(ListedCount(listing), routed);
    session.Frame().RouteCommand(r::kAutoRoute);
    session.Frame().RouteCommand(r::kPlotWaypoints);

    // Marked with a Shift-click, deleted with the Delete key.
    QTest::mouseClick(Client(map), Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 150));
    QTest::keyClick(&map->Window(), Qt::Key_Delete);
    QCOMPARE(session.App().Waypoints().Count(), routed - 1);
    QCOMPARE(ListedCount(listing), routed - 1);

    session.Frame().RouteCommand(r::kClearWaypoints);
    QCOMPARE(ListedCount(listing), 0);
    QVERIFY(!session.App().OpenFlightPlanDocument()->m_doc.IsModified());
  }

  // A change that reached no view (as a reload of the data files may leave) shows as soon as
  // the listing has the focus again.
  void listingCatchesUpWhenItGainsTheFocus() {
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 2);
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    QCOMPARE(ListedCount(listing), 2);
    app_test::AddWaypoints(session.App().Waypoints(), 3);  // no notification
    QCOMPARE(ListedCount(listing), 2);
    listing->Window().clearFocus();
    listing->Window().setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(ListedCount(listing), 5);
    QCOMPARE(listing->Window().verticalScrollBar()->maximum(),
             std::max(ListingOf(listing).Extent().cy - Client(listing)->height(), 0));
  }

  // The keys move the scroll bars: a page is the client's height, a line one text line.
  void keysScrollTheListing() {
    test_support::TempFolder folder;
    const std::string route = folder.File("long.fp");
    app_test::WriteRoute(route, 60);
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    listing->resize(420, 320);
    QVERIFY(QTest::qWaitForWindowExposed(listing));
    QScrollBar* vertical = listing->Window().verticalScrollBar();
    QScrollBar* horizontal = listing->Window().horizontalScrollBar();
    const int page = Client(listing)->height();
    const QSize extent(ListingOf(listing).Extent().cx, ListingOf(listing).Extent().cy);
    QCOMPARE(vertical->maximum(), extent.height() - page);
    QCOMPARE(horizontal->maximum(), extent.width() - Client(listing)->width());
    QVERIFY(vertical->maximum() > 3 * page);
    QCOMPARE(vertical->pageStep(), page);

    QWidget* window = &listing->Window();
    auto press = [&](Qt::Key key) { QTest::keyClick(window, key); };
    press(Qt::Key_PageDown);
    QCOMPARE(vertical->value(), page);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageUp);
    QCOMPARE(vertical->value(), page);
    press(Qt::Key_Down);
    const int line = vertical->value() - page;
    // 10 points on the screen's inch: about 13 pixels at 96 dots per inch.
    QVERIFY2(line >= 8 && line <= 40, qPrintable(QString::number(line)));
    press(Qt::Key_Up);
    QCOMPARE(vertical->value(), page);
    press(Qt::Key_End);
    QCOMPARE(vertical->value(), vertical->maximum());
    QCOMPARE(horizontal->value(), horizontal->maximum());
    press(Qt::Key_PageDown);
    QCOMPARE(vertical->value(), vertical->maximum());
    press(Qt::Key_Left);
    QCOMPARE(horizontal->value(), horizontal->maximum() - line);
    press(Qt::Key_Home);
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(horizontal->value(), 0);
    press(Qt::Key_Right);
    QCOMPARE(horizontal->value(), line);
    press(Qt::Key_A);  // left to the default handling: nothing moves
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(horizontal->value(), line);

    // Clearing the route shrinks the area and pulls the listing back to its start.
    press(Qt::Key_End);
    session.App().ClearWaypoints();
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(vertical->maximum(), std::max(ListingOf(listing).Extent().cy - page, 0));
  }

  // Ctrl+S in the window: the first save asks for a name, later ones write to it; the file
  // holds the units word and 20 bytes a waypoint, and replaces what was there.
  void saveRouteWritesTheFile() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Activate());
    app_test::AddWaypoints(session.App().Waypoints(), 3);
    session.Frame().RouteCommand(r::kShowFlightPlan);
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(listing);
    QTRY_VERIFY(listing->Window().hasFocus());
    const std::string path = folder.File("saved.fp");
    app_test::WriteFile(path, QByteArray(100, 'x'));
    session.prompts.saveNames = {path};
    QVERIFY(session.Enabled(r::kFileSave));
    QTest::keyClick(&listing->Window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(session.prompts.saveFilters,
             std::vector<std::string>{"Flight Plan Files (*.fp)|*.fp||"});
    QVERIFY(session.prompts.messages.empty());
    const QByteArray bytes = app_test::ReadFile(path);
    QCOMPARE(bytes.size(), 62);
    QCOMPARE(bytes.left(2), QByteArray("\0\0", 2));  // nautical miles, the default measurement
    flightplan::CFlightDoc document;
    flightplan::WaypointList list;
    scenery::FacilityDatabase db;
    QVERIFY(document.OnOpenDocument(path, db, list));
    QCOMPARE(list.Count(), 3);
    for (const flightplan::Waypoint *a = list.Head(), *b = session.App().Waypoints().Head();
         a != nullptr || b != nullptr; a = a->next, b = b->next) {
      QVERIFY(a != nullptr && b != nullptr);
      QCOMPARE(a->latMicroDeg, b->latMicroDeg);
      QCOMPARE(a->lonMicroDeg, b->lonMicroDeg);
    }
    QVERIFY(!session.App().OpenFlightPlanDocument()->m_doc.IsModified());
    QCOMPARE(listing->windowTitle(), QStringLiteral("saved.fp"));
    QCOMPARE(session.Frame().windowTitle(), QStringLiteral("Pelmar - saved.fp"));

    // The next save goes to the same file without asking; nothing else is left in the folder.
    app_test::AddWaypoints(session.App().Waypoints(), 1);
    session.App().Waypoints().NotifyModified();
    QTest::keyClick(&listing->Window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(session.prompts.saveFilters.size(), std::size_t{1});
    QCOMPARE(app_test::ReadFile(path).size(), 2 + 4 * 20);
    QStringList left = QDir(QString::fromStdString(folder.File("")))
                           .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("PELMAR.INI"));
    QCOMPARE(left, (QStringList{QStringLiteral("saved.fp")}));
  }

  void saveRouteToAFolderThatIsNotThereTellsTheUser() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app_test::AddWaypoints(session.App().Waypoints(), 2);
    session.Frame().RouteCommand(r::kShowFlightPlan);
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(listing);
    session.prompts.saveNames = {folder.File("missing/route.fp")};
    session.Frame().RouteCommand(r::kFileSave);
    QCOMPARE(session.prompts.messages.size(), std::size_t{1});
    QVERIFY(!QFile::exists(QString::fromStdString(folder.File("missing/route.fp"))));
    QVERIFY(session.App().OpenFlightPlanDocument()->m_doc.IsModified());
    QCOMPARE(listing->windowTitle(), QStringLiteral("Untitled"));
    session.prompts.answers = {platform::Answer::No};  // the save prompt as the program ends
  }

  // File, Export Flight Plan writes the format the name asks for; Open Flight Plan takes it back
  // by its content as a new, unsaved route, so Save Route never overwrites the other program's file.
  void exportedPlansOfOtherProgramsOpenAsNewRoutes() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(!session.Enabled(r::kExportFlightPlan));
    app_test::AddWaypoints(session.App().Waypoints(), 3);
    QVERIFY(session.Enabled(r::kExportFlightPlan));
    const std::string fms = folder.File("route.fms"), fgfp = folder.File("route.fgfp");
    session.prompts.saveNames = {fms, fgfp};
    session.Frame().RouteCommand(r::kExportFlightPlan);
    session.Frame().RouteCommand(r::kExportFlightPlan);
    QCOMPARE(session.prompts.saveFilters.size(), std::size_t{2});
    QCOMPARE(session.prompts.saveFilters[0], std::string(flightplan::kExportPlanFilter));
    const QByteArray written = app_test::ReadFile(fms);
    QVERIFY(written.startsWith("I\n1100 Version\nCYCLE "));
    QVERIFY(app_test::ReadFile(fgfp).contains("<PropertyList>"));

    for (const std::string& path : {fms, fgfp}) {
      session.prompts.openNames = {path};
      session.prompts.answers = {platform::Answer::No};  // the current route is not saved
      session.Frame().RouteCommand(r::kOpenFlightPlan);
      QCOMPARE(session.prompts.openFilters.back(), std::string(flightplan::kOpenAnyPlanFilter));
      QVERIFY(session.prompts.messages.empty());
      QCOMPARE(session.App().Waypoints().Count(), 3);
      app::CFlightDocument* document = session.App().OpenFlightPlanDocument();
      QVERIFY(document != nullptr);
      QVERIFY(document->m_path.empty());
      QVERIFY(document->m_doc.IsModified());
      // Save Route asks for a name; cancelled, the other program's file is as it was.
      const std::size_t asked = session.prompts.saveFilters.size();
      session.Frame().RouteCommand(r::kFileSave);
      QCOMPARE(session.prompts.saveFilters.size(), asked + 1);
      QCOMPARE(session.prompts.saveFilters.back(), std::string(flightplan::kSaveFilter));
      if (path == fms) QCOMPARE(app_test::ReadFile(fms), written);
      document->m_doc.SetModifiedFlag(false);
      for (app::CChildFrame* frame : std::vector<app::CChildFrame*>(document->m_frames)) frame->close();
      QTRY_VERIFY(session.App().OpenFlightPlanDocument() == nullptr);
    }
  }

  // Pages of 31 waypoints, at least one, each with the header; the last row of a page is the
  // 31st waypoint of it.
  void printsPagesOfThirtyOne_data() {
    QTest::addColumn<int>("waypoints");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("31") << 31 << 1;
    QTest::newRow("32") << 32 << 2;
    QTest::newRow("62") << 62 << 2;
    QTest::newRow("63") << 63 << 3;
  }
  void printsPagesOfThirtyOne() {
    QFETCH(int, waypoints);
    QFETCH(int, pages);
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, waypoints);
    const QString pdf = QString::fromStdString(folder.File("out.pdf"));
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.App().ConfirmRouteAndOpen(route));
    session.Frame().MdiArea().setActiveSubWindow(FlightFrame(session.App()));
    qputenv("PELMAR_PRINT_PDF", pdf.toLocal8Bit());
    QVERIFY(session.Enabled(r::kPrint));
    session.Frame().RouteCommand(r::kPrint);
    qunsetenv("PELMAR_PRINT_PDF");
    QCOMPARE(PdfPages(pdf), pages);
    const QRegularExpression position(QStringLiteral("N 42\u00b0 00\\.0'"));
    int listed = 0;
    for (int page = 1; page <= pages; ++page) {
      const QString text = PdfPageText(pdf, page);
      for (const char* title : {"Waypoint", "Position", "To Next Waypoint", "Distance"})
        QVERIFY2(text.contains(QLatin1String(title)), qPrintable(QString::number(page)));
      const int rows = static_cast<int>(text.count(position));
      QCOMPARE(rows, std::min(waypoints - 31 * (page - 1), 31));
      listed += rows;
    }
    QCOMPARE(listed, waypoints);
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty()) {
      const QString copy =
          QString::fromLocal8Bit(dir) + QStringLiteral("/flight_plan_%1.pdf").arg(waypoints);
      QFile::remove(copy);
      QVERIFY(QFile::copy(pdf, copy));
    }
  }

  // The window opens sized to its listing when the main window has room: no scroll bars.
  // It is saved for a look when PELMAR_SHOT_DIR names a folder.
  void windowOpensSizedToItsListing() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1100, 760);
    scenery::FacilityDatabase& db = session.App().Database();
    const scenery::AirportRecord* field =
        test_db::AddAirport(db, "Chicago O'Hare Intl", "KORD", 41.9786, -87.9048, 2040);
    const scenery::VorRecord* vor = test_db::AddVor(db, "ORD", 41.9884, -87.9053, 130, 11360, 2);
    const scenery::NdbRecord* ndb = test_db::AddNdb(db, "GIJ", 41.7683, -86.3186, 25, 35600);
    flightplan::WaypointList& list = session.App().Waypoints();
    flightplan::Waypoint* w =
        list.InsertWaypoint(nullptr, nullptr, 0, 0, flightplan::WaypointKind::kAirport, field);
    w = list.InsertWaypoint(w, nullptr, 0, 0, flightplan::WaypointKind::kVor, vor);
    w = list.InsertWaypoint(w, nullptr, 41'500'000, -87'000'000,
                            flightplan::WaypointKind::kPosition, {});
    list.InsertWaypoint(w, nullptr, 0, 0, flightplan::WaypointKind::kNdb, ndb);
    session.Frame().RouteCommand(r::kShowFlightPlan);
    app::CChildFrame* listing = FlightFrame(session.App());
    QVERIFY(listing != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(listing));
    QCOMPARE(ListedCount(listing), 4);
    QCOMPARE(listing->Window().horizontalScrollBar()->maximum(), 0);
    QCOMPARE(listing->Window().verticalScrollBar()->maximum(), 0);
    QVERIFY(Client(listing)->width() >= ListingOf(listing).Extent().cx);
    QTRY_VERIFY(!listing->Window().horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!listing->Window().verticalScrollBar()->isVisible());
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty())
      QVERIFY(session.Frame().grab().save(QString::fromLocal8Bit(dir) + "/flight_window.png"));
  }
};

QTEST_MAIN(FlightWindowGuiTest)
#include "flight_window_gui_test.moc"
