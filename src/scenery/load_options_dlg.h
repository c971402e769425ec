#pragma once

#include <string>

#include "platform/dialog_state.h"
#include "scenery/load_flags.h"

// The "File Load Options" dialog (resource 114): the load flags by check box, and the
// simulator's drive and directory as one "C:\dir" text.
namespace scenery {

enum LoadOptionsControl : int {
  kOptAirports = 1078,
  kOptVor = 1079,
  kOptIls = 1080,
  kOptNdb = 1081,
  kOptLom = 1082,
  kOptAtis = 1085,
  kOptMarkers = 1104,
  kOptRunways = 1091,
  kOptVariation = 1137,
  kOptSkipZeroId = 1199,
  kOptCalculateId = 1200,
  kOptNoLabel = 1201,
  kOptAirportIds = 1241,
  kOptDirectory = 1084,
};

inline constexpr int kLoadOptionsResource = 114;

class CFileLoadOptionsDlg {
 public:
  // `drive`: A = 1; `directory`: DOS form without the drive.
  CFileLoadOptionsDlg(LoadFlags flags, int drive, std::string directory);

  void OnInitDialog();
  // A click on a box; the two ID radios exclude each other.
  void OnClicked(int id);
  // The directory text as the edit holds it (kept to 255 characters).
  void SetDirectoryText(const std::string& text);
  void OnOk();

  bool Checked(int id) const { return m_state.Checked(id); }
  bool Enabled(int id) const { return m_state.Enabled(id); }
  const std::string& DirectoryText() const { return m_directoryText; }

  // After OnOk: the flags rebuilt from the boxes, and the drive and directory read back from
  // the text (unchanged when the text is too short to name a drive).
  LoadFlags Flags() const { return m_flags; }
  int Drive() const { return m_drive; }
  const std::string& Directory() const { return m_directory; }

 private:
  void ApplyEnablingRule();

  LoadFlags m_flags;
  int m_drive;
  std::string m_directory;
  std::string m_directoryText;
  platform::DialogState m_state;  // the boxes' check marks and enabling
};

}  // namespace scenery
