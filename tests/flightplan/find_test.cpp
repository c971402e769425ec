// The Find dialog's logic: list content and order, incremental search, OK, runway plan.
#include <gtest/gtest.h>

#include <cmath>

#include "flightplan/find_list.h"
#include "flightplan_db.h"
#include "geo/dms.h"

namespace {

using namespace flightplan;

// Checks the Find dialog by calling its event handlers directly and reading back what it would
// show, then checks the geometry of the runway plan. Each dialog is built on the fixture's small
// database with a number that picks the facility kind, and OnInitDialog is called before the list
// is read. Sorting, typing and clicking act on the same list order, selection and search text, so
// the order of calls within a test matters. The plan tests use no dialog: they build airport
// records by hand and compare corner points in pixels.
std::vector<std::string> Texts(const CFindDlg& dlg) {
  std::vector<std::string> out;
  for (const FindItem& item : dlg.Items()) out.push_back(item.text);
  return out;
}

struct FindTest : ::testing::Test {
  FindTest() {
    // Records go in unsorted, and lower-case "midway" would follow "O'Hare" in a plain byte
    // comparison, so the expected order shows that case is ignored.
    test_db::AddAirport(db, "midway", "KMDW", 41.78, -87.75);
    test_db::AddAirport(db, "O'Hare", "KORD", 41.98, -87.90);
    test_db::AddAirport(db, "Meigs", "KCGX", 41.86, -87.60);
    test_db::AddAirport(db, "Lansing", "", 41.53, -87.53);
    test_db::AddVor(db, "CGT", 41.51, -87.57);
    test_db::AddNdb(db, "OR", 41.99, -87.80);
  }
  scenery::FacilityDatabase db;
};

TEST_F(FindTest, ListsByNameOrByIdentifierIgnoringCase) {
  CFindDlg dlg(db, 5);
  dlg.OnInitDialog();
  EXPECT_STREQ(dlg.Label(), "Airport:");
  EXPECT_EQ(Texts(dlg), (std::vector<std::string>{"Lansing", "Meigs", "midway", "O'Hare"}));
  dlg.OnSortById(true);
  // An item here is identifier, tab, name. Lansing has no identifier, so its text begins with the
  // tab and sorts first.
  EXPECT_EQ(Texts(dlg),
            (std::vector<std::string>{"\tLansing", "KCGX\tMeigs", "KMDW\tmidway", "KORD\tO'Hare"}));
  dlg.OnSortById(false);
  EXPECT_EQ(dlg.Items().front().text, "Lansing");

  CFindDlg vors(db, 1), ndbs(db, 3);
  vors.OnInitDialog();
  ndbs.OnInitDialog();
  EXPECT_STREQ(vors.Label(), "VOR:");
  EXPECT_STREQ(ndbs.Label(), "NDB:");
  EXPECT_EQ(Texts(vors), (std::vector<std::string>{"CGT VOR"}));
  EXPECT_EQ(Texts(ndbs), (std::vector<std::string>{"OR NDB"}));
}

TEST_F(FindTest, TypingSelectsTheFirstMatchAndScrollsItToTheSecondRow) {
  CFindDlg dlg(db, 5);
  dlg.OnInitDialog();
  dlg.OnSearchTextChanged("MI");
  EXPECT_EQ(dlg.Selection(), 2);
  EXPECT_EQ(dlg.TopIndex(), 1);
  dlg.OnSearchTextChanged("l");
  EXPECT_EQ(dlg.Selection(), 0);
  EXPECT_EQ(dlg.TopIndex(), 0);
  dlg.OnSearchTextChanged("zz");  // no match: nothing is highlighted
  EXPECT_EQ(dlg.Selection(), -1);
  EXPECT_EQ(dlg.ShownIdent(), "");
  EXPECT_FALSE(dlg.OnOk());       // nothing to take: the dialog stays open
}

// What the search highlights is shown and is what OK takes; an exact text still wins.
TEST_F(FindTest, TheHighlightedItemIsShownAndTaken) {
  struct Case {
    bool sortById;
    const char* typed;
    int airport;  // index into airportList, -1 for none
  };
  const Case cases[] = {
      {false, "O'H", 1}, {false, "mid", 0},  {false, "M", 2}, {true, "KORD", 1},
      {true, "kc", 2},   {true, "\tL", 3}, {false, "zz", -1},   {true, "kord-o'hare", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CFindDlg dlg(db, 5);
    dlg.OnInitDialog();
    dlg.OnSortById(c.sortById);
    dlg.OnSearchTextChanged(c.typed);
    EXPECT_EQ(dlg.SearchText(), c.typed);
    if (c.airport < 0) {
      EXPECT_FALSE(HasFacility(dlg.Selected()));
      EXPECT_EQ(dlg.ShownIdent(), "");
      EXPECT_FALSE(dlg.OnOk());
      continue;
    }
    const scenery::AirportRecord* airport = db.airportList[static_cast<std::size_t>(c.airport)];
    if (std::string(c.typed).find('-') == std::string::npos) {
      EXPECT_EQ(dlg.Selected(), FacilityRef(airport));
      EXPECT_EQ(dlg.ShownIdent(), scenery::ToString(airport->ident));
      EXPECT_EQ(dlg.ShownLatitude(), geo::FormatDms(airport->latMicroDeg * 1e-6, geo::DmsKind::Latitude));
    }
    ASSERT_TRUE(dlg.OnOk());
    EXPECT_EQ(dlg.Result(), FacilityRef(airport));
  }
}

TEST_F(FindTest, ClickingAnItemShowsItWithoutANewSearch) {
  CFindDlg dlg(db, 5);
  dlg.OnInitDialog();
  dlg.OnSelectionChanged(3);
  EXPECT_EQ(dlg.SearchText(), "O'Hare");
  EXPECT_EQ(dlg.ShownIdent(), "KORD");
  EXPECT_EQ(dlg.ShownLatitude(), geo::FormatDms(41.98, geo::DmsKind::Latitude));
  EXPECT_EQ(dlg.ShownLongitude(), geo::FormatDms(-87.90, geo::DmsKind::Longitude));
  dlg.OnSearchTextChanged("L");  // the edit's own change notification: suppressed once
  EXPECT_EQ(dlg.Selection(), 3);
  // The same text now searches, because the click swallowed only one notification.
  dlg.OnSearchTextChanged("L");
  EXPECT_EQ(dlg.Selection(), 0);
}

TEST_F(FindTest, SortedByIdTheEditShowsADashAndOkAcceptsIt) {
  CFindDlg dlg(db, 5);
  dlg.OnInitDialog();
  dlg.OnSortById(true);
  dlg.OnSelectionChanged(2);
  EXPECT_EQ(dlg.SearchText(), "KMDW-midway");
  ASSERT_TRUE(dlg.OnOk());
  // airportList keeps the order of adding, so midway is entry 0 there although it was row 2 in the
  // sorted list.
  EXPECT_EQ(dlg.Result(), FacilityRef(db.airportList[0]));

  dlg.OnSearchTextChanged("x");  // clears the suppression
  // Typed text has to match the whole item, with the dash standing for the tab and case ignored.
  dlg.OnSearchTextChanged("kord-o'hare");
  ASSERT_TRUE(dlg.OnOk());
  EXPECT_EQ(dlg.Result(), FacilityRef(db.airportList[1]));
}

TEST_F(FindTest, SearchTextIsCutToSixtyThreeCharacters) {
  CFindDlg dlg(db, 5);
  dlg.OnInitDialog();
  dlg.OnSearchTextChanged(std::string(100, 'M'));
  EXPECT_EQ(dlg.SearchText().size(), kFindTextLimit);
}

TEST(RunwayPlan, AnAirportWithoutRunwaysIsEmpty) {
  scenery::AirportRecord airport;
  const RunwayPlan plan = ComputeRunwayPlan(airport, 100, 80);
  EXPECT_TRUE(plan.runways.empty());
}

TEST(RunwayPlan, OneNorthSouthRunwayFillsTheSmallerSide) {
  scenery::AirportRecord airport;
  scenery::RunwayRecord runway;
  runway.latMicroDeg = 40'000'000;
  runway.lonMicroDeg = -90'000'000;
  runway.heading = 0;
  runway.length = 6000;
  runway.width = 150;
  // The airport holds pointers, so the runway must outlive it.
  airport.runways.push_back(&runway);
  const RunwayPlan plan = ComputeRunwayPlan(airport, 200, 100);
  ASSERT_EQ(plan.runways.size(), 1u);
  EXPECT_NEAR(plan.sizeFt, 6000, 1.0);
  // The smaller side decides: 6000 ft / 100 px = 60 ft per pixel. The runway's width does not
  // count towards the size.
  EXPECT_NEAR(plan.feetPerPixel, 60, 0.01);
  EXPECT_NEAR(plan.centreLatDeg, 40.0, 1e-9);
  const auto& quad = plan.runways[0];
  ASSERT_EQ(quad.size(), 4u);
  // 50 px from the centre along the axis, 1.25 px either side.
  EXPECT_NEAR(quad[0].x, 1.25, 0.01);
  EXPECT_NEAR(quad[0].y, 50, 0.01);
  // The corners run round the outline, so neighbours in the quad share an edge.
  EXPECT_NEAR(quad[1].x, -1.25, 0.01);
  EXPECT_NEAR(quad[1].y, 50, 0.01);
  EXPECT_NEAR(quad[2].x, -1.25, 0.01);
  EXPECT_NEAR(quad[2].y, -50, 0.01);
  EXPECT_NEAR(quad[3].x, 1.25, 0.01);
  EXPECT_NEAR(quad[3].y, -50, 0.01);
}

TEST(RunwayPlan, TwoRunwaysArePlacedAroundTheBoxCentre) {
  scenery::AirportRecord airport;
  scenery::RunwayRecord ew, ns;
  ew.latMicroDeg = 40'000'000;
  ew.lonMicroDeg = -90'000'000;
  // Headings are in tenths of a degree: 900 is due east.
  ew.heading = 900;
  ew.length = 4000;
  ew.width = 100;
  ns = ew;
  ns.heading = 0;
  ns.lonMicroDeg = -90'000'000 + 10'000;  // about 2800 ft east
  airport.runways = {&ew, &ns};
  const RunwayPlan plan = ComputeRunwayPlan(airport, 100, 100);
  ASSERT_EQ(plan.runways.size(), 2u);
  // The north-south runway stands east of the east-west one's east end.
  double ewMaxX = -1e9, nsMinX = 1e9;
  // Plans keep the order of airport.runways: entry 0 is east-west, entry 1 north-south.
  for (const PlanPoint& p : plan.runways[0]) ewMaxX = std::max(ewMaxX, p.x);
  for (const PlanPoint& p : plan.runways[1]) nsMinX = std::min(nsMinX, p.x);
  EXPECT_GT(nsMinX, ewMaxX);
  // The ends fill the box; only half a runway's width reaches beyond it.
  const double limit = 50.0 + 50.0 / plan.feetPerPixel + 1e-6;
  for (const auto& quad : plan.runways) {
    for (const PlanPoint& p : quad) {
      EXPECT_LE(std::fabs(p.x), limit);
      EXPECT_LE(std::fabs(p.y), limit);
    }
  }
}

}  // namespace
