/*
 * Holds the Zoom To dialog's state without any window: OnInitDialog words the fields for the unit
 * mode, and OnOk takes over the scale only when the text parses.
 */
#include "mapview/zoom_to_dialog.h"

#include <cinttypes>
#include <cstdio>

namespace mapview {

void CZoomToDlg::OnInitDialog() {
  m_state = {};
  m_message.clear();
  if (m_unitMode == kZoomUnitDiagram) {
    m_state.text[kZoomCaption] = "Zoom To  1\" =";
    m_state.text[kZoomTrailer] = "feet";
  } else {
    m_state.text[kZoomCaption] = "Zoom To   1:";
    // The fixed zeros complete the ratio: 50 metres per 0.10 mm reads 1:500000, per 0.01 mm
    // 1:5000000.
    m_state.text[kZoomTrailer] = m_unitMode == 2 ? "0000" : "00000";
  }
  char number[16];
  std::snprintf(number, sizeof number, "%" PRId32, m_scale);
  m_state.text[kZoomEdit] = number;
}

bool CZoomToDlg::OnOk() {
  std::int32_t value = 0;
  if (!platform::ParseDialogInteger(m_state.Text(kZoomEdit), value)) {
    m_message = kEnterIntegerMessage;
    return false;
  }
  m_message.clear();
  m_scale = value;
  return true;
}

}  // namespace mapview
