/*
 * Keeps what each control of the dialog holds and turns it into a ProjectionAnswer, without
 * touching a widget. OnInitDialog comes first: it fills the control state from the constructor's
 * values and records the opening answer that OnCancel gives back. The setters and OnEditKillFocus
 * then change that state, and OnOk works the answer out from it on each call. Angles are held as
 * text, so they are parsed only when an edit is left or an answer is made.
 */
#include "projection/projection_dialog.h"

#include "geo/dms.h"

namespace projection {

namespace {

bool IsKindRadio(int id) { return id >= kProjAlbers && id <= kProjOrthographic; }

geo::DmsKind AngleKind(int editId) {
  return editId == kProjMidLon ? geo::DmsKind::Longitude : geo::DmsKind::Latitude;
}

// Relies on the four angle edits having consecutive ids, 1019 to 1022; the loop in OnInitDialog
// does too.
bool IsAngleEdit(int id) { return id >= kProjMidLat && id <= kProjStdLat2; }

// substr shortens to what is there, so a text under the limit is read whole; from the 25th
// character on it is ignored.
double ReadAngle(const std::string& text) {
  return geo::ParseDms(std::string_view(text).substr(0, kAngleTextLimit));
}

}  // namespace

CProjectionDlg::CProjectionDlg(double stdLat1, double stdLat2, double midLat, double midLon,
                               int resolutionPref, int measurementPref, int gridPref)
    : m_stdLat1(stdLat1),
      m_stdLat2(stdLat2),
      m_midLat(midLat),
      m_midLon(midLon),
      m_measurementRadio(measurementPref == 0 ? kProjFeet : kProjMetres),
      m_resolutionRadio(resolutionPref != 0 ? kProjFine : kProjCoarse),
      m_grid(gridPref != 0) {}

void CProjectionDlg::OnInitDialog() {
  m_state = {};
  m_state.checked[kProjAlbers + 1] = true;  // Lambert Conformal Conic
  m_datumIndex = 8;                         // "GRS 1980/WGS 84"
  m_state.text[kProjMidLat] = geo::FormatDms(m_midLat, geo::DmsKind::Latitude);
  m_state.text[kProjMidLon] = geo::FormatDms(m_midLon, geo::DmsKind::Longitude);
  m_state.text[kProjStdLat1] = geo::FormatDms(m_stdLat1, geo::DmsKind::Latitude);
  m_state.text[kProjStdLat2] = geo::FormatDms(m_stdLat2, geo::DmsKind::Latitude);
  m_state.checked[m_measurementRadio] = true;
  m_state.checked[m_resolutionRadio] = true;
  m_state.checked[kProjGrid] = m_grid;
  for (int id = kProjMidLat; id <= kProjStdLat2; ++id) m_state.enabled[id] = true;
  // Has to come last: it reads the controls filled above, so the opening angles are those parsed
  // back from the shown text, not the constructor's doubles.
  m_opening = OnOk();
}

void CProjectionDlg::SetCheck(int id, bool checked) {
  if (checked) {
    // The whole group is cleared before the new button is set below, which leaves one button
    // checked. Unchecking a button changes that button alone.
    const auto clear = [this](int first, int last) {
      for (int other = first; other <= last; ++other) m_state.checked[other] = false;
    };
    if (IsKindRadio(id))
      clear(kProjAlbers, kProjOrthographic);
    else if (id == kProjFine || id == kProjCoarse)
      clear(kProjFine, kProjCoarse);
    else if (id == kProjFeet || id == kProjMetres)
      clear(kProjFeet, kProjMetres);
  }
  m_state.checked[id] = checked;
  if (IsKindRadio(id) && checked) {
    const bool conic = id == kProjAlbers || id == kProjAlbers + 1;
    m_state.enabled[kProjMidLat] = m_state.enabled[kProjMidLon] = true;
    // Disabling leaves the text in place, so OnOk still reads the standard parallels for a kind
    // that is not conic.
    m_state.enabled[kProjStdLat1] = m_state.enabled[kProjStdLat2] = conic;
  }
}

void CProjectionDlg::OnEditKillFocus(int id) {
  if (!IsAngleEdit(id)) return;
  m_state.text[id] = geo::FormatDms(ReadAngle(m_state.Text(id)), AngleKind(id));
}

ProjectionAnswer CProjectionDlg::OnOk() const {
  ProjectionAnswer answer;
  answer.kind = 6;  // Orthographic when no earlier radio is checked
  // The lowest checked id wins: Mercator, 1003, gives kind 2. The loop stops short of Orthographic
  // because 6 is already the fallback.
  for (int id = kProjAlbers; id < kProjOrthographic; ++id) {
    if (m_state.Checked(id)) {
      answer.kind = static_cast<std::int16_t>(id - kProjAlbers);
      break;
    }
  }
  answer.mapMode = m_state.Checked(kProjFine) ? 3 : 2;
  // Passed on unchecked, -1 included; LookUpSpheroid turns an index outside its table into the
  // default row.
  answer.datum = static_cast<std::int16_t>(m_datumIndex);
  answer.midLat = ReadAngle(m_state.Text(kProjMidLat));
  answer.midLon = ReadAngle(m_state.Text(kProjMidLon));
  answer.stdLat1 = ReadAngle(m_state.Text(kProjStdLat1));
  answer.stdLat2 = ReadAngle(m_state.Text(kProjStdLat2));
  answer.units = m_state.Checked(kProjFeet) ? 0 : 1;
  answer.grid = m_state.Checked(kProjGrid) ? 1 : 0;
  return answer;
}

}  // namespace projection
