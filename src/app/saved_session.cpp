// Restore windows: the document windows written into the profile as the program closes, and
// opened again after Last Set in the order they were stacked.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

#include "app/child_frame.h"
#include "app/diagram_window.h"
#include "app/flight_window.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "app/plate_window.h"
#include "app/views.h"
#include "app/window_state.h"
#include "prefs/saved_windows.h"
#include "resources/resource_ids.h"

namespace app {

namespace {

prefs::WindowRect RectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QRect GeometryOf(const prefs::WindowRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A maximized window keeps its normal place to come back to.
QRect NormalGeometry(const QMdiSubWindow& frame) {
  return frame.isMaximized() || frame.isMinimized() ? frame.normalGeometry() : frame.geometry();
}

}  // namespace

void CPelmarApp::SaveWindows() {
  std::vector<prefs::SavedWindow> saved;
  for (QMdiSubWindow* sub : m_mainFrame->MdiArea().subWindowList(QMdiArea::StackingOrder)) {
    auto* frame = dynamic_cast<CChildFrame*>(sub);
    if (frame == nullptr || frame->Controller() == nullptr) continue;
    prefs::SavedWindow w;
    const QRect geometry = NormalGeometry(*frame);
    if (!geometry.isValid()) continue;
    w.rect = RectOf(geometry);
    w.maximized = frame->isMaximized() ? 1 : 0;
    ViewController* controller = frame->Controller();
    if (auto* map = dynamic_cast<CMapController*>(controller)) {
      w.kind = prefs::SavedWindowKind::kMap;
      w.file = static_cast<CMapDocument&>(frame->Document()).m_doc.PathName();
      w.state = mapview::FormatMapSession(mapview::CaptureSession(map->View()));
    } else if (auto* diagram = dynamic_cast<CDiagramController*>(controller)) {
      if (diagram->View().Airport() == nullptr) continue;
      w.kind = prefs::SavedWindowKind::kDiagram;
      w.file = diagram->Document().m_doc.PathName();
      w.state = DiagramStateLine(*diagram->View().Airport(), diagram->Units());
    } else if (auto* plate = dynamic_cast<CPlateController*>(controller)) {
      const plate::PlateSubject& subject = plate->PlateSubject();
      if (subject.airport == nullptr || subject.runway == nullptr) continue;
      w.kind = prefs::SavedWindowKind::kPlate;
      w.file = static_cast<CMapDocument&>(frame->Document()).m_doc.PathName();
      w.state = PlateStateLine(*subject.airport, *subject.runway, subject.end1);
    } else if (dynamic_cast<CFlightController*>(controller) != nullptr) {
      // A route never saved has no file to come back from.
      w.kind = prefs::SavedWindowKind::kFlightPlan;
      w.file = static_cast<CFlightDocument&>(frame->Document()).m_path;
      if (w.file.empty()) continue;
    } else if (frame->MenuId() == resources::kMenuGps) {
      w.kind = prefs::SavedWindowKind::kGps;
    } else {
      continue;
    }
    saved.push_back(std::move(w));
  }
  prefs::WriteSavedWindows(m_profile, saved);
}

int CPelmarApp::RestoreWindows() {
  const std::vector<prefs::SavedWindow> saved = prefs::ReadSavedWindows(m_profile);
  // Windows on the same map share its document, as New Projection's do.
  std::map<std::string, CMapDocument*> documents;
  auto documentOf = [&](const std::string& path) -> CMapDocument* {
    if (const auto found = documents.find(path); found != documents.end()) return found->second;
    auto owned = std::make_unique<CMapDocument>();
    if (!owned->m_doc.OnOpenDocument(path)) return nullptr;  // gone since: left out quietly
    CMapDocument* document = owned.get();
    m_documents.push_back(std::move(owned));
    m_mapDocuments.push_back(document);
    documents[path] = document;
    return document;
  };
  int maps = 0;
  std::vector<std::pair<CChildFrame*, bool>> opened;
  for (const prefs::SavedWindow& w : saved) {
    CChildFrame* frame = nullptr;
    switch (w.kind) {
      case prefs::SavedWindowKind::kMap: {
        const std::optional<mapview::MapSession> session = mapview::ParseMapSession(w.state);
        CMapDocument* document = session ? documentOf(w.file) : nullptr;
        if (document == nullptr) break;
        const RestoredMap restore{*session, GeometryOf(w.rect)};
        frame = OpenMapWindow(*document, false, &restore);
        if (frame != nullptr) {
          ++maps;
          AddRecentFile(w.file);
        }
        break;
      }
      case prefs::SavedWindowKind::kDiagram: {
        const std::optional<DiagramState> state = FindDiagramState(m_database, w.state);
        CMapDocument* document = state ? documentOf(w.file) : nullptr;
        if (document != nullptr) frame = OpenDiagram(*document, *state->airport, static_cast<std::int16_t>(state->units));
        break;
      }
      case prefs::SavedWindowKind::kPlate: {
        const std::optional<PlateState> state = FindPlateState(m_database, w.state);
        CMapDocument* document = state ? documentOf(w.file) : nullptr;
        if (document != nullptr)
          frame = OpenPlate(*document, plate::PlateSubject{state->airport, state->runway, state->ils, state->end1});
        break;
      }
      case prefs::SavedWindowKind::kFlightPlan:
        if (m_openFlightPlan == nullptr) frame = OpenFlightPlanFile(w.file);
        break;
      case prefs::SavedWindowKind::kGps:
        if (m_gpsCommandEnabled) frame = OpenGps();
        break;
    }
    if (frame == nullptr) continue;
    if (w.kind != prefs::SavedWindowKind::kMap && w.kind != prefs::SavedWindowKind::kGps)
      frame->setGeometry(GeometryOf(w.rect));
    if (w.kind == prefs::SavedWindowKind::kGps) frame->move(w.rect.left, w.rect.top);
    opened.emplace_back(frame, w.maximized != 0);
  }
  for (const auto& [frame, maximized] : opened)
    if (maximized) frame->showMaximized();
  // The last window stacked on top is the active one again.
  if (!opened.empty()) m_mainFrame->MdiArea().setActiveSubWindow(opened.back().first);
  if (maps > 0) m_openedWithLastSet = false;
  return maps;
}

}  // namespace app
