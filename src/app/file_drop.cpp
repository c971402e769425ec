// Files dropped on the main window: each goes through the code of the command that opens its
// kind, so a drop asks and reports exactly what the menu would.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/app_logic.h"
#include "app/pelmar_app.h"
#include "flightplan/plan_formats.h"
#include "app/main_frame.h"
#include "simdata/data_file.h"
#ifdef PELMAR_HAVE_SCENERY_UI
#include "scenery/ui/data_files_dialog.h"
#endif

namespace app {

namespace {

// Whether the file's first lines are a simulator's airport or navaid data.
bool IsSimulatorData(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (simdata::LooksGzip(head)) return true;  // its reader tells what it holds, or why not
  return simdata::ReadHeader(head).kind != simdata::DataKind::kNone;
}

}  // namespace

void CPelmarApp::OpenDroppedFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> scenery;
  for (const std::string& path : paths) {
    const bool foreign = flightplan::SniffPlanFile(path) != flightplan::PlanFormat::kFlightPlan;
    switch (ClassifyDroppedFile(path, foreign, IsSimulatorData(path))) {
      case DroppedKind::Scenery:
        scenery.push_back(path);
        break;
      case DroppedKind::Map:
        OpenMapFile(path);
        break;
      case DroppedKind::FlightPlan:
        ConfirmRouteAndOpen(path);
        break;
      case DroppedKind::Unknown:
        m_prompts->Message(std::filesystem::path(path).filename().string() +
                           " is not a map, a flight plan or scenery Pelmar reads.");
        break;
    }
  }
  if (!scenery.empty()) LoadDroppedScenery(scenery);
}

// Dropped scenery and simulator data join what is loaded, as the data-file dialog's OK does
// without "Reload All Files", in one load so that the linking passes run once.
void CPelmarApp::LoadDroppedScenery(const std::vector<std::string>& files) {
#ifdef PELMAR_HAVE_SCENERY_UI
  scenery::ui::DataFilesChoice choice;
  choice.accepted = true;
  choice.files = files;
  choice.flags = m_settings.loadIds != 0
                     ? static_cast<scenery::LoadFlags>(scenery::kDefaultLoadFlags | scenery::kAssignAirportIds)
                     : scenery::kDefaultLoadFlags;
  CloseDatabaseViews();
  const scenery::LoadReport report =
      scenery::ui::LoadChosenFiles(m_mainFrame.get(), m_database, choice, m_programDir);
  m_routeHistory.Reset(m_waypoints);
  TellLoadReport(report);
  RedrawMapDocuments();
#else
  (void)files;
#endif
}

}  // namespace app
