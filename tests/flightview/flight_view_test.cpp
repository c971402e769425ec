// The flight-plan listing drawn on the recording surface, in twips: the recording face's 10-point
// font is 226 twips high (200 + 26 of internal leading) and 120 twips wide per character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flightplan_db.h"
#include "flightview/flight_view.h"
#include "platform/recording/recording_surface.h"

namespace {

using flightview::CFlightView;
using platform::Point;
using platform::recording::Call;
using platform::recording::Op;
using platform::recording::RecordingSurface;

// Checks what the flight-plan view draws on screen and on paper by reading back the calls captured
// by a recording surface. A test fills the list and database, opens a view, has it draw or print,
// and then looks up texts, lines and frames by content and position. Positions are multiples of
// the line height and character width defined here, with y falling below zero down the page.
// Printing must be framed by its begin and end calls, and its pages are requested one at a time,
// counted from 1.
constexpr int h = 226, w = 120;

struct Listing {
  scenery::FacilityDatabase db;
  flightplan::WaypointList list;
  std::int16_t units = 0;

  void AddAt(double lat, double lon) {
    list.InsertWaypoint(list.FindInsertionPoint(), nullptr, test_db::Micro(lat), test_db::Micro(lon),
                        flightplan::WaypointKind::kPosition, {});
  }
  // A view set up and updated as its window would be.
  CFlightView Open(RecordingSurface& surface) {
    CFlightView view(list, db, units);
    view.OnPrepareSurface(surface);
    view.OnInitialUpdate(surface);
    view.OnUpdate();
    return view;
  }
};

// Compares the whole string, padding included, so looking for an identifier does not also find a
// name that contains it. Calls stay in drawing order.
std::vector<Call> Texts(const RecordingSurface& surface, const std::string& text) {
  std::vector<Call> result;
  for (const Call& call : surface.CallsOf(Op::TextOut))
    if (call.text == text) result.push_back(call);
  return result;
}

Point TextAt(const RecordingSurface& surface, const std::string& text) {
  const std::vector<Call> calls = Texts(surface, text);
  EXPECT_EQ(calls.size(), 1u) << text;
  // When the text was not drawn, an impossible point makes the caller's comparison fail instead of
  // reading from an empty vector.
  return calls.empty() ? Point{-1, -1} : calls[0].points[0];
}

// A closed outline takes five points: clockwise from the top left and back to it. The third is the
// bottom right corner, which the page test uses to measure depth.
std::vector<Point> Frame(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

struct TitleCase {
  const char* title;
  // For a centred title this is the middle of the text and not its left edge, so it means
  // something only together with the alignment.
  Point at;  // the text's reference point on screen
  std::uint16_t align;
};

class Titles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Titles, StandAtTheirColumnsOnTheTwoTitleLines) {
  Listing listing;
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  view.OnDraw(surface);
  const std::vector<Call> calls = Texts(surface, GetParam().title);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].points[0], GetParam().at);
  EXPECT_EQ(calls[0].align, GetParam().align);
  EXPECT_EQ(calls[0].font.face, "Courier New");
  // A negative height asks for the character height without internal leading: 200 twips are 10
  // points, and the 26 of leading make up the 226 line.
  EXPECT_EQ(calls[0].font.height, -200);
}

// The first title line starts half a line below the top edge, at -113, and the second a full line
// lower, at -339.
constexpr int kLine1 = -h / 2, kLine2 = -h / 2 - h;
constexpr std::uint16_t kLeftTop = platform::kAlignLeft | platform::kAlignTop;
// Text columns start at whole characters and the rules stand half a character to their left. The
// rules beside Course and Comments are at 5940 and 8220, so the title between them is centred on
// 7080.
INSTANTIATE_TEST_SUITE_P(
    Header, Titles,
    ::testing::Values(TitleCase{"Waypoint", {w / 2, kLine1}, kLeftTop}, TitleCase{"ID", {25 * w, kLine1}, kLeftTop},
                      TitleCase{"Elev", {32 * w, kLine1}, kLeftTop}, TitleCase{"Position", {38 * w, kLine1}, kLeftTop},
                      // Centred between the rules left of Course and of Comments.
                      TitleCase{"To Next Waypoint", {(50 * w - w / 2 + 69 * w - w / 2) / 2, kLine1},
                                platform::kAlignCenter | platform::kAlignTop},
                      TitleCase{"Freq", {25 * w, kLine2}, kLeftTop}, TitleCase{"Course", {50 * w, kLine2}, kLeftTop},
                      TitleCase{"Distance", {58 * w, kLine2}, kLeftTop},
                      TitleCase{"Comments", {69 * w, kLine2}, kLeftTop}));

TEST(FlightView, HeaderBandIsTwoLinesHighAcrossThePage) {
  Listing listing;
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  view.OnDraw(surface);
  const std::vector<Call> band = surface.CallsOf(Op::Rectangle);
  ASSERT_EQ(band.size(), 1u);
  // The band runs from -113 to -565, beginning half a line below the frame's top edge.
  EXPECT_EQ(band[0].points, (std::vector<Point>{{0, -h / 2}, {10800, -h / 2 - 2 * h}}));
  EXPECT_EQ(band[0].brush.style, platform::BrushStyle::Solid);
  EXPECT_EQ(band[0].pen.style, platform::PenStyle::Null);
  // The titles are written over the band without blanking it.
  for (const Call& call : surface.CallsOf(Op::SetBackgroundMode)) {
    EXPECT_EQ(call.value, static_cast<int>(platform::BackgroundMode::Transparent));
    // Only the first mode change is compared; later ones may select another mode.
    break;
  }
}

TEST(FlightView, EmptyPlanShowsOnlyTheHeaderOnOnePage) {
  Listing listing;
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  EXPECT_EQ(view.OnPreparePrinting(), 1);
  view.OnDraw(surface);
  EXPECT_EQ(surface.CallsOf(Op::TextOut).size(), 9u);  // the nine titles
  const std::vector<Call> frame = surface.CallsOf(Op::Polyline);
  ASSERT_EQ(frame.size(), 1u);
  // Three lines deep: half a line above the band, the two title lines, and half a line below it.
  EXPECT_EQ(frame[0].points, Frame(0, 0, 10800, -3 * h));
  // Six header rules and the line under "To Next Waypoint"; no rules through rows.
  EXPECT_EQ(surface.CallsOf(Op::LineTo).size(), 7u);
}

TEST(FlightView, RowsGoDownTwoLinesPerWaypointWithTheirTexts) {
  Listing listing;
  listing.AddAt(0, 0);
  listing.AddAt(0, 1);
  listing.AddAt(1, 1);
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  view.OnDraw(surface);
  // Rows begin where the header ends, at -678, and follow in steps of 452: -1130, then -1582.
  const int row0 = -3 * h, row1 = row0 - 2 * h, row2 = row1 - 2 * h;
  EXPECT_EQ(TextAt(surface, "  090T"), (Point{50 * w, row0}));
  EXPECT_EQ(TextAt(surface, "  090M"), (Point{50 * w, row0 - h}));
  EXPECT_EQ(Texts(surface, "   60.0 nm").size(), 3u);  // two legs and the first total
  // The first call found belongs to row 0, since rows are drawn from the top down.
  EXPECT_EQ(Texts(surface, "   60.0 nm")[0].points[0], (Point{58 * w, row0}));
  // The total stands on the second line of its row, beneath the place of the leg distance, which
  // is empty in the last row.
  EXPECT_EQ(TextAt(surface, "  120.0 nm"), (Point{58 * w, row2 - h}));  // the route's length
  EXPECT_EQ(TextAt(surface, "  000T"), (Point{50 * w, row1}));
  const std::string deg(1, static_cast<char>(0xB0));
  EXPECT_EQ(TextAt(surface, "N  1" + deg + " 00.0'"), (Point{38 * w, row2}));
  const std::vector<Call> east1 = Texts(surface, "E  1" + deg + " 00.0'");
  ASSERT_EQ(east1.size(), 2u);
  EXPECT_EQ(east1[0].points[0], (Point{38 * w, row1 - h}));
  EXPECT_EQ(east1[1].points[0], (Point{38 * w, row2 - h}));

  const std::vector<Call> lines = surface.CallsOf(Op::LineTo);
  // A recorded line holds its start and end, and both are compared in order, so the drawing
  // direction matters as well.
  auto has = [&](Point a, Point b) {
    return std::any_of(lines.begin(), lines.end(), [&](const Call& c) { return c.points == std::vector<Point>{a, b}; });
  };
  for (int top : {row0, row1, row2}) {
    EXPECT_TRUE(has({25 * w - w / 2, top - h}, {32 * w - w / 2, top - h})) << top;  // under the ID
    EXPECT_TRUE(has({0, top - 2 * h}, {10800, top - 2 * h})) << top;               // under the row
  }
  const int bottom = row2 - 2 * h;
  // Column rules run in one stroke from the lower edge of the title band to the end of the last
  // row, not row by row.
  for (int chars : {25, 32, 38, 50, 58, 69})
    EXPECT_TRUE(has({chars * w - w / 2, -h / 2 - 2 * h}, {chars * w - w / 2, bottom})) << chars;
  ASSERT_EQ(surface.CallsOf(Op::Polyline).size(), 1u);
  EXPECT_EQ(surface.CallsOf(Op::Polyline)[0].points, Frame(0, 0, 10800, bottom));
}

TEST(FlightView, VorKindWordStandsOnTheSecondLineOfTheWaypointColumn) {
  Listing listing;
  const scenery::VorRecord* vor = test_db::AddVor(listing.db, "ORD", 41.98, -87.9, 100, 11390, 0x02);
  listing.list.InsertWaypoint(nullptr, nullptr, 0, 0, flightplan::WaypointKind::kVor, vor);
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  view.OnDraw(surface);
  EXPECT_EQ(TextAt(surface, "ORD VOR"), (Point{w / 2, -3 * h}));
  EXPECT_EQ(TextAt(surface, "VORTAC"), (Point{w / 2, -3 * h - h}));
  // The bare identifier is found once, because the name column's text is a different string.
  EXPECT_EQ(TextAt(surface, "ORD"), (Point{25 * w, -3 * h}));
  EXPECT_EQ(TextAt(surface, "113.90"), (Point{25 * w, -3 * h - h}));
}

TEST(FlightView, PrintingOffsetsTheTableByAQuarterInch) {
  Listing listing;
  listing.AddAt(10, 10);
  RecordingSurface surface({216, 279}, 300, true);
  CFlightView view = listing.Open(surface);
  view.OnBeginPrinting();
  view.OnPrint(surface, 1);
  view.OnEndPrinting();
  EXPECT_FALSE(view.Printing());
  // A quarter inch is 360 twips. It moves the table right and, with y negative downwards, lowers
  // it by the same amount.
  EXPECT_EQ(TextAt(surface, "Waypoint"), (Point{360 + w / 2, -360 - h / 2}));
  EXPECT_EQ(surface.CallsOf(Op::Rectangle)[0].points, (std::vector<Point>{{360, -360 - h / 2}, {11160, -360 - h / 2 - 2 * h}}));
  EXPECT_EQ(surface.CallsOf(Op::Polyline)[0].points, Frame(360, -360, 11160, -360 - 3 * h - 2 * h));
}

struct PageCase {
  int waypoints;
  int pages;
  int rowsOnLastPage;
};

class Pages : public ::testing::TestWithParam<PageCase> {};

TEST_P(Pages, ThirtyOneWaypointsToAPageEachWithTheHeader) {
  Listing listing;
  // Longitudes vary but the latitude is the same throughout, so counting its text counts the rows
  // on a page.
  for (int i = 0; i < GetParam().waypoints; ++i) listing.AddAt(40, -100 + 0.5 * i);
  RecordingSurface measuring;
  CFlightView view = listing.Open(measuring);
  ASSERT_EQ(view.OnPreparePrinting(), GetParam().pages);
  view.OnBeginPrinting();
  for (int page = 1; page <= GetParam().pages; ++page) {
    // A fresh surface for each page keeps its recorded calls apart, and has to be prepared anew
    // before it is printed on.
    RecordingSurface surface({216, 279}, 300, true);
    view.OnPrepareSurface(surface);
    view.OnPrint(surface, page);
    const int rows = page < GetParam().pages ? 31 : GetParam().rowsOnLastPage;
    EXPECT_EQ(Texts(surface, "Waypoint").size(), 1u);
    // Every row shows its latitude on line 1.
    const std::string deg(1, static_cast<char>(0xB0));
    EXPECT_EQ(Texts(surface, "N 40" + deg + " 00.0'").size(), static_cast<std::size_t>(rows)) << page;
    // The frame ends after the last row present, so it is shorter on a partly filled page. With 31
    // rows its bottom is at -360 - 678 - 14012 = -15050.
    EXPECT_EQ(surface.CallsOf(Op::Polyline)[0].points[2].y, -360 - 3 * h - rows * 2 * h) << page;
  }
  view.OnEndPrinting();
}

// The counts lie on both sides of the page limits: 31 fills one page and 32 opens a second, as 62
// and 63 do for the third.
INSTANTIATE_TEST_SUITE_P(Cases, Pages,
                         ::testing::Values(PageCase{1, 1, 1}, PageCase{31, 1, 31}, PageCase{32, 2, 1},
                                           PageCase{62, 2, 31}, PageCase{63, 3, 1}));

TEST(FlightView, SecondPageCarriesTheRunningTotalOfTheFirst) {
  Listing listing;
  for (int i = 0; i < 32; ++i) listing.AddAt(0, i);
  RecordingSurface surface({216, 279}, 300, true);
  CFlightView view = listing.Open(surface);
  view.OnBeginPrinting();
  view.OnPrint(surface, 2);
  // The 32nd waypoint: 31 legs of one degree along the equator before it.
  EXPECT_EQ(TextAt(surface, " 1860.0 nm"), (Point{360 + 58 * w, -360 - 3 * h - h}));
}

TEST(FlightView, ScreenShowsEveryWaypointAndScrollsOverThem) {
  Listing listing;
  for (int i = 0; i < 32; ++i) listing.AddAt(40, -100 + 0.5 * i);
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  EXPECT_EQ(view.HeaderHeight(), 3 * h);
  EXPECT_EQ(view.RowHeight(), 2 * h + 26);
  // 32 rows of 478 plus the header of 678 give 15974 twips, more than the 14400 of a single page,
  // so the scroll area has grown with the list.
  EXPECT_EQ(view.ScrollSize(), (platform::Size{10800, 32 * (2 * h + 26) + 3 * h}));
  view.OnDraw(surface);
  const std::string deg(1, static_cast<char>(0xB0));
  // The limit of 31 applies to paper; on screen the rows continue without a break.
  EXPECT_EQ(Texts(surface, "N 40" + deg + " 00.0'").size(), 32u);
  // The drawing leaves the surface as it found it.
  EXPECT_EQ(surface.CurrentFont(), platform::DefaultFont());
  EXPECT_EQ(surface.CurrentAlign(), kLeftTop);
  EXPECT_EQ(surface.CurrentPen(), platform::DefaultPen());
}

TEST(FlightView, KilometresAndMetresWithUnitsOne) {
  Listing listing;
  listing.units = 1;
  listing.AddAt(0, 0);
  listing.AddAt(0, 1);
  RecordingSurface surface;
  CFlightView view = listing.Open(surface);
  EXPECT_EQ(view.Units(), 1);
  view.OnDraw(surface);
  // Once as the leg's distance in the first row and once as the running total in the second.
  EXPECT_EQ(Texts(surface, "  111.1 km").size(), 2u);
}

TEST(FlightView, InitialUpdateSetsTheScrollAreaToOnePage) {
  Listing listing;
  RecordingSurface surface;
  // Built by hand because Open would go on to the update that resizes the scroll area, hiding the
  // initial size checked here.
  CFlightView view(listing.list, listing.db, 0);
  view.OnPrepareSurface(surface);
  EXPECT_EQ(surface.GetMapMode(), platform::MapMode::Twips);
  view.OnInitialUpdate(surface);
  EXPECT_EQ(view.ScrollSize(), (platform::Size{10800, 14400}));
}

}  // namespace

namespace {

// The page's texts that BuildListing gives for its rows: every row's total and distance.
std::vector<std::string> LegTexts(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const Call& call : surface.CallsOf(Op::TextOut))
    if (call.text.find(" nm") != std::string::npos) texts.push_back(call.text);
  return texts;
}

// Pages printed in any order, again, and after the route grew, show the rows the whole listing
// gives for them: each page starts where the page before it ends.
TEST(FlightView, PagesInAnyOrderShowTheRowsOfTheWholeListing) {
  Listing listing;
  for (int i = 0; i < 100; ++i) listing.AddAt(40 + 0.01 * (i % 7), -100 + 0.3 * i);
  RecordingSurface measuring;
  CFlightView view = listing.Open(measuring);
  auto expected = [&](int page) {
    const auto rows = flightplan::BuildListing(listing.list, listing.db, flightplan::Units::kNauticalMiles);
    std::vector<std::string> texts;
    const auto count = static_cast<std::int32_t>(rows.size());
    for (std::int32_t i = flightplan::FirstWaypointOfPage(page); i < flightplan::EndWaypointOfPage(page, count); ++i) {
      const flightplan::ListingRow& row = rows[static_cast<std::size_t>(i)];
      if (!row.distance.empty()) texts.push_back(row.distance);
      if (!row.total.empty()) texts.push_back(row.total);
    }
    return texts;
  };
  auto printed = [&](int page) {
    RecordingSurface surface({216, 279}, 300, true);
    view.OnPrepareSurface(surface);
    view.OnPrint(surface, page);
    std::vector<std::string> texts = LegTexts(surface);
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  auto sorted = [](std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  ASSERT_EQ(view.OnPreparePrinting(), 4);
  view.OnBeginPrinting();
  for (int page : {4, 1, 3, 2, 4}) EXPECT_EQ(printed(page), sorted(expected(page))) << page;
  view.OnEndPrinting();

  for (int i = 0; i < 30; ++i) listing.AddAt(41, -70 + 0.3 * i);  // 130 waypoints now
  view.OnUpdate();
  ASSERT_EQ(view.OnPreparePrinting(), 5);
  view.OnBeginPrinting();
  for (int page : {5, 4}) EXPECT_EQ(printed(page), sorted(expected(page))) << page;
  EXPECT_FALSE(expected(5).empty());
}

}  // namespace
