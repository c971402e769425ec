#include <gtest/gtest.h>

#include "gps_fixture.h"

namespace {

using namespace gps;
using gps_test::ReceiverFixture;

// The order here fixes the order of the ids that Enabled returns, so the expected lists below must
// name their buttons in the same order. Power and Help are left out because they stay enabled even
// when the unit is off.
constexpr int kTen[] = {kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton,
                        kNextButton, kUpButton, kDownButton, kStatButton, kEntButton};

std::vector<int> Enabled(const CGPSView& view) {
  std::vector<int> ids;
  for (int id : kTen)
    if (view.IsButtonEnabled(id)) ids.push_back(id);
  return ids;
}

TEST(ReceiverButtons, OpenedOffOnlyPowerAndHelp) {
  ReceiverFixture f;
  EXPECT_TRUE(Enabled(*f.view).empty());
  EXPECT_TRUE(f.view->IsButtonEnabled(kPwrButton));
  EXPECT_TRUE(f.view->IsButtonEnabled(kHelpButton));
  // A disabled button is refused with false, so the caller can tell that the press had no effect.
  EXPECT_FALSE(f.view->PressButton(kNavButton));
}

TEST(ReceiverButtons, PowerOnResetsAndEnablesTheStandbyButtons) {
  ReceiverFixture f;
  f.view->OnPwr();
  EXPECT_EQ(f.view->PageState(), kPageStandby);
  EXPECT_EQ(f.view->StandbyField(), 1);
  // Standby offers Prev and Next to pick a field, Up and Down to change it, and Ent; the page
  // buttons are not available yet.
  EXPECT_EQ(Enabled(*f.view), (std::vector<int>{kPrevButton, kNextButton, kUpButton, kDownButton, kEntButton}));
  EXPECT_EQ(f.view->RadiusNm(1), 30);
  EXPECT_EQ(f.view->RadiusNm(2), 50);
  EXPECT_EQ(f.view->RadiusNm(3), 50);
  EXPECT_EQ(f.view->IntervalSec(), 10);
  f.view->OnPwr();
  EXPECT_EQ(f.view->PageState(), kPageOff);
  EXPECT_TRUE(Enabled(*f.view).empty());
}

struct PageCase {
  const char* name;
  void (CGPSView::*press)();
  Page page;
  std::vector<int> enabled;
};

class PageEnabling : public ::testing::TestWithParam<PageCase> {};

// The expected lists hold for a linked source. With a simulated one the position page enables more
// buttons, which a separate test below covers.
TEST_P(PageEnabling, EachPageEnablesItsButtons) {
  ReceiverFixture f;
  // The page handler is called through get() because a smart pointer has no ->* operator of its
  // own.
  f.StartLinked(41.0, -87.0);
  (f.view.get()->*GetParam().press)();
  EXPECT_EQ(f.view->PageState(), GetParam().page);
  EXPECT_EQ(Enabled(*f.view), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageEnabling,
    ::testing::Values(
        PageCase{"Nav", &CGPSView::OnNav, kPagePosition, {kNavButton, kDestButton, kWptButton, kGoToButton, kStatButton}},
        PageCase{"Dest", &CGPSView::OnDest, kPageDestination, {kNavButton, kDestButton, kWptButton, kGoToButton, kStatButton}},
        PageCase{"Wpt", &CGPSView::OnWpt, kPageWaypoints,
                 {kNavButton, kDestButton, kWptButton, kGoToButton, kUpButton, kDownButton, kStatButton, kEntButton}},
        PageCase{"GoTo", &CGPSView::OnGoTo, kPageGoTo,
                 {kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton, kNextButton, kStatButton, kEntButton}},
        PageCase{"Stat", &CGPSView::OnStat, kPageStatus,
                 {kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton, kNextButton, kUpButton, kDownButton,
                  kStatButton, kEntButton}}),
    [](const auto& p) { return std::string(p.param.name); });

// Of the ten buttons Ent alone is missing here. Prev, Next, Up and Down are enabled because they
// steer the simulated aircraft from this page, which they do not do with a linked source.
TEST(ReceiverButtons, SimulatedPositionPageKeepsTheSteeringButtons) {
  ReceiverFixture f;
  f.StartSimulated();
  EXPECT_EQ(Enabled(*f.view), (std::vector<int>{kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton,
                                                kNextButton, kUpButton, kDownButton, kStatButton}));
  f.view->OnNext();
  f.view->OnDown();
  EXPECT_EQ(f.view->SimulatedHeadingDeg(), 41);
  EXPECT_EQ(f.view->SimulatedSpeedKt(), 140);
}

struct StandbyCase {
  int field;  // 1 baud, 2 port, 3 flow
  int start;
  bool up;
  int expected;
};

class StandbyWrap : public ::testing::TestWithParam<StandbyCase> {};

// The field is reached by stepping from field 1, where standby opens, so field 3 takes two presses
// of Next.
TEST_P(StandbyWrap, SettingsWrapAroundTheirLists) {
  const StandbyCase c = GetParam();
  ReceiverFixture f;
  // This is a reference into the fixture's settings, not a copy: the start value written through
  // it is what the view then changes, and the result is read back from the same place.
  int& setting = c.field == 1 ? f.settings.modemBaud : c.field == 2 ? f.settings.modemPort : f.settings.modemFlow;
  f.view->OnPwr();
  for (int i = 1; i < c.field; ++i) f.view->OnNext();
  setting = c.start;
  if (c.up) f.view->OnUp(); else f.view->OnDown();
  EXPECT_EQ(setting, c.expected);
}

// Up moves to the previous list entry and Down to the next. Baud runs from 0 to 6, so Up from 0
// gives 6 and Down from 3 gives 4; port runs from 1 to 4, so Down from 4 gives 1; flow has just 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Cases, StandbyWrap,
                         ::testing::Values(StandbyCase{1, 6, false, 0}, StandbyCase{1, 0, true, 6},
                                           StandbyCase{1, 3, false, 4}, StandbyCase{2, 1, true, 4},
                                           StandbyCase{2, 4, false, 1}, StandbyCase{3, 1, false, 0},
                                           StandbyCase{3, 0, true, 1}));

TEST(ReceiverButtons, StandbyFieldsCycle) {
  ReceiverFixture f;
  f.view->OnPwr();
  f.view->OnPrev();
  EXPECT_EQ(f.view->StandbyField(), 3);
  f.view->OnNext();
  EXPECT_EQ(f.view->StandbyField(), 1);
}

// Sub-fields 1 to 3 are the airport, VOR and NDB radii in nautical miles, and 4 is the track
// interval in seconds.
struct StatusCase {
  int subField;
  int presses;
  bool up;
  int expected;
};

class StatusLimits : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLimits, RadiiAndIntervalStayInRange) {
  const StatusCase c = GetParam();
  ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  f.view->OnStat();
  for (int i = 1; i < c.subField; ++i) f.view->OnNext();
  for (int i = 0; i < c.presses; ++i) {
    if (c.up) f.view->OnUp(); else f.view->OnDown();
  }
  EXPECT_EQ(c.subField == 4 ? f.view->IntervalSec() : f.view->RadiusNm(c.subField), c.expected);
}

// A radius moves by 5 and stays within 5 to 995. Airports start at 30, so five presses down reach
// 5 and a sixth changes nothing; VOR starts at 50, and 189 presses up give 50 + 945 = 995. The
// interval moves by 1 from 10 and stays within 1 to 60, so 60 presses up stop at 60 instead of 70.
INSTANTIATE_TEST_SUITE_P(Cases, StatusLimits,
                         ::testing::Values(StatusCase{1, 5, false, 5}, StatusCase{1, 6, false, 5},
                                           StatusCase{2, 189, true, 995}, StatusCase{3, 200, true, 995},
                                           StatusCase{1, 1, true, 35}, StatusCase{4, 9, false, 1},
                                           StatusCase{4, 20, false, 1}, StatusCase{4, 60, true, 60}));

// Prev from the first sub-field wraps to the last one, which shows how many there are: 4 with a
// link, and 8 with a simulated flight, whose extra four move the aircraft.
TEST(ReceiverButtons, StatusSubFieldsCycleByTheSource) {
  ReceiverFixture linked;
  linked.StartLinked(41.0, -87.0);
  linked.view->OnStat();
  linked.view->OnPrev();
  EXPECT_EQ(linked.view->SubField(), 4);
  ReceiverFixture simulated;
  simulated.StartSimulated();
  simulated.view->OnStat();
  simulated.view->OnPrev();
  EXPECT_EQ(simulated.view->SubField(), 8);
}

TEST(ReceiverButtons, ANewIntervalRestartsTimer2OnTheNextNavigationPage) {
  ReceiverFixture f;
  f.StartLinked(41.0, -87.0);
  f.view->OnStat();
  // Three presses reach sub-field 4, the interval; the Up that follows raises it from 10 to 11
  // seconds.
  for (int i = 0; i < 3; ++i) f.view->OnNext();
  f.view->OnUp();
  EXPECT_TRUE(f.view->RestartTrackTimer());
  // The running timer keeps its old period of 10000 ms while the status page is open. The change
  // is held as a pending flag, and entering the destination page restarts the timer and clears
  // that flag.
  EXPECT_EQ(f.window.timers[kTrackTimer], 10000);
  f.view->OnDest();
  EXPECT_EQ(f.window.timers[kTrackTimer], 11000);
  EXPECT_FALSE(f.view->RestartTrackTimer());
}

// Sub-fields 5 and 6 change latitude by degrees and minutes, 7 and 8 do the same for longitude.
// Shift makes a step ten times as large, so shifted Down on longitude minutes moves the aircraft
// by -10/60 of a degree.
struct MoveCase {
  int subField;
  bool shift;
  bool up;
  double latDeltaDeg;
  double lonDeltaDeg;
};

class SimulatedMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SimulatedMove, StatusPageMovesTheAircraft) {
  const MoveCase c = GetParam();
  ReceiverFixture f;
  f.StartSimulated();
  // The start position is copied before any button is pressed, so the cases state changes and do
  // not depend on where the fixture puts the aircraft.
  const double lat = f.aircraft.latitudeDeg, lon = f.aircraft.longitudeDeg;
  f.view->OnStat();
  for (int i = 1; i < c.subField; ++i) f.view->OnNext();
  if (c.up) f.view->OnUp(c.shift); else f.view->OnDown(c.shift);
  EXPECT_NEAR(f.aircraft.latitudeDeg - lat, c.latDeltaDeg, 1e-9);
  EXPECT_NEAR(f.aircraft.longitudeDeg - lon, c.lonDeltaDeg, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatedMove,
                         ::testing::Values(MoveCase{5, false, true, 1.0, 0.0}, MoveCase{5, true, false, -10.0, 0.0},
                                           MoveCase{6, false, true, 1.0 / 60, 0.0},
                                           MoveCase{6, true, true, 10.0 / 60, 0.0},
                                           MoveCase{7, false, false, 0.0, -1.0},
                                           MoveCase{8, true, false, 0.0, -10.0 / 60}));

TEST(ReceiverButtons, LatitudeStopsAtThePole) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnStat();
  for (int i = 1; i < 5; ++i) f.view->OnNext();
  // Six shifted steps of 10 degrees add up to 60, which from a start near 42 north would pass the
  // pole. The limit sets the value to 90 itself, so an exact comparison works.
  for (int i = 0; i < 6; ++i) f.view->OnUp(true);
  EXPECT_EQ(f.aircraft.latitudeDeg, 90.0);
}

TEST(ReceiverButtons, TheNearestHundredAirportsAndTheFullFlag) {
  ReceiverFixture f;
  for (int i = 0; i < 120; ++i) f.AddAirport(41.0 + i * 0.001, -87.0, ("A" + std::to_string(i)).c_str());
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnEnt();
  ASSERT_EQ(f.view->NearbyList().size(), 100u);
  EXPECT_EQ(f.view->NearbyList()[0].name, "A0");
  EXPECT_EQ(f.view->NearbyList()[99].name, "A99");
  EXPECT_EQ(f.view->NearbyList()[99].kind, 5);
  EXPECT_TRUE(f.view->GoToListFull());
  EXPECT_EQ(Enabled(*f.view), (std::vector<int>{kNavButton, kDestButton, kWptButton, kGoToButton, kUpButton,
                                                kDownButton, kStatButton, kEntButton}));
}

TEST(ReceiverButtons, NearbyListKeepsOnlyWhatIsWithinTheRadius) {
  ReceiverFixture f;
  f.AddVor(41.0, -86.0, "FAR");   // 45 nm east at 41 N
  f.AddVor(41.0, -86.5, "NEAR");
  f.AddVor(43.0, -87.0, "NORTH");  // 120 nm
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnNext();
  f.view->OnEnt();
  ASSERT_EQ(f.view->NearbyList().size(), 2u);
  EXPECT_EQ(f.view->NearbyList()[0].name, "NEAR");
  EXPECT_EQ(f.view->NearbyList()[1].name, "FAR");
  EXPECT_EQ(f.view->NearbyList()[1].frequency, 11430);
  EXPECT_FALSE(f.view->GoToListFull());
}

// Stored farthest first, in pairs at one place: the list runs nearest first, a pair in
// database order, and the farthest of more than a hundred are the ones left out.
TEST(ReceiverButtons, NearbyListsRunNearestFirstAndDropTheFarthest) {
  struct Case {
    int count;  // stations stored, farthest first
    std::size_t listed;
    bool full;
  } cases[] = {{3, 3, false}, {99, 99, false}, {100, 100, true}, {130, 100, true}};
  for (const Case& c : cases) {
    for (int kind : {1, 2, 3}) {  // airports, VORs, NDBs
      ReceiverFixture f;
      for (int i = c.count - 1; i >= 0; --i) {
        // Stations 2k and 2k + 1 share a place, k + 1 thousandths of a degree north.
        const double lat = 41.0 + (i / 2 + 1) * 0.001;
        const std::string name = "S" + std::to_string(i);
        if (kind == 1) f.AddAirport(lat, -87.0, name.c_str());
        if (kind == 2) f.AddVor(lat, -87.0, name.c_str());
        if (kind == 3) f.AddNdb(lat, -87.0, name.c_str());
      }
      f.StartLinked(41.0, -87.0);
      f.view->OnGoTo();
      for (int k = 1; k < kind; ++k) f.view->OnNext();
      f.view->OnEnt();
      const auto& list = f.view->NearbyList();
      ASSERT_EQ(list.size(), c.listed) << c.count << " " << kind;
      EXPECT_EQ(f.view->GoToListFull(), c.full) << c.count << " " << kind;
      // Stored from the highest number down, S(2k + 1) comes before S(2k) in the database.
      for (std::size_t row = 0; row < list.size(); ++row) {
        const std::size_t pair = row / 2;
        const bool southFirst = 2 * pair + 1 < static_cast<std::size_t>(c.count);
        const std::size_t expected = row % 2 == 0 ? (southFirst ? 2 * pair + 1 : 2 * pair) : 2 * pair;
        EXPECT_EQ(list[row].name, "S" + std::to_string(expected)) << c.count << " " << kind << " row " << row;
      }
    }
  }
}

TEST(ReceiverButtons, AnAirportWithoutIdentIsListedByName) {
  ReceiverFixture f;
  f.AddAirport(41.0, -87.0, "");
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnEnt();
  ASSERT_EQ(f.view->NearbyList().size(), 1u);
  EXPECT_EQ(f.view->NearbyList()[0].name, "Test Field");
}

// With six visible rows, the first row follows the cursor once it leaves the window: cursor 7
// gives first row 7 - 6 + 1 = 2. Five more presses would lead to 12, but the cursor stops at 9,
// the last of ten entries.
TEST(ReceiverButtons, GoToCursorScrollsWithinSixRowsAndEntChoosesAndClears) {
  ReceiverFixture f;
  for (int i = 0; i < 10; ++i) f.AddNdb(41.0 + i * 0.01, -87.0, ("N" + std::to_string(i)).c_str());
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnPrev();  // category 3, NDBs
  f.view->OnEnt();
  for (int i = 0; i < 7; ++i) f.view->OnDown();
  EXPECT_EQ(f.view->GoToCursor(), 7);
  EXPECT_EQ(f.view->GoToFirstRow(), 2);
  for (int i = 0; i < 5; ++i) f.view->OnDown();
  EXPECT_EQ(f.view->GoToCursor(), 9);
  f.view->OnEnt();
  EXPECT_EQ(f.view->CurrentDestination().kind, kDestNdb);
  EXPECT_EQ(f.view->CurrentDestination().name, "N9");
  EXPECT_EQ(f.view->CurrentDestination().frequency, 35000);
  // The cursor is still on the chosen entry, so the same button now clears the destination.
  f.view->OnEnt();
  EXPECT_EQ(f.view->CurrentDestination().kind, kDestNone);
}

TEST(ReceiverButtons, EntTwiceOnAWaypointSetsThenClearsTheDestination) {
  ReceiverFixture f;
  const scenery::AirportRecord& ord = f.AddAirport(41.98, -87.9, "KORD");
  f.AddWaypoint(41.5, -87.5);
  // A waypoint made from an airport record takes the airport's ident as its name, unlike the plain
  // position before it.
  f.AddWaypoint(ord);
  f.StartLinked(41.0, -87.0);
  f.view->OnWpt();
  f.view->OnDown();
  f.view->OnEnt();
  EXPECT_EQ(f.view->CurrentDestination().kind, kDestWaypoint);
  EXPECT_EQ(f.view->CurrentDestination().name, "KORD");
  EXPECT_NEAR(f.view->CurrentDestination().latitudeDeg, 41.98, 1e-9);
  f.view->OnEnt();
  EXPECT_EQ(f.view->CurrentDestination().kind, kDestNone);
}

// Nine waypoints with seven visible rows put the first row at 8 - 7 + 1 = 2 when the cursor
// reaches the last one. Up on the first row leaves the cursor at 0 and does not wrap.
TEST(ReceiverButtons, WaypointCursorScrollsWithinSevenRows) {
  ReceiverFixture f;
  for (int i = 0; i < 9; ++i) f.AddWaypoint(41.0 + i * 0.1, -87.0);
  f.StartLinked(41.0, -87.0);
  f.view->OnWpt();
  f.view->OnUp();
  EXPECT_EQ(f.view->WaypointCursor(), 0);
  for (int i = 0; i < 8; ++i) f.view->OnDown();
  EXPECT_EQ(f.view->WaypointCursor(), 8);
  EXPECT_EQ(f.view->WaypointFirstRow(), 2);
  // A waypoint destination keeps the rows; another page choice resets them.
  f.view->OnNav();
  f.view->OnWpt();
  EXPECT_EQ(f.view->WaypointCursor(), 0);
}

}  // namespace
