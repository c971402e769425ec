#pragma once

#include <array>
#include <cstdint>

#include "platform/dialog_state.h"

// The "Airport Display Options" dialog (resource 110): edits a map view's airport filter.
namespace mapview {

// The filter: [0] the facilities set, [1] the length set; both 0 shows every airport.
using AirportFilter = std::array<std::uint8_t, 2>;

enum AirportOptionsControl : int {
  kOptAll = 1055,
  kOptPaved = 1056,
  kOptLights = 1140,
  kOptIls = 1057,
  kOptAtis = 1058,
  kOptAnyLength = 1059,
  kOpt2500 = 1060,
  kOpt5000 = 1061,
  kOpt7500 = 1062,
  kOpt10000 = 1063,
};
inline constexpr int kAirportOptionsResource = 110;

class CAirportOptionsDlg {
 public:
  // `filter` is read on opening and written by OnOk only.
  explicit CAirportOptionsDlg(AirportFilter& filter) : m_pFilter(filter) {}

  void OnInitDialog();
  // The user set a box or chose a radio button (choosing one length clears the others).
  void SetCheck(int id, bool checked);
  // "All Airports" clicked, its new check state already set.
  void OnAllAirportsClicked();
  void OnOk();

  const platform::DialogState& State() const { return m_state; }

 private:
  void EnableChoices(bool enabled);

  AirportFilter& m_pFilter;
  platform::DialogState m_state;
};

}  // namespace mapview
