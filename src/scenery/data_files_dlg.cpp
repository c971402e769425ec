#include "scenery/data_files_dlg.h"

#include <algorithm>
#include <filesystem>

#include "scenery/file_sets.h"

namespace scenery {

// The profile and settings are kept by reference, so both must outlive the dialog; ApplyOptions
// writes straight into the caller's settings.
CDataFilesDlg::CDataFilesDlg(prefs::Profile& profile, prefs::AppSettings& settings,
                             std::string bundledDataDir, bool databaseHasFacilities)
    : m_profile(profile),
      m_settings(settings),
      m_folder(profile, std::move(bundledDataDir)),
      m_databaseHasFacilities(databaseHasFacilities) {}

void CDataFilesDlg::OnInitDialog() {
  m_flags = m_settings.loadIds != 0 ? static_cast<LoadFlags>(kDefaultLoadFlags | kAssignAirportIds)
                                    : kDefaultLoadFlags;
  // The location must be set before Files() is asked below whether there is anything for Add All.
  m_folder.SetLocation(m_settings.drive, m_settings.directory);
  m_added.clear();
  m_addedSelection.clear();
  m_selectedFiles.clear();
  m_missing.clear();
  m_accepted = m_lastSet = m_reload = false;
  m_state.enabled.clear();
  for (int id : {kDfOk, kDfDetails, kDfAdd, kDfDelete, kDfSave}) Enable(id, false);
  m_setNames = FileSetNames(m_profile);
  if (!m_databaseHasFacilities) Enable(kDfReload, false);
  if (m_databaseHasFacilities || FileSetFiles(m_profile, kLastSetName).empty())
    Enable(kDfLastSet, false);
  Enable(kDfAddAll, !m_folder.Files().empty());
}

void CDataFilesDlg::OnDriveChange(int drive) {
  // OnDirectoryOpen(".") then leaves the directory at the root and serves just to clear the
  // selection and update the buttons.
  m_folder.SetLocation(drive, "\\");
  OnDirectoryOpen(".");
}

void CDataFilesDlg::OnFileTypeChange(int type) {
  m_folder.SetFileType(type == 1 ? FileType::kSimulatorData : FileType::kScenery);
  OnDirectoryOpen(".");
}

void CDataFilesDlg::OnDirectoryOpen(const std::string& name) {
  m_folder.OpenDirectory(name);
  // The selected names belong to the folder being left; if kept, OnAdd would join them to the new
  // folder's path.
  m_selectedFiles.clear();
  if (m_added.empty()) Enable(kDfOk, false);
  // A folder without scenery files has nothing to add.
  Enable(kDfAddAll, !m_folder.Files().empty());
}

void CDataFilesDlg::OnFileSelChange(const std::vector<std::string>& names) {
  m_selectedFiles = names;
  // Several files can be selected, but the name field, and so the Details paths, take the first
  // one.
  if (!names.empty()) SetFileNameText(names.front());
  Enable(kDfDetails, true);
  Enable(kDfAdd, true);
}

void CDataFilesDlg::SetFileNameText(const std::string& text) {
  m_fileName = text.substr(0, kMaxFileNameText);
}

void CDataFilesDlg::OnFilesAddedSelChange(const std::vector<int>& rows) {
  m_addedSelection = rows;
  Enable(kDfDelete, true);
}

void CDataFilesDlg::AddPaths(const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (!path.empty() && std::find(m_added.begin(), m_added.end(), path) == m_added.end())
      m_added.push_back(path);
  // Adding nothing (an empty set, a folder without files) leaves nothing to load or save.
  Enable(kDfOk, !m_added.empty());
  Enable(kDfSave, !m_added.empty());
}

void CDataFilesDlg::FindMissing(const std::vector<std::string>& paths) {
  m_missing.clear();
  for (const std::string& path : paths) {
    std::error_code ec;
    const std::string host = m_folder.HostPathOf(path);
    // An empty host path means no usable mapping. The error_code overload makes a failed lookup
    // count as missing instead of throwing.
    if (host.empty() || !std::filesystem::is_regular_file(host, ec)) m_missing.push_back(path);
  }
}

void CDataFilesDlg::OnFileSetSelChange(int row) {
  if (row < 0 || row >= static_cast<int>(m_setNames.size())) return;
  const std::vector<std::string> files =
      FileSetFiles(m_profile, m_setNames[static_cast<std::size_t>(row)]);
  // Missing files are reported but still added to the list; HostFiles leaves them out if they are
  // still absent.
  FindMissing(files);
  AddPaths(files);
}

void CDataFilesDlg::OnAdd() {
  std::vector<std::string> paths;
  for (const std::string& name : m_selectedFiles) paths.push_back(m_folder.DosPath(name));
  AddPaths(paths);
}

void CDataFilesDlg::OnAddAll() {
  std::vector<std::string> paths;
  for (const std::string& name : m_folder.Files()) paths.push_back(m_folder.DosPath(name));
  AddPaths(paths);
}

void CDataFilesDlg::OnDelete(bool shiftDown) {
  if (shiftDown) {
    m_added.clear();
  } else {
    std::vector<int> rows = m_addedSelection;
    // Rows go from the highest down, because each erase shifts the later ones: for rows 1 and 3,
    // erasing 1 first would move old row 3 to 2. Duplicates are dropped so that one row is not
    // erased twice.
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
      if (row >= 0 && row < static_cast<int>(m_added.size())) m_added.erase(m_added.begin() + row);
  }
  // The stored row numbers no longer match the shortened list.
  m_addedSelection.clear();
  if (m_added.empty()) {
    for (int id : {kDfOk, kDfDelete, kDfSave}) Enable(id, false);
  }
}

bool CDataFilesDlg::OnSave(const std::string& name) {
  if (SaveFileSet(m_profile, name, m_added) == SaveResult::kRefused) return false;
  m_setNames = FileSetNames(m_profile);
  return true;
}

void CDataFilesDlg::ApplyOptions(LoadFlags flags, int drive, const std::string& directory) {
  m_flags = flags;
  m_settings.drive = drive;
  m_settings.directory = directory;
  m_folder.SetLocation(drive, directory);
}

MapFolderResult CDataFilesDlg::OnMapFolder(int drive, const std::string& hostFolder) {
  namespace fs = std::filesystem;
  if (drive < 1 || drive > 26) return MapFolderResult::kRefused;
  std::error_code ec;
  if (hostFolder.empty() || !fs::is_directory(hostFolder, ec)) return MapFolderResult::kNoSuchFolder;
  std::string folder = fs::absolute(hostFolder, ec).lexically_normal().string();
  if (ec) return MapFolderResult::kNoSuchFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!prefs::MapDrive(m_profile, drive, folder)) return MapFolderResult::kRefused;
  OnDriveChange(drive);
  return MapFolderResult::kMapped;
}

int CDataFilesDlg::SuggestedMapDrive() const {
  const std::vector<MappedDrive> mapped = m_folder.MappedDrives();
  for (const MappedDrive& entry : mapped)
    if (entry.drive == m_folder.Drive() && entry.missing) return entry.drive;
  for (int drive = 4; drive <= 26; ++drive) {
    const bool taken = std::any_of(mapped.begin(), mapped.end(),
                                   [drive](const MappedDrive& entry) { return entry.drive == drive; });
    if (!taken) return drive;
  }
  return m_folder.Drive();
}

std::string CDataFilesDlg::DetailsDosPath() const { return m_folder.DosPath(m_fileName); }

std::string CDataFilesDlg::DetailsHostPath() const { return m_folder.HostPathOf(DetailsDosPath()); }

void CDataFilesDlg::OnLastSet() {
  // Replaces whatever was gathered so far, unlike choosing a named set, which appends.
  m_added = FileSetFiles(m_profile, kLastSetName);
  FindMissing(m_added);
  m_accepted = true;
  m_lastSet = true;
}

void CDataFilesDlg::OnOk() {
  if (m_added.empty()) return;
  // The list just accepted becomes the set that OnLastSet reads back.
  SaveFileSet(m_profile, kLastSetName, m_added);
  m_setNames = FileSetNames(m_profile);
  SetFileNameText(m_added.front());
  m_accepted = true;
  m_lastSet = false;
}

std::vector<std::string> CDataFilesDlg::HostFiles() const {
  std::vector<std::string> files;
  for (const std::string& path : m_added) {
    std::error_code ec;
    const std::string host = m_folder.HostPathOf(path);
    if (!host.empty() && std::filesystem::is_regular_file(host, ec)) files.push_back(host);
  }
  return files;
}

}  // namespace scenery
