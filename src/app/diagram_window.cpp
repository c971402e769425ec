#include "app/pelmar_app.h"

namespace app {

// Placeholder until the diagram window lands.
CChildFrame* CPelmarApp::OpenDiagram(CMapDocument&, const scenery::AirportRecord&, std::int16_t) {
  return nullptr;
}

}  // namespace app
