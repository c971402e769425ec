// The airport diagram window over the real widgets: opened from the map's Airport dialog on
// the same map, its commands, keys and scroll bars, the dialogs its clicks open, printing,
// and a reload of the data closing it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <cmath>

#include "airport/diagram_scroll.h"
#include "airport/runway_dialog.h"
#include "airport/ui/facility_windows.h"
#include "airport/ui/runway_window.h"
#include "app/diagram_window.h"
#include "app_session.h"
#include "platform/qt/qt_surface.h"
#include "menu_items.h"
#include "pdf_pages.h"
#include "flightplan_db.h"
#include "geo/dms.h"
#include "mapview/zoom_to_dialog.h"
#include "platform/qt/dialog_look.h"
#include "resources/resource_ids.h"
#include "scenery/data_files_dlg.h"

using app_test::Session;
using app_test::FindItem;
using app_test::MenuItem;
namespace r = resources;

namespace {

// Feet east of a longitude at a latitude, in degrees.
double EastDeg(double latDeg, double feet) {
  return feet / 6076.1 / 60.0 / std::cos(latDeg * 3.14159265358979 / 180.0);
}

// A field with one 6000 x 150 ft runway 09/27 whose end 1 has an ILS: the localizer 300 ft
// beyond the east end, the glide-slope transmitter 400 ft north of the runway near its west end.
struct Field {
  scenery::AirportRecord* airport = nullptr;
  scenery::RunwayRecord* runway = nullptr;
  scenery::IlsRecord* ils = nullptr;
  double latDeg = 0, lonDeg = 0;
  double localizerLonDeg = 0;
};

Field AddField(scenery::FacilityDatabase& db, double lat, double lon) {
  Field field;
  field.latDeg = lat;
  field.lonDeg = lon;
  field.airport = test_db::AddAirport(db, "Test Field", "KTST", lat, lon, 2000);
  scenery::RunwayRecord runway;
  runway.latMicroDeg = test_db::Micro(lat);
  runway.lonMicroDeg = test_db::Micro(lon);
  runway.heading = 900;
  runway.number = 9;
  runway.length = 6000;
  runway.width = 150;
  runway.surface = 2;
  runway.lights = 2;
  runway.thresholdLights1 = 4;
  runway.approachLights1 = 3;
  runway.strobes1 = 3;
  field.runway = &db.AddRunway(*field.airport, runway);
  scenery::IlsRecord ils;
  ils.frequency = 11030;
  ils.flags = scenery::kFlagLocalizer | scenery::kFlagGlideSlope;
  field.localizerLonDeg = lon + EastDeg(lat, 3300);
  ils.latMicroDeg = test_db::Micro(lat);
  ils.lonMicroDeg = test_db::Micro(field.localizerLonDeg);
  ils.gsLatMicroDeg = test_db::Micro(lat + 400 / 6076.1 / 60.0);
  ils.gsLonMicroDeg = test_db::Micro(lon - EastDeg(lat, 2000));
  scenery::SetText(ils.ident, "ITST");
  scenery::SetText(ils.name, "TEST ILS");
  field.ils = &db.AddIls(*field.runway, 1, ils);
  return field;
}

app::CDiagramController* DiagramOf(app::CChildFrame* frame) {
  return frame == nullptr ? nullptr : dynamic_cast<app::CDiagramController*>(frame->Controller());
}

QWidget* Client(app::CChildFrame* frame) { return frame->Window().viewport(); }

// The client pixel where a position is drawn.
QPoint PixelOf(app::CChildFrame* frame, double latDeg, double lonDeg) {
  app::CDiagramController& diagram = *DiagramOf(frame);
  std::unique_ptr<platform::Surface> surface = frame->Window().ClientSurface();
  diagram.View().OnPrepareSurface(*surface);
  const platform::Point device =
      surface->LogicalToDevice(diagram.View().PositionToPage(latDeg, lonDeg));
  const platform::Size scroll = diagram.Scrolling().Position();
  return {device.x - scroll.cx, device.y - scroll.cy};
}



QPushButton* Button(QDialog* dialog, int id) {
  return dialog->findChild<QPushButton*>(platform::qt::ControlName(id));
}


// Puts the test field under a pixel of the map and shows the airports.
Field FieldUnderPixel(Session& session, app::CChildFrame* map, QPoint pixel) {
  session.Frame().MdiArea().setActiveSubWindow(map);
  const mapview::CMapView& view = static_cast<app::CMapController*>(map->Controller())->View();
  const mapview::CMapView::MapPosition at = view.DeviceToMap({pixel.x(), pixel.y()});
  const Field field = AddField(session.App().Database(), at.latitudeDeg, at.longitudeDeg);
  session.Frame().RouteCommand(r::kShowAirports);
  return field;
}

// A session with the US map open and the test field in the database; the main window is
// large enough for the diagram's runway to be in view.
class DiagramSession {
 public:
  // The diagram's layers start as the profile says: approach lights and ILS on.
  explicit DiagramSession(const test_support::TempFolder& folder)
      : session(folder, "[Diagram]\r\nApproach=1\r\nDisplaced=1\r\nILS=1\r\n") {}
  bool Start() {
    if (!session.Start()) return false;
    session.Frame().resize(1100, 1000);
    map = app_test::OpenMap(session.App(), app_test::UsaMap());
    if (map == nullptr) return false;
    session.Frame().MdiArea().setActiveSubWindow(map);
    field = AddField(session.App().Database(), 41.5, -89.0);
    return true;
  }
  app::CMapDocument& Document() { return *session.App().MapDocuments().front(); }
  app::CChildFrame* OpenDiagram() {
    app::CChildFrame* frame = session.App().OpenDiagram(Document(), *field.airport, 0);
    if (frame != nullptr) session.Frame().MdiArea().setActiveSubWindow(frame);
    return frame;
  }

  Session session;
  app::CChildFrame* map = nullptr;
  Field field;
};

}  // namespace

class DiagramWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // The map's click on an airport, then "Diagram", or a Shift-click at once: a further view of
  // the same map document.
  void clickOnAnAirportOpensADiagramOfTheSameMap_data() {
    QTest::addColumn<bool>("shift");
    QTest::newRow("Airport dialog") << false;
    QTest::newRow("shift-click") << true;
  }
  void clickOnAnAirportOpensADiagramOfTheSameMap() {
    QFETCH(bool, shift);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1100, 1000);
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    const QPoint pixel(200, 150);
    const Field field = FieldUnderPixel(session, map, pixel);
    QString shown;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      shown = dialog->windowTitle();
      test_support::SaveShot(dialog, "airport_dialog");
      if (QPushButton* diagram = Button(dialog, airport::kIdOk)) diagram->click();
    });
    QTest::mouseClick(Client(map), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                      pixel);
    QCOMPARE(shown, shift ? QString() : QStringLiteral("Airport"));
    QCOMPARE(session.ChildCount(), 2);
    QCOMPARE(session.App().MapDocuments().size(), std::size_t{1});
    const std::vector<app::CChildFrame*>& frames = session.App().MapDocuments().front()->m_frames;
    QCOMPARE(frames.size(), std::size_t{2});
    app::CChildFrame* diagram = frames.back();
    QCOMPARE(diagram->MenuId(), int{r::kMenuDiagram});
    QVERIFY(DiagramOf(diagram) != nullptr);
    QCOMPARE(DiagramOf(diagram)->View().Airport(), field.airport);
    QVERIFY(QTest::qWaitForWindowExposed(diagram));
    QTRY_COMPARE(session.Frame().MenuId(), int{r::kMenuDiagram});
    QCOMPARE(session.Frame().StatusText(0),
             QStringLiteral("1:%1").arg(DiagramOf(diagram)->View().FullScale()));
    // Nothing of the page is cut off sideways; its height scrolls.
    QCOMPARE(DiagramOf(diagram)->Scrolling().Maximum(platform::ScrollBar::Horizontal), 0);
    if (!shift) test_support::SaveShot(diagram, "diagram_window");
  }

  // Layers, the Both text, Zoom To, keys, scroll bars and the pointer readout.
  void commandsKeysAndScrolling() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    app::CChildFrame* frame = s.OpenDiagram();
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_COMPARE(s.session.Frame().MenuId(), int{r::kMenuDiagram});
    airport::CAirportView& view = DiagramOf(frame)->View();
    app::CMainFrame& main = s.session.Frame();

    QAction* both = MenuItem(main, r::kIlsBoth);
    QVERIFY(both != nullptr);
    QCOMPARE(both->text(), QStringLiteral("Both Off\tCtrl+B"));
    main.RouteCommand(r::kIlsBoth);
    QVERIFY(!view.ShowLocalizer() && !view.ShowGlideSlope());
    QCOMPARE(MenuItem(main, r::kIlsBoth)->text(), QStringLiteral("Both On\tCtrl+B"));
    QVERIFY(!MenuItem(main, r::kLocalizer)->isChecked());
    main.RouteCommand(r::kIlsBoth);
    QVERIFY(view.ShowLocalizer() && view.ShowGlideSlope());
    QVERIFY(MenuItem(main, r::kGlideSlope)->isChecked());
    // Approach lights are on by default; the runway has no displaced threshold.
    QVERIFY(MenuItem(main, r::kApproachLights)->isChecked());
    main.RouteCommand(r::kApproachLights);
    QVERIFY(!view.ShowApproach());
    QVERIFY(!MenuItem(main, r::kApproachLights)->isChecked());
    QVERIFY(!MenuItem(main, r::kDisplacedThresholds)->isEnabled());

    app_test::WhenModalOpens([](QDialog* dialog) {
      test_support::SaveShot(dialog, "diagram_zoom_to");
      auto* edit = dialog->findChild<QLineEdit*>(platform::qt::ControlName(mapview::kZoomEdit));
      QVERIFY(edit != nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("1750"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    main.RouteCommand(r::kZoomTo);
    QCOMPARE(view.Scale(), 1750);
    QCOMPARE(main.StatusText(0), QStringLiteral("1:1750"));
    QTest::keyClick(&frame->Window(), Qt::Key_Plus);
    QCOMPARE(view.Scale(), 1650);
    QTest::keyClick(&frame->Window(), Qt::Key_Minus);
    QTest::keyClick(&frame->Window(), Qt::Key_Minus);
    QCOMPARE(view.Scale(), 1850);
    main.RouteCommand(r::kFullPage);
    QCOMPARE(view.Scale(), view.FullScale());

    // Shift and an arrow move the drawing, not the scroll bars.
    const platform::Size before = DiagramOf(frame)->Scrolling().Position();
    QTest::keyClick(&frame->Window(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view.OriginX(), 4100);
    QCOMPARE(DiagramOf(frame)->Scrolling().Position(), before);

    // The page is taller than the client: Page Down and End scroll, Home comes back.
    const airport::CDiagramScroll& scroll = DiagramOf(frame)->Scrolling();
    QVERIFY(scroll.Maximum(platform::ScrollBar::Vertical) > 0);
    QTest::keyClick(&frame->Window(), Qt::Key_Down);
    QCOMPARE(scroll.Position().cy, scroll.LineStep().cy);
    QTest::keyClick(&frame->Window(), Qt::Key_End);
    QCOMPARE(scroll.Position().cy, scroll.Maximum(platform::ScrollBar::Vertical));
    QCOMPARE(frame->Window().verticalScrollBar()->value(), scroll.Position().cy);
    test_support::SaveShot(frame, "diagram_scrolled");
    QTest::keyClick(&frame->Window(), Qt::Key_Home);
    QCOMPARE(scroll.Position().cy, 0);
    // A right click low in the window brings that point to the middle.
    const int clientHeight = Client(frame)->height();
    QTest::mouseClick(Client(frame), Qt::RightButton, {}, QPoint(100, clientHeight - 10));
    QCOMPARE(scroll.Position().cy, std::min(clientHeight - 10 - clientHeight / 2,
                                            scroll.Maximum(platform::ScrollBar::Vertical)));

    // The pointer's place in panes 1 and 2: over the runway's centre, the field's position.
    const QPoint centre = PixelOf(frame, s.field.latDeg, s.field.lonDeg);
    QTest::mouseMove(Client(frame), centre);
    // Within a pixel of the field: a pixel is 1/96 inch of 1000 feet or so, about 0.1 second.
    const double lat = geo::ParseDms(main.StatusText(1).toLatin1().toStdString());
    const double lon = geo::ParseDms(main.StatusText(2).toLatin1().toStdString());
    QVERIFY2(std::abs(lat - s.field.latDeg) < 1e-4, qPrintable(main.StatusText(1)));
    QVERIFY2(std::abs(lon - s.field.lonDeg) < 1e-4, qPrintable(main.StatusText(2)));
    QCoreApplication::processEvents();  // the status bar lays out its panes anew
    test_support::SaveShot(&main, "diagram_main_window");
  }

  // A click on the runway opens the Runway dialog, on the localizer symbol the Navigation Aid
  // dialog; the Runway dialog's ILS button of end 1 ends it.
  void clicksOpenTheirDialogs() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    app::CChildFrame* frame = s.OpenDiagram();
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    test_support::SaveShot(frame, "diagram_layers");

    QString shown, ils1, ils2, lights;
    bool ils1Enabled = false, ils2Enabled = true, ended = false;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      shown = dialog->windowTitle();
      test_support::SaveShot(dialog, "runway_dialog");
      QPushButton* first = Button(dialog, airport::kRwyIls1);
      QPushButton* second = Button(dialog, airport::kRwyIls2);
      QVERIFY(first != nullptr && second != nullptr);
      ils1 = first->text();
      ils1Enabled = first->isEnabled();
      ils2 = second->text();
      ils2Enabled = second->isEnabled();
      if (auto* label =
              dialog->findChild<QLabel*>(platform::qt::ControlName(airport::kRwyApproach1)))
        lights = label->text();
      first->click();
      ended = !dialog->isVisible();
    });
    QTest::mouseClick(Client(frame), Qt::LeftButton, {},
                      PixelOf(frame, s.field.latDeg, s.field.lonDeg));
    QCOMPARE(shown, QStringLiteral("Runway"));
    QCOMPARE(ils1, QStringLiteral("110.30"));
    QVERIFY(ils1Enabled);
    QCOMPARE(ils2, QString());
    QVERIFY(!ils2Enabled);
    QCOMPARE(lights, QStringLiteral("MALSR"));
    QVERIFY(ended);

    shown.clear();
    QString name;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      shown = dialog->windowTitle();
      test_support::SaveShot(dialog, "diagram_localizer");
      if (auto* label = dialog->findChild<QLabel*>(platform::qt::ControlName(1013)))
        name = label->text();
    });
    QTest::mouseClick(Client(frame), Qt::LeftButton, {},
                      PixelOf(frame, s.field.latDeg, s.field.localizerLonDeg));
    QCOMPARE(shown, QStringLiteral("Navigation Aid"));
    QCOMPARE(name, QStringLiteral("TEST ILS"));
  }

  // A double click on a line of the Airport dialog's runway list opens that runway's dialog
  // over it: "Close" there comes back to the Airport dialog, an ILS button ends both.
  void airportDialogRunwayListOpensTheRunwayDialog_data() {
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("airportStays");
    QTest::newRow("Close") << int{airport::kIdOk} << true;
    QTest::newRow("ILS of end 1") << int{airport::kRwyIls1} << false;
  }
  void airportDialogRunwayListOpensTheRunwayDialog() {
    QFETCH(int, press);
    QFETCH(bool, airportStays);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    const QPoint pixel(220, 160);
    FieldUnderPixel(session, map, pixel);
    QString inner, number;
    bool stayed = false;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      auto* list = dialog->findChild<QListWidget*>(platform::qt::ControlName(1052));
      QVERIFY(list != nullptr);
      QCOMPARE(list->count(), 1);
      app_test::WhenModalOpens([&](QDialog* runway) {
        inner = runway->windowTitle();
        if (auto* label =
                runway->findChild<QLabel*>(platform::qt::ControlName(airport::kRwyNumber1)))
          number = label->text();
        if (QPushButton* button = Button(runway, press)) button->click();
      });
      // The list's own double-click signal: a synthetic double click here does not reach the
      // list reliably.
      emit list->itemDoubleClicked(list->item(0));
      stayed = dialog->isVisible();
    });
    QTest::mouseClick(Client(map), Qt::LeftButton, {}, pixel);
    QCOMPARE(inner, QStringLiteral("Runway"));
    QCOMPARE(number, QStringLiteral("9"));
    QCOMPARE(stayed, airportStays);
    // No diagram either way: the Airport dialog ended as "Close" does.
    for (app::CChildFrame* frame : session.App().MapDocuments().front()->m_frames)
      QVERIFY(frame->MenuId() != r::kMenuDiagram);
  }

  // Views of one map document are told apart by a number while there are several; each says
  // what it shows: the map its projection, a diagram its airport.
  void viewsOfOneMapAreNumbered() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    const QString dash = QStringLiteral(" \u2014 ");
    const QString projection = QStringLiteral("Lambert Conformal Conic");
    const QString field =
        platform::qt::FromWindows1252(scenery::AirportDisplayName(*s.field.airport));
    QCOMPARE(s.map->windowTitle(), QStringLiteral("usa.map") + dash + projection);
    app::CChildFrame* first = s.OpenDiagram();
    app::CChildFrame* second = s.OpenDiagram();
    QVERIFY(first != nullptr && second != nullptr);
    QCOMPARE(QStringList({s.map->windowTitle(), first->windowTitle(), second->windowTitle()}),
             QStringList({QStringLiteral("usa.map:1") + dash + projection,
                          QStringLiteral("usa.map:2") + dash + field,
                          QStringLiteral("usa.map:3") + dash + field}));
    QTRY_COMPARE(s.session.Frame().windowTitle(), QStringLiteral("Pelmar - usa.map:3") + dash + field);
    first->close();
    QTRY_COMPARE(second->windowTitle(), QStringLiteral("usa.map:2") + dash + field);
    QCOMPARE(s.session.ChildCount(), 2);
    second->close();
    QTRY_COMPARE(s.map->windowTitle(), QStringLiteral("usa.map") + dash + projection);
    QCOMPARE(s.session.ChildCount(), 1);
  }

  void printsOnePageToPdf() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    QVERIFY(s.OpenDiagram() != nullptr);
    QTRY_COMPARE(s.session.Frame().MenuId(), int{r::kMenuDiagram});
    const QString pdf = QString::fromStdString(folder.File("diagram.pdf"));
    qputenv("PELMAR_PRINT_PDF", pdf.toLocal8Bit());
    QAction* print = MenuItem(s.session.Frame(), r::kPrint);
    QVERIFY(print != nullptr && print->isEnabled());
    print->trigger();
    qunsetenv("PELMAR_PRINT_PDF");
    QCOMPARE(app_test::PdfPages(pdf), 1);
    QVERIFY(QFileInfo(pdf).size() > 5000);
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty())
      QFile::copy(pdf, QString::fromLocal8Bit(dir) + QStringLiteral("/diagram_print.pdf"));
  }

  // Files added again without "Reload All Files" are not read again: the load says which, and
  // the database keeps what it had.
  void addingLoadedFilesAgainSaysSoAndAddsNothing() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    auto addAllAndLoad = [&] {
      app_test::WhenModalOpens([&](QDialog* dialog) {
        QPushButton* addAll = Button(dialog, scenery::kDfAddAll);
        QVERIFY(addAll != nullptr);
        addAll->click();
        Button(dialog, scenery::kDfOk)->click();
      });
      s.session.Frame().RouteCommand(r::kLoadDataFiles);
    };
    addAllAndLoad();
    const scenery::FacilityDatabase& db = s.session.App().Database();
    const scenery::RecordCounts first{db.vorCount, db.ilsCount, db.ndbCount, db.lomCount,
                                      db.markerCount, db.airportCount, db.atisCount, db.runwayCount};
    QVERIFY(db.airportCount > 1);
    QVERIFY(s.session.prompts.messages.empty());
    addAllAndLoad();
    const scenery::RecordCounts second{db.vorCount, db.ilsCount, db.ndbCount, db.lomCount,
                                       db.markerCount, db.airportCount, db.atisCount, db.runwayCount};
    QVERIFY(second == first);
    QCOMPARE(s.session.prompts.messages.size(), std::size_t{1});
    const std::string& message = s.session.prompts.messages.front();
    QVERIFY(message.rfind("These files are loaded already and were not read again", 0) == 0);
    QVERIFY(message.find("chicago.bgl") != std::string::npos);
  }

  // "Load Data Files..." with "Reload All Files" frees every record: the diagram goes first,
  // the map stays.
  void reloadingTheDataClosesTheDiagram() {
    test_support::TempFolder folder;
    DiagramSession s(folder);
    QVERIFY(s.Start());
    QVERIFY(s.OpenDiagram() != nullptr);
    QVERIFY(s.OpenDiagram() != nullptr);
    QCOMPARE(s.session.ChildCount(), 3);
    bool reloaded = false;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      QPushButton* addAll = Button(dialog, scenery::kDfAddAll);
      auto* reload = dialog->findChild<QCheckBox*>(platform::qt::ControlName(scenery::kDfReload));
      QVERIFY(addAll != nullptr && reload != nullptr && reload->isEnabled());
      addAll->click();
      reload->setChecked(true);
      QPushButton* ok = Button(dialog, scenery::kDfOk);
      QVERIFY(ok->isEnabled());
      ok->click();
      reloaded = !dialog->isVisible();
    });
    s.session.Frame().RouteCommand(r::kLoadDataFiles);
    QVERIFY(reloaded);
    QCOMPARE(s.session.ChildCount(), 1);
    QCOMPARE(s.Document().m_frames.size(), std::size_t{1});
    QCOMPARE(s.Document().m_frames.front(), s.map);
    // The sample scenery came back in place of the hand-made field.
    const scenery::FacilityDatabase& db = s.session.App().Database();
    QVERIFY(!db.airportList.empty());
    for (const scenery::AirportRecord* airport : db.airportList)
      QVERIFY(scenery::ToString(airport->ident) != "KTST");
    QCoreApplication::processEvents();
    s.map->Window().Update();

    // A diagram of the reloaded data opens on its records: the sample's airport with the most
    // runways.
    const scenery::AirportRecord* busiest = db.airportList.front();
    for (const scenery::AirportRecord* airport : db.airportList)
      if (airport->runways.size() > busiest->runways.size()) busiest = airport;
    QVERIFY(busiest->runways.size() > 1);
    app::CChildFrame* sample = s.session.App().OpenDiagram(s.Document(), *busiest, 0);
    QVERIFY(sample != nullptr);
    QCOMPARE(DiagramOf(sample)->View().Airport(), busiest);
    QVERIFY(QTest::qWaitForWindowExposed(sample));
    test_support::SaveShot(sample, "diagram_sample");
  }
};

QTEST_MAIN(DiagramWindowGuiTest)
#include "diagram_window_gui_test.moc"
