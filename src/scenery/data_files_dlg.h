#pragma once

#include <string>
#include <vector>

#include "platform/dialog_state.h"
#include "prefs/app_settings.h"
#include "prefs/profile.h"
#include "scenery/dos_folder.h"
#include "scenery/load_flags.h"

// The "Open Flight Simulator Data Files" dialog (resource 1536): a file list of the
// simulator's folders with the "Files Added:" list, named file sets, "Las&t Set", "&Reload
// All Files" and the load options.
namespace scenery {

enum DataFilesControl : int {
  kDfOk = 1,
  kDfCancel = 2,
  kDfHelp = 1038,
  kDfFilesAdded = 1072,
  kDfAdd = 1073,
  kDfDelete = 1074,
  kDfAddAll = 1075,
  kDfDetails = 1076,
  kDfOptions = 1077,
  kDfSave = 1092,
  kDfFileSets = 1093,
  kDfFileName = 1152,
  kDfReload = 1196,
  kDfLastSet = 1238,
  kDfMapFolder = 1290,  // "&Map a Folder..." beside the drives
};

// The "Map a Folder" dialog: a drive letter, a host folder and a button to browse for it.
enum MapFolderControl : int { kMfDrive = 1291, kMfFolder = 1292, kMfBrowse = 1293 };

enum class MapFolderResult { kMapped, kNoSuchFolder, kRefused };

inline constexpr int kDataFilesResource = 1536;
inline constexpr int kSaveFileSetResource = 116;
inline constexpr int kSaveFileSetEdit = 1103;
inline constexpr std::size_t kMaxFileNameText = 127;

class CDataFilesDlg {
 public:
  // `databaseHasFacilities`: the database already holds an airport, VOR, NDB or LOM.
  CDataFilesDlg(prefs::Profile& profile, prefs::AppSettings& settings, std::string bundledDataDir,
                bool databaseHasFacilities);

  void OnInitDialog();

  // Browsing.
  DosFolder& Folder() { return m_folder; }
  const DosFolder& Folder() const { return m_folder; }
  void OnDriveChange(int drive);
  // "List Files of Type": 0 scenery files, 1 simulator data files.
  void OnFileTypeChange(int type);
  void OnDirectoryOpen(const std::string& name);
  void OnFileSelChange(const std::vector<std::string>& names);
  void SetFileNameText(const std::string& text);
  const std::string& FileNameText() const { return m_fileName; }

  // The Files Added list and the file sets.
  void OnFilesAddedSelChange(const std::vector<int>& rows);
  void OnFileSetSelChange(int row);
  void OnAdd();
  void OnAddAll();
  void OnDelete(bool shiftDown);
  // False when the profile cannot hold a set of that name.
  bool OnSave(const std::string& name);
  void SetReloadChecked(bool checked) { m_reload = checked; }

  // "Map a Folder...": maps a drive letter (A = 1) to an existing host folder in [Drives],
  // kept in the profile, and moves to the drive's root. A relative folder is taken from the
  // current folder; kRefused for a letter outside A..Z or a profile that cannot hold it.
  MapFolderResult OnMapFolder(int drive, const std::string& hostFolder);
  // The letter "Map a Folder..." offers first: the current drive when its folder is missing
  // (to map it again), else the first unmapped letter from D:, else the current drive.
  int SuggestedMapDrive() const;

  // "&Options": the options dialog's result, its flags and its drive and directory.
  void ApplyOptions(LoadFlags flags, int drive, const std::string& directory);
  // "&Details": the DOS and host path of the file it reports on.
  std::string DetailsDosPath() const;
  std::string DetailsHostPath() const;

  // The two endings that hand files over.
  void OnLastSet();
  void OnOk();

  bool Enabled(int id) const { return m_state.Enabled(id); }
  const std::vector<std::string>& FilesAdded() const { return m_added; }
  const std::vector<std::string>& FileSets() const { return m_setNames; }
  // DOS paths of the last chosen set that no host file answers; the host says so.
  const std::vector<std::string>& MissingFiles() const { return m_missing; }
  LoadFlags Flags() const { return m_flags; }
  prefs::AppSettings& Settings() { return m_settings; }
  bool ReloadChecked() const { return m_reload; }

  // After OnOk / OnLastSet.
  bool Accepted() const { return m_accepted; }
  bool LastSet() const { return m_lastSet; }
  bool ReloadAll() const { return m_accepted && !m_lastSet && m_reload; }
  // The host files of the Files Added list in order; entries no file answers are skipped.
  std::vector<std::string> HostFiles() const;

 private:
  void AddPaths(const std::vector<std::string>& paths);
  void Enable(int id, bool on) { m_state.enabled[id] = on; }
  void FindMissing(const std::vector<std::string>& paths);

  prefs::Profile& m_profile;
  prefs::AppSettings& m_settings;
  DosFolder m_folder;
  bool m_databaseHasFacilities;
  LoadFlags m_flags = kDefaultLoadFlags;
  std::vector<std::string> m_selectedFiles;
  std::string m_fileName;
  std::vector<std::string> m_added;
  std::vector<int> m_addedSelection;
  std::vector<std::string> m_setNames;
  std::vector<std::string> m_missing;
  platform::DialogState m_state;  // the buttons' enabling
  bool m_reload = false;
  bool m_accepted = false;
  bool m_lastSet = false;
};

}  // namespace scenery
