#pragma once

#include <cstdint>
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

class COptionsDlg {
 public:
  // The values the dialog opens with (the view's truncated feet).
  COptionsDlg(int dhFeet, int fafAltitudeFeet) : m_dh(dhFeet), m_fafAltitude(fafAltitudeFeet) {}

  void OnInitDialog();
  void SetText(int control, const std::string& text) { m_state.text[control] = text; }
  // True with Dh() and FafAltitude() set when both fields hold 16-bit integers; otherwise the
  // first bad field's id is BadControl(), Message() says why and the dialog stays open.
  bool OnOk();

  std::int16_t Dh() const { return static_cast<std::int16_t>(m_dh); }
  std::int16_t FafAltitude() const { return static_cast<std::int16_t>(m_fafAltitude); }
  int BadControl() const { return m_badControl; }
  const std::string& Message() const { return m_message; }
  const platform::DialogState& State() const { return m_state; }

 private:
  int m_dh, m_fafAltitude;
  int m_badControl = 0;
  std::string m_message;
  platform::DialogState m_state;
};

// Reads a signed 16-bit integer as the dialogs' data exchange does: blanks around an optional
// sign and at least one digit, nothing else, and a value within -32768..32767.
bool ParseDialogShort(const std::string& text, std::int16_t& value);

}  // namespace plate
