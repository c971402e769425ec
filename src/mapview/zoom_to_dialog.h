#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog_state.h"

// The "Zoom To" dialog (resource 103): a scale typed as metres per logical unit, worded for
// the map's resolution or for the airport diagram's feet per inch.
namespace mapview {

enum ZoomToControl : int { kZoomCaption = 1010, kZoomEdit = 1011, kZoomTrailer = 1066 };
inline constexpr int kZoomToResource = 103;
// The airport diagram's unit mode (feet per inch).
inline constexpr std::int16_t kZoomUnitDiagram = 5;

// The message of a field that must hold an integer.
inline constexpr const char* kEnterIntegerMessage = "Please enter an integer.";

class CZoomToDlg {
 public:
  // `unitMode`: 2 for a 0.10 mm map, 5 for an airport diagram, anything else a 0.01 mm map.
  CZoomToDlg(std::int32_t scale, std::int16_t unitMode) : m_scale(scale), m_unitMode(unitMode) {}

  void OnInitDialog();
  void SetEditText(const std::string& text) { m_state.text[kZoomEdit] = text; }
  // True (with Scale() set) when the edit holds an integer; otherwise Message() tells why and
  // the dialog stays open.
  bool OnOk();

  std::int32_t Scale() const { return m_scale; }
  const std::string& Message() const { return m_message; }
  const platform::DialogState& State() const { return m_state; }

 private:
  std::int32_t m_scale;
  std::int16_t m_unitMode;
  std::string m_message;
  platform::DialogState m_state;
};


}  // namespace mapview
