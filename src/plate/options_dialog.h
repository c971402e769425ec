#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialog_state.h"

// The plate's "Options" dialog (resource 141): the decision height and the final approach fix
// altitude, feet, as two signed 16-bit integers.
namespace plate {

enum OptionsControl : int { kOptionsDh = 1229, kOptionsFafAltitude = 1230 };
inline constexpr int kOptionsResource = 141;
inline constexpr const char* kOptionsCaption = "Options";
// The data exchange's word for a field that must hold an integer.
inline constexpr const char* kEnterIntegerText = "Please enter an integer.";

// What a plate can draw (feet): a final approach fix from just above the field up to the
// altitude whose fix still lies on the profile, and a decision height from the ground up to
// below the fix.
struct FafDhLimits {
  int fieldElevationFt = 0;
  int fafMaxFt = INT16_MAX;
  int dhMaxFt = INT16_MAX;  // above the field, whatever the fix
  int FafMin() const { return fieldElevationFt + 1; }
  int DhMax(int fafAltitudeFt) const {
    return fafAltitudeFt - fieldElevationFt - 1 < dhMaxFt ? fafAltitudeFt - fieldElevationFt - 1 : dhMaxFt;
  }
};

class COptionsDlg {
 public:
  // The values the dialog opens with (the view's truncated feet). Without limits any 16-bit
  // value is taken.
  COptionsDlg(int dhFeet, int fafAltitudeFeet, std::optional<FafDhLimits> limits = std::nullopt)
      : m_dh(dhFeet), m_fafAltitude(fafAltitudeFeet), m_limits(limits) {}

  void OnInitDialog();
  void SetText(int control, const std::string& text) { m_state.text[control] = text; }
  // True with Dh() and FafAltitude() set when both fields hold integers within the limits;
  // otherwise the first bad field's id is BadControl(), Message() says why (and the range
  // when the field holds an integer outside it) and the dialog stays open. The FAF is
  // checked first: the DH's range depends on it.
  bool OnOk();

  std::int16_t Dh() const { return static_cast<std::int16_t>(m_dh); }
  std::int16_t FafAltitude() const { return static_cast<std::int16_t>(m_fafAltitude); }
  int BadControl() const { return m_badControl; }
  const std::string& Message() const { return m_message; }
  const platform::DialogState& State() const { return m_state; }

 private:
  bool Refuse(int control, std::string message);

  int m_dh, m_fafAltitude;
  std::optional<FafDhLimits> m_limits;
  int m_badControl = 0;
  std::string m_message;
  platform::DialogState m_state;
};

// Reads a signed 16-bit integer as the dialogs' data exchange does: blanks around an optional
// sign and at least one digit, nothing else, and a value within -32768..32767.
bool ParseDialogShort(const std::string& text, std::int16_t& value);

// "Please enter WHAT from LOW to HIGH ft." (WHAT as "a DH").
std::string RangeText(const char* what, int low, int high);

}  // namespace plate
