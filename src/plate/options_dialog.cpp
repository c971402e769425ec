/*
 * Turns the two stored values into field text when the dialog opens and back into numbers on OK,
 * with the text held in m_state between.
 */
#include "plate/options_dialog.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace plate {

void COptionsDlg::OnInitDialog() {
  m_state = {};
  m_message.clear();
  m_badControl = 0;
  // The full int is shown, so an opening value such as 40000 appears intact but OnOk() refuses it.
  m_state.text[kOptionsDh] = std::to_string(m_dh);
  m_state.text[kOptionsFafAltitude] = std::to_string(m_fafAltitude);
}

bool COptionsDlg::OnOk() {
  std::int16_t dh = 0, faf = 0;
  // Fields are exchanged in their order: the first bad one keeps the dialog open.
  for (auto [control, value] :
       {std::pair{int{kOptionsDh}, &dh}, std::pair{int{kOptionsFafAltitude}, &faf}}) {
    if (!ParseDialogShort(m_state.Text(control), *value)) {
      m_badControl = control;
      m_message = kEnterIntegerText;
      return false;
    }
  }
  m_badControl = 0;
  m_message.clear();
  // Stored only after both fields parse, so a bad second field leaves m_dh unchanged too.
  m_dh = dh;
  m_fafAltitude = faf;
  return true;
}

bool ParseDialogShort(const std::string& text, std::int16_t& value) {
  std::int32_t wide = 0;
  if (!platform::ParseDialogInteger(text, wide) || wide > INT16_MAX || wide < INT16_MIN) return false;
  value = static_cast<std::int16_t>(wide);
  return true;
}

}  // namespace plate
