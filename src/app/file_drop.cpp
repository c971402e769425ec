// Files dropped on the main window: each goes through the code of the command that opens its
// kind, so a drop asks and reports exactly what the menu would.
#include <filesystem>
#include <fstream>

#include "app/app_logic.h"
#include "app/pelmar_app.h"
#include "flightplan/gpx.h"

namespace app {

namespace {

// The first bytes of a file, enough to tell a GPX document by its root element.
std::string Head(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}

}  // namespace

void CPelmarApp::OpenDroppedFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const std::string name = std::filesystem::path(path).filename().string();
    switch (ClassifyDroppedFile(path, Head(path))) {
      case DroppedKind::Map:
        OpenMapFile(path);
        break;
      case DroppedKind::FlightPlan:
        ConfirmRouteAndOpen(path);
        break;
      case DroppedKind::Gpx: {
        // Read once aside, so that a file that is no route costs the user nothing.
        flightplan::WaypointList scratch;
        if (const flightplan::FileResult tried = flightplan::ImportGpx(path, m_database, scratch); !tried) {
          m_prompts->Message(tried.message);
          break;
        }
        if (!ReleaseRoute()) break;
        if (const flightplan::FileResult read = flightplan::ImportGpx(path, m_database, m_waypoints); !read) {
          m_prompts->Message(read.message);
          break;
        }
        ShowFlightPlan();
        RedrawMapDocuments();
        break;
      }
      case DroppedKind::Unknown:
        m_prompts->Message(name + " is not a map, a flight plan or a GPX file.");
        break;
    }
  }
}

}  // namespace app
