#include "app/pelmar_app.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <filesystem>

#include "app/child_frame.h"
#include "app/enter_route_dialog.h"
#include "app/first_paint_probe.h"
#include "app/flight_window.h"
#include "app/main_frame.h"
#include "app/paths.h"
#include "app/qt_prompts.h"
#include "fileio/atomic_file.h"
#include "flightplan/plan_formats.h"
#include "platform/qt/print_host.h"
#include "platform/qt/tcp_broadcast.h"
#include "platform/qt/qt_surface.h"
#include "resources/resource_ids.h"
#include "version/about_text.h"
#ifdef PELMAR_HAVE_HELP_WINDOW
#include "platform/qt/help_window.h"
#endif
#ifdef PELMAR_HAVE_SCENERY_UI
#include "scenery/ui/data_files_dialog.h"
#endif
#ifdef PELMAR_HAVE_PREFS_UI
#include "prefs/ui/preferences_dialog.h"
#endif
#ifdef PELMAR_HAVE_BASEMAP_UI
#include "basemap/ui/map_transfer_dialogs.h"
#endif
#ifdef PELMAR_HAVE_AIRPORT_UI
#include "airport/ui/summary_dialog.h"
#endif

// The icons live in a static library, so their resources are registered by hand (outside any
// namespace, as the resource compiler names them).
static void InitResources() { Q_INIT_RESOURCE(pelmar); }

namespace app {

using namespace resources;

CPelmarApp::CPelmarApp(const std::string& profilePath) : m_profile(profilePath) {
  // Every map window and the listing follow the route as soon as it changes.
  m_waypoints.onRefresh = [this] {
    m_routeHistory.Observe(m_waypoints);
    RedrawMapDocuments();
    if (m_openFlightPlan == nullptr) return;
    for (CChildFrame* frame : m_openFlightPlan->m_frames)
      if (auto* listing = dynamic_cast<CFlightController*>(frame->Controller())) listing->Refresh();
  };
  m_waypoints.onModified = [this] {
    m_routeUnsaved = true;
    if (m_openFlightPlan != nullptr) m_openFlightPlan->m_doc.SetModifiedFlag();
  };
}

CPelmarApp::~CPelmarApp() {
  // The global help pointer is withdrawn while m_help still exists, so it never points at a
  // destroyed help window.
  platform::SetHelp(nullptr);
  // The window goes while the document lists are still alive, because frames report to
  // OnFrameDestroyed as they go. reset() nulls the pointer before deleting, so a status sink
  // called during the teardown finds null and does nothing.
  m_mainFrame.reset();
}

// Before InitInstance there is no m_qtPrompts yet, so passing null then leaves m_prompts null
// until start-up fills it in.
void CPelmarApp::SetPrompts(platform::UserPrompts* prompts) {
  m_prompts = prompts != nullptr ? prompts : m_qtPrompts.get();
}

bool CPelmarApp::InitInstance(bool loadDataFiles) {
  InitResources();
  // 1-3: the document list, the dialogs' colours, the recent-file list.
  m_mapDocuments.clear();
  m_openFlightPlan = nullptr;
  m_activeMapView = nullptr;
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  palette.setColor(QPalette::WindowText, Qt::black);
  QApplication::setPalette(palette, "QDialog");
  m_recentFiles.Load(m_profile);
  // 4: the document types are the DocType members, created with the application.
  // 5: the main window with its bars.
  m_mainFrame = std::make_unique<CMainFrame>(*this);
  m_qtPrompts = std::make_unique<QtPrompts>(m_mainFrame.get());
  if (m_prompts == nullptr) m_prompts = m_qtPrompts.get();
#ifdef PELMAR_HAVE_HELP_WINDOW
  m_help = std::make_unique<platform::qt::HelpWindow>(HelpDir());
  platform::SetHelp(m_help.get());
#endif
  m_settings = prefs::ReadSettings(m_profile);
  // 6: the bars' show codes.
  m_mainFrame->ToolBar().setVisible(m_settings.tool != 0);
  m_mainFrame->StatusBar().setVisible(m_settings.status != 0);
  // 7: placement, kept on a screen.
  std::vector<prefs::WindowRect> screens;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  }
  const prefs::WindowRect rect = SanePlacement(m_settings.size, screens);
  m_mainFrame->move(rect.left, rect.top);
  m_mainFrame->resize(rect.right - rect.left, rect.bottom - rect.top);
  if (m_settings.maximized != 0) {
    m_mainFrame->showMaximized();
  } else {
    m_mainFrame->show();
  }
  // 8, 9: the other settings are read with the rest; update the window.
  m_mainFrame->update();
  // 10: the program's folder (arpt_ids.txt, the help files).
  m_programDir = BundledDataDir() + "/";
  // 11: the data files, then the last map.
  if (loadDataFiles) {
    // "Load the last set at start" skips the dialog when there is a last set to load.
    if (m_settings.loadLastSet == 0 || !LoadLastSetAtStart()) LoadDataFiles();
    // Restore windows brings back the whole layout after Last Set; without it, or with nothing
    // saved, the last map opens as it always did.
    if (m_openedWithLastSet && (m_settings.restoreWindows == 0 || RestoreWindows() == 0))
      OpenMapFile(LastMapPath(m_settings.lastMap, BundledDataDir()), true);
  }
  return true;
}

// The windows go first, since their views may point into the database and their frames refer to
// the documents. SaveSettings needs the main window, so it has to be called before this.
void CPelmarApp::ExitInstance() {
  m_mainFrame.reset();
  m_database.Clear();
  m_mapDocuments.clear();
  m_documents.clear();
  m_programDir.clear();
  m_recentFiles.Save(m_profile);
}

void CPelmarApp::SaveSettings() {
  CMainFrame& frame = *m_mainFrame;
  const Qt::WindowStates state = frame.windowState();
  const bool normal =
      (state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0;
  const QRect normalRect = normal ? QRect(frame.pos(), frame.size()) : frame.normalGeometry();
  if (normalRect.isValid())
    m_settings.size = {normalRect.left(), normalRect.top(), normalRect.left() + normalRect.width(),
                       normalRect.top() + normalRect.height()};
  m_settings.maximized =
      (state & Qt::WindowMaximized) != 0 && (state & Qt::WindowMinimized) == 0 ? 1 : 0;
  m_settings.tool = frame.ToolBar().isVisible() ? 5 : 0;
  m_settings.status = frame.StatusBar().isVisible() ? 5 : 0;
  prefs::WriteSettings(m_profile, m_settings);
  if (m_settings.restoreWindows != 0) SaveWindows();
  m_recentFiles.Save(m_profile);
  // Each write rewrites the whole file, so only what is still missing after both counts.
  if (m_profile.Unsaved())
    m_prompts->Message("Cannot save the settings to " + m_profile.Path() + ": " +
                       fileio::FailureReason(m_profile.LastError()));
}

void CPelmarApp::AddRecentFile(const std::string& path) {
  m_recentFiles.Add(path);
  m_recentFiles.Save(m_profile);
  // The menu is rebuilt under its current id so that it can pick up the changed list.
  if (m_mainFrame) m_mainFrame->ShowMenu(m_mainFrame->MenuId());
}

void CPelmarApp::LoadDataFiles() {
#ifdef PELMAR_HAVE_SCENERY_UI
  PressLastSetWhenShown();
  const scenery::ui::DataFilesChoice choice =
      scenery::ui::RunDataFilesDialog(m_mainFrame.get(), m_profile, m_settings, BundledDataDir(),
                                      scenery::ui::HasFacilities(m_database));
  if (choice.accepted) {
    CloseDatabaseViews();
    m_openedWithLastSet = choice.lastSet;
    // The database is about to be emptied: no waypoint may keep pointing into it.
    if (choice.reloadAll) ClearWaypoints();
    const scenery::LoadReport report =
        scenery::ui::LoadChosenFiles(m_mainFrame.get(), m_database, choice, m_programDir);
    // Earlier states may name facilities the load freed.
    m_routeHistory.Reset(m_waypoints);
    TellLoadReport(report);
    const std::string again = scenery::AlreadyLoadedText(report);
    if (!again.empty()) m_prompts->Message(again);
  }
#endif
  RedrawMapDocuments();
}

bool CPelmarApp::LoadLastSetAtStart() {
#ifdef PELMAR_HAVE_SCENERY_UI
  const scenery::ui::DataFilesChoice choice = scenery::ui::LastSetChoice(m_profile, m_settings, BundledDataDir());
  if (!choice.accepted) return false;
  m_openedWithLastSet = true;
  const scenery::LoadReport report =
      scenery::ui::LoadChosenFiles(m_mainFrame.get(), m_database, choice, m_programDir);
  m_routeHistory.Reset(m_waypoints);
  TellLoadReport(report);
  RedrawMapDocuments();
  return true;
#else
  return false;
#endif
}

void CPelmarApp::TellLoadReport(const scenery::LoadReport& report) {
  const std::string files = scenery::SkippedFilesText(report);
  const std::string rows = scenery::SkippedRowsText(report);
  if (!files.empty()) {
    m_prompts->Message("These files were not loaded:\n" + files + (rows.empty() ? "" : "\n" + rows));
  } else if (!rows.empty() && m_mainFrame) {
    m_mainFrame->SetStatusText(0, platform::qt::FromWindows1252(rows.substr(0, rows.find('\n'))));
  }
}

void CPelmarApp::CloseDatabaseViews() {
  // Frames are gathered first because deleting one alters its document's m_frames, and the last
  // one also removes the document from m_mapDocuments; closing inside the loops would invalidate
  // both iterations.
  std::vector<CChildFrame*> frames;
  for (CMapDocument* document : m_mapDocuments)
    for (CChildFrame* frame : document->m_frames)
      if (frame->MenuId() == kMenuDiagram || frame->MenuId() == kMenuPlate) frames.push_back(frame);
  // Closed first, so that another window becomes the active one while this one is whole; then
  // gone at once, not at the next idle moment: the load is about to free their records.
  for (CChildFrame* frame : frames) {
    frame->close();
    delete frame;
  }
}

void CPelmarApp::RedrawMapDocuments() {
  for (CMapDocument* document : m_mapDocuments)
    for (CChildFrame* frame : document->m_frames) frame->Window().Invalidate();
}

// The caller still has to add the frame to the main window and give it a controller.
CChildFrame* CPelmarApp::NewFrame(CDocument& document, int menuId) {
  auto* frame = new CChildFrame(*this, document, menuId);
  frame->Window().SetStatusSink([this](int pane, const std::string& text) {
    if (m_mainFrame) m_mainFrame->SetStatusText(pane, platform::qt::FromWindows1252(text));
  });
  // m_prompts is looked up at each message, so SetPrompts also takes effect for windows already
  // open.
  frame->Window().SetMessageSink([this](const std::string& text) { m_prompts->Message(text); });
  return frame;
}

CChildFrame* CPelmarApp::OpenMapFile(const std::string& path, bool openingLast) {
  // "Last Set" is for the first map opened after it, whether or not that map opens: a later
  // one must not take the last projection unasked.
  openingLast = openingLast || m_openedWithLastSet;
  m_openedWithLastSet = false;
  auto owned = std::make_unique<CMapDocument>();
  CMapDocument& document = *owned;
  if (const basemap::MapResult result = document.m_doc.OnOpenDocument(path); !result) {
    m_prompts->Message(result.message);
    return nullptr;
  }
  m_documents.push_back(std::move(owned));
  m_mapDocuments.push_back(&document);
  CChildFrame* frame = OpenMapWindow(document, openingLast);
  if (frame == nullptr) return nullptr;
  AddRecentFile(path);
  return frame;
}

CChildFrame* CPelmarApp::OpenMapWindow(CMapDocument& document, bool openingLast, const RestoredMap* restore) {
  CChildFrame* frame = NewFrame(document, kMenuMap);
  if (restore != nullptr)
    frame->setGeometry(restore->geometry);
  else
    frame->resize(std::max(m_mainFrame->MdiArea().width() * 3 / 4, 300),
                  std::max(m_mainFrame->MdiArea().height() * 3 / 4, 240));
  auto controller = std::make_unique<CMapController>(frame->Window(), document, *this);
  CMapController& map = *controller;
  frame->SetController(std::move(controller));
  frame->Window().SetFocusSink([this, frame](bool focused) { OnMapFocus(frame, focused); });
  m_mainFrame->AddChild(frame);
  if (!map.Open(openingLast, restore != nullptr ? &restore->session : nullptr)) {
    frame->close();
    return nullptr;
  }
  document.RetitleFrames();
  return frame;
}

void CPelmarApp::OnMapFocus(CChildFrame* frame, bool focused) {
  if (focused) {
    m_activeMapView = frame;
  } else if (m_activeMapView == frame) {
    // Reached only if this frame is still the active one. When focus passes between two maps, a
    // loss reported after the other's gain must not clear the new view.
    m_activeMapView = nullptr;
  }
}

// The frame must already have left document.m_frames, or the emptiness test below would keep the
// document alive.
void CPelmarApp::OnFrameDestroyed(CDocument& document, CChildFrame& frame) {
  if (m_activeMapView == &frame) m_activeMapView = nullptr;
  if (!document.m_frames.empty()) return;
  // The comparison matters when a new plan has been opened before an old plan's frame goes: the
  // pointer to the new one survives.
  if (&document == m_openFlightPlan) m_openFlightPlan = nullptr;
  if (document.Type() == DocType::Gps) m_gpsCommandEnabled = true;
  std::erase(m_mapDocuments, &document);
  // This frees the document, so every other pointer to it is cleared first and `document` must not
  // be used afterwards.
  std::erase_if(m_documents,
                [&](const std::unique_ptr<CDocument>& d) { return d.get() == &document; });
}

// Expects that no plan is open; OnUpdateCommand enables the command only then.
CChildFrame* CPelmarApp::ShowFlightPlan() {
  auto owned = std::make_unique<CFlightDocument>(*this);
  CFlightDocument& document = *owned;
  document.m_doc.OnNewDocument(
      static_cast<std::int16_t>(m_settings.projectionMeasurement != 0 ? 1 : 0));
  // This plan came from the current route and not from a file, so it starts out as modified.
  document.m_doc.SetModifiedFlag();
  m_documents.push_back(std::move(owned));
  m_openFlightPlan = &document;
  return OpenFlightWindow(document);
}

CChildFrame* CPelmarApp::OpenFlightWindow(CFlightDocument& document) {
  CChildFrame* frame = NewFrame(document, kMenuFlightPlan);
  auto controller =
      std::make_unique<CFlightController>(frame->Window(), *this, document.m_doc.m_units);
  CFlightController& view = *controller;
  frame->SetController(std::move(controller));
  m_mainFrame->AddChild(frame);
  // FitChild works within the MDI area, so the frame is added first, and the extent is read only
  // once the listing is open.
  view.Open();
  // Room for the scroll bars too: they go only once the listing fits beside them.
  m_mainFrame->FitChild(frame, QSize(view.Extent().cx, view.Extent().cy), {320, 200});
  return frame;
}

CChildFrame* CPelmarApp::OpenFlightPlanFile(const std::string& path) {
  auto owned = std::make_unique<CFlightDocument>(*this);
  CFlightDocument& document = *owned;
  // Another program's route opens as a new, unsaved plan: Save Route must never write our
  // binary layout over the user's GPX, FlightGear or X-Plane file.
  const flightplan::PlanFormat format = flightplan::SniffPlanFile(path);
  const bool foreign = format != flightplan::PlanFormat::kFlightPlan;
  flightplan::FileResult result;
  if (foreign) {
    document.m_doc.OnNewDocument(
        static_cast<std::int16_t>(m_settings.projectionMeasurement != 0 ? 1 : 0));
    result = flightplan::ImportPlan(format, path, m_database, m_waypoints);
  } else {
    result = document.m_doc.OnOpenDocument(path, m_database, m_waypoints);
  }
  if (!result) {
    m_prompts->Message(result.message);
    return nullptr;
  }
  if (foreign) {
    document.m_doc.SetModifiedFlag();
    if (!result.message.empty()) m_prompts->Message(result.message);
  } else {
    document.m_path = path;
  }
  m_routeUnsaved = false;
  m_documents.push_back(std::move(owned));
  m_openFlightPlan = &document;
  // A flight plan read from its file starts a history of its own, as a document does.
  m_routeHistory.Reset(m_waypoints);
  CChildFrame* frame = OpenFlightWindow(document);
  AddRecentFile(path);
  RedrawMapDocuments();
  return frame;
}

bool CPelmarApp::ReleaseRoute() {
  if (m_openFlightPlan != nullptr) {
    CFlightDocument* open = m_openFlightPlan;
    if (!open->SaveModified()) return false;
    open->m_doc.SetModifiedFlag(false);
    for (CChildFrame* frame : std::vector<CChildFrame*>(open->m_frames)) {
      frame->close();
    }
    if (!m_waypoints.Empty()) m_waypoints.ClearWaypoints();
  } else if (!m_waypoints.Empty()) {
    switch (m_prompts->AskYesNoCancel("Save Route?")) {
      case platform::Answer::Yes: {
        const std::string target =
            m_prompts->SaveFileName(flightplan::kSaveFilter, flightplan::kDefaultExtension);
        if (const flightplan::FileResult saved =
                target.empty() ? flightplan::FileResult{}
                               : flightplan::SaveRouteFromPrompt(target, m_waypoints);
            !saved) {
          m_prompts->Message(saved.message);
          return false;
        }
        m_waypoints.ClearWaypoints();
        break;
      }
      case platform::Answer::No:
        m_waypoints.ClearWaypoints();
        break;
      default:
        return false;
    }
  }
  return true;
}

bool CPelmarApp::ConfirmRouteAndOpen(const std::string& path) {
  return ReleaseRoute() && OpenFlightPlanFile(path) != nullptr;
}

bool CPelmarApp::ConfirmRouteBeforeExit() {
  if (m_openFlightPlan != nullptr || m_waypoints.Empty() || !m_routeUnsaved) return true;
  switch (m_prompts->AskYesNoCancel("Save Route?")) {
    case platform::Answer::Yes: {
      const std::string target =
          m_prompts->SaveFileName(flightplan::kSaveFilter, flightplan::kDefaultExtension);
      // Unlike before opening another plan, nothing replaces the route here: without a file
      // it would be lost, so the program stays.
      if (target.empty()) return false;
      if (const flightplan::FileResult result =
              flightplan::SaveRouteFromPrompt(target, m_waypoints);
          !result) {
        m_prompts->Message(result.message);
        return false;
      }
      AddRecentFile(target);
      m_routeUnsaved = false;
      return true;
    }
    case platform::Answer::No:
      return true;
    default:
      return false;
  }
}

void CPelmarApp::OpenFlightPlan() {
  const std::string path =
      m_prompts->OpenFileName(flightplan::kOpenAnyPlanFilter, flightplan::kDefaultExtension);
  if (!path.empty()) ConfirmRouteAndOpen(path);
}

void CPelmarApp::ExportFlightPlan() {
  const std::string path =
      m_prompts->SaveFileName(flightplan::kExportPlanFilter, flightplan::kExportPlanExtension);
  if (path.empty()) return;
  const flightplan::PlanFormat format =
      flightplan::ExportFormatForName(path).value_or(flightplan::PlanFormat::kGpx);
  if (const flightplan::FileResult result = flightplan::ExportPlan(format, path, m_waypoints);
      !result) {
    m_prompts->Message(result.message);
  }
}

void CPelmarApp::OpenRecentFile(int index) {
  const std::vector<std::string>& paths = m_recentFiles.Paths();
  if (index < 0 || index >= static_cast<int>(paths.size())) return;
  // Copied, not referenced: opening the file calls AddRecentFile, which changes the list that
  // `paths` refers to.
  const std::string path = paths[index];
  if (IsMapPath(path)) {
    OpenMapFile(path);
  } else {
    ConfirmRouteAndOpen(path);
  }
}

void CPelmarApp::EnterRoute() {
  EnteredRoute entered{flightplan::FormatRouteString(m_waypoints), true};
  for (;;) {
    const std::optional<EnteredRoute> answer = RunEnterRouteDialog(m_mainFrame.get(), entered);
    if (!answer) return;
    entered = *answer;
    const flightplan::ParsedRoute route = flightplan::ParseRouteString(m_database, entered.text);
    if (route.error.empty() && !route.points.empty()) {
      flightplan::AutoRouteOptions options;
      options.enabled = entered.autoRoute ? 1 : 0;
      options.rangePercent = static_cast<std::int16_t>(m_settings.autoRouteRange);
      options.deviationNm = static_cast<std::int16_t>(m_settings.autoRouteDeviation);
      options.toVor = static_cast<std::int16_t>(m_settings.autoRouteVor);
      options.toNdb = static_cast<std::int16_t>(m_settings.autoRouteNdb);
      flightplan::ReplaceRoute(m_waypoints, m_database, options, route.points);
      return;
    }
    m_prompts->Message(route.error.empty() ? "Type the route's points, such as KORD BUU KMSN." : route.error);
  }
}

void CPelmarApp::ClearWaypoints() {
  m_waypoints.ClearWaypoints();
  // Done after the clearing, since an onModified raised by it would set the flag again.
  if (m_openFlightPlan != nullptr) m_openFlightPlan->m_doc.SetModifiedFlag(false);
  RedrawMapDocuments();
}

void CPelmarApp::RunExportMap() {
#ifdef PELMAR_HAVE_BASEMAP_UI
  if (m_activeMapView == nullptr) return;
  // The cast relies on OnMapFocus being given only frames of map documents, as the focus sink in
  // OpenMapWindow does.
  auto& document = static_cast<CMapDocument&>(m_activeMapView->Document());
  basemap::ui::RunExportMap(m_mainFrame.get(), document.m_doc.PathName());
#endif
}

void CPelmarApp::ShowAbout() {
  QDialog dialog(m_mainFrame.get());
  dialog.setWindowTitle(QStringLiteral("About Pelmar"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(&dialog);
  icon->setPixmap(QIcon(QStringLiteral(":/icons/pelmar.svg")).pixmap(48, 48));
  row->addWidget(icon);
  row->addSpacing(12);
  row->addWidget(new QLabel(QString::fromStdString(version::AboutLine()), &dialog));
  row->addStretch();
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}

bool CPelmarApp::OnCommand(int id) {
  switch (id) {
    case kFileOpen: {
      const std::string path = m_prompts->OpenFileName("Map Files (*.map)|*.map||", "map");
      if (!path.empty()) OpenMapFile(path);
      return true;
    }
    case kOpenFlightPlan:
      OpenFlightPlan();
      return true;
    case kExportFlightPlan:
      ExportFlightPlan();
      return true;
    case kLoadDataFiles:
      LoadDataFiles();
      return true;
    case kPreferences:
#ifdef PELMAR_HAVE_PREFS_UI
      prefs::ui::RunPreferencesDialog(m_mainFrame.get(), m_settings);
#endif
      return true;
    case kClearWaypoints:
      ClearWaypoints();
      return true;
    case kShowFlightPlan:
      ShowFlightPlan();
      return true;
    case kGps:
      OpenGps();
      return true;
    case kSaveTrack:
      SaveTrack();
      return true;
    case kRepeatNmea:
      SetNmeaRepeater(!NmeaRepeaterOn());
      return true;
    case kLegend:
      platform::Help().ShowLegend();
      return true;
    case kHelpIndex:
      platform::Help().ShowContents();
      return true;
    case kHelpUsing:
      platform::Help().ShowContext(platform::kCommandHelpBase + kHelpUsing);
      return true;
    case kTechSupport:
      platform::Help().ShowContext(0x1802B);
      return true;
    case kAppAbout:
      ShowAbout();
      return true;
    case kAppExit:
      m_mainFrame->close();
      return true;
    case kPrintSetup:
      platform::qt::RunPrintSetup(m_mainFrame.get());
      return true;
    case kSummary:
#ifdef PELMAR_HAVE_AIRPORT_UI
      airport::ui::RunSummaryDialog(
          m_mainFrame.get(), m_database, m_waypoints.Count(),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(m_mapMemoryTotal, 0, INT32_MAX)));
#endif
      return true;
    case kImportMap:
#ifdef PELMAR_HAVE_BASEMAP_UI
      if (const std::string made = basemap::ui::RunImportMap(m_mainFrame.get()); !made.empty())
        OpenMapFile(made);
#endif
      return true;
    case kExportMap:
      RunExportMap();
      return true;
    case kEditUndo:
      m_routeHistory.Undo(m_waypoints);
      return true;
    case kEditRedo:
      m_routeHistory.Redo(m_waypoints);
      return true;
    case kEnterRoute:
      EnterRoute();
      return true;
    default:
      break;
  }
  if (id >= kRecentFile1 && id <= kRecentFile4) {
    OpenRecentFile(id - kRecentFile1);
    return true;
  }
  return false;
}

bool CPelmarApp::OnUpdateCommand(int id, platform::CommandUi& ui) {
  switch (id) {
    case kFileOpen:
    case kLoadDataFiles:
    case kPreferences:
    case kLegend:
    case kHelpIndex:
    case kHelpUsing:
    case kTechSupport:
    case kAppAbout:
    case kAppExit:
    case kPrintSetup:
    case kSummary:
    case kImportMap:
      ui.Enable();
      return true;
    case kOpenFlightPlan:
      ui.Enable(m_openFlightPlan == nullptr);
      return true;
    case kClearWaypoints:
    case kExportFlightPlan:
      ui.Enable(!m_waypoints.Empty());
      return true;
    case kShowFlightPlan:
      ui.Enable(!m_waypoints.Empty() && m_openFlightPlan == nullptr);
      return true;
    case kGps:
      ui.Enable(m_gpsCommandEnabled);
      return true;
    case kSaveTrack:
      ui.Enable(!m_aircraft.trail.Points().empty());
      return true;
    case kRepeatNmea:
      ui.Enable();
      ui.SetCheck(NmeaRepeaterOn());
      return true;
    case kExportMap:
      ui.Enable(m_activeMapView != nullptr);
      return true;
    // Undo and Redo act on the route only: with no change of it to take back they stay
    // disabled, as they always were.
    case kEditUndo:
      ui.Enable(m_routeHistory.CanUndo());
      return true;
    case kEditRedo:
      ui.Enable(m_routeHistory.CanRedo());
      return true;
    case kEnterRoute:
      ui.Enable();
      return true;
    default:
      break;
  }
  if (id >= kRecentFile1 && id <= kRecentFile4) {
    ui.Enable(id - kRecentFile1 < static_cast<int>(m_recentFiles.Paths().size()));
    return true;
  }
  return false;
}

}  // namespace app
