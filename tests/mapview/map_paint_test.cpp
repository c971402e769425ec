/*
 * Checks what the map view draws by painting into a surface that records its calls, then reading
 * back points, pens, brushes, fonts and text. The map tests give MapFixture a list of regions or
 * take its default land, open a view, in some cases move it with CentreOn, and then paint. That
 * order matters, because a paint reflects the scale and scroll position of its moment. The clipped
 * segment cases need no view: they call the drawing function directly on a recording surface.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"
#include "chartlook/chart_colours.h"

namespace mapview_test {
namespace {

using chartlook::ChartColour;

// One row of the style table. The two brush fields are compared only when op is Polygon, so in
// Polyline rows they are mere fillers.
struct StyleCase {
  std::uint8_t kind;
  Op op;
  platform::Colour pen;
  platform::BrushStyle brushStyle;
  platform::Colour brush;
};

class RegionStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(RegionStyles, PenAndBrushByKind) {
  const StyleCase c = GetParam();
  // The second field is the scale from which a region is no longer drawn; 255 leaves it visible at
  // the opening scale, so only the kind decides the result.
  MapFixture fixture({{c.kind, 255, {{35, -100}, {40, -100}, {40, -90}, {35, -90}}}});
  fixture.Open();
  const auto surface = fixture.Paint();
  std::vector<Call> drawn = surface->CallsOf(c.op);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].points.size(), 4u);
  EXPECT_EQ(drawn[0].pen.colour, c.pen);
  // Black pens are expected at width 0 and coloured ones at width 1, so the width follows from the
  // colour and needs no column in the table.
  EXPECT_EQ(drawn[0].pen.width, (c.pen == platform::Colour{0, 0, 0}) ? 0 : 1);
  if (c.op == Op::Polygon) {
    EXPECT_EQ(drawn[0].brush.style, c.brushStyle);
    EXPECT_EQ(drawn[0].brush.colour, c.brush);
  }
  // Restored right after the region.
  EXPECT_EQ(surface->CurrentPen(), platform::DefaultPen());
  // A pen or brush left selected would leak into whatever is drawn next, so both must be back at
  // their defaults.
  EXPECT_EQ(surface->CurrentBrush(), platform::DefaultBrush());
}

const platform::Colour kBlack{0, 0, 0}, kWhite{255, 255, 255};
// Kinds 2, 4 and 9 are filled polygons and the others are lines. A new kind needs a row here with
// its own operation and colours.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegionStyles,
    ::testing::Values(StyleCase{0, Op::Polyline, kBlack, platform::BrushStyle::Solid, kWhite},
                      StyleCase{1, Op::Polyline, ChartColour(chartlook::kBlue), platform::BrushStyle::Solid, kWhite},
                      StyleCase{2, Op::Polygon, ChartColour(chartlook::kBlue), platform::BrushStyle::Solid,
                                ChartColour(chartlook::kCyan)},
                      StyleCase{3, Op::Polyline, ChartColour(chartlook::kSilver), platform::BrushStyle::Solid, kWhite},
                      StyleCase{4, Op::Polygon, kBlack, platform::BrushStyle::Solid, ChartColour(chartlook::kYellow)},
                      StyleCase{5, Op::Polyline, ChartColour(chartlook::kPurple), platform::BrushStyle::Solid, kWhite},
                      StyleCase{6, Op::Polyline, ChartColour(chartlook::kRed), platform::BrushStyle::Solid, kWhite},
                      StyleCase{9, Op::Polygon, kBlack, platform::BrushStyle::Solid, kWhite}));

TEST(RegionThresholds, MinZoomIsAStrictBound) {
  // The line under test has a limit of 10 and is drawn only while the scale is below it: 9 < 10
  // draws, 10 < 10 does not. The kind 4 region is land, which is drawn as a polygon and so stays
  // out of the Polyline counts.
  MapFixture fixture({{4, 255, {{30, -120}, {48, -70}}}, {1, 10, {{39, -96}, {40, -95}, {41, -94}}}});
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 9);  // 1:900,000
  EXPECT_EQ(fixture.Paint()->CallsOf(Op::Polyline).size(), 1u);
  view.CentreOn(40000000, -95000000, 10);  // 1:1,000,000
  EXPECT_EQ(fixture.Paint()->CallsOf(Op::Polyline).size(), 0u);
}

// The line has a limit of 0, yet it must be drawn at scale 1: for a kind 0 line, a limit of 0 does
// not hide it.
TEST(RegionCulling, KindZeroLineBreaksAtTheSixteenBitLimitAndResumes) {
  // At 1:100,000 a 32767-unit reach is 32.8 km: the middle point of this line lies far beyond.
  MapFixture fixture({{4, 255, {{30, -120}, {48, -70}}},
                      {0, 0, {{40.0, -95.2}, {40.0, -95.1}, {40.0, -93.0}, {40.0, -95.05}, {40.0, -95.0}}}});
  mapview::CMapView& view = fixture.Open();
  // At scale 1 one logical unit is one metre. The point at -93.0 is 2.1 degrees east of the
  // centre, roughly 179 km at this latitude, while the other four points stay within about 9 km of
  // it.
  view.CentreOn(40000000, -95100000, 1);
  // Expected points go through the view's own conversion, so they carry the same rounding as the
  // drawn ones. It must be called after CentreOn, since it reads the current scale and scroll
  // origin.
  auto logical = [&](double lat, double lon) {
    return view.FacilityToLogical(static_cast<std::int32_t>(lat * 1e6),
                                  static_cast<std::int32_t>(lon * 1e6), view.ScrollOrigin());
  };
  const auto lines = fixture.Paint()->CallsOf(Op::Polyline);
  // Two pieces, never joined across the gap: each runs to the box border where the line
  // leaves it and starts there again where it comes back.
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].points.size(), 3u);
  ASSERT_EQ(lines[1].points.size(), 3u);
  EXPECT_EQ(lines[0].points[0], logical(40.0, -95.2));
  EXPECT_EQ(lines[0].points[1], logical(40.0, -95.1));
  // The line leaves to the east, so the cut lies at x = 32767, the largest signed 16-bit value.
  // Its y depends on the slope of the line and is only range-checked below.
  EXPECT_EQ(lines[0].points[2].x, 32767);
  EXPECT_EQ(lines[1].points[0].x, 32767);
  EXPECT_EQ(lines[1].points[1], logical(40.0, -95.05));
  EXPECT_EQ(lines[1].points[2], logical(40.0, -95.0));
  for (const Call& line : lines)
    for (const Point& p : line.points) {
      EXPECT_LE(std::abs(p.x), 32767);
      EXPECT_LE(std::abs(p.y), 32767);
    }
}

TEST(RegionCulling, ColouredLineIsCutAtTheBoxNotJoinedAcrossIt) {
  // A county line whose middle point lies far beyond the box at 1:100,000 used to be drawn as
  // a chord between its neighbours; now it gives two pieces ending on the border.
  MapFixture fixture(
      {{4, 255, {{30, -120}, {48, -70}}},
       {3, 255, {{40.0, -95.2}, {40.0, -95.15}, {43.0, -95.1}, {40.0, -95.05}, {40.0, -95.0}}}});
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95100000, 1);
  const auto lines = fixture.Paint()->CallsOf(Op::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].points.size(), 3u);
  ASSERT_EQ(lines[1].points.size(), 3u);
  // Logical y grows upward, which makes the northern border +32767, although the visible page
  // itself has negative y.
  EXPECT_EQ(lines[0].points[2].y, 32767);
  EXPECT_EQ(lines[1].points[0].y, 32767);
  // Both pieces come from one region and must keep its pen; cutting may not reset the style
  // between them.
  EXPECT_EQ(lines[0].pen.colour, ChartColour(chartlook::kSilver));
  EXPECT_EQ(lines[1].pen.colour, ChartColour(chartlook::kSilver));
}

// Testing only whether a corner is inside the box would drop this polygon and leave the background
// bare. The nearest edge, at 48 degrees north, is 7 degrees or about 777 km away.
TEST(RegionCulling, LandAroundAViewZoomedFarInFillsTheBox) {
  // Every corner of the land lies beyond the box at 1:100,000: it still fills the surface.
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(41000000, -93500000, 1);
  const auto polygons = fixture.Paint()->CallsOf(Op::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_TRUE(IsSurfaceBox(polygons[0].points));
  EXPECT_EQ(polygons[0].brush.colour, ChartColour(chartlook::kYellow));
}

// The counterpart of the test above: at the opening scale nothing needs cutting, so the points
// must come through in their order and number, including the repeated first corner that closes the
// ring.
TEST(RegionCulling, LandThatFitsIsDrawnThroughItsOwnPoints) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  const auto polygons = fixture.Paint()->CallsOf(Op::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const std::pair<double, double> corners[] = {
      {30, -120}, {48, -120}, {48, -70}, {30, -70}, {30, -120}};
  ASSERT_EQ(polygons[0].points.size(), std::size(corners));
  for (std::size_t i = 0; i < std::size(corners); ++i)
    EXPECT_EQ(polygons[0].points[i],
              view.FacilityToLogical(static_cast<std::int32_t>(corners[i].first * 1e6),
                                     static_cast<std::int32_t>(corners[i].second * 1e6),
                                     view.ScrollOrigin()));
}

TEST(RegionCulling, RegionOutsideTheVisibleAreaIsSkipped) {
  MapFixture fixture({{4, 255, {{30, -120}, {48, -70}}}, {3, 255, {{31, -119}, {31.1, -118.9}}}});
  mapview::CMapView& view = fixture.Open();
  // The short line lies 14 degrees south and 44 degrees west of this centre, far more than a
  // window at 5 metres per unit can show.
  view.CentreOn(45000000, -75000000, 5);
  EXPECT_TRUE(fixture.Paint()->CallsOf(Op::Polyline).empty());
  // The bounds are in millionths of a degree, like the arguments of CentreOn. The western bound
  // lies east of the line, which is why it is skipped, and the latitude bounds must enclose the
  // centre.
  const mapview::VisibleBounds& v = view.VisibleArea();
  EXPECT_GT(v.west, -119000000);
  EXPECT_LT(v.south, 45000000);
  EXPECT_GT(v.north, 45000000);
}

TEST(RegionCulling, AWorldMapInMercatorShowsEveryRegionOnItsFullPage) {
  // The page's margin beyond 180 degrees reads back from the other end of the globe; it must
  // not make the visible area a sliver at the east end of the map.
  MapFixture fixture({{0, 0, {{-60, -180}, {-60, 180}}},
                      {0, 0, {{10, 10}, {20, 20}}},
                      {0, 0, {{-30, -170}, {-20, -160}}},
                      {0, 0, {{60, 0}, {70, 0}}}});
  // The view is built by hand to pass a callback that picks the projection. It is stored in the
  // fixture so that fixture.Paint() works on it, and everything but the kind keeps its default.
  auto& view = *(fixture.view = std::make_unique<mapview::CMapView>(
                     fixture.window, fixture.document,
                     mapview::MapViewContext{fixture.db, fixture.settings, fixture.aircraft,
                                             nullptr, &fixture.memory, &fixture.route}));
  view.OnInitialUpdate(false, [](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice choice = defaults;
    choice.kind = projection::kMercator;
    return choice;
  });
  // All four lines must appear, including the one near the west end, which a visible area shrunk
  // to the east end would lose.
  EXPECT_EQ(fixture.Paint()->CallsOf(Op::Polyline).size(), 4u);
  EXPECT_EQ(view.VisibleArea().west, -180000000);
  EXPECT_EQ(view.VisibleArea().east, 180000000);
}

TEST(RegionCulling, APolarMapShowsTheLandAroundItsPole) {
  // The pole lies inside the page, where none of the sampled edges reads its latitude.
  MapFixture fixture({{0, 0, {{50, -180}, {50, 180}}},
                      {0, 0, {{82, 10}, {84, 40}}},
                      {0, 0, {{70, -100}, {75, -90}}}});
  // Same set-up as the Mercator test, with only the projection kind changed.
  auto& view = *(fixture.view = std::make_unique<mapview::CMapView>(
                     fixture.window, fixture.document,
                     mapview::MapViewContext{fixture.db, fixture.settings, fixture.aircraft,
                                             nullptr, &fixture.memory, &fixture.route}));
  view.OnInitialUpdate(false, [](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice choice = defaults;
    choice.kind = projection::kPolarStereographic;
    return choice;
  });
  EXPECT_EQ(fixture.Paint()->CallsOf(Op::Polyline).size(), 3u);
  // The northern bound is the map's own highest latitude, 84, not the pole at 90. A bound taken
  // from the page edges alone would be lower and lose the line between 82 and 84.
  EXPECT_EQ(view.VisibleArea().north, 84000000);
}

TEST(MapPaint, LabelFontBandsByScale) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  // The cases sit on both sides of each band limit: up to 5 the height is 352, from 6 to 10 it is
  // 282, and at 11 it is 211. In hundredths of a millimetre these are close to 10, 8 and 6 points.
  const std::pair<std::int32_t, int> cases[] = {{5, -352}, {6, -282}, {10, -282}, {11, -211}};
  for (auto [scale, height] : cases) {
    view.CentreOn(40000000, -95000000, scale);
    const auto fonts = fixture.Paint()->CallsOf(Op::SelectFont);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts[0].font.face, "Courier New");
    EXPECT_EQ(fonts[0].font.height, height) << scale;
    EXPECT_EQ(fonts[0].font.weight, 400);
  }
}

// The screen paint comes first to show that the scale text belongs to printing alone.
TEST(MapPaint, PrintingAddsFrameAndScaleText) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  const auto screen = fixture.Paint(false);
  EXPECT_TRUE(screen->CallsOf(Op::TextOut).empty());
  const auto page = fixture.Paint(true);
  // The printable area of 203 by 266 mm at 100000 units per metre: W = 20300 and H = -26600,
  // negative because y grows upward from the top edge.
  const int W = 100000 * 203 / 1000, H = (100000 * -266) / 1000;
  const auto lines = page->CallsOf(Op::LineTo);
  ASSERT_EQ(lines.size(), 4u);
  // The frame is one closed path: top, right side, bottom, then the left side back to its start,
  // inset by one unit at the top left.
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{1, -1}, {W, -1}}));
  EXPECT_EQ(lines[1].points[1], (Point{W, H}));
  EXPECT_EQ(lines[2].points[1], (Point{1, H}));
  EXPECT_EQ(lines[3].points[1], (Point{1, -1}));
  EXPECT_EQ(lines[0].pen, platform::SolidPen(1, ChartColour(chartlook::kBlack)));
  // The product is taken in 64 bits because a scale of 21475 or more would overflow 32 bits when
  // multiplied by 100000.
  const auto texts = TextsOf(*page, "1:" + std::to_string(std::int64_t{view.MetresPerUnit()} * 100000));
  ASSERT_EQ(texts.size(), 1u);
  // Text metrics depend on the mapping mode and the font, so a second surface is given both to
  // measure the label independently of the paint.
  RecordingSurface probe;
  probe.SetMapMode(platform::MapMode::HighMetric);
  probe.SelectFont(texts[0].font);
  const platform::TextMetrics label = probe.GetTextMetrics();
  // The label starts two text heights above the bottom edge. With a height of 300 its top would be
  // at 600 - 26600 = -26000, leaving one blank line below the text.
  EXPECT_EQ(texts[0].points[0], (Point{label.averageCharWidth, 2 * label.height + H}));
  EXPECT_EQ(texts[0].align, platform::kAlignLeft | platform::kAlignTop);
}

TEST(MapPaint, CoarseResolutionLooksLikeFine) {
  MapFixture fine, coarse;
  fine.Open(platform::MapMode::HighMetric);
  coarse.Open(platform::MapMode::LowMetric);
  const auto a = fine.Paint()->CallsOf(Op::Polygon);
  const auto b = coarse.Paint()->CallsOf(Op::Polygon);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(a[0].points.size(), b[0].points.size());
  for (std::size_t i = 0; i < a[0].points.size(); ++i) {
    // A LowMetric unit is ten HighMetric units, so coarse points are multiplied by 10 first. The
    // tolerance of 60 is 0.6 mm on paper, or six coarse units, and absorbs the coarser rounding.
    EXPECT_NEAR(a[0].points[i].x, 10 * b[0].points[i].x, 60);
    EXPECT_NEAR(a[0].points[i].y, 10 * b[0].points[i].y, 60);
  }
}

// The two flags differ on purpose: drawn says whether a line is recorded, result is what the
// function returns. In these cases result is true exactly when the second end is on the page.
struct ClipCase {
  Point from, to;
  bool drawn;
  bool result;
};

class ClippedSegment : public ::testing::TestWithParam<ClipCase> {};

// The page here is 1000 wide and 2000 high, with y running down to -2000. A segment is dropped
// when both ends lie beyond the same side; one that leaves the page is still drawn.
TEST_P(ClippedSegment, DrawsWhatCanReachThePage) {
  const ClipCase c = GetParam();
  RecordingSurface surface;
  const platform::Pen pen = platform::SolidPen(1, ChartColour(chartlook::kTeal));
  EXPECT_EQ(mapview::DrawClippedSegment(surface, pen, c.from, c.to, 1000, -2000), c.result);
  const auto lines = surface.CallsOf(Op::LineTo);
  ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
  if (c.drawn) {
    EXPECT_EQ(lines[0].pen, pen);
    for (const Point& p : lines[0].points) EXPECT_LE(std::abs(p.x), 32767);
  }
  // Checked for dropped segments too: the pen must be the default again whether or not anything
  // was drawn.
  EXPECT_EQ(surface.CurrentPen(), platform::DefaultPen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClippedSegment,
    ::testing::Values(ClipCase{{10, -10}, {900, -1900}, true, true},     // on the page
                      ClipCase{{10, 5}, {900, 50}, false, false},        // both above
                      ClipCase{{-5, -10}, {-900, -1900}, false, false},  // both left
                      ClipCase{{500, -500}, {1500, -600}, true, false},  // second end off, fits 16 bits
                      ClipCase{{1500, -600}, {500, -500}, true, true},   // first end off
                      ClipCase{{500, -500}, {500, -90000}, true, false}));  // cut at the border

}  // namespace
}  // namespace mapview_test
