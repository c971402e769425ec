/*
 * Paints the view on a recording surface and compares the recorded calls with what each page
 * should show. Paint returns the surface for tests that need positions, fonts, colours, boxes or
 * lines, while Texts gives just the strings in drawing order. Where a whole list is compared, that
 * order is part of the expectation, so moving a drawing call breaks the test even if the picture
 * looks the same. The last tests follow a chosen destination from the page into the NMEA leg.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gps_fixture.h"
#include "chartlook/chart_colours.h"

namespace {

using namespace gps;
using gps_test::ReceiverFixture;
using platform::recording::Op;

// The degree sign is built as the single byte 0xB0, so the comparison does not depend on the
// encoding of this source file; in UTF-8 the sign would take two bytes.
const std::string kDeg(1, static_cast<char>(0xB0));

// The whole string must match, so a search for "0 kt" is not satisfied by "90 kt".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ReceiverDisplay, OffIsABlankPanel) {
  ReceiverFixture f;
  auto surface = f.Paint();
  EXPECT_TRUE(surface->CallsOf(Op::TextOut).empty());
  const auto boxes = surface->CallsOf(Op::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].points, (std::vector<platform::Point>{{0, 0}, {kDisplayWidth, kDisplayHeight}}));
}

TEST(ReceiverDisplay, StandbyMarksTheSettingsAndInvertsTheEditedField) {
  ReceiverFixture f;
  f.settings.modemBaud = 5;
  f.settings.modemPort = 3;
  f.settings.modemFlow = 1;
  f.view->OnPwr();
  auto surface = f.Paint();
  const auto texts = surface->CallsOf(Op::TextOut);
  std::vector<std::string> all;
  for (const auto& t : texts) all.push_back(t.text);
  for (const char* t : {"Standby", "300", "1200", "2400", "4800", "9600", "19200", "COM1", "COM4", "XON/XOFF", "RTS/CTS"})
    EXPECT_TRUE(Has(all, t)) << t;
  // One ">" per field: beside 9600, COM3 and RTS/CTS, on their rows.
  std::vector<int> markRows;
  // Starting at -1 makes a missing label fail the comparison below, since no mark is expected at
  // such a row.
  int row9600 = -1, rowCom3 = -1, rowRts = -1;
  for (const auto& t : texts) {
    if (t.text == ">") markRows.push_back(t.points[0].y);
    if (t.text == "9600") row9600 = t.points[0].y;
    if (t.text == "COM3") rowCom3 = t.points[0].y;
    if (t.text == "RTS/CTS") rowRts = t.points[0].y;
  }
  // The marks are compared in drawing order, baud, port and flow, so this checks their number and
  // sequence as well as their rows.
  EXPECT_EQ(markRows, (std::vector<int>{row9600, rowCom3, rowRts}));
  // The inverted value is drawn in the ground colour on an ink box.
  for (const auto& t : texts) {
    // Standby opens on the baud field, so 9600 is the one text that may be inverted; the marked
    // values of the other two fields must stay plain.
    const bool inverted = t.textColour == chartlook::ChartColour(chartlook::kSilver);
    EXPECT_EQ(inverted, t.text == "9600") << t.text;
  }
}

TEST(ReceiverDisplay, ProgressTexts) {
  ReceiverFixture f;
  f.settings.modemBaud = 2;
  f.view->OnPwr();
  // Ent leaves the standby settings and starts the link; the texts then advance with the bytes the
  // port delivers.
  f.view->OnEnt();
  EXPECT_EQ(f.Texts(), std::vector<std::string>{"Fix Not Received"});
  f.port.Deliver({0x11});
  EXPECT_EQ(f.Texts(), std::vector<std::string>{"Locating Satellites"});
  // These two bytes are the header of a position frame. No position has followed yet, so the page
  // still shows progress and not coordinates.
  f.port.Deliver({0xE6, 0x05});
  EXPECT_EQ(f.Texts(), std::vector<std::string>{"Locking on Satellites"});
}

// Degrees are split into whole degrees and decimal minutes: 0.8542 * 60 = 51.252, and 0.60756944 *
// 60 = 36.454 after rounding. Longitude degrees are padded to three digits, which gives W087.
TEST(ReceiverDisplay, PositionPageInTheTwoBoldFonts) {
  ReceiverFixture f;
  f.StartSimulated();
  f.aircraft.latitudeDeg = 41.8542;
  f.aircraft.longitudeDeg = -87.60756944;
  auto surface = f.Paint();
  const auto texts = surface->CallsOf(Op::TextOut);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].text, "N41" + kDeg + " 51.252'");
  EXPECT_EQ(texts[1].text, "W087" + kDeg + " 36.454'");
  EXPECT_EQ(texts[2].text, "A  3500.0 ft");
  EXPECT_EQ(texts[3].text, "Hdg 000" + kDeg);
  EXPECT_EQ(texts[4].text, "GS 0 kt");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i].font, (platform::Font{"MS Sans Serif", 30, 700}));
  for (int i = 3; i < 5; ++i) EXPECT_EQ(texts[i].font, (platform::Font{"MS Sans Serif", 20, 700}));
  // Rows one large-font line apart.
  platform::recording::RecordingSurface measure;
  // The line height is taken from a second surface with the same font, so the expected row
  // distance follows the font metrics and is not a fixed number.
  measure.SelectFont(platform::Font{"MS Sans Serif", 30, 700});
  EXPECT_EQ(texts[1].points[0].y - texts[0].points[0].y, measure.GetTextMetrics().height);
}

// The sign is shown by the letter alone, and the minutes come from the absolute value: -33.5 must
// read S33 and 30 minutes, not 34 degrees.
TEST(ReceiverDisplay, SouthAndEastHemispheres) {
  ReceiverFixture f;
  f.StartSimulated();
  f.aircraft.latitudeDeg = -33.5;
  f.aircraft.longitudeDeg = 151.25;
  const auto texts = f.Texts();
  EXPECT_EQ(texts[0], "S33" + kDeg + " 30.000'");
  EXPECT_EQ(texts[1], "E151" + kDeg + " 15.000'");
}

TEST(ReceiverDisplay, NoDestination) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnDest();
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"** No Destination **", "Select Wpt or GoTo"}));
}

// The airport lies one degree north, 60 nm away, beyond the default radius of 30 nm. Eleven
// presses of 5 nm widen it to 85 nm so that the search can find it. With no movement the ground
// speed is 0, and the arrival time must read 0 min instead of coming from a division by zero.
TEST(ReceiverDisplay, DestinationPageWithArrivalZeroAtGroundSpeedZero) {
  ReceiverFixture f;
  f.AddAirport(42.0, -87.0, "KXYZ");
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnStat();
  f.view->OnUp();  // airport radius 35 ...
  for (int i = 0; i < 10; ++i) f.view->OnUp();  // ... 85 nm
  f.view->OnGoTo();
  // The first Ent runs the search, the second picks the entry under the cursor.
  f.view->OnEnt();
  f.view->OnEnt();
  f.view->OnDest();
  const auto texts = f.Texts();
  EXPECT_EQ(texts[0], "KXYZ");  // an airport from the list: its name alone
  for (const char* t : {"Brg", "Dst", "Hdg", "GS", "Arr", "60 nm", "0 kt", "0 min"}) EXPECT_TRUE(Has(texts, t)) << t;
  EXPECT_TRUE(Has(texts, "000" + kDeg));
}

TEST(ReceiverDisplay, ArrivalAndDeviationBar) {
  ReceiverFixture f;
  f.AddVor(41.0, -86.0, "EAST");
  f.StartLinked(41.0, -87.0);
  // Track 000 and ground speed 90 kt: 1.5 nm north in 60 s.
  f.view->OnStat();
  for (int i = 0; i < 3; ++i) f.view->OnNext();
  // Fifty presses raise the interval from 10 to 60 seconds, so the 1.5 nm flown in one timer
  // period below come to 90 kt.
  for (int i = 0; i < 50; ++i) f.view->OnUp();
  // The new interval takes effect on entering a navigation page, so this must come before the
  // aircraft moves and the timer fires.
  f.view->OnNav();
  f.aircraft.latitudeDeg = 41.0 + 1.5 / 60.0;
  f.view->OnReceiverTimer(kTrackTimer);
  ASSERT_EQ(f.view->GroundSpeedKt(), 90);
  f.view->OnGoTo();
  f.view->OnNext();
  f.view->OnEnt();
  f.view->OnEnt();
  f.view->OnDest();
  auto surface = f.Paint();
  std::vector<std::string> texts;
  for (const auto& t : surface->CallsOf(Op::TextOut)) texts.push_back(t.text);
  EXPECT_EQ(texts[0], "To: EAST");
  // Distance and minutes are cut to whole numbers, not rounded. The minutes are computed from the
  // full distance: about 45.3 nm at 90 kt gives 30.2, shown as 30.
  const int distance = static_cast<int>(f.view->DistanceTo(41.0, -86.0));
  EXPECT_TRUE(Has(texts, std::to_string(distance) + " nm"));
  EXPECT_TRUE(Has(texts, std::to_string(static_cast<int>(60.0 / 90 * f.view->DistanceTo(41.0, -86.0))) + " min"));
  // Bearing about 090 against track 000: the bar goes full scale to the right.
  const auto lines = surface->CallsOf(Op::LineTo);
  // Thirteen ticks are six on either side of the middle one, which is why index 6 is the centre.
  ASSERT_EQ(lines.size(), 13u);
  const int spacing = lines[1].points[1].x - lines[0].points[1].x;
  const int centre = lines[6].points[1].x;
  EXPECT_EQ(centre, kDisplayWidth / 2);
  EXPECT_LT(lines[6].points[1].y, lines[5].points[1].y);  // the middle tick stands taller
  const auto boxes = surface->CallsOf(Op::Rectangle);
  // The deviation bar is the last rectangle drawn, after the panel.
  const auto& bar = boxes.back();
  EXPECT_EQ(bar.points[0].x, centre);
  // Full scale is six tick spacings; the extra 1 carries the bar's right edge one pixel past the
  // outermost tick.
  EXPECT_EQ(bar.points[1].x, centre + 6 * spacing + 1);
}

TEST(ReceiverDisplay, BearingOf359Point6WithVariation3ReadsAs002) {
  ReceiverFixture f;
  f.AddVor(0.0, 0.0, "VAR", 30);
  // One degree north and tan(0.4 degrees) west, measured at the equator, where both axes have the
  // same scale, gives a bearing of 359.6.
  const double lon = -std::tan(0.4 * M_PI / 180.0);
  f.AddWaypoint(1.0, lon);
  f.StartLinked(0.0, 0.0);
  f.view->OnWpt();
  const auto texts = f.Texts();
  // The variation is stored in tenths, so 30 means 3.0 degrees. 359.6 + 3.0 = 362.6 wraps to 2.6
  // and is cut to 2; rounding would show 003.
  EXPECT_TRUE(Has(texts, "002" + kDeg));
  EXPECT_TRUE(Has(texts, "60 nm"));
  EXPECT_EQ(WholeDegrees(359.6 + 3.0), 2);
  // Adding 360 to so small a negative number gives exactly 360.0 in a double, so a plain wrap
  // would show 360 where 0 is wanted.
  EXPECT_EQ(WholeDegrees(-1e-17), 0);
}

TEST(ReceiverDisplay, WaypointRowsShowSevenFromTheFirstWithTheDestinationInverted) {
  ReceiverFixture f;
  // The waypoints lie one minute of latitude apart, so waypoint i is i nautical miles from the
  // aircraft and the distance tells which row was drawn.
  for (int i = 1; i <= 9; ++i) f.AddWaypoint(41.0 + i / 60.0, -87.0);
  f.StartLinked(41.0, -87.0);
  f.view->OnWpt();
  f.view->OnDown();
  f.view->OnEnt();
  auto surface = f.Paint();
  std::vector<std::string> distances;
  int marks = 0;
  for (const auto& t : surface->CallsOf(Op::TextOut)) {
    if (t.text.find(" nm") != std::string::npos) distances.push_back(t.text);
    if (t.text == ">") ++marks;
  }
  EXPECT_EQ(distances, (std::vector<std::string>{"1 nm", "2 nm", "3 nm", "4 nm", "5 nm", "6 nm", "7 nm"}));
  EXPECT_EQ(marks, 1);
  // Plain positions are named by their place in the route.
  EXPECT_TRUE(Has(f.Texts(), "WP001"));
  EXPECT_TRUE(Has(f.Texts(), "WP007"));
  EXPECT_FALSE(Has(f.Texts(), "WP008"));
  // The row box of the destination (row 1) and the panel.
  EXPECT_EQ(surface->CallsOf(Op::Rectangle).size(), 2u);
}

TEST(ReceiverDisplay, NoWaypoints) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnWpt();
  EXPECT_EQ(f.Texts(), std::vector<std::string>{"** No Waypoints **"});
}

// The number of Next presses selects the category, starting from airports at 0. The trailing
// spaces in the texts belong to the drawn strings and must be kept; in the title that place holds
// a star when the list is full.
struct EmptyCase {
  int nexts;
  const char* title;
  const char* none;
};

class EmptyGoTo : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyGoTo, NoFacilityWithinTheRadius) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnGoTo();
  for (int i = 0; i < GetParam().nexts; ++i) f.view->OnNext();
  f.view->OnEnt();
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{GetParam().title, GetParam().none}));
}

INSTANTIATE_TEST_SUITE_P(Categories, EmptyGoTo,
                         ::testing::Values(EmptyCase{0, "GoTo: Apt ", "** No Airports **"},
                                           EmptyCase{1, "GoTo: VOR ", "** No VOR **"},
                                           EmptyCase{2, "GoTo: NDB ", "** No NDB ** "}));

// Until Ent runs a search, the page lists the three categories with their radii, and Next moves
// the inversion from Apt to VOR.
TEST(ReceiverDisplay, GoToBeforeASearchListsTheRadii) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnGoTo();
  f.view->OnNext();
  auto surface = f.Paint();
  std::vector<std::string> texts;
  std::string inverted;
  for (const auto& t : surface->CallsOf(Op::TextOut)) {
    texts.push_back(t.text);
    // A later inverted text would overwrite an earlier one, so the final check covers the last of
    // them.
    if (t.textColour == chartlook::ChartColour(chartlook::kSilver)) inverted = t.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"GoTo:", "Apt", "30 nm", "VOR", "50 nm", "NDB", "50 nm"}));
  EXPECT_EQ(inverted, "VOR");
}

TEST(ReceiverDisplay, FullListTitleEndsWithAStar) {
  ReceiverFixture f;
  // All 120 airports share one position and one ident. They still count as separate entries, so
  // the list passes its limit of 100 and is flagged as full.
  for (int i = 0; i < 120; ++i) f.AddAirport(41.0, -87.0, "X");
  f.StartLinked(41.0, -87.0);
  f.view->OnGoTo();
  f.view->OnEnt();
  const auto texts = f.Texts();
  EXPECT_EQ(texts[0], "GoTo: Apt*");
}

TEST(ReceiverDisplay, StatusPageWithTheSimulatedFlight) {
  ReceiverFixture f;
  f.StartSimulated();
  f.view->OnStat();
  // Prev wraps from the first sub-field to the last.
  f.view->OnPrev();  // sub-field 8: longitude minutes
  auto surface = f.Paint();
  std::vector<std::string> texts;
  std::string inverted;
  for (const auto& t : surface->CallsOf(Op::TextOut)) {
    texts.push_back(t.text);
    if (t.textColour == chartlook::ChartColour(chartlook::kSilver)) inverted = t.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Apt", "30", "nm", "VOR", "50", "nm", "NDB", "50", "nm", "Hdg/kt",
                                             "10", "sec", "Lat", "041" + kDeg, "51'", "N", "Long",
                                             "087" + kDeg, "36'", "W"}));
  EXPECT_EQ(inverted, "36'");
}

}  // namespace

// The destination taken from the waypoint page keeps the name that page shows, on the
// destination page and in the NMEA leg.
struct NamedDestination {
  const char* name;
  int cursorDowns;           // rows down from the first
  const char* expectedName;  // as the waypoint page lists it
};

// This class stands outside the unnamed namespace and has external linkage, so its name must stay
// unique among the test files linked together. Has and the using directives above still resolve
// here, because members of an unnamed namespace are visible in the scope around it.
class DestinationName : public ::testing::TestWithParam<NamedDestination> {};

TEST_P(DestinationName, SameOnEveryPageAndInTheLeg) {
  ReceiverFixture f;
  f.AddWaypoint(41.5, -87.5);  // a plain position
  f.AddWaypoint(f.AddAirport(41.7, -87.7, "KORD"));
  // Numbers count places in the route, not plain positions, so this one is WP003 although it is
  // the second without an ident.
  f.AddWaypoint(41.9, -87.9);  // a plain position after an airport
  f.StartLinked(41.0, -87.0);
  f.view->OnWpt();
  for (int i = 0; i < GetParam().cursorDowns; ++i) f.view->OnDown();
  // The name must be on the waypoint page before it is chosen; otherwise the later comparisons
  // would say nothing about the pages agreeing.
  ASSERT_TRUE(Has(f.Texts(), GetParam().expectedName));
  f.view->OnEnt();
  EXPECT_EQ(f.view->CurrentDestination().name, GetParam().expectedName);
  f.view->OnDest();
  EXPECT_EQ(f.Texts().at(0), std::string("To: ") + GetParam().expectedName);
  const std::optional<NmeaLeg> leg = f.view->DestinationLeg();
  ASSERT_TRUE(leg.has_value());
  NmeaFix fix;
  fix.latDeg = 41.0;
  fix.lonDeg = -87.0;
  const std::string rmb = GprmbSentence(fix, *leg);
  // In an RMB sentence the origin waypoint comes just before the destination. The two commas
  // therefore require an empty origin and tie the name to the destination field.
  EXPECT_NE(rmb.find(std::string(",,") + GetParam().expectedName + ","), std::string::npos) << rmb;
}

INSTANTIATE_TEST_SUITE_P(Routes, DestinationName,
                         ::testing::Values(NamedDestination{"FirstPosition", 0, "WP001"},
                                           NamedDestination{"Airport", 1, "KORD"},
                                           NamedDestination{"ThirdPosition", 2, "WP003"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ReceiverDisplay, NoDestinationNoLeg) {
  ReceiverFixture f;
  f.StartSimulated();
  EXPECT_FALSE(f.view->DestinationLeg().has_value());
}
