#pragma once

#include <string>

#include "platform/dialog_state.h"
#include "prefs/app_settings.h"

// The "Preferences" dialog (resource 129): the defaults of new windows and of the router.
namespace prefs {

enum PreferencesControl : int {
  kPrefResolution = 1177,
  kPrefMeasurement = 1178,
  kPrefGrid = 1173,
  kPrefApproach = 1174,
  kPrefDisplaced = 1175,
  kPrefIls = 1176,
  kPrefAirports = 1168,
  kPrefVor = 1169,
  kPrefNdb = 1170,
  kPrefLom = 1171,
  kPrefWaypoints = 1179,
  kPrefAircraft = 1172,
  kPrefRunways = 1198,
  kPrefRange = 1223,
  kPrefRangeSpin = 1234,
  kPrefDeviation = 1224,
  kPrefDeviationSpin = 1235,
  kPrefRouteVor = 1225,
  kPrefRouteNdb = 1226,
  kPrefLoadIds = 1242,
  kPrefHelp = 1204,
  // Beside the original controls: the session at start.
  kPrefRestoreWindows = 1300,
  kPrefLoadLastSet = 1301,
};

inline constexpr int kPreferencesResource = 129;

// Scroll codes of a spin bar; others, as kSpinOther, are ignored.
using platform::kSpinLineDown;
using platform::kSpinLineUp;
inline constexpr int kSpinOther = 8;

class CPreferencesDlg {
 public:
  // The spin bars and leaving an edit write into `settings` at once, whatever ends the dialog;
  // the check boxes only on OK.
  explicit CPreferencesDlg(AppSettings& settings);

  void OnInitDialog();
  void SetCheck(int id, bool checked);
  void SetEditText(int id, const std::string& text);
  void OnSpin(int spinId, int code);
  void OnEditKillFocus(int id);
  void OnOk();

  bool Checked(int id) const { return m_state.Checked(id); }
  const std::string& EditText(int id) const { return m_state.Text(id); }

 private:
  int* SettingOf(int editId);

  AppSettings& m_settings;
  platform::DialogState m_state;
};

// A signed integer read as the dialog reads an edit box: blanks, a sign, leading digits;
// anything else 0. Values beyond int saturate.
int ReadSignedInt(const std::string& text);

}  // namespace prefs
