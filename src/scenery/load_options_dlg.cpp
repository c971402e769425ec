/*
 * Carries the load flags and the simulator directory into dialog state and back. OnInitDialog must
 * run first, since it fills the check marks that OnClicked and OnOk work on. Clicks change only
 * that state; OnOk then rebuilds the flags and splits the text into drive and directory.
 */
#include "scenery/load_options_dlg.h"

#include <array>
#include <cctype>
#include <utility>

namespace scenery {
namespace {

// Used in both directions. OnOk starts from 0, so a flag without a row here would be lost on OK.
constexpr std::array<std::pair<int, LoadFlags>, 13> kBoxes{{
    {kOptAirports, kLoadAirports},
    {kOptVor, kLoadVor},
    {kOptIls, kLoadIls},
    {kOptNdb, kLoadNdb},
    {kOptLom, kLoadLom},
    {kOptAtis, kLoadAtis},
    {kOptMarkers, kLoadMarkers},
    {kOptRunways, kLoadRunways},
    {kOptVariation, kLoadVariation},
    {kOptSkipZeroId, kSkipUnnumberedRunways},
    {kOptCalculateId, kCalculateId},
    {kOptNoLabel, kNoLabel},
    {kOptAirportIds, kAssignAirportIds},
}};

constexpr std::size_t kMaxDirectoryText = 255;

}  // namespace

CFileLoadOptionsDlg::CFileLoadOptionsDlg(LoadFlags flags, int drive, std::string directory)
    : m_flags(flags), m_drive(drive), m_directory(std::move(directory)) {}

void CFileLoadOptionsDlg::OnInitDialog() {
  for (const auto& [id, flag] : kBoxes) m_state.checked[id] = (m_flags & flag) != 0;
  ApplyEnablingRule();
  // 'A' is 65, so drive 3 gives 67, which is 'C'.
  const char letter = static_cast<char>(m_drive + 64);
  SetDirectoryText(std::string(1, letter) + ":" + m_directory);
}

void CFileLoadOptionsDlg::OnClicked(int id) {
  if (!Enabled(id) || !m_state.checked.contains(id)) return;
  // The radios are set rather than toggled, so clicking the chosen one again leaves it chosen.
  if (id == kOptCalculateId || id == kOptNoLabel) {
    m_state.checked[kOptCalculateId] = id == kOptCalculateId;
    m_state.checked[kOptNoLabel] = id == kOptNoLabel;
    return;
  }
  m_state.checked[id] = !m_state.checked[id];
  if (id == kOptRunways || id == kOptSkipZeroId) ApplyEnablingRule();
}

void CFileLoadOptionsDlg::SetDirectoryText(const std::string& text) {
  m_directoryText = text.substr(0, kMaxDirectoryText);
}

void CFileLoadOptionsDlg::OnOk() {
  LoadFlags flags = 0;
  for (const auto& [id, flag] : kBoxes)
    if (Checked(id)) flags = static_cast<LoadFlags>(flags | flag);
  m_flags = flags;
  if (!m_directoryText.empty()) {
    // "c:\SIM" gives drive 67 - 64 = 3 and directory "\SIM"; a bare "C:" gives an empty directory.
    m_drive = std::toupper(static_cast<unsigned char>(m_directoryText[0])) - 64;
    m_directory = m_directoryText.size() > 2 ? m_directoryText.substr(2) : std::string{};
  }
}

// The runway options only matter while runways load; the two labelling choices only while
// runways without a number are kept.
void CFileLoadOptionsDlg::ApplyEnablingRule() {
  // Only enabling changes, so a check mark survives while its box is disabled. The default flags
  // 0x07FF include the skip option, so both labelling choices start disabled.
  const bool runways = Checked(kOptRunways);
  const bool labelChoice = runways && !Checked(kOptSkipZeroId);
  m_state.enabled[kOptSkipZeroId] = runways;
  m_state.enabled[kOptCalculateId] = labelChoice;
  m_state.enabled[kOptNoLabel] = labelChoice;
}

}  // namespace scenery
