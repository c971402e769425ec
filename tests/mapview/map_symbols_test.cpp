#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map_fixture.h"
#include "chartlook/chart_colours.h"

namespace mapview_test {
namespace {

using chartlook::ChartColour;

// Number of label boxes (rectangles) and rose numbers drawn for one VOR at a scale.
struct ThresholdCase {
  // Metres on the ground for 0.01 mm of page, so 10 is 1:1,000,000.
  std::int32_t metresPerUnit;
  // `detailed` stands for the hexagon in the VOR symbol.
  bool vorLabel, ndbLabel, roseNumbers, detailed;
};

class ScaleThresholds : public ::testing::TestWithParam<ThresholdCase> {};

// The VOR and the NDB go on separate maps, so a rectangle counted in one paint cannot be the
// other's label.
TEST_P(ScaleThresholds, DetailsAppearAtTheirScales) {
  const ThresholdCase c = GetParam();
  MapFixture vorMap, ndbMap;
  // The frequency is in hundredths of a megahertz: 11390 is labelled 113.9.
  vorMap.AddVor(40, -95, 11390, "ORD");
  ndbMap.AddNdb(40, -95);
  vorMap.Open().CentreOn(40000000, -95000000, c.metresPerUnit);
  ndbMap.Open().CentreOn(40000000, -95000000, c.metresPerUnit);
  const auto vor = vorMap.Paint();
  const auto ndb = ndbMap.Paint();
  EXPECT_EQ(vor->CallsOf(Op::Rectangle).size(), c.vorLabel ? 1u : 0u);
  EXPECT_EQ(ndb->CallsOf(Op::Rectangle).size(), c.ndbLabel ? 1u : 0u);
  EXPECT_EQ(TextsOf(*vor, "33").size(), c.roseNumbers ? 1u : 0u);
  // The land is recorded as a polygon too, so the hexagon is told apart by its six points.
  std::size_t hexagons = 0;
  for (const Call& polygon : vor->CallsOf(Op::Polygon)) hexagons += polygon.points.size() == 6 ? 1 : 0;
  EXPECT_EQ(hexagons, c.detailed ? 1u : 0u);
}

// The values sit on both sides of the limits. The NDB label is gone at 30, while the VOR label and
// hexagon last through 30 and go at 31; the rose numbers last through 10 and go at 11.
INSTANTIATE_TEST_SUITE_P(Scales, ScaleThresholds,
                         ::testing::Values(ThresholdCase{29, true, true, false, true},
                                           ThresholdCase{30, true, false, false, true},  // exactly 1:3,000,000
                                           ThresholdCase{31, false, false, false, false},
                                           ThresholdCase{10, true, true, true, true},  // exactly 1:1,000,000
                                           ThresholdCase{11, true, true, false, true}));

TEST(RoseNumbers, RotatedAlongTheRoseAndNeverUpsideDown) {
  MapFixture fixture;
  fixture.AddVor(40, -95, 11390, "ORD");
  fixture.Open().CentreOn(40000000, -95000000, 10);
  const auto surface = fixture.Paint();
  for (int k = 0; k < 12; ++k) {
    // Finding "3" exactly once, with 30 and 33 on the same rose, relies on TextsOf matching the
    // whole text.
    const auto texts = TextsOf(*surface, std::to_string(3 * k));
    ASSERT_EQ(texts.size(), 1u) << k;
    // In tenths of a degree: 3500 is 350 degrees, which counts below as a tilt of 10 the other
    // way.
    const int escapement = texts[0].font.escapement;
    EXPECT_EQ(texts[0].font.height, 282);
    EXPECT_EQ(texts[0].align, platform::kAlignCenter | platform::kAlignTop);
    EXPECT_EQ(escapement % 10, 0);
    EXPECT_GE(escapement, 0);
    EXPECT_LT(escapement, 3600);
    // Clockwise from the top of the page: the text's upright direction never points more than
    // 90 degrees away from page-up by more than the rose's tilt.
    const int tilt = escapement / 10 > 180 ? 360 - escapement / 10 : escapement / 10;
    EXPECT_LE(tilt, 95) << "number " << 3 * k << " escapement " << escapement;
  }
}

// Numbers are anchored at their top edge. In the upper half the top faces outwards, so the anchor
// stands one text height beyond the rim and the digits reach back to it. In the lower half the
// text is kept upright, its top faces the centre, and the anchor lies on the rim itself.
TEST(RoseNumbers, OuterRowStandsBeyondTheRim) {
  MapFixture fixture;
  fixture.AddVor(40, -95, 11390, "ORD");
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 10);
  const auto surface = fixture.Paint();
  const Point centre = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  // The rose's radius is 18520 m, ten nautical miles: 1852 units at this scale.
  const int R = 18520 / 10;
  for (int n : {0, 3, 6, 9, 27, 30, 33, 12, 15, 18, 21, 24}) {
    const Call text = TextsOf(*surface, std::to_string(n)).at(0);
    const double distance = std::hypot(text.points[0].x - centre.x, text.points[0].y - centre.y);
    // Metrics depend on the map mode and the selected font, so both are set before asking.
    RecordingSurface probe;
    probe.SetMapMode(platform::MapMode::HighMetric);
    probe.SelectFont(text.font);
    const int reach = (n <= 9 || n >= 27) ? R + probe.GetTextMetrics().height : R;
    EXPECT_NEAR(distance, reach, 2.0) << n;
  }
}

// Angles run counter-clockwise from east, so 225 points down and to the left: cosine and sine are
// both negative.
TEST(LabelBox, VorLabelAt225HangsSouthWest) {
  MapFixture fixture;
  fixture.AddVor(40, -95, 11390, "ORD");
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const auto surface = fixture.Paint();
  const Point c = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  const auto boxes = surface->CallsOf(Op::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  RecordingSurface probe;
  probe.SetMapMode(platform::MapMode::HighMetric);
  probe.SelectFont(boxes[0].font);
  const int h = probe.GetTextMetrics().height, w = probe.GetTextMetrics().averageCharWidth;
  // The wider of the two lines sets the width of the whole block.
  const int g = std::max(probe.GetTextExtent("TEST VOR").cx, probe.GetTextExtent("113.9 ORD").cx);
  // 18520 / 20 = 926, and three quarters of that is 694.5, cut to 694. The factor 0.75 is applied
  // again below: 694 x 0.75 x cos 225 = -368.05, cut to -368.
  const int offset = static_cast<int>(std::trunc((18520 / 20) * 0.75));
  const double a = 225 * std::numbers::pi / 180;
  const int ox = static_cast<int>(std::trunc(std::cos(a) * offset * 0.75));
  // Adding two text heights to the top makes the second line end at c.y - 368.
  const int oy = static_cast<int>(std::trunc(offset * std::sin(a) * 0.75)) + 2 * h;
  const int left = c.x + ox - g, top = c.y + oy;
  // The frame stands off the text by half a character width at the sides and a quarter of the text
  // height above and below.
  EXPECT_EQ(boxes[0].points, (std::vector<Point>{{left - w / 2, top + h / 4}, {left + g + w / 2, top - h / 4 - 2 * h}}));
  EXPECT_EQ(TextsOf(*surface, "TEST VOR").at(0).points[0], (Point{left + g / 2, top}));
  EXPECT_EQ(TextsOf(*surface, "113.9 ORD").at(0).points[0], (Point{left + g / 2, top - h}));
  EXPECT_EQ(boxes[0].pen, platform::SolidPen(1, ChartColour(chartlook::kBlue)));
  EXPECT_EQ(TextsOf(*surface, "113.9 ORD").at(0).textColour, ChartColour(chartlook::kBlue));
}

struct AirportLabelCase {
  std::int16_t angle;
  bool cornerIsTopLeft;  // else bottom-right
};

class AirportLabel : public ::testing::TestWithParam<AirportLabelCase> {};

TEST_P(AirportLabel, TextBlockCornerTwoMilesAway) {
  MapFixture fixture;
  // The 5000-ft paved runway its label tells of: a field 1:2,000,000 charts.
  fixture.AddRunway(fixture.AddAirport(40, -95, GetParam().angle), 900, 5000).surface = 2;
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const auto surface = fixture.Paint();
  const Point c = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  const auto name = TextsOf(*surface, "Test Field").at(0);
  const auto last = TextsOf(*surface, "328   50").at(0);  // 100 m = 328 ft, unlit, 5000 ft
  RecordingSurface probe;
  probe.SetMapMode(platform::MapMode::HighMetric);
  probe.SelectFont(name.font);
  const int h = probe.GetTextMetrics().height;
  const int J = std::max(probe.GetTextExtent("Test Field").cx, probe.GetTextExtent("328   50").cx) / 2;
  const int dN = 3704 / 20;
  const double b = GetParam().angle * std::numbers::pi / 180;
  const int P = static_cast<int>(std::trunc(std::cos(b) * dN)), O = static_cast<int>(std::trunc(std::sin(b) * dN));
  if (GetParam().cornerIsTopLeft) {
    EXPECT_EQ(name.points[0], (Point{c.x + P + J, c.y + O}));
  } else {
    // Bottom-right corner: the right edge x0 + J, the bottom y0 - n h.
    EXPECT_EQ(last.points[0].x + J, c.x + P);
    EXPECT_EQ(last.points[0].y - h, c.y + O);
  }
  EXPECT_TRUE(surface->CallsOf(Op::Rectangle).empty());
}

INSTANTIATE_TEST_SUITE_P(Angles, AirportLabel,
                         ::testing::Values(AirportLabelCase{45, true}, AirportLabelCase{225, false}));

// At 1 m per unit the line's length in units is the runway's length in metres: 10000 ft is 3048.
TEST(Runways, AlignedWithTheHeadingAndScaledToLength) {
  MapFixture fixture;
  scenery::AirportRecord& airport = fixture.AddAirport(40, -95);
  fixture.AddRunway(airport, 900, 10000);  // 090 true, 10000 ft
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 1);
  const auto surface = fixture.Paint();
  const auto lines = surface->CallsOf(Op::LineTo);
  ASSERT_EQ(lines.size(), 1u);
  const Point a = lines[0].points[0], b = lines[0].points[1];
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 10000 * 0.3048, 2.0);
  EXPECT_NEAR(a.y, b.y, 3);  // east-west at the central meridian
  // The pen is 0.3 mm wide on screen and 0.4 mm in print; the line below paints for the printer.
  EXPECT_EQ(lines[0].pen, platform::SolidPen(30, ChartColour(chartlook::kWhite)));
  EXPECT_EQ(fixture.Paint(true)->CallsOf(Op::LineTo)[0].pen.width, 40);
  // At 1:1,100,000 the runway is no longer drawn.
  view.CentreOn(40000000, -95000000, 11);
  EXPECT_TRUE(fixture.Paint()->CallsOf(Op::LineTo).empty());
}

TEST(NdbSymbol, PatternOnScreenSolidInPrint) {
  MapFixture fixture;
  fixture.AddNdb(40, -95);
  fixture.Open().CentreOn(40000000, -95000000, 20);
  const auto screen = fixture.Paint(false);
  const auto print = fixture.Paint(true);
  const auto disc = screen->CallsOf(Op::Ellipse).at(0);
  EXPECT_EQ(disc.brush.style, platform::BrushStyle::Pattern);
  // Neighbouring rows are each other's complement, so the dots are staggered from row to row.
  EXPECT_EQ(disc.brush.pattern.rows[0], 0xAAAA);
  EXPECT_EQ(disc.brush.pattern.rows[1], 0x5555);
  EXPECT_EQ(disc.pen.style, platform::PenStyle::Null);
  EXPECT_EQ(print->CallsOf(Op::Ellipse).at(0).brush, platform::SolidBrush(ChartColour(chartlook::kMagenta)));
  const auto inner = screen->CallsOf(Op::Ellipse).at(1);
  EXPECT_EQ(inner.pen.width, 185 / 20);
  // The radius is truncated before it is doubled: 3704 / 20 = 185, half of it 92, so the width is
  // 184 and not 185.
  EXPECT_EQ(inner.points[1].x - inner.points[0].x, 2 * ((3704 / 20) / 2));
}

// At 20000 m per unit both 3704 and 18520 divide to zero. The NDB disc falls back to a minimum
// radius of 50 units, while the VOR rose has no such floor.
TEST(NdbSymbol, MinimumRadiusAtSmallScales) {
  MapFixture fixture;
  fixture.AddNdb(40, -95);
  fixture.AddVor(40, -95, 11390, "ORD");
  fixture.Open().CentreOn(40000000, -95000000, 20000);
  const auto surface = fixture.Paint();
  const auto disc = surface->CallsOf(Op::Ellipse).at(0);
  EXPECT_EQ(disc.points[1].x - disc.points[0].x, 100);  // 0.5 mm radius
  const auto rose = surface->CallsOf(Op::Arc).at(0);
  EXPECT_EQ(rose.points[0], rose.points[1]);  // 18520 m rose shrinks to a point
}

// The circle's radius is 150 units, 1.5 mm, and the cross reaches 300 units to each side of the
// position.
TEST(Aircraft, CircleAndCrossWhereTheAircraftIs) {
  MapFixture fixture;
  fixture.aircraft = {40.0, -95.0, 1000.0, true};
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const auto surface = fixture.Paint();
  const Point c = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  const auto arcs = surface->CallsOf(Op::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].points[0], (Point{c.x - 150, c.y + 150}));
  EXPECT_EQ(arcs[0].pen, platform::SolidPen(1, ChartColour(chartlook::kPurple)));
  const auto lines = surface->CallsOf(Op::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{c.x - 300, c.y}, {c.x + 300, c.y}}));
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{c.x, c.y - 300}, {c.x, c.y + 300}}));
  EXPECT_EQ(view.AircraftDrawn(), std::make_pair(40000000, -95000000));
  // Reception is looked at when painting, so clearing the flag on an open view is enough to remove
  // the symbol.
  fixture.aircraft.receiving = false;
  EXPECT_TRUE(fixture.Paint()->CallsOf(Op::Arc).empty());
}

// The track vector runs five radii from the centre along the track; a standing or lost
// aircraft has none, and a lost one is dotted.
TEST(Aircraft, TrackVectorAndTheLostLook) {
  struct Case {
    const char* what;
    double trackDeg, speedKt;
    bool lost;
    int dx, dy;  // the vector's end from the centre, in radii (0, 0: no vector)
  };
  const Case cases[] = {{"east", 90.0, 120.0, false, 5, 0},
                        {"north", 0.0, 120.0, false, 0, 5},
                        {"south-west", 225.0, 120.0, false, -4, -4},
                        {"standing", 90.0, 0.0, false, 0, 0},
                        {"lost", 90.0, 120.0, true, 0, 0}};
  for (const Case& k : cases) {
    MapFixture fixture;
    fixture.aircraft = {40.0, -95.0, 1000.0, true};
    fixture.aircraft.trackTrueDeg = k.trackDeg;
    fixture.aircraft.groundSpeedKt = k.speedKt;
    fixture.aircraft.lost = k.lost;
    mapview::CMapView& view = fixture.Open();
    view.CentreOn(40000000, -95000000, 20);
    const auto surface = fixture.Paint();
    const Point c = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
    const auto lines = surface->CallsOf(Op::LineTo);
    ASSERT_EQ(lines.size(), k.dx == 0 && k.dy == 0 ? 2u : 3u) << k.what;
    if (lines.size() == 3) {
      const Point end = lines[2].points[1];
      // The projection bends the direction a little away from the central meridian.
      EXPECT_NEAR((end.x - c.x) / 150.0, k.dx, 0.6) << k.what;
      EXPECT_NEAR((end.y - c.y) / 150.0, k.dy, 0.6) << k.what;
      EXPECT_NEAR(std::hypot(end.x - c.x, end.y - c.y), 750.0, 2.0) << k.what;
    }
    const auto arcs = surface->CallsOf(Op::Arc);
    ASSERT_EQ(arcs.size(), 1u) << k.what;
    EXPECT_EQ(arcs[0].pen.style, k.lost ? platform::PenStyle::Dot : platform::PenStyle::Solid) << k.what;
  }
}

// The trail is drawn as segments between its points, none across a break.
TEST(Aircraft, TheTrailBreaksWhereTheLinkWasLost) {
  MapFixture fixture;
  fixture.aircraft = {40.0, -95.0, 1000.0, true};
  fixture.aircraft.trail.Add(0.0, 39.9, -95.2, true);
  fixture.aircraft.trail.Add(1.0, 39.95, -95.1, false);
  fixture.aircraft.trail.Add(2.0, 40.0, -95.0, false);
  fixture.aircraft.trail.Add(3.0, 40.05, -94.9, true);  // relinked: no segment to here
  fixture.aircraft.trail.Add(4.0, 40.1, -94.8, false);
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const auto surface = fixture.Paint();
  const auto at = [&](double lat, double lon) {
    return view.FacilityToLogical(static_cast<std::int32_t>(lat * 1e6), static_cast<std::int32_t>(lon * 1e6),
                                  view.ScrollOrigin());
  };
  std::vector<std::vector<Point>> segments;
  for (const auto& call : surface->CallsOf(Op::LineTo))
    if (call.pen == platform::SolidPen(1, ChartColour(chartlook::kPurple))) segments.push_back(call.points);
  // Three trail segments, then the cross's two lines (standing: no vector).
  ASSERT_EQ(segments.size(), 5u);
  EXPECT_EQ(segments[0], (std::vector<Point>{at(39.9, -95.2), at(39.95, -95.1)}));
  EXPECT_EQ(segments[1], (std::vector<Point>{at(39.95, -95.1), at(40.0, -95.0)}));
  EXPECT_EQ(segments[2], (std::vector<Point>{at(40.05, -94.9), at(40.1, -94.8)}));
}

TEST(Markers, CurrentMarkerCarriesEndDiamondsInNotXor) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const auto origin = view.ScrollOrigin();
  mapview::MapMarker marker;
  // Markers are in projected metres. A point 1000 units right of the scroll origin is (origin.x +
  // 1000) * 20 and comes out at x = 1000. The origin is read after CentreOn, which moves it.
  marker.east1 = (origin.x + 1000) * 20, marker.north1 = (origin.y - 1000) * 20;
  marker.east2 = (origin.x + 3000) * 20, marker.north2 = (origin.y - 2000) * 20;
  view.SetMarkers({marker}, 0);
  const auto screen = fixture.Paint(false);
  // The land's corners lie beyond the 16-bit range at this scale: it fills the whole box,
  // and the two diamonds come after it.
  auto diamonds = screen->CallsOf(Op::Polygon);
  ASSERT_EQ(diamonds.size(), 3u);
  EXPECT_TRUE(IsSurfaceBox(diamonds[0].points));
  diamonds.erase(diamonds.begin());
  EXPECT_EQ(diamonds[0].rasterOp, platform::RasterOp::NotXorPen);
  // The top corner, 100 units or 1 mm above the marker's end at (1000, -1000).
  EXPECT_EQ(diamonds[0].points[0], (Point{1000, -900}));
  EXPECT_EQ(diamonds[1].points[0], (Point{3000, -1900}));
  EXPECT_EQ(diamonds[0].pen.colour, ChartColour(chartlook::kGrey));
  EXPECT_EQ(screen->CallsOf(Op::LineTo).at(0).points, (std::vector<Point>{{1000, -1000}, {3000, -2000}}));
  const auto printed = fixture.Paint(true)->CallsOf(Op::Polygon);  // the land only
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(IsSurfaceBox(printed[0].points));
  // The mode must be put back after the markers, or later drawing would mix with the pixels
  // beneath it.
  EXPECT_EQ(screen->CurrentRasterOp(), platform::RasterOp::CopyPen);
}

// At 1 m per unit 32767 units cover under 33 km, yet the VOR is eight degrees of latitude from the
// centre. Coordinates that far out must be cut or dropped before they reach the surface.
TEST(BadInput, EmptyDatabaseAndFinestScaleStayWithinSixteenBits) {
  MapFixture fixture;
  fixture.AddVor(48, -70, 11390, "EDG");  // on the map's corner
  mapview::CMapView& view = fixture.Open(platform::MapMode::HighMetric, 1);
  view.SetGridSpacing(1);
  view.CentreOn(40000000, -95000000, 1);
  const auto surface = fixture.Paint(true);
  // Goes through the recorded calls of every kind, so land, grid and symbols are held to the same
  // limit; the operation's name tells which one broke it.
  for (const Call& call : surface->Calls())
    for (const Point& p : call.points) {
      EXPECT_LE(std::abs(p.x), 32767) << platform::recording::OpName(call.op);
      EXPECT_LE(std::abs(p.y), 32767) << platform::recording::OpName(call.op);
    }
}

}  // namespace
}  // namespace mapview_test
