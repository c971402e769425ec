/*
 * Moves the route options into text and check marks and back. OnInitDialog fills the dialog state
 * from the options, the edit and spin handlers change only that state, and OnOk alone stores it,
 * so leaving without OK changes no option. Numbers read from an edit pass through
 * ReadSignedInteger and ClampRouteOption, hence odd text ends up as a value in 0..100.
 */
#include "flightplan/auto_route_dialog.h"

#include <cctype>
#include <climits>

namespace flightplan {

long ReadSignedInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    const int digit = text[i] - '0';
    // Tested before multiplying, because signed overflow is undefined. The remaining digits no
    // longer matter once the value saturates.
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

std::int16_t CAutoRouteDlg::ReadEdit(int id) const {
  return ClampRouteOption(ReadSignedInteger(m_state.Text(id)));
}

void CAutoRouteDlg::WriteEdit(int id, std::int16_t value) {
  m_state.text[id] = std::to_string(value);
}

void CAutoRouteDlg::OnInitDialog() {
  m_state = {};
  WriteEdit(kRouteRange, m_options.rangePercent);
  WriteEdit(kRouteDeviation, m_options.deviationNm);
  m_state.checked[kRouteToVor] = m_options.toVor != 0;
  m_state.checked[kRouteToNdb] = m_options.toNdb != 0;
}

void CAutoRouteDlg::OnSpin(int spinId, int code) {
  const int editId = spinId == kRouteRangeSpin       ? kRouteRange
                     : spinId == kRouteDeviationSpin ? kRouteDeviation
                                                     : 0;
  if (editId == 0 || (code != kSpinLineUp && code != kSpinLineDown)) return;
  const long shown = ReadSignedInteger(m_state.Text(editId));
  // The ends of long are held so that the step cannot overflow. The clamp follows: 100 stays 100
  // on an up arrow, and unreadable text counts as 0 and becomes 1.
  const long next = code == kSpinLineUp ? (shown == LONG_MAX ? shown : shown + 1)
                                        : (shown == LONG_MIN ? shown : shown - 1);
  WriteEdit(editId, ClampRouteOption(next));
}

void CAutoRouteDlg::OnEditKillFocus(int id) {
  if (id == kRouteRange || id == kRouteDeviation) WriteEdit(id, ReadEdit(id));
}

void CAutoRouteDlg::OnOk() {
  m_options.rangePercent = ReadEdit(kRouteRange);
  m_options.deviationNm = ReadEdit(kRouteDeviation);
  m_options.toVor = m_state.Checked(kRouteToVor) ? 1 : 0;
  m_options.toNdb = m_state.Checked(kRouteToNdb) ? 1 : 0;
}

}  // namespace flightplan
