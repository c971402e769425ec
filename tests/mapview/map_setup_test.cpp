/*
 * Checks what the view works out when it opens, and how it converts between map, logical and
 * device coordinates. Opening projects the map, shifts it so that its top left corner is the
 * origin, and derives the full page scale, the grid lattice and the visible layers. Tests
 * therefore set layer data and preferences before Open, and change scale or position only
 * afterwards. Angles passed to the view's coordinate calls are in millionths of a degree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"

namespace mapview_test {
namespace {

TEST(MapViewDefaults, AnglesFromTheMapBounds) {
  // The arguments are west, east, south and north. The middle is the mean of each pair, (30 + 48)
  // / 2 = 39 and (-120 - 70) / 2 = -95, and the parallels lie 3 degrees inside the edges, a sixth
  // of the 18 degree height.
  const mapview::ProjectionChoice d = mapview::CMapView::DefaultProjection(-120, -70, 30, 48);
  EXPECT_DOUBLE_EQ(d.midLat, 39.0);
  EXPECT_DOUBLE_EQ(d.midLon, -95.0);
  EXPECT_DOUBLE_EQ(d.stdLat1, 33.0);
  EXPECT_DOUBLE_EQ(d.stdLat2, 45.0);
  EXPECT_EQ(d.kind, projection::kLambertConformalConic);
  EXPECT_EQ(d.datum, 8);
}

// Lengths are in logical units of the mode. LowMetric values are a tenth of the HighMetric ones
// with the fraction dropped, for example 254 becomes 25 and 352 becomes 35; only step goes the
// other way.
struct ResolutionCase {
  platform::MapMode mode;
  int pick, pageW, pageH, perMetre, small, medium, large, waypoint, aircraft, step;
};

class MapViewResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(MapViewResolution, ConstantsByMappingMode) {
  const ResolutionCase c = GetParam();
  MapFixture fixture;
  const mapview::CMapView& view = fixture.Open(c.mode);
  EXPECT_EQ(view.PickDistance(), c.pick);
  EXPECT_EQ(view.PageWidth(), c.pageW);
  EXPECT_EQ(view.PageHeight(), c.pageH);
  EXPECT_EQ(view.UnitsPerMetre(), c.perMetre);
  EXPECT_EQ(view.LabelHeightSmall(), c.small);
  EXPECT_EQ(view.LabelHeightMedium(), c.medium);
  EXPECT_EQ(view.LabelHeightLarge(), c.large);
  EXPECT_EQ(view.WaypointSize(), c.waypoint);
  EXPECT_EQ(view.AircraftRadius(), c.aircraft);
  EXPECT_EQ(view.ScaleStep(), c.step);
  // One step must change the scale by 1:100,000 in either mode: 1 * 100000 and 10 * 10000 agree.
  EXPECT_EQ(static_cast<std::int64_t>(view.ScaleStep()) * view.UnitsPerMetre(), 100000);
}

INSTANTIATE_TEST_SUITE_P(Modes, MapViewResolution,
                         ::testing::Values(ResolutionCase{platform::MapMode::HighMetric, 254, 20320,
                                                          26670, 100000, 211, 282, 352, 100, 150,
                                                          1},
                                           ResolutionCase{platform::MapMode::LowMetric, 25, 2032,
                                                          2667, 10000, 21, 28, 35, 10, 15, 10}));

TEST(MapViewSetup, ExtentKeepsThePlaneOriginAndShiftsEveryPoint) {
  MapFixture fixture;
  const mapview::CMapView& view = fixture.Open();
  // The plane origin (0, 0) lies inside: the offsets bracket it with the margins.
  EXPECT_GE(view.NorthOffset(), 5000);
  // The plane origin counts towards the extent even when no map point lies there, so both offsets
  // keep it at least 5000 metres inside.
  EXPECT_LE(view.EastOffset(), -5000);
  EXPECT_EQ(view.MapHeight() < 0, true);
  // After opening, the points hold shifted plane metres instead of degrees. Eastings are positive
  // from the left edge and northings negative from the top edge, so the lower limit is the
  // negative map height plus its margin.
  for (const basemap::MapRegion* r = view.Regions(); r != nullptr; r = r->next.get())
    for (const basemap::MapPoint& p : r->points) {
      EXPECT_LE(p.latOrNorth, -5000);
      EXPECT_GE(p.lonOrEast, 5000);
      EXPECT_GE(p.latOrNorth, view.MapHeight() + 10000);
      EXPECT_LE(p.lonOrEast, view.MapWidth() - 10000);
    }
}

TEST(MapViewSetup, FullPageScaleFitsTheTallerSide) {
  MapFixture fixture;
  const mapview::CMapView& view = fixture.Open();
  // Adding 0.5 before truncating rounds to the nearest whole scale: a width of 4000000 metres
  // would give trunc(196.85 + 0.5) = 197. The height is negated because MapHeight is negative.
  const auto sW = static_cast<std::int32_t>(std::trunc(double(view.MapWidth()) / 20320 + 0.5));
  const auto sH = static_cast<std::int32_t>(std::trunc(-double(view.MapHeight()) / 26670 + 0.5));
  EXPECT_EQ(view.FullPageScale(), std::max(sW, sH));
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_DOUBLE_EQ(view.ZoomFactor(), 1.0);
  // A map wider than tall fills the page width (sW > sH here).
  ASSERT_GT(sW, sH);
  EXPECT_EQ(fixture.window.statusPanes[0], "1:" + std::to_string(std::int64_t{view.MetresPerUnit()} * 100000));
  // 96 dpi: 2540 / 96 logical units per pixel.
  EXPECT_NEAR(view.UnitsPerPixel(), 26.458, 0.001);
  EXPECT_EQ(fixture.window.scrollRanges[platform::ScrollBar::Vertical], std::make_pair(0, 100));
}

TEST(MapViewSetup, LatticeCoversTheMapWithHalfDegreeSteps) {
  MapFixture fixture;
  const mapview::CMapView& view = fixture.Open(platform::MapMode::HighMetric, 1);
  EXPECT_EQ(view.GridLonOrigin(), -121);
  EXPECT_EQ(view.GridLatOrigin(), 30);
  // Two columns per degree over 50 degrees plus 4 spare ones make 104. Starting at -121 the last
  // lies at -69.5, just past the eastern edge; the 40 rows from 30 reach 49.5 in the same way.
  EXPECT_EQ(view.GridColumnCount(), 2 * 50 + 4);
  EXPECT_EQ(view.GridRowCount(), 2 * 18 + 4);
  EXPECT_EQ(view.GridSpacing(), 10);
  EXPECT_EQ(view.GridLattice().size(), 40u);
  // The view counts the map file plus its lattice: 40 * 104 points of 8 bytes are 33280 bytes.
  EXPECT_EQ(fixture.memory, fixture.document.FileSize() + 40 * 104 * 8);
}

TEST(MapViewSetup, NoGridFlagNoLattice) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open(platform::MapMode::HighMetric, 0);
  EXPECT_EQ(view.GridSpacing(), 0);
  EXPECT_TRUE(view.GridLattice().empty());
  // The spacing cannot be turned on later, since no lattice was built when the view opened.
  view.SetGridSpacing(2);
  EXPECT_EQ(view.GridSpacing(), 0);
}

TEST(MapViewSetup, MapMemoryIsGivenBackWhenTheViewGoes) {
  MapFixture fixture;
  fixture.Open(platform::MapMode::HighMetric, 1);
  EXPECT_GT(fixture.memory, 0);
  // The view gives its share back on destruction, so the counter it points to must outlive it.
  fixture.view.reset();
  EXPECT_EQ(fixture.memory, 0);
}

TEST(MapViewSetup, UnreadableMapIsReportedAndRefused) {
  MapFixture fixture;
  basemap::CMapDoc missing;
  // This document was never loaded, and the context has no memory counter, so the refusal must
  // also work without one.
  mapview::CMapView view(fixture.window, missing, {fixture.db, fixture.settings, fixture.aircraft, nullptr, nullptr});
  EXPECT_FALSE(view.OnInitialUpdate(false, {}));
  ASSERT_EQ(fixture.window.messages.size(), 1u);
  // Finding the text at position 0 is a prefix test; the rest of the message is left open.
  EXPECT_EQ(fixture.window.messages[0].rfind("Cannot open file: ", 0), 0u);
}

TEST(MapViewSetup, LayersNeedDataAndThePreference) {
  MapFixture fixture;
  fixture.AddVor(40, -90, 11390, "ORD");
  fixture.settings.chartNdb = 1;  // but no NDBs
  // VORs have both a record and the preference; NDBs have only the preference, which is not
  // enough.
  const mapview::CMapView& view = fixture.Open();
  EXPECT_TRUE(view.Shown().vor);
  EXPECT_FALSE(view.Shown().ndb);
  EXPECT_FALSE(view.Shown().airports);
  EXPECT_FALSE(view.Shown().aircraft);  // no position source
}

TEST(MapViewCoordinates, DeviceToMapInvertsTheFacilityPipeline) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 20);
  const platform::Point logical = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  RecordingSurface surface({203, 266}, 96);
  // The surface needs the view's mapping before LogicalToDevice can give pixels that DeviceToMap
  // understands.
  view.OnPrepareSurface(surface);
  const mapview::CMapView::MapPosition back = view.DeviceToMap(surface.LogicalToDevice(logical));
  // At scale 20 a pixel covers about 26.458 * 20 = 529 metres, so 0.01 degree of latitude, about
  // 1.1 km, allows roughly two pixels of rounding.
  EXPECT_NEAR(back.latitudeDeg, 40.0, 0.01);
  EXPECT_NEAR(back.longitudeDeg, -95.0, 0.01);
}

TEST(MapViewCoordinates, CentreOnPutsThePointAtTheWindowCentre) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 50);
  EXPECT_EQ(view.MetresPerUnit(), 50);
  const platform::Point p = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
  // The expected centre is pixel (400, 500), with y negated for logical units. Scroll positions
  // are whole pixels, so the point may be off by one pixel plus one unit.
  EXPECT_NEAR(p.x, 400 * view.UnitsPerPixel(), view.UnitsPerPixel() + 1);
  EXPECT_NEAR(p.y, -500 * view.UnitsPerPixel(), view.UnitsPerPixel() + 1);
}

TEST(MapViewCoordinates, SetScaleBeyondFullPageGoesBackToFullPage) {
  MapFixture fixture;
  mapview::CMapView& view = fixture.Open();
  view.SetScale(10);
  EXPECT_EQ(view.MetresPerUnit(), 10);
  // One step beyond full page is limited to full page, which also returns the horizontal scroll to
  // 0. At the other end a scale of 0 is raised to 1, so it can never become a zero divisor.
  view.SetScale(view.FullPageScale() + 1);
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_EQ(view.ScrollX(), 0);
  view.SetScale(0);
  EXPECT_EQ(view.MetresPerUnit(), 1);
}

}  // namespace
}  // namespace mapview_test
