// The Projection dialog's logic: what it shows on opening, the kind radios' enabling, reading
// the angles back, OK and Escape.
#include <gtest/gtest.h>

#include "geo/dms.h"
#include "projection/projection_dialog.h"

namespace {

using namespace projection;

// The defaults open with the fine, feet and grid boxes on. The dialog comes back not yet opened,
// so each test calls OnInitDialog before it reads State or changes a control.
CProjectionDlg Usa(int resolution = 1, int measurement = 0, int grid = 1) {
  // A map spanning 30..48 N, 120..70 W: mid 39 N 95 W, parallels 33 N and 45 N.
  return CProjectionDlg(33.0, 45.0, 39.0, -95.0, resolution, measurement, grid);
}

// Comparing with FormatDms on the same angle pins the value and the latitude or longitude form,
// not the layout of the text. The searches for W and N pin the hemisphere letters without relying
// on the formatter.
TEST(ProjectionDlgTest, OpensOnLambertAndWgs84WithTheAnglesInDegreeForm) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  const platform::DialogState& s = dlg.State();
  // Walks the kind radios as consecutive ids, so a new kind has to keep the run unbroken. Checking
  // the whole run also catches a second radio left on beside 1002.
  for (int id = kProjAlbers; id <= kProjOrthographic; ++id)
    EXPECT_EQ(s.Checked(id), id == 1002) << id;
  EXPECT_EQ(dlg.DatumIndex(), 8);
  EXPECT_EQ(s.Text(kProjMidLat), geo::FormatDms(39.0, geo::DmsKind::Latitude));
  EXPECT_EQ(s.Text(kProjMidLon), geo::FormatDms(-95.0, geo::DmsKind::Longitude));
  EXPECT_EQ(s.Text(kProjStdLat1), geo::FormatDms(33.0, geo::DmsKind::Latitude));
  EXPECT_EQ(s.Text(kProjStdLat2), geo::FormatDms(45.0, geo::DmsKind::Latitude));
  EXPECT_NE(s.Text(kProjMidLon).find('W'), std::string::npos);
  EXPECT_NE(s.Text(kProjMidLat).find('N'), std::string::npos);
  for (int id = kProjMidLat; id <= kProjStdLat2; ++id) EXPECT_TRUE(s.Enabled(id)) << id;
}

TEST(ProjectionDlgTest, ThePreferencesChooseTheRadiosAndTheGridBox) {
  struct Case {
    int resolution, measurement, grid;
    int resolutionRadio, measurementRadio;
    std::int16_t mapMode, units, gridFlag;
  };
  // The third row holds values outside 0 and 1: resolution 7 counts as fine, measurement 2 as
  // metres, and grid 5 comes back as 1, so any nonzero preference must act like 1.
  const Case cases[] = {{1, 0, 1, kProjFine, kProjFeet, 3, 0, 1},
                        {0, 1, 0, kProjCoarse, kProjMetres, 2, 1, 0},
                        {7, 2, 5, kProjFine, kProjMetres, 3, 1, 1}};
  for (const Case& c : cases) {
    CProjectionDlg dlg = Usa(c.resolution, c.measurement, c.grid);
    dlg.OnInitDialog();
    const platform::DialogState& s = dlg.State();
    EXPECT_TRUE(s.Checked(c.resolutionRadio));
    EXPECT_FALSE(s.Checked(c.resolutionRadio == kProjFine ? kProjCoarse : kProjFine));
    EXPECT_TRUE(s.Checked(c.measurementRadio));
    EXPECT_FALSE(s.Checked(c.measurementRadio == kProjFeet ? kProjMetres : kProjFeet));
    // No control is touched after opening, so the answer shows that the preferences reach the
    // result through OnOk alone: map mode 3 goes with fine and 2 with coarse.
    const ProjectionAnswer answer = dlg.OnOk();
    EXPECT_EQ(answer.mapMode, c.mapMode);
    EXPECT_EQ(answer.units, c.units);
    EXPECT_EQ(answer.grid, c.gridFlag);
  }
}

TEST(ProjectionDlgTest, EachKindRadioGivesItsKindAndOnlyConicsTakeParallels) {
  for (int id = kProjAlbers; id <= kProjOrthographic; ++id) {
    CProjectionDlg dlg = Usa();
    dlg.OnInitDialog();
    // This one call has to clear the other radios and update the enabling of the parallels; the
    // test triggers nothing else before it looks at the state.
    dlg.SetCheck(id, true);
    const bool conic = id == 1001 || id == 1002;
    const platform::DialogState& s = dlg.State();
    EXPECT_TRUE(s.Enabled(kProjMidLat));
    EXPECT_TRUE(s.Enabled(kProjMidLon));
    EXPECT_EQ(s.Enabled(kProjStdLat1), conic) << id;
    EXPECT_EQ(s.Enabled(kProjStdLat2), conic) << id;
    for (int other = kProjAlbers; other <= kProjOrthographic; ++other)
      EXPECT_EQ(s.Checked(other), other == id);
    const ProjectionAnswer answer = dlg.OnOk();
    // Kinds count from 0 in radio order, so radio 1003 must answer kind 2.
    EXPECT_EQ(answer.kind, id - 1001);
    // Greyed parallels are still read.
    EXPECT_DOUBLE_EQ(answer.stdLat1, 33.0);
    EXPECT_DOUBLE_EQ(answer.stdLat2, 45.0);
  }
}

TEST(ProjectionDlgTest, GoingBackToAConicEnablesTheParallelsAgain) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  // The parallels are already enabled at opening, so without this detour through a kind that greys
  // them the checks below would pass even if nothing were enabled again.
  dlg.SetCheck(1003, true);
  dlg.SetCheck(1001, true);
  EXPECT_TRUE(dlg.State().Enabled(kProjStdLat1));
  EXPECT_TRUE(dlg.State().Enabled(kProjStdLat2));
}

TEST(ProjectionDlgTest, NoKindRadioCheckedReadsAsOrthographic) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  // 1002 is the radio checked at opening, so clearing it leaves the group empty. The answer then
  // falls through to 6, the same kind that radio 1007 gives.
  dlg.SetCheck(1002, false);
  EXPECT_EQ(dlg.OnOk().kind, 6);
}

TEST(ProjectionDlgTest, LeavingAnEditShowsHowTheEntryWasRead) {
  struct Case {
    int id;
    std::string typed;
    double read;
  };
  // For unreadable and empty entries the expected value is taken from ParseDms itself, so these
  // rows hold the dialog to the parser's answer without fixing what that answer is.
  const Case cases[] = {
      {kProjMidLat, "45 30 S", -45.5},
      {kProjMidLon, "12.5", 12.5},
      {kProjStdLat1, "nonsense", geo::ParseDms("nonsense")},
      {kProjStdLat2, "", geo::ParseDms("")},
      // Only the first 24 characters are read: the hemisphere beyond them is lost.
      {kProjMidLat, "10                      S", 10.0},
  };
  for (const Case& c : cases) {
    CProjectionDlg dlg = Usa();
    dlg.OnInitDialog();
    dlg.SetEditText(c.id, c.typed);
    // Leaving the field rewrites its text in normal form: 45 30 S is read as -(45 + 30/60) = -45.5
    // and shown as FormatDms gives it. The OnOk below must still yield that number after the
    // rewrite.
    dlg.OnEditKillFocus(c.id);
    const geo::DmsKind kind =
        c.id == kProjMidLon ? geo::DmsKind::Longitude : geo::DmsKind::Latitude;
    EXPECT_EQ(dlg.State().Text(c.id), geo::FormatDms(c.read, kind)) << c.typed;
    const ProjectionAnswer answer = dlg.OnOk();
    const double got = c.id == kProjMidLat    ? answer.midLat
                       : c.id == kProjMidLon  ? answer.midLon
                       : c.id == kProjStdLat1 ? answer.stdLat1
                                              : answer.stdLat2;
    EXPECT_NEAR(got, c.read, 1e-6) << c.typed;
  }
}

// OnEditKillFocus is left out on purpose: pressing Enter can accept a dialog while the cursor is
// still in a field, so OnOk must read the text itself. Here 87 30 W gives -(87 + 30/60) = -87.5.
TEST(ProjectionDlgTest, OkReadsAnEditThatStillHasTheFocus) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  dlg.SetEditText(kProjMidLon, "87 30 W");
  EXPECT_DOUBLE_EQ(dlg.OnOk().midLon, -87.5);
}

TEST(ProjectionDlgTest, EscapeGivesTheValuesShownAtOpening) {
  // Opens with coarse and metres so that checking fine and feet below really changes something.
  CProjectionDlg dlg = Usa(0, 1, 1);
  dlg.OnInitDialog();
  // Serves as a snapshot of the opening values. Calling OnOk must not alter what OnCancel later
  // returns, or the comparison below would fail.
  const ProjectionAnswer opening = dlg.OnOk();
  dlg.SetCheck(1003, true);
  dlg.SetCheck(kProjFine, true);
  dlg.SetCheck(kProjFeet, true);
  dlg.SetCheck(kProjGrid, false);
  dlg.SetDatum(3);
  dlg.SetEditText(kProjMidLat, "10 N");
  dlg.OnEditKillFocus(kProjMidLat);
  const ProjectionAnswer escaped = dlg.OnCancel();
  EXPECT_EQ(escaped, opening);
  EXPECT_EQ(escaped.kind, 1);
  EXPECT_EQ(escaped.datum, 8);
  EXPECT_EQ(escaped.mapMode, 2);
  EXPECT_EQ(escaped.units, 1);
  EXPECT_EQ(escaped.grid, 1);
  EXPECT_NEAR(escaped.midLat, 39.0, 1e-6);
  EXPECT_NEAR(escaped.midLon, -95.0, 1e-6);
  // What the user changed is what OK would have given.
  const ProjectionAnswer accepted = dlg.OnOk();
  EXPECT_EQ(accepted.kind, 2);
  EXPECT_EQ(accepted.datum, 3);
  EXPECT_EQ(accepted.mapMode, 3);
  EXPECT_EQ(accepted.units, 0);
  EXPECT_EQ(accepted.grid, 0);
  EXPECT_NEAR(accepted.midLat, 10.0, 1e-6);
}

TEST(ProjectionDlgTest, ASecondOpeningShowsLambertAndWgs84Again) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  dlg.SetCheck(1007, true);
  dlg.SetDatum(0);
  // Reopening the same object must discard the earlier choice. Kind 1007 had greyed the parallels,
  // so the enabling has to be worked out again along with the radios and the datum.
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.State().Checked(1002));
  EXPECT_FALSE(dlg.State().Checked(1007));
  EXPECT_EQ(dlg.DatumIndex(), 8);
  EXPECT_TRUE(dlg.State().Enabled(kProjStdLat1));
}

TEST(ProjectionDlgTest, NoSelectedDatumIsHandedOnAsMinusOne) {
  CProjectionDlg dlg = Usa();
  dlg.OnInitDialog();
  dlg.SetDatum(-1);
  // A missing selection is neither clamped to 0 nor replaced by the default 8, so whoever receives
  // the answer has to deal with -1 before using it as an index.
  EXPECT_EQ(dlg.OnOk().datum, -1);
}

}  // namespace
