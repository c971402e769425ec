#pragma once

#include <string>

#include "flightplan/auto_route.h"
#include "platform/dialog_state.h"

// The "Auto Route" options dialog (resource 139): range share and corridor half-width, each an
// edit with a spin bar, and the two kinds of aid the router may use.
namespace flightplan {

enum AutoRouteControl : int {
  kRouteRange = 1227,
  kRouteRangeSpin = 1232,
  kRouteDeviation = 1220,
  kRouteDeviationSpin = 1233,
  kRouteToVor = 1221,
  kRouteToNdb = 1222,
};
inline constexpr int kAutoRouteResource = 139;

using platform::kSpinLineDown;
using platform::kSpinLineUp;

class CAutoRouteDlg {
 public:
  // Shows `options`; OnOk writes the four values back, `enabled` stays as it is.
  explicit CAutoRouteDlg(AutoRouteOptions& options) : m_options(options) {}

  void OnInitDialog();
  void SetEditText(int id, const std::string& text) { m_state.text[id] = text; }
  void SetCheck(int id, bool checked) { m_state.checked[id] = checked; }
  // A scroll code from spin bar `spinId`: the value of its edit moves by one within 0..100;
  // codes other than the two arrows are ignored.
  void OnSpin(int spinId, int code);
  // Leaving an edit: its text read as a signed integer, clamped to 0..100 and written back.
  void OnEditKillFocus(int id);
  // OK: both edits read and clamped as on leaving them, then the four values stored.
  void OnOk();

  const platform::DialogState& State() const { return m_state; }

 private:
  std::int16_t ReadEdit(int id) const;
  void WriteEdit(int id, std::int16_t value);

  AutoRouteOptions& m_options;
  platform::DialogState m_state;
};

// A signed integer as an edit box gives it: blanks, a sign and leading digits; 0 when none.
// Values beyond long saturate.
long ReadSignedInteger(const std::string& text);

}  // namespace flightplan
