#include "plate/options_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace plate {

namespace {

// An integer as the data exchange writes one, however large: blanks, a sign, digits, blanks.
bool LooksLikeInteger(const std::string& text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  if (i == digits) return false;
  while (i < text.size() && blank(text[i])) ++i;
  return i == text.size();
}

}  // namespace

std::string RangeText(const char* what, int low, int high) {
  char text[128];
  std::snprintf(text, sizeof text, "Please enter %s from %d to %d ft.", what, low, high);
  return text;
}

void COptionsDlg::OnInitDialog() {
  m_state = {};
  m_message.clear();
  m_badControl = 0;
  // The full int is shown, so an opening value such as 40000 appears intact but OnOk() refuses it.
  m_state.text[kOptionsDh] = std::to_string(m_dh);
  m_state.text[kOptionsFafAltitude] = std::to_string(m_fafAltitude);
}

bool COptionsDlg::Refuse(int control, std::string message) {
  m_badControl = control;
  m_message = std::move(message);
  return false;
}

bool COptionsDlg::OnOk() {
  std::int32_t dh = 0, faf = 0;
  // Fields are exchanged in their order: the first one that is no integer keeps the dialog
  // open. An integer too large for any range is refused with the range, not as "no integer".
  const int fafMax = m_limits ? std::min<int>(m_limits->fafMaxFt, INT16_MAX) : INT16_MAX;
  const int fafMin = m_limits ? std::max<int>(m_limits->FafMin(), INT16_MIN) : INT16_MIN;
  for (auto [control, value] :
       {std::pair{int{kOptionsDh}, &dh}, std::pair{int{kOptionsFafAltitude}, &faf}}) {
    const std::string& text = m_state.Text(control);
    if (!LooksLikeInteger(text)) return Refuse(control, kEnterIntegerText);
    if (!platform::ParseDialogInteger(text, *value)) {
      *value = text.find('-') != std::string::npos ? INT32_MIN : INT32_MAX;
    }
  }
  if (faf < fafMin || faf > fafMax) {
    return Refuse(kOptionsFafAltitude, RangeText("a FAF Altitude", fafMin, fafMax));
  }
  const int dhMin = m_limits ? 0 : INT16_MIN;
  const int dhMax = m_limits ? std::min<int>(m_limits->DhMax(faf), INT16_MAX) : INT16_MAX;
  if (dh < dhMin || dh > dhMax) return Refuse(kOptionsDh, RangeText("a DH", dhMin, dhMax));
  m_badControl = 0;
  m_message.clear();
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
