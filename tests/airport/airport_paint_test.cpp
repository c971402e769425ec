/*
 * Paints the diagram onto a recording surface and checks the drawing calls it leaves behind. The
 * fixture's Paint returns them in drawing order, and Of, Texts and FindText pick out the ones a
 * test needs. Indexes into those lists depend on that order: the north arrow gives the first
 * polygon and the first line, before any runway. Expected points follow from 1000 / scale units
 * per foot, counted from the runway's centre and truncated to whole units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "airport_fixture.h"

namespace airport_test {
namespace {

// Finds a text call or records a failure. The result refers into the caller's vector, so that
// vector has to outlive it. On a miss it returns a static placeholder holding one point, which
// lets callers go on to read points[0] without a crash.
const Call& TextCall(const std::vector<Call>& calls, const std::string& text) {
  const Call* call = FindText(calls, text);
  EXPECT_NE(call, nullptr) << text;
  static const Call kNone{Op::TextOut, {Point{}}, {}, 0, {}, {}, {}, {}, 0, {}};
  return call != nullptr ? *call : kNone;
}

TEST(AirportPaint, NorthSouthRunwayIsAVerticalPolygonWithUprightAndInvertedNumbers) {
  AirportFixture f;
  f.AddRunway(3600, 36);
  auto view = f.MakeView();
  const std::vector<Call> calls = AirportFixture::Paint(*view);
  const std::vector<Call> polygons = Of(calls, Op::Polygon);
  // The north-arrow tip comes first, then the runway.
  ASSERT_EQ(polygons.size(), 2u);
  // At scale 800 a foot is 1.25 units, so 5000 x 100 ft becomes 6250 x 125. Half of each around
  // the centre (4000, -4500) gives y from -1375 to -7625 and x from 3937.5 to 4062.5, truncated to
  // 3937 and 4062.
  const std::vector<Point> expected = {{3937, -1375}, {4062, -1375}, {4062, -7625}, {3937, -7625}};
  EXPECT_EQ(polygons[1].points, expected);
  EXPECT_EQ(polygons[1].brush.colour, (platform::Colour{128, 128, 128}));
  EXPECT_EQ(polygons[1].points[0].y - polygons[1].points[2].y, 6250);

  const Call& south = TextCall(calls, "36");
  EXPECT_EQ(south.font.escapement, 0);
  // cos(3 pi / 2) is not quite zero in doubles: the truncated x may fall one unit short.
  EXPECT_LE(std::abs(south.points[0].x - 4000), 1);
  // Both numbers stand clear of the runway ends. A gap of 12.5 units fits the two: -7637.5 and
  // -1362.5 truncate toward zero to -7637 and -1362.
  EXPECT_EQ(south.points[0].y, -7637);
  const Call& north = TextCall(calls, "18");
  // Escapement is in tenths of a degree, so 1800 turns the number upside down. Its top edge then
  // faces the runway, and aligning to the top keeps the digits outside the pavement.
  EXPECT_EQ(north.font.escapement, 1800);
  EXPECT_EQ(north.points[0], (Point{4000, -1362}));
  EXPECT_EQ(north.align, platform::kAlignCenter | platform::kAlignTop);
  EXPECT_NE(FindText(calls, "36/18    5000' x 100'       "), nullptr);
}

TEST(AirportPaint, DesignatorOneLabelsNineLeftAndTwentySevenRight) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  // Designator 1 marks end 1 as left. The opposite end gets the reciprocal number, 9 + 18 = 27,
  // and the opposite letter.
  r.designator = 1;
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  EXPECT_NE(FindText(calls, "9L"), nullptr);
  EXPECT_NE(FindText(calls, "27R"), nullptr);
  const Call& line = TextCall(calls, "9L/27R   5000' x 100'       ");
  EXPECT_EQ(line.points[0], (Point{4750, -8500}));
}

TEST(AirportPaint, RunwayLineCarriesBothIlsFrequencies) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.0);
  f.AddIls(r, 2, 11195, scenery::kFlagLocalizer, 41.0, -87.0);
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  // Frequencies are stored in hundredths, 11030 for 110.30, and keep both decimals here. The
  // airport dialog's list shortens the same value to 110.3.
  EXPECT_NE(FindText(calls, "9/27     5000' x 100' 110.30/111.95"), nullptr);
}

TEST(AirportPaint, UnnumberedRunwayOnNoLabelAirportIsDrawnButNotLabelled) {
  AirportFixture f;
  f.airport->loadOptions = airport::kLoadNoLabel;
  f.AddRunway(900, 0);
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  // One polygon is the arrow tip and the other the runway, so the pavement is still drawn.
  EXPECT_EQ(Of(calls, Op::Polygon).size(), 2u);
  const std::vector<std::string> texts = Texts(calls);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 1);  // the scale bar's only
  // The search includes the foot mark because the scale bar has a plain "5000" of its own.
  for (const std::string& text : texts) EXPECT_EQ(text.find("5000'"), std::string::npos) << text;
}

TEST(AirportPaint, AlsfTwoAtScale2500) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  // The lights belong to end 2, which is 2500 ft east of the centre, so distances along the
  // approach are added to 2500.
  r.approachLights2 = 7;
  auto view = f.MakeView();
  view->SetScale(2500);
  const Point c = view->PositionToPage(41.0, -87.0);
  const std::vector<Call> lines = Of(AirportFixture::Paint(*view), Op::LineTo);
  // s = 0.4 units per foot; the runway points east, so lateral feet go up the page.
  auto x = [&](int feet) { return static_cast<int>(c.x + 0.4 * feet); };
  // The centre is added before the cast, because truncating the offset alone could differ by one
  // unit when the page coordinate is negative.
  auto y = [&](double lateralFt) { return static_cast<int>(c.y + 0.4 * lateralFt); };
  using Segment = std::vector<Point>;
  std::vector<Segment> expected;
  // A bar is two segments mirrored about the centreline, the upper one first. Each runs from its
  // inner to its outer end, and the comparison below depends on that direction.
  auto bar = [&](int along, int from, int to) {
    expected.push_back({{x(along), y(from)}, {x(along), y(to)}});
    expected.push_back({{x(along), y(-from)}, {x(along), y(-to)}});
  };
  // The order matters as much as the positions: the bar at 1000 ft, nine side bars, the bar at 500
  // ft, then 24 centre bars. That makes 2 + 18 + 2 + 24 = 46 segments.
  bar(2500 + 1000, 125, 400);
  for (int k = 1; k <= 9; ++k) bar(2500 + 100 * k, 350, 400);
  bar(2500 + 500, 150, 250);
  for (int k = 1; k <= 24; ++k) expected.push_back({{x(2500 + 100 * k), y(75)}, {x(2500 + 100 * k), y(-75)}});
  ASSERT_EQ(lines.size(), expected.size() + 1);  // the north arrow first
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1].points, expected[i]) << i;
  // Checks the helpers against hand-worked figures: 0.4 * 3500 = 1400 and 0.4 * 125 = 50 for the
  // first point, 0.4 * 4900 = 1960 and 0.4 * -75 = -30 for the last.
  EXPECT_EQ(expected[0][0], (Point{c.x + 1400, c.y + 50}));
  EXPECT_EQ(expected.back()[1], (Point{c.x + 1960, c.y - 30}));
}

TEST(AirportPaint, CentreBarsSpanTheRunwayWhenZoomedIn) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9, 5000, 150);
  r.approachLights2 = 6;
  auto view = f.MakeView();
  view->SetScale(1000);
  const Point c = view->PositionToPage(41.0, -87.0);
  const std::vector<Call> lines = Of(AirportFixture::Paint(*view), Op::LineTo);
  ASSERT_EQ(lines.size(), 1u + 2 + 24);
  // At scale 1000 a foot is one unit. The last bar is at 2500 + 2400 = 4900 from the centre, and
  // half of the 150 ft width is 75.
  EXPECT_EQ(lines.back().points, (std::vector<Point>{{c.x + 4900, c.y + 75}, {c.x + 4900, c.y - 75}}));
}

TEST(AirportPaint, VasiWithNegativeOffsetDrawsLeftWithRedTowardEndTwo) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  r.vasiType1 = 1;
  // The first value is the offset across the runway. Negative means left as seen from end 1, which
  // on an eastbound runway is up the page, hence c.y + 100.
  r.vasiData1 = {-100, 0, 0};
  auto view = f.MakeView();
  view->SetScale(1000);
  const Point c = view->PositionToPage(41.0, -87.0);
  const std::vector<Call> polygons = Of(AirportFixture::Paint(*view), Op::Polygon);
  // Arrow, runway, then two bars of a red and a plain box each.
  ASSERT_EQ(polygons.size(), 6u);
  const Point o{c.x, c.y + 100};
  // Both boxes start at the same corner and reach 60 units away from the runway. They part along
  // it: red goes 20 units east toward end 2, the plain one 20 units west. Point order is compared
  // too.
  const std::vector<Point> red = {o, {o.x + 20, o.y}, {o.x + 20, o.y + 60}, {o.x, o.y + 60}};
  const std::vector<Point> plain = {o, {o.x - 20, o.y}, {o.x - 20, o.y + 60}, {o.x, o.y + 60}};
  EXPECT_EQ(polygons[2].points, red);
  EXPECT_EQ(polygons[2].brush.colour, (platform::Colour{255, 0, 0}));
  EXPECT_EQ(polygons[3].points, plain);
  EXPECT_EQ(polygons[3].brush.colour, (platform::Colour{255, 255, 255}));
}

TEST(AirportPaint, CoordinatesRoundMinutesWithoutCarrying) {
  AirportFixture f(47.9999, -87.5);
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  // 0.9999 of a degree is 59.994 minutes, which rounds to 60 while the degrees stay at 47.
  EXPECT_NE(FindText(calls, "Coordinates   47\xB0 60' N"), nullptr);
  EXPECT_NE(FindText(calls, "              87\xB0 30' W"), nullptr);
}

TEST(AirportPaint, AirportWithoutRunwaysDrawsTheFrameAndInformationOnly) {
  AirportFixture f;
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  const std::vector<std::string> texts = Texts(calls);
  const std::vector<std::string> expected = {"Test Field (KTST)", "0", "2500", "5000", "7500", "Scale in feet", "N",
                                             "Elevation    328'", "Coordinates   41\xB0 00' N",
                                             "              87\xB0 00' W", "Lights       "};
  // The whole list is compared, so an extra text or a changed order fails as well as a missing
  // one. The lights line keeps its heading even with nothing to list.
  EXPECT_EQ(texts, expected);
  const std::vector<Call> frame = Of(calls, Op::Polyline);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].pen.width, 20);
  EXPECT_EQ(Of(calls, Op::Rectangle).size(), 3u);
}

TEST(AirportPaint, WestVariationLineAndLabel) {
  AirportFixture f;
  // Variation is in tenths of a degree with west positive, so 30 is 3.0 W and turns the line from
  // 90 to 93 degrees.
  f.SetVariation(30);
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  const std::vector<Call> lines = Of(calls, Op::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  // p = 93 degrees: K = trunc(750 cos p) = -39, Q = trunc(750 sin p) = 748.
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{750, -2000}, {711, -1252}}));
  const Call& label = TextCall(calls, "VAR 3.0\xB0 W");
  // The label starts 25 units left of the line's end, 711 - 25 = 686, at the same height.
  EXPECT_EQ(label.points[0], (Point{686, -1252}));
  EXPECT_EQ(label.font.escapement, 870);
}

TEST(AirportPaint, LightsSummaryListsEveryKindInOrder) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  // The lights value is a set of bits, and the summary lists all three kinds. The runway dialog
  // shows a single name for the same field.
  r.lights = 7;
  r.thresholdLights1 = 4;
  r.approachLights1 = 7;
  r.approachLights2 = 4;
  // Strobes are what turn approach light type 4 from a plain system into the one listed as SSALF.
  r.strobes2 = 2;
  r.vasiType2 = 1;
  const std::vector<Call> calls = AirportFixture::Paint(*f.MakeView());
  EXPECT_NE(FindText(calls, "Lights       MIRL HIRL RCLS REIL ALSF-2 SSALF VASI "), nullptr);
}

TEST(AirportPaint, TransmittersAreDiscsOfRadiusForty) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  scenery::IlsRecord& ils = f.AddIls(r, 1, 11030, scenery::kFlagLocalizer | scenery::kFlagGlideSlope, 41.0, -87.0);
  // Just the latitude is moved, so the glide slope is expected to keep the longitude given to
  // AddIls.
  ils.gsLatMicroDeg = 41001000;
  auto view = f.MakeView();
  const std::vector<Call> calls = AirportFixture::Paint(*view);
  const std::vector<Call> discs = Of(calls, Op::Ellipse);
  ASSERT_EQ(discs.size(), 2u);
  const Point loc = view->PositionToPage(41.0, -87.0), gs = view->PositionToPage(41.001, -87.0);
  // A disc is recorded by its upper left and lower right corners. With y growing upward, the first
  // has the larger y.
  EXPECT_EQ(discs[0].points, (std::vector<Point>{{loc.x - 40, loc.y + 40}, {loc.x + 40, loc.y - 40}}));
  EXPECT_EQ(discs[0].brush.colour, (platform::Colour{0, 255, 255}));
  EXPECT_EQ(discs[1].points, (std::vector<Point>{{gs.x - 40, gs.y + 40}, {gs.x + 40, gs.y - 40}}));
  EXPECT_EQ(discs[1].brush.colour, (platform::Colour{255, 0, 255}));
}

}  // namespace
}  // namespace airport_test
