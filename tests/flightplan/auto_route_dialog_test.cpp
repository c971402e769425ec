// The Auto Route options dialog's logic: spin bars, leaving an edit, OK.
#include <gtest/gtest.h>

#include "flightplan/auto_route_dialog.h"

namespace {

using namespace flightplan;

TEST(AutoRouteDlgTest, OpensWithTheViewsValues) {
  // The initial values stand for enabled, rangePercent, deviationNm, toVor and toNdb, in that
  // order.
  AutoRouteOptions options{1, 80, 30, 1, 0};
  CAutoRouteDlg dlg(options);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.State().Text(kRouteRange), "80");
  EXPECT_EQ(dlg.State().Text(kRouteDeviation), "30");
  EXPECT_TRUE(dlg.State().Checked(kRouteToVor));
  EXPECT_FALSE(dlg.State().Checked(kRouteToNdb));
}

TEST(AutoRouteDlgTest, SpinBarsStepByOneWithinTheRange) {
  struct Case {
    int spin;
    int edit;
    const char* before;
    int code;
    const char* after;
  };
  // The edit's text is read as a number, moved by one and then brought into 0 to 100. So 250
  // stepped down is 249 and shows 100, -5 stepped up is -4 and shows 0, and abc counts as 0 and
  // steps up to 1.
  const Case cases[] = {
      {kRouteRangeSpin, kRouteRange, "50", kSpinLineUp, "51"},
      {kRouteRangeSpin, kRouteRange, "50", kSpinLineDown, "49"},
      {kRouteRangeSpin, kRouteRange, "100", kSpinLineUp, "100"},
      {kRouteDeviationSpin, kRouteDeviation, "0", kSpinLineDown, "0"},
      {kRouteDeviationSpin, kRouteDeviation, "99", kSpinLineUp, "100"},
      // The spin starts from what the edit shows, typed text included, and clamps the result.
      {kRouteDeviationSpin, kRouteDeviation, "250", kSpinLineDown, "100"},
      {kRouteDeviationSpin, kRouteDeviation, "-5", kSpinLineUp, "0"},
      {kRouteDeviationSpin, kRouteDeviation, "101", kSpinLineDown, "100"},
      {kRouteDeviationSpin, kRouteDeviation, "99999999999999999999", kSpinLineUp, "100"},
      {kRouteRangeSpin, kRouteRange, "abc", kSpinLineUp, "1"},
      // Other scroll codes (page, thumb, end) are ignored.
      {kRouteRangeSpin, kRouteRange, "50", 2, "50"},
      {kRouteRangeSpin, kRouteRange, "50", 5, "50"},
  };
  for (const Case& c : cases) {
    AutoRouteOptions options;
    CAutoRouteDlg dlg(options);
    dlg.OnInitDialog();
    dlg.SetEditText(c.edit, c.before);
    dlg.OnSpin(c.spin, c.code);
    EXPECT_EQ(dlg.State().Text(c.edit), c.after) << c.before << " code " << c.code;
    // The edit that was not touched must keep the default it opened with, 100 for the range and 25
    // for the deviation, so a spin bar wired to the wrong edit is noticed.
    const int other = c.edit == kRouteRange ? kRouteDeviation : kRouteRange;
    EXPECT_EQ(dlg.State().Text(other), other == kRouteRange ? "100" : "25");
  }
}

TEST(AutoRouteDlgTest, LeavingAnEditClampsWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Leading blanks and a sign are accepted and reading stops at the first character that is no
  // digit, so " 7x" gives 7. Text without a number, the empty one included, gives 0, and numbers
  // too large for the integer type end at the nearer limit.
  const Case cases[] = {{"-5", "0"},
                        {"250", "100"},
                        {"42", "42"},
                        {" 7x", "7"},
                        {"abc", "0"},
                        {"", "0"},
                        {"+9", "9"},
                        {"99999999999999999999", "100"},
                        {"-99999999999999999999", "0"}};
  for (const int edit : {kRouteRange, kRouteDeviation}) {
    for (const Case& c : cases) {
      AutoRouteOptions options;
      CAutoRouteDlg dlg(options);
      dlg.OnInitDialog();
      dlg.SetEditText(edit, c.typed);
      dlg.OnEditKillFocus(edit);
      EXPECT_EQ(dlg.State().Text(edit), c.shown) << c.typed;
    }
  }
}

TEST(AutoRouteDlgTest, OkStoresClampedValuesAndTheBoxesButNotTheSwitch) {
  AutoRouteOptions options{1, 100, 25, 1, 1};
  CAutoRouteDlg dlg(options);
  dlg.OnInitDialog();
  dlg.SetEditText(kRouteRange, "250");  // still in its edit when OK is pressed
  dlg.SetEditText(kRouteDeviation, "-5");
  dlg.SetCheck(kRouteToVor, false);
  EXPECT_EQ(options.rangePercent, 100) << "written before OK";
  // No edit has lost the focus yet, so OK itself must clamp: 250 is stored as 100 and -5 as 0. The
  // NDB box was not touched and keeps its 1.
  dlg.OnOk();
  EXPECT_EQ(options.enabled, 1);
  EXPECT_EQ(options.rangePercent, 100);
  EXPECT_EQ(options.deviationNm, 0);
  EXPECT_EQ(options.toVor, 0);
  EXPECT_EQ(options.toNdb, 1);
}

TEST(AutoRouteDlgTest, WithoutOkTheOptionsStayAsTheyWere) {
  AutoRouteOptions options{0, 60, 40, 0, 1};
  CAutoRouteDlg dlg(options);
  dlg.OnInitDialog();
  // The step to 61 and the changes below stay in the dialog's own state. OnOk is never called, so
  // the caller's options must not move.
  dlg.OnSpin(kRouteRangeSpin, kSpinLineUp);
  dlg.SetEditText(kRouteDeviation, "7");
  dlg.OnEditKillFocus(kRouteDeviation);
  dlg.SetCheck(kRouteToVor, true);
  EXPECT_EQ(options.rangePercent, 60);
  EXPECT_EQ(options.deviationNm, 40);
  EXPECT_EQ(options.toVor, 0);
}

}  // namespace
