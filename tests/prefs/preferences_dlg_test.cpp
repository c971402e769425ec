// The Preferences dialog: spin bars and leaving an edit store at once, clamped; OK stores the
// boxes and the edits unclamped; Cancel keeps only what was stored at once.
#include <gtest/gtest.h>

#include <climits>

#include "prefs/preferences_dlg.h"

namespace {

using namespace prefs;

TEST(Preferences, LeavingAnEditClampsAndStoresAtOnce) {
  struct Case {
    const char* typed;
    int stored;
  };
  // The leading integer is read first and then clamped to 0..100. "99999999999" saturates at
  // INT_MAX and so ends at 100, " 42x" gives 42, and text without a number counts as 0.
  for (const Case c : {Case{"250", 100}, Case{"-5", 0}, Case{"abc", 0}, Case{" 42x", 42},
                       Case{"100", 100}, Case{"99999999999", 100}}) {
    AppSettings settings;
    CPreferencesDlg dlg(settings);
    dlg.OnInitDialog();
    dlg.SetEditText(kPrefRange, c.typed);
    dlg.OnEditKillFocus(kPrefRange);
    EXPECT_EQ(settings.autoRouteRange, c.stored) << c.typed;
    // The edit is rewritten too, so the user sees the value that was stored.
    EXPECT_EQ(dlg.EditText(kPrefRange), std::to_string(c.stored)) << c.typed;
    EXPECT_EQ(settings.autoRouteDeviation, 25);  // the other edit is untouched
  }
}

TEST(Preferences, SpinBarsStepTheSettingWithinBounds) {
  struct Case {
    int spin;
    int start;
    int code;
    int expected;
  };
  // The step comes before the clamp: 500 down is 499, stored as 100, and -3 up is -2, stored as 0.
  // INT_MAX up must reach 100 without the addition overflowing.
  const Case cases[] = {
      {kPrefRangeSpin, 50, kSpinLineUp, 51},           {kPrefRangeSpin, 50, kSpinLineDown, 49},
      {kPrefRangeSpin, 100, kSpinLineUp, 100},         {kPrefRangeSpin, 0, kSpinLineDown, 0},
      {kPrefRangeSpin, 500, kSpinLineDown, 100},       {kPrefRangeSpin, 50, kSpinOther, 50},
      {kPrefDeviationSpin, 25, kSpinLineUp, 26},       {kPrefDeviationSpin, -3, kSpinLineUp, 0},
      {kPrefDeviationSpin, INT_MAX, kSpinLineUp, 100},
  };
  for (const Case& c : cases) {
    AppSettings settings;
    // Both settings start equal, so the second check below proves that the spin bar moved only its
    // own.
    settings.autoRouteRange = settings.autoRouteDeviation = c.start;
    CPreferencesDlg dlg(settings);
    dlg.OnInitDialog();
    dlg.OnSpin(c.spin, c.code);
    const bool range = c.spin == kPrefRangeSpin;
    EXPECT_EQ(range ? settings.autoRouteRange : settings.autoRouteDeviation, c.expected) << c.start;
    EXPECT_EQ(range ? settings.autoRouteDeviation : settings.autoRouteRange, c.start);
    if (c.code != kSpinOther) {
      EXPECT_EQ(dlg.EditText(range ? kPrefRange : kPrefDeviation), std::to_string(c.expected));
    }
  }
}

TEST(Preferences, CancelKeepsTheSpinButDropsTheBoxes) {
  AppSettings settings;
  settings.chartVor = 1;
  settings.autoRouteRange = 80;
  CPreferencesDlg dlg(settings);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.Checked(kPrefVor));
  dlg.SetCheck(kPrefVor, false);
  dlg.SetCheck(kPrefGrid, true);
  // The step from 80 to 81 reaches the settings right away, while the two box changes above wait
  // in the dialog for OnOk.
  dlg.OnSpin(kPrefRangeSpin, kSpinLineUp);
  // Cancel: no OnOk.
  EXPECT_EQ(settings.autoRouteRange, 81);
  EXPECT_EQ(settings.chartVor, 1);
  EXPECT_EQ(settings.projectionGrid, 0);
}

TEST(Preferences, OkStoresEveryBoxAndTheEditsUnclamped) {
  AppSettings settings;
  CPreferencesDlg dlg(settings);
  dlg.OnInitDialog();
  const int boxes[] = {kPrefResolution, kPrefMeasurement, kPrefGrid,      kPrefApproach,
                       kPrefDisplaced,  kPrefIls,         kPrefAirports,  kPrefVor,
                       kPrefNdb,        kPrefLom,         kPrefWaypoints, kPrefAircraft,
                       kPrefRunways,    kPrefLoadIds};
  for (int id : boxes) dlg.SetCheck(id, true);
  // This box starts checked, since its setting defaults to 1; clearing it shows that OK stores an
  // unchecked box as well.
  dlg.SetCheck(kPrefRouteVor, false);
  dlg.SetEditText(kPrefRange, "250");  // Enter at once: never left the field
  // Neither edit receives OnEditKillFocus, the call that clamps, so OnOk takes 250 and -7 as
  // typed.
  dlg.SetEditText(kPrefDeviation, "-7");
  dlg.OnOk();
  AppSettings expected;
  // Pointers to the members let one loop raise the settings behind the fourteen boxes checked
  // above. The rest of expected keeps its defaults, so a box wired to the wrong setting breaks the
  // comparison.
  for (int* member :
       {&expected.projectionResolution, &expected.projectionMeasurement, &expected.projectionGrid,
        &expected.diagramApproach, &expected.diagramDisplaced, &expected.diagramIls,
        &expected.chartAirports, &expected.chartVor, &expected.chartNdb, &expected.chartLom,
        &expected.chartWaypoints, &expected.chartAircraft, &expected.chartRunways,
        &expected.loadIds})
    *member = 1;
  expected.autoRouteVor = 0;
  expected.autoRouteRange = 250;
  expected.autoRouteDeviation = -7;
  EXPECT_EQ(settings, expected);

  CPreferencesDlg again(settings);  // the next opening shows what OK stored
  again.OnInitDialog();
  EXPECT_EQ(again.EditText(kPrefRange), "250");
  EXPECT_TRUE(again.Checked(kPrefLoadIds));
  EXPECT_FALSE(again.Checked(kPrefRouteVor));
}

TEST(Preferences, ReadsSignedIntegersAsTheEditDoes) {
  struct Case {
    const char* text;
    int value;
  };
  // Out-of-range numbers stop at INT_MAX or INT_MIN here, unlike Profile::GetInt, which wraps
  // modulo 2^32. A sign without digits, or text before the number, gives 0.
  for (const Case c :
       {Case{"12abc", 12}, Case{"+3", 3}, Case{"  -7", -7}, Case{"", 0}, Case{"-", 0},
        Case{"x1", 0}, Case{"99999999999", INT_MAX}, Case{"-99999999999", INT_MIN}})
    EXPECT_EQ(ReadSignedInt(c.text), c.value) << c.text;
}

}  // namespace
