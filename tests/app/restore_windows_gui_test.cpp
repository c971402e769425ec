// Restore windows over the real widgets: what one run writes at exit, the next brings back,
// the airport diagram, the approach plate and the saved flight plan included.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/diagram_window.h"
#include "app/flight_window.h"
#include "app/plate_window.h"
#include "app_session.h"
#include "prefs/saved_windows.h"
#include "resources/resource_ids.h"

using app_test::Session;

namespace {

void LoadChicago(app::CPelmarApp& app) {
  const std::string data = app_test::DataDir();
  app.Database().LoadFiles({data + "/c/fltsim5/scenery/chicago.bgl"}, scenery::kDefaultLoadFlags, data);
}

const scenery::AirportRecord* Kord(const scenery::FacilityDatabase& db) {
  for (const scenery::AirportRecord* a : db.airportList)
    if (scenery::ToString(a->ident) == "KORD") return a;
  return nullptr;
}

template <class Controller>
std::vector<Controller*> Windows(app::CMainFrame& frame) {
  std::vector<Controller*> found;
  for (QMdiSubWindow* sub : frame.MdiArea().subWindowList(QMdiArea::StackingOrder))
    if (auto* child = dynamic_cast<app::CChildFrame*>(sub))
      if (auto* controller = dynamic_cast<Controller*>(child->Controller())) found.push_back(controller);
  return found;
}

}  // namespace

class RestoreWindowsGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void diagramPlateAndFlightPlanComeBack() {
    test_support::TempFolder folder;
    const std::string route = folder.File("route.fp");
    app_test::WriteRoute(route, 3);
    int plateHeading = -1;  // of the runway the plate was for, kept past the first run's database
    {
      Session first(folder, "[Session]\nRestoreWindows=1\n");
      QVERIFY(first.Start());
      first.Frame().resize(1100, 850);
      LoadChicago(first.App());
      app::CChildFrame* map = app_test::OpenMap(first.App(), app_test::UsaMap());
      QVERIFY(map != nullptr);
      auto& document = static_cast<app::CMapDocument&>(map->Document());
      const scenery::AirportRecord* kord = Kord(first.App().Database());
      QVERIFY(kord != nullptr);
      QVERIFY(first.App().OpenDiagram(document, *kord, 1) != nullptr);
      const scenery::RunwayRecord* plateRunway = nullptr;
      for (const scenery::RunwayRecord* r : kord->runways)
        if (r->ils2 != nullptr && plateRunway == nullptr) plateRunway = r;
      QVERIFY(plateRunway != nullptr);
      plateHeading = plateRunway->heading;
      QVERIFY(app::OpenPlateOfEnd(first.App(), document, *kord, *plateRunway, 2) != nullptr);
      QVERIFY(first.App().ConfirmRouteAndOpen(route));
      first.Stop();  // File Exit: the settings and the windows are written
    }
    const std::vector<prefs::SavedWindow> saved = prefs::ReadSavedWindows(prefs::Profile(folder.File("PELMAR.INI")));
    QCOMPARE(saved.size(), std::size_t{4});

    Session second(folder);
    QVERIFY(second.Start());
    LoadChicago(second.App());
    QCOMPARE(second.App().RestoreWindows(), 1);
    QCOMPARE(second.ChildCount(), 4);
    const auto diagrams = Windows<app::CDiagramController>(second.Frame());
    QCOMPARE(diagrams.size(), std::size_t{1});
    QVERIFY(diagrams[0]->View().Airport() == Kord(second.App().Database()));
    QCOMPARE(diagrams[0]->Units(), std::int16_t{1});
    const auto plates = Windows<app::CPlateController>(second.Frame());
    QCOMPARE(plates.size(), std::size_t{1});
    QVERIFY(!plates[0]->PlateSubject().end1);
    QVERIFY(plates[0]->PlateSubject().runway != nullptr);
    QCOMPARE(static_cast<int>(plates[0]->PlateSubject().runway->heading), plateHeading);
    QCOMPARE(second.App().Waypoints().Count(), 3);
    QVERIFY(second.App().OpenFlightPlanDocument() != nullptr);
    QCOMPARE(second.App().OpenFlightPlanDocument()->m_path, route);
    // The diagram and the plate share the map's document, as when they were opened from it.
    QCOMPARE(second.App().MapDocuments().size(), std::size_t{1});
    test_support::SaveShot(&second.Frame(), "restored_windows");
  }

  // With the box off (as at first) nothing is written, and Last Set keeps its own meaning.
  void offWritesNoWindows() {
    test_support::TempFolder folder;
    {
      Session run(folder);
      QVERIFY(run.Start());
      QVERIFY(app_test::OpenMap(run.App(), app_test::UsaMap()) != nullptr);
      run.Stop();
    }
    const std::string profile = test_support::ReadBytes(folder.File("PELMAR.INI"));
    QVERIFY(profile.find("[Windows]") == std::string::npos);
    QVERIFY(profile.find("[Session]") == std::string::npos);
  }
};

QTEST_MAIN(RestoreWindowsGuiTest)
#include "restore_windows_gui_test.moc"
