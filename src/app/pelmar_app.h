#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_logic.h"
#include "app/documents.h"
#include "flightplan/route_edit.h"
#include "mapview/map_session.h"
#include "flightplan/waypoint_list.h"
#include "position/aircraft_position.h"
#include "plate/iap_view.h"
#include "platform/commands.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "prefs/app_settings.h"
#include "prefs/profile.h"
#include "scenery/facility_database.h"

class QWidget;
namespace platform::qt {
class TcpBroadcaster;
}

namespace app {

class CMainFrame;
class CChildFrame;
class CMapController;

// The application object: owns what outlives a window and carries the commands that belong
// to no window.
class CPelmarApp final : public platform::CommandTarget {
 public:
  explicit CPelmarApp(const std::string& profilePath);
  ~CPelmarApp() override;

  // Start-up in order; `loadDataFiles` false skips the data-file dialog (tests).
  bool InitInstance(bool loadDataFiles = true);
  // After the main window closed: clears the database once no window refers to it.
  void ExitInstance();

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;

  // Operations of the commands, also used by tests.
  void LoadDataFiles();
  // Says which files a load skipped and why (a message), and how many rows it left out of
  // the files it read (the status bar).
  void TellLoadReport(const scenery::LoadReport& report);
  CChildFrame* OpenMapFile(const std::string& path, bool openingLast = false);
  // Another window on an open map (New Projection...), or the first one of a new document.
  // With `restore` the window takes the saved place and state instead of asking.
  struct RestoredMap {
    mapview::MapSession session;
    QRect geometry;
  };
  CChildFrame* OpenMapWindow(CMapDocument& document, bool openingLast, const RestoredMap* restore = nullptr);
  // Restore windows: the document windows open now into the profile, and back at start
  // (saved_session.cpp). Restoring returns how many map windows came back.
  void SaveWindows();
  // The profile's last set loaded as its button would, without the dialog; false when there
  // is none.
  bool LoadLastSetAtStart();
  int RestoreWindows();
  void OpenFlightPlan();
  // File, Export Flight Plan: the route as GPX, a FlightGear route or an X-Plane plan, chosen by
  // the name's extension.
  void ExportFlightPlan();
  bool ConfirmRouteAndOpen(const std::string& path);
  // Files dropped on the main window, each opened as its menu command would (file_drop.cpp).
  void OpenDroppedFiles(const std::vector<std::string>& paths);
  void LoadDroppedScenery(const std::vector<std::string>& files);
  // Before the program closes: a route changed since it was last saved or opened, with no
  // flight-plan window to ask for it, goes through "Save Route?". False keeps the program
  // open (Cancel, the save dialog cancelled, or a save that failed).
  bool ConfirmRouteBeforeExit();
  // The route as it stands is in a file, or the user chose not to keep it.
  void SetRouteSaved() { m_routeUnsaved = false; }
  CChildFrame* OpenFlightPlanFile(const std::string& path);
  CChildFrame* ShowFlightPlan();
  // An airport diagram as another view of the map document (menu 5).
  CChildFrame* OpenDiagram(CMapDocument& document, const scenery::AirportRecord& airport,
                           std::int16_t measurement);
  // An approach plate as another view of the map document (menu 7).
  CChildFrame* OpenPlate(CMapDocument& document, const plate::PlateSubject& subject);
  void OpenRecentFile(int index);
  void ClearWaypoints();
  // Enter Route...: a route typed as identifiers and positions replaces the waypoint list.
  void EnterRoute();
  const flightplan::RouteHistory& RouteHistory() const { return m_routeHistory; }
  void RedrawMapDocuments();
  // Closes every diagram and plate window: they point into records a load may free.
  void CloseDatabaseViews();
  // The receiver's update timer: every map window redraws its aircraft (gps_window.cpp).
  void RefreshAircraftOnMaps();
  // A live position source started: every map shows and follows the aircraft.
  void ShowLiveAircraftOnMaps();
  // Navigation, Save Track...: the flown trail as a GPX track, written atomically.
  void SaveTrack();
  // The NMEA repeater ([Modem] NmeaRepeater=1, NmeaAddress=HOST:PORT, loopback port 10110 by
  // default): every fix as $GPRMC and $GPGGA to the TCP clients of that address, so that
  // another moving map can follow.
  bool NmeaRepeaterOn() const { return m_nmeaRepeater != nullptr; }
  void SetNmeaRepeater(bool on);
  void RepeatFix(double groundSpeedKt, double trackTrueDeg);
  void SaveSettings();
  void AddRecentFile(const std::string& path);
  void ShowAbout();

  // Called by a child frame as it goes; the last frame of a document ends the document.
  void OnFrameDestroyed(CDocument& document, CChildFrame& frame);
  void OnMapFocus(CChildFrame* frame, bool focused);

  scenery::FacilityDatabase& Database() { return m_database; }
  prefs::AppSettings& Settings() { return m_settings; }
  prefs::Profile& Profile() { return m_profile; }
  position::AircraftPosition& Aircraft() { return m_aircraft; }
  flightplan::WaypointList& Waypoints() { return m_waypoints; }
  std::int64_t& MapMemoryTotal() { return m_mapMemoryTotal; }
  platform::UserPrompts& Prompts() { return *m_prompts; }
  // Replaces the message boxes and file dialogs (not owned; null restores the real ones).
  void SetPrompts(platform::UserPrompts* prompts);
  const RecentFiles& RecentFileList() const { return m_recentFiles; }
  CMainFrame* MainFrame() { return m_mainFrame.get(); }
  CFlightDocument* OpenFlightPlanDocument() { return m_openFlightPlan; }
  const std::vector<CMapDocument*>& MapDocuments() const { return m_mapDocuments; }
  CChildFrame* ActiveMapView() const { return m_activeMapView; }
  bool GpsCommandEnabled() const { return m_gpsCommandEnabled; }
  bool OpenedWithLastSet() const { return m_openedWithLastSet; }
  const std::string& ProgramDir() const { return m_programDir; }

 private:
  // The receiver's window (gps_window.cpp).
  CChildFrame* OpenGps();
  // The first steps of ConfirmRouteAndOpen: the open flight plan saved and closed, or the
  // route saved on request, and the list emptied; false when the user cancelled.
  bool ReleaseRoute();
  void RunExportMap();
  CChildFrame* NewFrame(CDocument& document, int menuId);
  // The window of a flight plan, sized to its listing within the main window.
  CChildFrame* OpenFlightWindow(CFlightDocument& document);

  scenery::FacilityDatabase m_database;
  prefs::Profile m_profile;
  prefs::AppSettings m_settings;
  flightplan::WaypointList m_waypoints;
  flightplan::RouteHistory m_routeHistory;
  position::AircraftPosition m_aircraft;
  std::int64_t m_mapMemoryTotal = 0;
  RecentFiles m_recentFiles;

  std::vector<std::unique_ptr<CDocument>> m_documents;
  std::vector<CMapDocument*> m_mapDocuments;
  CChildFrame* m_activeMapView = nullptr;
  CFlightDocument* m_openFlightPlan = nullptr;
  std::string m_programDir;
  bool m_gpsCommandEnabled = true;
  bool m_openedWithLastSet = false;
  // The waypoints changed since they were last saved, opened or let go.
  bool m_routeUnsaved = false;
  // The five document types, in creation order.
  DocType m_mapTemplate = DocType::Map, m_diagramTemplate = DocType::Diagram,
          m_plateTemplate = DocType::Plate, m_flightTemplate = DocType::Flight,
          m_gpsTemplate = DocType::Gps;

  std::unique_ptr<platform::UserPrompts> m_qtPrompts;
  platform::UserPrompts* m_prompts = nullptr;
  std::unique_ptr<platform::HelpSystem> m_help;
  std::unique_ptr<CMainFrame> m_mainFrame;
  std::unique_ptr<platform::qt::TcpBroadcaster> m_nmeaRepeater;
};

// A document with no state of its own (the GPS receiver's).
class CPlainDocument final : public CDocument {
 public:
  CPlainDocument(DocType type, std::string title) : CDocument(type), m_title(std::move(title)) {}
  std::string Title() const override { return m_title; }

 private:
  std::string m_title;
};

}  // namespace app
