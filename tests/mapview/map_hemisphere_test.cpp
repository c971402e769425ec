// A gnomonic map keeps to the cap around its centre: outlines beyond it run along the cap's rim,
// wholly beyond it they are left out, facilities beyond it have no place on the map.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map_fixture.h"
#include "mapview/map_hemisphere.h"

namespace mapview_test {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kSphereM = 6370997.0;

// Great-circle distance (degrees) and azimuth (radians) from the centre.
double DistanceDeg(double lat0, double lon0, double lat, double lon) {
  const double c = std::sin(lat0 * kRad) * std::sin(lat * kRad) +
                   std::cos(lat0 * kRad) * std::cos(lat * kRad) * std::cos((lon - lon0) * kRad);
  return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / kRad;
}
double Azimuth(double lat0, double lon0, double lat, double lon) {
  const double d = (lon - lon0) * kRad;
  return std::atan2(std::cos(lat * kRad) * std::sin(d),
                    std::cos(lat0 * kRad) * std::sin(lat * kRad) -
                        std::sin(lat0 * kRad) * std::cos(lat * kRad) * std::cos(d));
}

projection::ProjectionParameters Gnomonic(double lat, double lon) {
  projection::ProjectionParameters p;
  p.kind = projection::kGnomonic;
  p.midLat = lat;
  p.midLon = lon;
  return p;
}

TEST(GnomonicReach, PointsBeyondTheReachMoveOntoItsRimAlongTheirAzimuth) {
  const double lat0 = 40.0, lon0 = -90.0;
  const mapview::GnomonicReach reach(Gnomonic(lat0, lon0));
  struct Case {
    double lat, lon;
  };
  // The centre, just inside and just outside the reach due south, across the pole, the antipode,
  // and points on the far side in both hemispheres.
  for (const Case c : {Case{40, -90}, Case{-29, -90}, Case{-31, -90}, Case{40, 90}, Case{-40, 90},
                       Case{10, 60}, Case{-60, -150}, Case{0, 179.9}}) {
    SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
    const double before = DistanceDeg(lat0, lon0, c.lat, c.lon);
    projection::RunPoint p{Micro(c.lat), Micro(c.lon)};
    EXPECT_EQ(reach.Within(p.first, p.second), before <= mapview::kGnomonicReachDeg);
    const bool moved = reach.Clamp(p);
    EXPECT_EQ(moved, before > mapview::kGnomonicReachDeg);
    const double lat = p.first * 1e-6, lon = p.second * 1e-6;
    EXPECT_NEAR(DistanceDeg(lat0, lon0, lat, lon), std::fmin(before, mapview::kGnomonicReachDeg),
                1e-4);
    // The antipode has every azimuth; any point of the rim will do.
    if (moved && before < 179.0) {
      EXPECT_NEAR(Azimuth(lat0, lon0, lat, lon), Azimuth(lat0, lon0, c.lat, c.lon), 1e-5);
    }
  }
}

TEST(GnomonicReach, OtherProjectionsAreNotLimited) {
  projection::ProjectionParameters lambert = Gnomonic(40, -90);
  lambert.kind = projection::kLambertConformalConic;
  const mapview::GnomonicReach reach(lambert);
  projection::RunPoint antipode{Micro(-40), Micro(90)};
  EXPECT_TRUE(reach.Within(antipode.first, antipode.second));
  EXPECT_FALSE(reach.Clamp(antipode));
  EXPECT_EQ(antipode.first, Micro(-40));
}

// A world of an equator line all round, a square on the far side and one near the centre.
std::vector<RegionSpec> WorldRegions() {
  RegionSpec equator{0, 0, {}};
  for (int lon = -180; lon <= 180; lon += 5) equator.points.push_back({0.0, lon});
  RegionSpec farSide{0, 0, {{-45, 85}, {-35, 85}, {-35, 95}, {-45, 95}, {-45, 85}}};
  RegionSpec near{4, 255, {{35, -95}, {45, -95}, {45, -85}, {35, -85}, {35, -95}}};
  return {equator, farSide, near};
}

TEST(GnomonicMap, AWorldMapKeepsToTheCapAroundItsCentre) {
  MapFixture fixture(WorldRegions());
  fixture.AddNdb(41.0, -88.0);
  fixture.AddNdb(10.0, 60.0);  // 123 degrees from the centre
  fixture.view = std::make_unique<mapview::CMapView>(
      fixture.window, fixture.document,
      mapview::MapViewContext{fixture.db, fixture.settings, fixture.aircraft, nullptr,
                              &fixture.memory, &fixture.route});
  fixture.view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice c = defaults;
    c.kind = projection::kGnomonic;
    c.midLat = 40.0, c.midLon = -90.0;
    return c;
  });
  const mapview::CMapView& view = *fixture.view;
  const double rim = kSphereM * std::tan(mapview::kGnomonicReachDeg * kRad);
  // The map is the cap and the margins, not the far side's images thousands of kilometres out.
  EXPECT_LE(view.MapWidth(), 2 * rim + 16000);
  EXPECT_LE(-view.MapHeight(), 2 * rim + 16000);
  projection::RunPoint centre{Micro(40.0), Micro(-90.0)};
  view.Projector().Forward(1, &centre);
  const double north0 = centre.first - view.NorthOffset(),
               east0 = centre.second - view.EastOffset();
  const basemap::MapRegion* equator = view.Regions();
  ASSERT_NE(equator, nullptr);
  ASSERT_FALSE(equator->points.empty());
  for (const basemap::MapPoint& p : equator->points)
    EXPECT_LE(std::hypot(p.latOrNorth - north0, p.lonOrEast - east0), rim + 1000);
  const basemap::MapRegion* farSide = equator->next.get();
  ASSERT_NE(farSide, nullptr);
  EXPECT_TRUE(farSide->points.empty());
  ASSERT_NE(farSide->next, nullptr);
  EXPECT_EQ(farSide->next->points.size(), 5u);
  // Only the NDB on the near side is drawn: a disc and its ring.
  const auto surface = fixture.Paint();
  int ellipses = 0;
  for (const Call& call : surface->Calls()) ellipses += call.op == Op::Ellipse ? 1 : 0;
  EXPECT_EQ(ellipses, 2);
}

}  // namespace
}  // namespace mapview_test
