// Forward results against PROJ, and the inverse of every forward image, for every kind on
// several datums over a grid of points within a map's normal range.
//
// Where the formulas here differ from PROJ by design, these formulas hold:
// - Gnomonic is spherical on R = 6370997 m whatever the datum, and Orthographic spherical on
//   R = a; PROJ is run with +R to match (PROJ's ellipsoidal ortho differs by up to ~20 km).
// - Polyconic uses Snyder's meridian series truncated after e⁶ where PROJ sums more terms;
//   the two differ by well under 1 cm on these grids.
// - Lambert maps both poles to the apex (ρ = 0) whatever the sign of n; PROJ does so only for
//   the pole the cone closes at. The grids avoid the other pole.
// - Polyconic's inverse takes C = tan φ·√(1 − e² sin² φ) from the last iteration step, before
//   its final correction of φ; near the equator that leaves the inverse a few millimetres off
//   (3 mm at 3° of latitude and 18° from the central meridian), hence the 1 cm round trip.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "projection/auxiliary.h"
#include "projection/projection.h"
#include "projection/spheroids.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::MicroDeg;
using test_support::Config;

struct OracleCase {
  Config setup;
  double latFromDeg, latToDeg, lonSpanDeg;  // grid: latitudes, and longitudes within ±span of mid Lon
};

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The PROJ definition that matches a setup.
std::string ProjDefinition(const Config& s) {
  const Spheroid& sph = LookUpSpheroid(s.datum);
  const std::string ellipsoid = " +a=" + Number(sph.aM) + " +b=" + Number(sph.bM);
  const std::string lon0 = " +lon_0=" + Number(s.midLonDeg);
  switch (s.kind) {
    case kAlbers:
    case kLambertConformalConic:
      return std::string(s.kind == kAlbers ? "+proj=aea" : "+proj=lcc") + " +lat_1=" + Number(s.stdLat1Deg) +
             " +lat_2=" + Number(s.stdLat2Deg) + " +lat_0=" + Number(s.midLatDeg) + lon0 + ellipsoid;
    case kMercator:
      return "+proj=merc +lat_ts=" + Number(s.midLatDeg) + lon0 + ellipsoid;
    case kPolarStereographic:
      return std::string("+proj=stere +lat_0=") + (s.midLatDeg < 0 ? "-90" : "90") + " +lat_ts=" +
             Number(s.midLatDeg) + lon0 + ellipsoid;
    case kPolyconic:
      return "+proj=poly +lat_0=" + Number(s.midLatDeg) + lon0 + ellipsoid;
    case kGnomonic:
      return "+proj=gnom +lat_0=" + Number(s.midLatDeg) + lon0 + " +R=" + Number(kSphereRadiusM);
    case kOrthographic:
      return "+proj=ortho +lat_0=" + Number(s.midLatDeg) + lon0 + " +R=" + Number(sph.aM);
    default:
      return "";
  }
}

const OracleCase kCases[] = {
    // Albers: the conterminous United States, Europe, a southern cone, a single parallel.
    {{kAlbers, 8, 29.5, 45.5, 23.0, -96.0}, 20.0, 55.0, 35.0},
    {{kAlbers, 0, 29.5, 45.5, 37.0, -96.0}, 20.0, 55.0, 35.0},
    {{kAlbers, 4, 43.0, 62.0, 30.0, 10.0}, 30.0, 70.0, 30.0},
    {{kAlbers, 14, -18.0, -36.0, -27.0, 132.0}, -45.0, -10.0, 25.0},
    {{kAlbers, 19, 20.0, 60.0, 40.0, 0.0}, 10.0, 80.0, 40.0},
    {{kAlbers, 2, 50.0, 50.0, 50.0, 15.0}, 35.0, 65.0, 25.0},
    // Lambert Conformal Conic.
    {{kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0}, 20.0, 55.0, 35.0},
    {{kLambertConformalConic, 1, 35.0, 65.0, 52.0, 10.0}, 30.0, 75.0, 35.0},
    {{kLambertConformalConic, 15, -20.0, -40.0, -30.0, -60.0}, -55.0, -10.0, 25.0},
    {{kLambertConformalConic, 19, 40.0, 40.0, 40.0, 100.0}, 25.0, 60.0, 30.0},
    {{kLambertConformalConic, 9, 49.0, 56.0, 52.0, -2.0}, 45.0, 89.0, 15.0},
    // Mercator, true scale at the equator and away from it.
    {{kMercator, 8, 0.0, 0.0, 0.0, 0.0}, -80.0, 80.0, 180.0},
    {{kMercator, 6, 0.0, 0.0, 30.0, 78.0}, -60.0, 60.0, 60.0},
    {{kMercator, 19, 0.0, 0.0, -45.0, -170.0}, -75.0, 75.0, 90.0},
    {{kMercator, 12, 0.0, 0.0, 60.0, 20.0}, 40.0, 85.0, 40.0},
    // Polar Stereographic: true scale at the pole and at 70° / −71°.
    {{kPolarStereographic, 8, 0.0, 0.0, 90.0, 0.0}, 50.0, 90.0, 180.0},
    {{kPolarStereographic, 8, 0.0, 0.0, 70.0, -45.0}, 45.0, 90.0, 180.0},
    {{kPolarStereographic, 5, 0.0, 0.0, -71.0, 0.0}, -90.0, -50.0, 180.0},
    {{kPolarStereographic, 19, 0.0, 0.0, -90.0, 90.0}, -90.0, -45.0, 180.0},
    {{kPolarStereographic, 3, 0.0, 0.0, 60.0, 100.0}, 40.0, 90.0, 180.0},
    // Polyconic.
    {{kPolyconic, 0, 0.0, 0.0, 39.0, -96.0}, 20.0, 55.0, 30.0},
    {{kPolyconic, 8, 0.0, 0.0, 0.0, 20.0}, -35.0, 35.0, 25.0},
    {{kPolyconic, 10, 0.0, 0.0, 20.0, 80.0}, 5.0, 40.0, 20.0},
    {{kPolyconic, 19, 0.0, 0.0, -30.0, 140.0}, -50.0, -10.0, 25.0},
    // Gnomonic (one sphere whatever the datum), points within 60° of the centre.
    {{kGnomonic, 8, 0.0, 0.0, 39.0, -96.0}, 10.0, 65.0, 30.0},
    {{kGnomonic, 0, 0.0, 0.0, 0.0, 0.0}, -50.0, 50.0, 50.0},
    {{kGnomonic, 19, 0.0, 0.0, 90.0, 30.0}, 35.0, 90.0, 180.0},
    {{kGnomonic, 9, 0.0, 0.0, -90.0, 0.0}, -90.0, -35.0, 180.0},
    // Orthographic on the sphere of radius a, points on the near side.
    {{kOrthographic, 8, 0.0, 0.0, 39.0, -96.0}, 0.0, 80.0, 60.0},
    {{kOrthographic, 1, 0.0, 0.0, 0.0, 0.0}, -75.0, 75.0, 75.0},
    {{kOrthographic, 19, 0.0, 0.0, 90.0, 0.0}, 15.0, 90.0, 180.0},
    {{kOrthographic, 17, 0.0, 0.0, -60.0, 150.0}, -90.0, -20.0, 40.0},
};

std::vector<RunPoint> Grid(const OracleCase& c) {
  constexpr int kSteps = 24;
  std::vector<RunPoint> points;
  for (int i = 0; i <= kSteps; ++i) {
    const double lat = c.latFromDeg + (c.latToDeg - c.latFromDeg) * i / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
      const double lon = c.setup.midLonDeg - c.lonSpanDeg + 2.0 * c.lonSpanDeg * j / kSteps + 0.123457;
      points.push_back({MicroDeg(lat), MicroDeg(lon)});
    }
  }
  return points;
}

class ProjOracle : public ::testing::TestWithParam<OracleCase> {
 protected:
  void SetUp() override {
    m_context = proj_context_create();
    m_pj = proj_create(m_context, ProjDefinition(GetParam().setup).c_str());
    ASSERT_NE(m_pj, nullptr) << ProjDefinition(GetParam().setup);
  }
  void TearDown() override {
    if (m_pj != nullptr) proj_destroy(m_pj);
    proj_context_destroy(m_context);
  }

  // PROJ's (northing, easting) in metres of a point in degrees.
  PJ_XY ProjForward(double latDeg, double lonDeg) const {
    PJ_COORD in = proj_coord(lonDeg * kRadPerDeg, latDeg * kRadPerDeg, 0, 0);
    return proj_trans(m_pj, PJ_FWD, in).xy;
  }

  PJ_CONTEXT* m_context = nullptr;
  PJ* m_pj = nullptr;
};

TEST_P(ProjOracle, ForwardAgreesWithinOneMetreAndInverseUndoesIt) {
  const OracleCase& c = GetParam();
  const Config& s = c.setup;
  const std::vector<RunPoint> geographic = Grid(c);
  const std::vector<RunPoint> plane = test_support::Forward(s, geographic);
  double worstForwardM = 0.0;
  double worstRoundTripM = 0.0;
  int truncationDisagreements = 0;  // stored values that are not PROJ's truncated ones
  for (std::size_t i = 0; i < geographic.size(); ++i) {
    const double latDeg = geographic[i].first * 1e-6;
    const double lonDeg = geographic[i].second * 1e-6;
    const PJ_XY want = ProjForward(latDeg, lonDeg);
    ASSERT_TRUE(std::isfinite(want.x) && std::isfinite(want.y)) << latDeg << " " << lonDeg;
    const double dNorth = plane[i].first - want.y;
    const double dEast = plane[i].second - want.x;
    worstForwardM = std::max({worstForwardM, std::fabs(dNorth), std::fabs(dEast)});
    if (plane[i].first != static_cast<std::int32_t>(want.y) || plane[i].second != static_cast<std::int32_t>(want.x)) {
      ++truncationDisagreements;
    }
    EXPECT_LE(std::fabs(dNorth), 1.0) << ProjDefinition(s) << " at " << latDeg << ", " << lonDeg;
    EXPECT_LE(std::fabs(dEast), 1.0) << ProjDefinition(s) << " at " << latDeg << ", " << lonDeg;

    // The inverse of the stored image lies in the metre the original point was truncated into:
    // measured in the plane, where the truncation happened, so that the scale does not matter.
    const test_support::LatLonDeg back = test_support::Inverse(s, plane[i].first, plane[i].second);
    const PJ_XY again = ProjForward(back.lat, back.lon);
    const double tNorth = again.y - plane[i].first;
    const double tEast = again.x - plane[i].second;
    worstRoundTripM = std::max({worstRoundTripM, std::fabs(tNorth), std::fabs(tEast)});
    EXPECT_LE(std::fabs(tNorth), 0.01) << ProjDefinition(s) << " at " << latDeg << ", " << lonDeg;
    EXPECT_LE(std::fabs(tEast), 0.01) << ProjDefinition(s) << " at " << latDeg << ", " << lonDeg;
    const double dLonDeg = std::fabs(WrapLongitude((back.lon - lonDeg) * kRadPerDeg)) * kDegPerRad;
    if (std::fabs(latDeg) < 89.999) {
      EXPECT_LE(std::fabs(back.lat - latDeg), 1e-4) << latDeg << " " << lonDeg;
      EXPECT_LE(dLonDeg, 1e-3) << latDeg << " " << lonDeg;
    }
  }
  RecordProperty("worstForwardM", std::to_string(worstForwardM));
  RecordProperty("worstRoundTripM", std::to_string(worstRoundTripM));
  std::printf("kind %d datum %2d: forward within %.4f m of PROJ, %d of %zu not PROJ's truncation, round trip %.6f m\n",
              s.kind, s.datum, worstForwardM, truncationDisagreements, geographic.size(), worstRoundTripM);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ProjOracle, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace projection
