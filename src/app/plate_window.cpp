#include "app/pelmar_app.h"

namespace app {

// Placeholder until the plate window lands.
CChildFrame* CPelmarApp::OpenPlate(CMapDocument&, const plate::PlateSubject&) { return nullptr; }

}  // namespace app
