#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog_state.h"

// The "Projection" dialog (resource 102): kind, datum, the four angles, resolution, distance
// units and the grid flag of a new map window.
namespace projection {

enum ProjectionControl : int {
  kProjAlbers = 1001,  // the seven kind radios, kind = id - 1001
  kProjOrthographic = 1007,
  kProjGroup = 1009,
  kProjDatum = 1018,
  kProjMidLat = 1019,
  kProjMidLon = 1020,
  kProjStdLat1 = 1021,
  kProjStdLat2 = 1022,
  kProjFine = 1027,    // "0.01 mm"
  kProjCoarse = 1028,  // "0.10 mm"
  kProjFeet = 1049,
  kProjMetres = 1050,
  kProjGrid = 1141,
  kProjHelp = 1197,
};
inline constexpr int kProjectionResource = 102;
// Characters of an angle edit that are read.
inline constexpr std::size_t kAngleTextLimit = 24;

// What the dialog answers.
struct ProjectionAnswer {
  std::int16_t kind = 1;
  std::int16_t datum = 8;
  double stdLat1 = 0.0, stdLat2 = 0.0, midLat = 0.0, midLon = 0.0;  // degrees
  std::int16_t units = 0;                                           // 0 feet/NM, 1 metres/km
  std::int16_t mapMode = 3;                                         // 3: 0.01 mm, 2: 0.10 mm
  std::int16_t grid = 0;
  bool operator==(const ProjectionAnswer&) const = default;
};

class CProjectionDlg {
 public:
  // The angles in degrees; the three preferences as the profile keeps them (resolution 1 is
  // 0.01 mm, measurement 0 feet, grid non-zero projects the grid).
  CProjectionDlg(double stdLat1, double stdLat2, double midLat, double midLon, int resolutionPref,
                 int measurementPref, int gridPref);

  // Lambert Conformal Conic and "GRS 1980/WGS 84" whatever was used before, the angles in
  // their degree form, all four edits enabled.
  void OnInitDialog();
  // A radio button or the grid box set by the user (a radio clears the others of its group);
  // a kind radio also enables the standard parallels for the two conic kinds only.
  void SetCheck(int id, bool checked);
  void SetDatum(int index) { m_datumIndex = index; }
  void SetEditText(int id, const std::string& text) { m_state.text[id] = text; }
  // Leaving an angle edit: the text read and written back in degree form.
  void OnEditKillFocus(int id);
  // OK: the answer from what the controls hold.
  ProjectionAnswer OnOk() const;
  // Escape (there is no Cancel button): the values shown at opening, a complete valid answer.
  ProjectionAnswer OnCancel() const { return m_opening; }

  const platform::DialogState& State() const { return m_state; }
  int DatumIndex() const { return m_datumIndex; }  // -1 when nothing is selected

 private:
  double m_stdLat1, m_stdLat2, m_midLat, m_midLon;
  int m_measurementRadio, m_resolutionRadio;
  bool m_grid;
  int m_datumIndex = 8;
  ProjectionAnswer m_opening;
  platform::DialogState m_state;
};

}  // namespace projection
