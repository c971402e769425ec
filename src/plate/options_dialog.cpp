#include "plate/options_dialog.h"

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace plate {

void COptionsDlg::OnInitDialog() {
  m_state = {};
  m_message.clear();
  m_badControl = 0;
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
  m_dh = dh;
  m_fafAltitude = faf;
  return true;
}

bool ParseDialogShort(const std::string& text, std::int16_t& value) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  std::int32_t magnitude = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 32768) return false;  // and stops before a long run of digits overflows
  }
  if (i == digitsStart) return false;
  while (i < text.size() && blank(text[i])) ++i;
  if (i != text.size()) return false;
  const std::int32_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT16_MAX || signedValue < INT16_MIN) return false;
  value = static_cast<std::int16_t>(signedValue);
  return true;
}

}  // namespace plate
