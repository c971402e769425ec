// The Zoom To and Airport Display Options dialogs' logic: wording, integer reading, the
// filter's round trip and the enabling of the choices.
#include <gtest/gtest.h>

#include "mapview/airport_options_dialog.h"
#include "mapview/zoom_to_dialog.h"

namespace {

using namespace mapview;

// Each row fixes the text around the number, which together with it forms the scale: in mode 3 the
// value 20 is followed by five zeros and reads 1:2000000, in mode 2 by four and reads 1:200000.
// Mode 5 swaps the ratio for an inch-to-feet wording, so its trailer is a unit rather than zeros.
TEST(ZoomToDlgTest, WordingFollowsTheUnitMode) {
  struct Case {
    std::int16_t unitMode;
    const char* caption;
    const char* trailer;
  };
  const Case cases[] = {{3, "Zoom To   1:", "00000"},
                        {2, "Zoom To   1:", "0000"},
                        {0, "Zoom To   1:", "00000"},
                        {5, "Zoom To  1\" =", "feet"}};
  for (const Case& c : cases) {
    CZoomToDlg dlg(20, c.unitMode);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.State().Text(kZoomCaption), c.caption) << c.unitMode;
    EXPECT_EQ(dlg.State().Text(kZoomTrailer), c.trailer) << c.unitMode;
    EXPECT_EQ(dlg.State().Text(kZoomEdit), "20");
  }
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int,
  // so the plain negated literal would have a wider type. It checks that the sign and all ten
  // digits reach the edit box.
  CZoomToDlg negative(-2147483647 - 1, 3);
  negative.OnInitDialog();
  EXPECT_EQ(negative.State().Text(kZoomEdit), "-2147483648");
}

TEST(ZoomToDlgTest, OkTakesAnyIntegerAndRefusesEverythingElse) {
  struct Case {
    const char* typed;
    bool accepted;
    std::int32_t scale;
  };
  // Leading blanks and a sign are accepted, but anything left after the digits refuses the whole
  // text, so "12a" does not become 12. 2147483648 is one past the largest value and must be
  // refused instead of wrapping; the twenty-digit row would overflow even a 64-bit integer.
  const Case cases[] = {
      {"250", true, 250},
      {"  -7 ", true, -7},
      {"+12", true, 12},
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"-", false, 0},
      {"1.5", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // The starting scale 40 equals none of the accepted values, so a scale that OnOk failed to
    // store would show up.
    CZoomToDlg dlg(40, 3);
    dlg.OnInitDialog();
    dlg.SetEditText(c.typed);
    EXPECT_EQ(dlg.OnOk(), c.accepted) << '"' << c.typed << '"';
    if (c.accepted) {
      EXPECT_EQ(dlg.Scale(), c.scale) << c.typed;
      EXPECT_EQ(dlg.Message(), "");
    } else {
      EXPECT_EQ(dlg.Scale(), 40) << c.typed;  // refused: the scale stays
      EXPECT_EQ(dlg.Message(), "Please enter an integer.");
    }
  }
}

// The same dialog object goes on after a refusal: the second OnOk must read the new text and also
// clear the message left by the first.
TEST(ZoomToDlgTest, ARefusedEntryCanBeCorrected) {
  CZoomToDlg dlg(40, 2);
  dlg.OnInitDialog();
  dlg.SetEditText("x");
  ASSERT_FALSE(dlg.OnOk());
  dlg.SetEditText("80");
  ASSERT_TRUE(dlg.OnOk());
  EXPECT_EQ(dlg.Scale(), 80);
  EXPECT_EQ(dlg.Message(), "");
}

// The nine controls that are enabled or greyed together; kOptAll is left out because it stays
// usable and governs the others.
const int kChoices[] = {kOptPaved, kOptLights, kOptIls,  kOptAtis, kOptAnyLength,
                        kOpt2500,  kOpt5000,   kOpt7500, kOpt10000};

TEST(AirportOptionsDlgTest, AnEmptyFilterOpensWithEverythingCheckedAndGreyed) {
  // Zero in both bytes means no restriction. The dialog works on the caller's filter, which OnOk
  // writes, so the filter must outlive it.
  AirportFilter filter{};
  CAirportOptionsDlg dlg(filter);
  dlg.OnInitDialog();
  const platform::DialogState& s = dlg.State();
  EXPECT_TRUE(s.Checked(kOptAll));
  EXPECT_TRUE(s.Enabled(kOptAll));
  for (const int id : {kOptPaved, kOptLights, kOptIls, kOptAtis, kOptAnyLength})
    EXPECT_TRUE(s.Checked(id)) << id;
  for (const int id : {kOpt2500, kOpt5000, kOpt7500, kOpt10000}) EXPECT_FALSE(s.Checked(id)) << id;
  for (const int id : kChoices) EXPECT_FALSE(s.Enabled(id)) << id;
}

TEST(AirportOptionsDlgTest, AllAirportsEnablesTheChoicesExactlyWhenUnchecked) {
  AirportFilter filter{};
  CAirportOptionsDlg dlg(filter);
  dlg.OnInitDialog();
  // The dialog opens with the box checked, so the first pass is a real change, and the last one
  // shows that the choices come back after being greyed again.
  for (const bool all : {false, true, false}) {
    dlg.SetCheck(kOptAll, all);
    dlg.OnAllAirportsClicked();
    for (const int id : kChoices) EXPECT_EQ(dlg.State().Enabled(id), !all) << id;
  }
}

TEST(AirportOptionsDlgTest, OkStoresTheChoicesAndReopeningShowsThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> clicks;  // after unchecking "All Airports"
    AirportFilter stored;
  };
  // The first stored byte combines the boxes, the second holds the length choice. Controls a row
  // does not click keep their opening state, all boxes and any length, hence 0x0F and 0x01 for no
  // clicks. Clearing paved (0x01), lights (0x02) and ATIS (0x08) leaves 0x04. Choosing 2500 and
  // then 10000 gives 0x10, not 0x12, since a radio button replaces the previous one.
  const Case cases[] = {
      {"ILS and 7500",
       {{kOptPaved, false}, {kOptLights, false}, {kOptAtis, false}, {kOpt7500, true}},
       {0x04, 0x08}},
      {"every box, any length", {}, {0x0F, 0x01}},
      {"no box, any length",
       {{kOptPaved, false}, {kOptLights, false}, {kOptIls, false}, {kOptAtis, false}},
       {0x00, 0x01}},
      {"a later radio replaces the first", {{kOpt2500, true}, {kOpt10000, true}}, {0x0F, 0x10}},
      {"no radio at all", {{kOptAnyLength, false}, {kOptPaved, false}}, {0x0E, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AirportFilter filter{};
    CAirportOptionsDlg dlg(filter);
    dlg.OnInitDialog();
    dlg.SetCheck(kOptAll, false);
    dlg.OnAllAirportsClicked();
    for (const auto& [id, on] : c.clicks) dlg.SetCheck(id, on);
    // Clicks stay inside the dialog until OnOk, so leaving without it keeps the old filter.
    EXPECT_EQ(filter, AirportFilter{}) << "written before OK";
    dlg.OnOk();
    EXPECT_EQ(filter, c.stored);

    CAirportOptionsDlg again(filter);
    again.OnInitDialog();
    // An all-zero filter reopens as "All Airports" with the choices greyed, so the expectations
    // below do not apply to it.
    if (filter == AirportFilter{}) continue;
    EXPECT_FALSE(again.State().Checked(kOptAll));
    const int boxes[][2] = {
        {kOptPaved, 0x01}, {kOptLights, 0x02}, {kOptIls, 0x04}, {kOptAtis, 0x08}};
    for (const auto& [id, bit] : boxes)
      EXPECT_EQ(again.State().Checked(id), (filter[0] & bit) != 0) << id;
    const int radios[][2] = {{kOptAnyLength, 0x01},
                             {kOpt2500, 0x02},
                             {kOpt5000, 0x04},
                             {kOpt7500, 0x08},
                             {kOpt10000, 0x10}};
    // Boxes are compared by mask because they combine freely, radios by equality because one at
    // most is set; a zero length byte leaves all five unchecked.
    for (const auto& [id, bit] : radios)
      EXPECT_EQ(again.State().Checked(id), filter[1] == bit) << id;
    for (const int id : kChoices) EXPECT_TRUE(again.State().Enabled(id)) << id;
  }
}

TEST(AirportOptionsDlgTest, ReopeningShowsTheLowestLengthBitOnly) {
  // 0x0C is 0x04 for 5000 plus 0x08 for 7500, and the lower bit wins. A length byte alone is
  // enough to uncheck "All Airports".
  AirportFilter filter{0x00, 0x0C};  // not a filter the dialog writes, but one it must show
  CAirportOptionsDlg dlg(filter);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.State().Checked(kOpt5000));
  EXPECT_FALSE(dlg.State().Checked(kOpt7500));
  EXPECT_FALSE(dlg.State().Checked(kOptAnyLength));
  EXPECT_FALSE(dlg.State().Checked(kOptAll));
}

TEST(AirportOptionsDlgTest, CheckingAllAirportsAgainClearsTheFilter) {
  AirportFilter filter{0x04, 0x08};
  CAirportOptionsDlg dlg(filter);
  dlg.OnInitDialog();
  // The choices for 0x04 and 0x08 were loaded on opening, yet OnOk must write zeros once "All
  // Airports" is checked.
  dlg.SetCheck(kOptAll, true);
  dlg.OnAllAirportsClicked();
  dlg.OnOk();
  EXPECT_EQ(filter, AirportFilter{});
}

}  // namespace
