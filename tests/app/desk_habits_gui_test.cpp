// The habits of today's programs over the real widgets: the middle drag and the wheel, Fit
// Window, the quick search, tooltips, dropped files and Export Chart; and beside each, the
// click or key of before doing what it did.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "app/diagram_window.h"
#include "app/quick_search_box.h"
#include "app_session.h"
#include "flightplan_db.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

mapview::CMapView& ViewOf(app::CChildFrame* frame) {
  return static_cast<app::CMapController*>(frame->Controller())->View();
}

QWidget* Client(app::CChildFrame* frame) { return frame->Window().viewport(); }

void Wheel(QWidget* target, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
  QWheelEvent wheel(QPointF(at), target->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

// Plane metres between what a pixel showed and shows.
double Gap(const mapview::CMapView::MapPosition& a, const mapview::CMapView::MapPosition& b) {
  return std::hypot(double(a.eastM) - b.eastM, double(a.northM) - b.northM);
}

// A session with the US map open in a window large enough to scroll in every way once zoomed.
struct MapSession {
  explicit MapSession(const test_support::TempFolder& folder) : session(folder) {}
  bool Start() {
    if (!session.Start()) return false;
    session.Frame().resize(1100, 900);
    map = app_test::OpenMap(session.App(), app_test::UsaMap());
    if (map == nullptr) return false;
    map->resize(900, 700);
    session.Frame().MdiArea().setActiveSubWindow(map);
    return QTest::qWaitForWindowExposed(map);
  }
  Session session;
  app::CChildFrame* map = nullptr;
};

// Whether a modal dialog opens while `action` runs; it is closed at once when one does.
QString DialogDuring(const std::function<void()>& action) {
  QString title;
  app_test::WhenModalOpens([&](QDialog* dialog) { title = dialog->windowTitle(); });
  action();
  QCoreApplication::processEvents();
  return title;
}

void Drop(QWidget* target, const std::vector<std::string>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  data.setUrls(urls);
  const QPoint at(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

}  // namespace

class DeskHabitsGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // The middle button drags the map in any mode; the same press with the left button still
  // opens the Region dialog over empty land.
  void middleDragPansWhereALeftPressOpensTheRegion() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    mapview::CMapView& view = ViewOf(s.map);
    QTest::keyClick(&s.map->Window(), Qt::Key_Plus);
    QTest::keyClick(&s.map->Window(), Qt::Key_Plus);
    view.CentreOn(41'000'000, -95'000'000, view.MetresPerUnit());
    const QPoint from(300, 250), to(240, 210);
    const mapview::CMapView::MapPosition grabbed = view.DeviceToMap({from.x(), from.y()});
    const std::int32_t x = view.ScrollX(), y = view.ScrollY();
    for (const int id : {0, int{r::kPlotWaypoints}, int{r::kZoomMode}}) {
      if (id != 0) s.session.Frame().RouteCommand(id);
      const QString opened = DialogDuring([&] {
        QTest::mousePress(Client(s.map), Qt::MiddleButton, {}, from);
        QCOMPARE(Client(s.map)->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(Client(s.map), QPoint(270, 230));
        QTest::mouseMove(Client(s.map), to);
        QTest::mouseRelease(Client(s.map), Qt::MiddleButton, {}, to);
      });
      QCOMPARE(opened, QString());
      QVERIFY(Client(s.map)->cursor().shape() != Qt::ClosedHandCursor);
      QCOMPARE(view.ScrollX() - x, 60);
      QCOMPARE(view.ScrollY() - y, 40);
      QVERIFY(Gap(grabbed, view.DeviceToMap({to.x(), to.y()})) <= view.MetresPerUnit() * view.UnitsPerPixel());
      QVERIFY(s.session.App().Waypoints().Empty());
      view.CentreOn(41'000'000, -95'000'000, view.MetresPerUnit());
      if (id != 0) s.session.Frame().RouteCommand(id);  // the mode off again
    }
    test_support::SaveShot(&s.session.Frame(), "map_middle_drag");
    QCOMPARE(DialogDuring([&] { QTest::mouseClick(Client(s.map), Qt::LeftButton, {}, from); }),
             QStringLiteral("Region"));
  }

  // Ctrl+wheel zooms about the pointer, a step a notch; the keypad's zoom keeps the centre.
  void ctrlWheelZoomsAboutThePointer() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    mapview::CMapView& view = ViewOf(s.map);
    view.CentreOn(41'000'000, -95'000'000, view.FullPageScale() / 4);
    const std::int32_t before = view.MetresPerUnit();
    const QPoint pointer(180, 150);
    const mapview::CMapView::MapPosition under = view.DeviceToMap({pointer.x(), pointer.y()});
    Wheel(Client(s.map), pointer, 1, Qt::ControlModifier);
    QCOMPARE(view.MetresPerUnit(), before / 2);
    const double gap = Gap(under, view.DeviceToMap({pointer.x(), pointer.y()}));
    QVERIFY2(gap <= view.MetresPerUnit() * view.UnitsPerPixel(),
             qPrintable(QStringLiteral("%1 m, scroll %2 %3 of %4 %5").arg(gap).arg(view.ScrollX()).arg(view.ScrollY())
                            .arg(view.ScrollXMax()).arg(view.ScrollYMax())));
    QCOMPARE(s.session.Frame().StatusText(0),
             QStringLiteral("1:%1").arg(qint64{view.MetresPerUnit()} * view.UnitsPerMetre()));
    Wheel(Client(s.map), pointer, -2, Qt::ControlModifier);
    QCOMPARE(view.MetresPerUnit(), before / 2 * 4);
    test_support::SaveShot(&s.session.Frame(), "map_ctrl_wheel");
  }

  // Fit Window sits beside Full Page in the Scale menu; Full Page still means the page.
  void fitWindowBesideFullPage() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    QAction* fit = s.session.Frame().MenuAction(r::kFitWindow);
    QVERIFY(fit != nullptr && s.session.Frame().MenuAction(r::kFullPage) != nullptr);
    QVERIFY(s.session.Enabled(r::kFitWindow));
    fit->trigger();
    mapview::CMapView& view = ViewOf(s.map);
    const double wide = view.MapWidth() / double(view.MetresPerUnit()) / view.UnitsPerPixel();
    const double high = -view.MapHeight() / double(view.MetresPerUnit()) / view.UnitsPerPixel();
    const QSize client = Client(s.map)->size();
    QVERIFY(wide <= client.width() + 1 && high <= client.height() + 1);
    QVERIFY(wide >= client.width() - 2 || high >= client.height() - 2);
    QCOMPARE(view.ScrollXMax(), 0);
    test_support::SaveShot(&s.session.Frame(), "map_fit_window");
    s.session.Frame().RouteCommand(r::kFullPage);
    QCOMPARE(view.MetresPerUnit(), view.FullPageScale());
  }

  // Ctrl+Shift+F or "/" puts the keyboard in the search; the results follow the typing; Enter
  // centres the map at 1:500,000 with the choice ringed; Alt+Enter opens its dialog. Ctrl+K and
  // "+" in the map keep their meaning.
  void quickSearchFindsCentresAndOpens() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    scenery::FacilityDatabase& db = s.session.App().Database();
    test_db::AddAirport(db, "Test Field", "KTST", 41.5, -89.0, 2000);
    test_db::AddVor(db, "TST", 44.0, -100.0);
    QVERIFY(s.session.Activate());
    app::CQuickSearchBox& box = s.session.Frame().QuickSearch();
    QTest::keyClick(&s.session.Frame(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(box.hasFocus());
    QTest::keyClicks(&box, QStringLiteral("tst"));
    QCOMPARE(box.Results().size(), std::size_t{2});
    QCOMPARE(box.ResultList().count(), 2);
    QVERIFY(box.ResultList().isVisible());
    QVERIFY(box.ResultList().item(0)->text().startsWith(QStringLiteral("TST")));  // the exact one
    test_support::SaveShot(&s.session.Frame(), "quick_search_list");
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Return);
    mapview::CMapView& view = ViewOf(s.map);
    QCOMPARE(qint64{view.MetresPerUnit()} * view.UnitsPerMetre(), qint64{500000});
    QVERIFY(view.ChosenShown());
    QVERIFY(view.Shown().airports);
    QVERIFY(!box.ResultList().isVisible());
    const auto centre = view.DeviceToMap({Client(s.map)->width() / 2, Client(s.map)->height() / 2});
    QVERIFY(std::abs(centre.latitudeDeg - 41.5) < 0.02 && std::abs(centre.longitudeDeg + 89.0) < 0.02);
    QTest::qWait(50);
    test_support::SaveShot(&s.session.Frame(), "quick_search_chosen");

    // "/" in the map starts a search; "+" still zooms and Ctrl+K still clears the markers.
    s.map->Window().setFocus();
    QTest::keyClick(&s.map->Window(), Qt::Key_Slash);
    QTRY_VERIFY(box.hasFocus());
    s.map->Window().setFocus();
    const std::int32_t scale = view.MetresPerUnit();
    QTest::keyClick(&s.map->Window(), Qt::Key_Plus);
    QCOMPARE(view.MetresPerUnit(), scale / 2);
    s.session.Frame().RouteCommand(r::kDrawMarkers);
    QTest::mousePress(Client(s.map), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(Client(s.map), QPoint(200, 140));
    QTest::mouseRelease(Client(s.map), Qt::LeftButton, {}, QPoint(200, 140));
    QCOMPARE(view.MarkerCount(), 1);
    QTest::keyClick(&s.map->Window(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(view.MarkerCount(), 0);
    QVERIFY(!box.hasFocus());

    // Alt+Enter: the information dialog of the choice.
    box.Begin();
    QTest::keyClicks(&box, QStringLiteral("ktst"));
    QCOMPARE(DialogDuring([&] { QTest::keyClick(&box, Qt::Key_Return, Qt::AltModifier); }),
             QStringLiteral("Airport"));

    // The list shown outlives a reload of the data: the choice is found again among the new
    // records (the old ones are freed), and one that is gone opens nothing.
    box.Begin();
    QTest::keyClicks(&box, QStringLiteral("ktst"));
    QVERIFY(box.ResultList().isVisible());
    db.Clear();
    test_db::AddAirport(db, "Test Field", "KTST", 41.5, -89.0, 2000);
    QCOMPARE(DialogDuring([&] { QTest::keyClick(&box, Qt::Key_Return, Qt::AltModifier); }),
             QStringLiteral("Airport"));
    box.Begin();
    QTest::keyClicks(&box, QStringLiteral("ktst"));
    db.Clear();
    QCOMPARE(DialogDuring([&] { QTest::keyClick(&box, Qt::Key_Return, Qt::AltModifier); }), QString());
  }

  // Resting on an airport shows its tooltip; no dialog opens and the click still does.
  void tooltipNamesTheAirport() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    mapview::CMapView& view = ViewOf(s.map);
    const QPoint pixel(220, 180);
    const auto at = view.DeviceToMap({pixel.x(), pixel.y()});
    test_db::AddAirport(s.session.App().Database(), "Test Field", "KTST", at.latitudeDeg, at.longitudeDeg, 3048);
    s.session.Frame().RouteCommand(r::kShowAirports);
    QVERIFY(view.Shown().airports);
    QString opened = DialogDuring([&] {
      QHelpEvent help(QEvent::ToolTip, pixel, Client(s.map)->mapToGlobal(pixel));
      QApplication::sendEvent(Client(s.map), &help);
    });
    QCOMPARE(opened, QString());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("KTST  Test Field\nElevation 1000 ft"));
    test_support::SaveShot(&s.session.Frame(), "map_tooltip");
    QToolTip::hideText();
    // Over open land: no tooltip.
    QHelpEvent empty(QEvent::ToolTip, QPoint(600, 500), Client(s.map)->mapToGlobal(QPoint(600, 500)));
    QApplication::sendEvent(Client(s.map), &empty);
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(DialogDuring([&] { QTest::mouseClick(Client(s.map), Qt::LeftButton, {}, pixel); }),
             QStringLiteral("Airport"));
  }

  // Dropped files: a map opens as File Open does (asking its projection), a GPX route as Open
  // Flight Plan opens it, anything else is refused with a message.
  void droppedFilesOpenAsTheirCommandsWould() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    Drop(&session.Frame(), {app_test::UsaMap()});
    app_test::AcceptProjectionWhenAsked();  // the drop opens its files once it has ended
    QTRY_COMPARE(session.ChildCount(), 1);
    QCOMPARE(session.Frame().ActiveChild()->MenuId(), int{r::kMenuMap});

    const std::string gpx = folder.File("trip.gpx");
    app_test::WriteFile(gpx, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\"><rte>"
                             "<rtept lat=\"41.5\" lon=\"-89.0\"><name>A</name></rtept>"
                             "<rtept lat=\"42.0\" lon=\"-88.0\"><name>B</name></rtept>"
                             "<rtept lat=\"42.5\" lon=\"-87.5\"><name>C</name></rtept></rte></gpx>");
    const std::string notes = folder.File("notes.txt");
    app_test::WriteFile(notes, "nothing");
    Drop(Client(session.Frame().ActiveChild()), {gpx, notes});
    QTRY_COMPARE(session.ChildCount(), 2);
    QCOMPARE(session.App().Waypoints().Count(), 3);
    QVERIFY(session.App().OpenFlightPlanDocument() != nullptr);
    QTRY_COMPARE(session.prompts.messages.size(), std::size_t{1});
    QCOMPARE(session.prompts.messages[0], std::string("notes.txt is not a map or a flight plan Pelmar reads."));
    test_support::SaveShot(&session.Frame(), "dropped_files");
  }

  // Export Chart writes the chart in front in the format its name says; it waits for a chart.
  void exportChartWritesPdfSvgAndPng() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    QVERIFY(s.session.Enabled(r::kExportChart));
    QVERIFY(s.session.Frame().MenuAction(r::kExportChart) != nullptr);
    for (const char* name : {"chart.pdf", "chart.svg", "chart.png", "chart.jpg"}) {
      s.session.prompts.saveNames.push_back(folder.File(name));
      s.session.Frame().RouteCommand(r::kExportChart);
    }
    QCOMPARE(app_test::ReadFile(folder.File("chart.pdf")).left(5), QByteArray("%PDF-"));
    QVERIFY(app_test::ReadFile(folder.File("chart.svg")).contains("<svg"));
    const QImage picture(QString::fromStdString(folder.File("chart.png")));
    QCOMPARE(picture.size(), QSize(1200, 1575));
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty())
      picture.save(QString::fromLocal8Bit(dir) + QStringLiteral("/exported_chart.png"));
    // Drawn: the US outline's yellow somewhere on the page.
    bool yellow = false;
    for (int y = 0; y < picture.height() && !yellow; y += 7)
      for (int x = 0; x < picture.width() && !yellow; x += 7) yellow = picture.pixel(x, y) == qRgb(255, 255, 0);
    QVERIFY(yellow);
    QVERIFY(!QFile::exists(QString::fromStdString(folder.File("chart.jpg"))));
    QCOMPARE(s.session.prompts.messages.size(), std::size_t{1});
    // The flight-plan window shows no chart.
    s.session.App().ShowFlightPlan();
    QTRY_VERIFY(!s.session.Enabled(r::kExportChart));
  }

  // In the diagram: the middle drag scrolls the page, the wheel a tenth of the window, Ctrl+wheel
  // zooms a step about the pointer; + still zooms in by its own step.
  void diagramPansAndZoomsByMouse() {
    test_support::TempFolder folder;
    MapSession s(folder);
    QVERIFY(s.Start());
    scenery::FacilityDatabase& db = s.session.App().Database();
    scenery::AirportRecord* field = test_db::AddAirport(db, "Test Field", "KTST", 41.5, -89.0, 2000);
    scenery::RunwayRecord runway;
    runway.latMicroDeg = 41'500'000, runway.lonMicroDeg = -89'000'000;
    runway.heading = 900, runway.number = 9, runway.length = 6000, runway.width = 150, runway.surface = 2;
    db.AddRunway(*field, runway);
    app::CChildFrame* frame = s.session.App().OpenDiagram(*s.session.App().MapDocuments().front(), *field, 0);
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    auto& diagram = *static_cast<app::CDiagramController*>(frame->Controller());
    QWidget* client = frame->Window().viewport();

    // Three pixels beside the runway's long edge the Runway dialog opens; a middle press
    // there opens nothing.
    {
      const platform::Point centre = diagram.View().PositionToPage(41.5, -89.0);
      const int halfWidth = 75 * 1000 / diagram.View().Scale();
      std::unique_ptr<platform::Surface> probe = frame->Window().ClientSurface();
      diagram.View().OnPrepareSurface(*probe);
      const platform::Point edge = probe->LogicalToDevice({centre.x, centre.y + halfWidth});
      const platform::Size scroll = diagram.Scrolling().Position();
      const QPoint beside(edge.x - scroll.cx, edge.y - scroll.cy - 3);
      probe.reset();
      QVERIFY(client->rect().contains(beside));
      QCOMPARE(DialogDuring([&] {
                 QTest::mousePress(client, Qt::MiddleButton, {}, beside);
                 QTest::mouseRelease(client, Qt::MiddleButton, {}, beside);
               }),
               QString());
      QCOMPARE(DialogDuring([&] { QTest::mouseClick(client, Qt::LeftButton, {}, beside); }),
               QStringLiteral("Runway"));
      // Ten pixels off, nothing.
      QCOMPARE(DialogDuring([&] { QTest::mouseClick(client, Qt::LeftButton, {}, beside - QPoint(0, 7)); }),
               QString());
    }
    frame->resize(500, 400);
    QTRY_VERIFY(client->height() < 400);
    const platform::Size start = diagram.Scrolling().Position();
    QTest::mousePress(client, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseMove(client, QPoint(170, 150));
    QTest::mouseRelease(client, Qt::MiddleButton, {}, QPoint(170, 150));
    QCOMPARE(diagram.Scrolling().Position(), (platform::Size{start.cx + 30, start.cy + 50}));
    Wheel(client, QPoint(100, 100), -1, Qt::NoModifier);
    QCOMPARE(diagram.Scrolling().Position().cy, start.cy + 50 + client->height() / 10);
    const int scale = diagram.View().Scale();
    Wheel(client, QPoint(100, 100), 2, Qt::ControlModifier);
    QCOMPARE(diagram.View().Scale(), scale - 200);
    QCOMPARE(s.session.Frame().StatusText(0), QStringLiteral("1:%1").arg(scale - 200));
    QTest::keyClick(&frame->Window(), Qt::Key_Plus);
    QCOMPARE(diagram.View().Scale(), scale - 300);
    test_support::SaveShot(&s.session.Frame(), "diagram_mouse");
  }
};

QTEST_MAIN(DeskHabitsGuiTest)
#include "desk_habits_gui_test.moc"
