#include "app/documents.h"

#include <filesystem>

#include "app/app_logic.h"
#include "app/child_frame.h"
#include "app/pelmar_app.h"
#include "platform/qt/qt_surface.h"
#include "resources/resource_ids.h"

namespace app {

void CDocument::RetitleFrames() {
  const std::string title = Title();
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    const ViewController* view = m_frames[i]->Controller();
    m_frames[i]->setWindowTitle(platform::qt::FromWindows1252(
        FrameTitle(title, i, m_frames.size(), view != nullptr ? view->Subject() : std::string())));
  }
}

std::string CMapDocument::Title() const {
  return std::filesystem::path(m_doc.PathName()).filename().string();
}

std::string CFlightDocument::Title() const {
  return m_path.empty() ? std::string("Untitled")
                        : std::filesystem::path(m_path).filename().string();
}

bool CFlightDocument::SaveModified() {
  if (!m_doc.IsModified()) return true;
  switch (m_app.Prompts().AskYesNoCancel("Save changes to " + Title() + "?")) {
    case platform::Answer::Yes:
      return Save(m_path.empty());
    case platform::Answer::No:
      m_app.SetRouteSaved();
      return true;
    default:
      return false;
  }
}

bool CFlightDocument::Save(bool askForName) {
  std::string path = m_path;
  if (askForName || path.empty()) {
    path = m_app.Prompts().SaveFileName(flightplan::kSaveFilter, flightplan::kDefaultExtension);
    if (path.empty()) return false;
  }
  const flightplan::FileResult result = m_doc.OnSaveDocument(path, m_app.Waypoints());
  if (!result) {
    m_app.Prompts().Message(result.message);
    return false;
  }
  m_path = path;
  m_app.SetRouteSaved();
  RetitleFrames();
  m_app.AddRecentFile(path);
  return true;
}

bool CFlightDocument::OnCommand(int id) {
  if (id != resources::kFileSave) return false;
  Save(false);
  return true;
}

bool CFlightDocument::OnUpdateCommand(int id, platform::CommandUi& ui) {
  if (id != resources::kFileSave) return false;
  ui.Enable();
  return true;
}

}  // namespace app
