// Files dropped on the main window: each goes through the code of the command that opens its
// kind, so a drop asks and reports exactly what the menu would.
#include <filesystem>

#include "app/app_logic.h"
#include "app/pelmar_app.h"
#include "flightplan/plan_formats.h"

namespace app {

void CPelmarApp::OpenDroppedFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const bool foreign = flightplan::SniffPlanFile(path) != flightplan::PlanFormat::kFlightPlan;
    switch (ClassifyDroppedFile(path, foreign)) {
      case DroppedKind::Map:
        OpenMapFile(path);
        break;
      case DroppedKind::FlightPlan:
        ConfirmRouteAndOpen(path);
        break;
      case DroppedKind::Unknown:
        m_prompts->Message(std::filesystem::path(path).filename().string() +
                           " is not a map or a flight plan Pelmar reads.");
        break;
    }
  }
}

}  // namespace app
