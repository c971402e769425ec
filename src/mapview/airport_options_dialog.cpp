/*
 * Translates between the two filter bytes and the check states of the dialog's controls.
 * OnInitDialog decodes the filter into the state, clicks change only that state, and OnOk encodes
 * it back, so a dialog left without OnOk leaves the filter untouched.
 */
#include "mapview/airport_options_dialog.h"

namespace mapview {

namespace {

// Ties a control to its bit in a filter byte; the boxes use byte 0, the radios byte 1.
struct Choice {
  int id;
  std::uint8_t bit;
};

constexpr std::array<Choice, 4> kFacilityBoxes{
    {{kOptPaved, 0x01}, {kOptLights, 0x02}, {kOptIls, 0x04}, {kOptAtis, 0x08}}};
// In the order OK reads them.
constexpr std::array<Choice, 5> kLengthRadios{{{kOptAnyLength, 0x01},
                                               {kOpt2500, 0x02},
                                               {kOpt5000, 0x04},
                                               {kOpt7500, 0x08},
                                               {kOpt10000, 0x10}}};

bool IsLengthRadio(int id) {
  for (const Choice& radio : kLengthRadios)
    if (radio.id == id) return true;
  return false;
}

}  // namespace

void CAirportOptionsDlg::EnableChoices(bool enabled) {
  for (const Choice& box : kFacilityBoxes) m_state.enabled[box.id] = enabled;
  for (const Choice& radio : kLengthRadios) m_state.enabled[radio.id] = enabled;
}

void CAirportOptionsDlg::OnInitDialog() {
  m_state = {};
  const std::uint8_t facilities = m_pFilter[0], length = m_pFilter[1];
  if (facilities == 0 && length == 0) {
    m_state.checked[kOptAll] = true;
    for (const Choice& box : kFacilityBoxes) m_state.checked[box.id] = true;
    m_state.checked[kOptAnyLength] = true;
    EnableChoices(false);
    return;
  }
  for (const Choice& box : kFacilityBoxes) m_state.checked[box.id] = (facilities & box.bit) != 0;
  for (const Choice& radio : kLengthRadios) {
    // A length byte of 0x06 therefore checks kOpt2500 and not kOpt5000.
    if ((length & radio.bit) != 0) {  // the lowest set bit only
      m_state.checked[radio.id] = true;
      break;
    }
  }
  EnableChoices(true);
}

void CAirportOptionsDlg::SetCheck(int id, bool checked) {
  // Clearing the whole group first keeps at most one length checked.
  if (IsLengthRadio(id) && checked)
    for (const Choice& radio : kLengthRadios) m_state.checked[radio.id] = false;
  m_state.checked[id] = checked;
}

// Only the enabling changes; the checks stay, so earlier choices return when the box is cleared.
void CAirportOptionsDlg::OnAllAirportsClicked() { EnableChoices(!m_state.Checked(kOptAll)); }

void CAirportOptionsDlg::OnOk() {
  // Stays {0, 0} when kOptAll is checked. Otherwise paved and lights with any length give {0x03,
  // 0x01}; the any-length bit keeps a filter without facilities distinct from {0, 0}.
  AirportFilter filter{};
  if (!m_state.Checked(kOptAll)) {
    for (const Choice& box : kFacilityBoxes)
      if (m_state.Checked(box.id)) filter[0] = static_cast<std::uint8_t>(filter[0] | box.bit);
    for (const Choice& radio : kLengthRadios) {
      if (m_state.Checked(radio.id)) {
        filter[1] = radio.bit;
        break;
      }
    }
  }
  m_pFilter = filter;
}

}  // namespace mapview
