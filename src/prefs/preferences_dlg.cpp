#include "prefs/preferences_dlg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>

namespace prefs {
namespace {

using Member = int AppSettings::*;

constexpr std::array<std::pair<int, Member>, 18> kChecks{{
    {kPrefResolution, &AppSettings::projectionResolution},
    {kPrefMeasurement, &AppSettings::projectionMeasurement},
    {kPrefGrid, &AppSettings::projectionGrid},
    {kPrefApproach, &AppSettings::diagramApproach},
    {kPrefDisplaced, &AppSettings::diagramDisplaced},
    {kPrefIls, &AppSettings::diagramIls},
    {kPrefAirports, &AppSettings::chartAirports},
    {kPrefVor, &AppSettings::chartVor},
    {kPrefNdb, &AppSettings::chartNdb},
    {kPrefLom, &AppSettings::chartLom},
    {kPrefWaypoints, &AppSettings::chartWaypoints},
    {kPrefAircraft, &AppSettings::chartAircraft},
    {kPrefRunways, &AppSettings::chartRunways},
    {kPrefRouteVor, &AppSettings::autoRouteVor},
    {kPrefRouteNdb, &AppSettings::autoRouteNdb},
    {kPrefLoadIds, &AppSettings::loadIds},
    {kPrefRestoreWindows, &AppSettings::restoreWindows},
    {kPrefLoadLastSet, &AppSettings::loadLastSet},
}};

// Both ends of this range are allowed; spinning and leaving an edit clamp to it.
constexpr int kMinValue = 0;
constexpr int kMaxValue = 100;

}  // namespace

int ReadSignedInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops before value can overflow; the clamp below then saturates. "99999999999" breaks off at
    // 9999999999 and returns INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

CPreferencesDlg::CPreferencesDlg(AppSettings& settings) : m_settings(settings) {}

void CPreferencesDlg::OnInitDialog() {
  for (const auto& [id, member] : kChecks) m_state.checked[id] = m_settings.*member != 0;
  m_state.text[kPrefRange] = std::to_string(m_settings.autoRouteRange);
  m_state.text[kPrefDeviation] = std::to_string(m_settings.autoRouteDeviation);
}

void CPreferencesDlg::SetCheck(int id, bool checked) {
  // Ids that OnInitDialog did not enter are ignored rather than added.
  if (m_state.checked.contains(id)) m_state.checked[id] = checked;
}

void CPreferencesDlg::SetEditText(int id, const std::string& text) {
  if (m_state.text.contains(id)) m_state.text[id] = text;
}

int* CPreferencesDlg::SettingOf(int editId) {
  if (editId == kPrefRange) return &m_settings.autoRouteRange;
  if (editId == kPrefDeviation) return &m_settings.autoRouteDeviation;
  return nullptr;
}

void CPreferencesDlg::OnSpin(int spinId, int code) {
  const int editId = spinId == kPrefRangeSpin       ? kPrefRange
                     : spinId == kPrefDeviationSpin ? kPrefDeviation
                                                    : 0;
  // An unknown spin bar gives edit id 0, which has no setting, so the call ends below without
  // effect.
  int* setting = SettingOf(editId);
  if (setting == nullptr || (code != kSpinLineUp && code != kSpinLineDown)) return;
  // Steps from the stored setting, not from the text in the edit. The wider type lets the step
  // pass the end of int before the clamp: 100 plus 1 becomes 101 and is put back to 100.
  const long long next = static_cast<long long>(*setting) + (code == kSpinLineUp ? 1 : -1);
  *setting = static_cast<int>(std::clamp<long long>(next, kMinValue, kMaxValue));
  m_state.text[editId] = std::to_string(*setting);
}

void CPreferencesDlg::OnEditKillFocus(int id) {
  int* setting = SettingOf(id);
  if (setting == nullptr) return;
  *setting = std::clamp(ReadSignedInt(m_state.text[id]), kMinValue, kMaxValue);
  // Shows the value actually stored, so "250" turns into "100" and "abc" into "0".
  m_state.text[id] = std::to_string(*setting);
}

void CPreferencesDlg::OnOk() {
  // Stores exactly 1 or 0, so a setting that held another nonzero value comes back as 1.
  for (const auto& [id, member] : kChecks) m_settings.*member = m_state.checked[id] ? 1 : 0;
  m_settings.autoRouteRange = ReadSignedInt(m_state.text[kPrefRange]);
  m_settings.autoRouteDeviation = ReadSignedInt(m_state.text[kPrefDeviation]);
}

}  // namespace prefs
