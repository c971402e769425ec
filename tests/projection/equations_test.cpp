// Special cases of the seven projections and of their shared functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "projection/auxiliary.h"
#include "projection/projection.h"
#include "projection/spheroids.h"
#include "test_support.h"

namespace projection {
namespace {

using test_support::Forward;
using test_support::Inverse;
using test_support::MicroDeg;
using test_support::Config;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Auxiliary, SmallQIsSphericalBelowTheThreshold) {
  EXPECT_EQ(SmallQ(0.0, 0.5), 1.0);
  EXPECT_EQ(SmallQ(1e-7, 0.5), 1.0);
  EXPECT_NE(SmallQ(2e-7, 0.5), 1.0);
  EXPECT_NEAR(SmallQ(2e-7, 0.5), 1.0, 1e-9);
}

TEST(Auxiliary, LatitudeFromQInvertsSmallQAndGivesTheEquatorOnFailure) {
  const double e = EccentricityOf(6378137.0, 6356752.31414).e;
  for (double phiDeg : {-89.0, -45.0, 0.0, 10.0, 60.0, 89.5}) {
    const double phi = phiDeg * kRadPerDeg;
    EXPECT_NEAR(LatitudeFromQ(e, SmallQ(e, std::sin(phi))), phi, 1e-12) << phiDeg;
  }
  EXPECT_EQ(LatitudeFromQ(0.0, 1.0), std::asin(0.5));
  EXPECT_EQ(LatitudeFromQ(0.0, 3.0), kHalfPi);  // clamped
  // Beyond the pole's q the iteration cannot converge: the equator.
  EXPECT_EQ(LatitudeFromQ(e, 2.5), 0.0);
}

TEST(Auxiliary, LatitudeFromTInvertsSmallT) {
  const double e = EccentricityOf(6378206.4, 6356583.8).e;
  for (double phiDeg : {-80.0, -30.0, 0.0, 45.0, 89.0}) {
    const double phi = phiDeg * kRadPerDeg;
    EXPECT_NEAR(LatitudeFromT(e, SmallT(e, phi, std::sin(phi))), phi, 1e-12) << phiDeg;
  }
  EXPECT_EQ(LatitudeFromT(e, 0.0), kHalfPi);
}

TEST(Auxiliary, WrapLongitudeKeepsInsideValuesAndNeverHangs) {
  EXPECT_EQ(WrapLongitude(kPi), kPi);
  EXPECT_EQ(WrapLongitude(-1.0), -1.0);
  EXPECT_NEAR(WrapLongitude(200.0 * kRadPerDeg), -160.0 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(WrapLongitude(-190.0 * kRadPerDeg), 170.0 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(WrapLongitude(7.0 * kTwoPi + 0.5), 0.5, 1e-12);
  EXPECT_TRUE(std::isnan(WrapLongitude(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(WrapLongitude(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Auxiliary, ClampedArcSineAndPolarFactor) {
  EXPECT_EQ(ClampedArcSine(1.5), kHalfPi);
  EXPECT_EQ(ClampedArcSine(-7.0), -kHalfPi);
  EXPECT_EQ(PolarFactor(0.0), 1.0);
  const double e = 0.0818191908426;
  EXPECT_NEAR(PolarFactor(e), std::sqrt(std::pow(1 + e, 1 + e) * std::pow(1 - e, 1 - e)), 1e-15);
}

// A single standard parallel: n = sin φ1, checked through the cone's convergence of meridians:
// a meridian Δλ away from the centre turns by n·Δλ.
TEST(Conics, EqualStandardParallelsUseSinPhi1) {
  for (ProjectionKind kind : {kAlbers, kLambertConformalConic}) {
    const Config s{kind, 8, 40.0, 40.0, 40.0, 0.0};
    const RunPoint near = Forward(s, 40.0, 30.0);
    const RunPoint far = Forward(s, 41.0, 30.0);
    const double angle = std::atan2(far.second - near.second, far.first - near.first);
    EXPECT_NEAR(angle, -std::sin(40.0 * kRadPerDeg) * 30.0 * kRadPerDeg, 2e-4) << "kind " << kind;
  }
}

TEST(Conics, SymmetricParallelsHaveNoImageButTheRunGoesOn) {
  for (ProjectionKind kind : {kAlbers, kLambertConformalConic}) {
    for (const auto& [lat1, lat2] : {std::pair{30.0, -30.0}, std::pair{0.0, 0.0}}) {
      const Config s{kind, 8, lat1, lat2, 10.0, 0.0};
      const std::vector<RunPoint> out =
          Forward(s, {{MicroDeg(20.0), MicroDeg(5.0)}, {MicroDeg(-20.0), MicroDeg(-5.0)}});
      EXPECT_EQ(out[0].first, kMax) << "kind " << kind;
      EXPECT_EQ(out[0].second, kMax);
      EXPECT_EQ(out[1].first, -kMax);
      EXPECT_EQ(out[1].second, -kMax);
    }
  }
}

TEST(Lambert, EitherPoleLiesAtTheApex) {
  const Config s{kLambertConformalConic, 8, 33.0, 45.0, 39.0, -96.0};
  const RunPoint north = Forward(s, 90.0, -50.0);
  const RunPoint south = Forward(s, -90.0, 120.0);
  EXPECT_EQ(north.second, 0);
  EXPECT_EQ(south.second, 0);
  EXPECT_EQ(south.first, north.first);
  // ρ0 is the apex's distance above the origin along the central meridian.
  const RunPoint onMeridian = Forward(s, 89.0, -96.0);
  EXPECT_GT(north.first, onMeridian.first);
  EXPECT_LT(north.first - onMeridian.first, 700000);  // ρ ∝ t^n: 1° from the apex is ~630 km
  const test_support::LatLonDeg back = Inverse(s, north.first, 0);
  EXPECT_NEAR(back.lat, 90.0, 1e-4);
}

TEST(Mercator, OriginIsOnTheEquatorAtMidLon) {
  for (std::int16_t datum : {std::int16_t{0}, std::int16_t{8}, std::int16_t{19}}) {
    const Config s{kMercator, datum, 0.0, 0.0, 0.0, -73.5};
    const RunPoint p = Forward(s, 0.0, -73.5);
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.second, 0);
  }
}

TEST(Mercator, PolesHaveNoImageButTheRunGoesOn) {
  const Config s{kMercator, 8, 0.0, 0.0, 20.0, 0.0};
  const std::vector<RunPoint> out =
      Forward(s, {{90000000, 1000000}, {-90000000, -1000000}, {MicroDeg(45.0), MicroDeg(1.0)}});
  EXPECT_EQ(out[0].first, kMax);
  EXPECT_EQ(out[1].first, -kMax);
  EXPECT_EQ(out[0].second, -out[1].second);
  const RunPoint alone = Forward(s, 45.0, 1.0);
  EXPECT_EQ(out[2].first, alone.first);
  EXPECT_EQ(out[2].second, alone.second);
  EXPECT_GT(alone.first, 0);
}

TEST(PolarStereographic, ThePoleIsTheOrigin) {
  struct Case {
    double midLatDeg;
    double poleLatDeg;
  };
  for (const Case& c : {Case{90.0, 90.0}, Case{70.0, 90.0}, Case{-71.0, -90.0}, Case{-90.0, -90.0}}) {
    for (std::int16_t datum : {std::int16_t{8}, std::int16_t{19}}) {
      const Config s{kPolarStereographic, datum, 0.0, 0.0, c.midLatDeg, -45.0};
      const RunPoint pole = Forward(s, c.poleLatDeg, 10.0);
      EXPECT_EQ(pole.first, 0) << c.midLatDeg;
      EXPECT_EQ(pole.second, 0) << c.midLatDeg;
      EXPECT_EQ(Inverse(s, 0, 0).lat, c.poleLatDeg) << c.midLatDeg;
    }
  }
}

TEST(PolarStereographic, CentralMeridianPointsTowardTheOtherPole) {
  // North: the central meridian runs down from the pole; south: up.
  const RunPoint north = Forward(Config{kPolarStereographic, 8, 0, 0, 70.0, -45.0}, 60.0, -45.0);
  EXPECT_LT(north.first, 0);
  EXPECT_EQ(north.second, 0);
  const RunPoint south = Forward(Config{kPolarStereographic, 8, 0, 0, -71.0, -45.0}, -60.0, -45.0);
  EXPECT_GT(south.first, 0);
  EXPECT_EQ(south.second, 0);
}

TEST(Polyconic, EquatorPointsAreOnTheLineYEqualsMinusAM0) {
  const Config s{kPolyconic, 0, 0.0, 0.0, 35.0, -100.0};
  const double aM = SpheroidTable()[0].aM;
  const RunPoint origin = Forward(s, 35.0, -100.0);
  EXPECT_EQ(origin.first, 0);
  EXPECT_EQ(origin.second, 0);
  const RunPoint centre = Forward(s, 0.0, -100.0);
  for (double lon : {-130.0, -100.5, -70.0, 100.0}) {
    const RunPoint p = Forward(s, 0.0, lon);
    EXPECT_EQ(p.first, centre.first) << lon;
    const double dLambda = WrapLongitude(MicroDeg(lon) * 1e-6 * kRadPerDeg - -100.0 * kRadPerDeg);
    EXPECT_EQ(p.second, static_cast<std::int32_t>(aM * dLambda)) << lon;
  }
  EXPECT_LT(centre.first, -3800000);  // about 35° of meridian south of the origin
}

TEST(Polyconic, InverseOnTheEquatorLineDoesNotWrap) {
  const Config s{kPolyconic, 8, 0.0, 0.0, 0.0, 170.0};
  const double aM = SpheroidTable()[8].aM;
  const std::int32_t eastingM = static_cast<std::int32_t>(aM * 0.5);
  const test_support::LatLonDeg p = Inverse(s, 0, eastingM);
  EXPECT_EQ(p.lat, 0.0);
  EXPECT_NEAR(p.lon, 170.0 + eastingM / aM * kDegPerRad, 1e-9);
  EXPECT_GT(p.lon, 180.0);
}

TEST(Gnomonic, PointsNinetyDegreesAwayHaveNoImageButTheRunGoesOn) {
  const Config s{kGnomonic, 8, 0.0, 0.0, 0.0, 0.0};
  const std::vector<RunPoint> out = Forward(s, {{0, MicroDeg(90.0)}, {0, MicroDeg(-90.0)}, {MicroDeg(10.0), 0}});
  EXPECT_EQ(out[0].second, kMax);
  EXPECT_EQ(out[1].second, -kMax);
  EXPECT_EQ(out[2].first, static_cast<std::int32_t>(kSphereRadiusM * std::tan(10.0 * kRadPerDeg)));
  EXPECT_EQ(out[2].second, 0);
}

TEST(Orthographic, PointsOutsideTheDiscAreTakenOnTheRim) {
  struct Case {
    std::int32_t outsideN, outsideE, rimN, rimE;
  };
  // WGS 72: a = 6378135 = 5 × 1275627, so (0.8a, 0.6a) lies exactly on the rim.
  const Case cases[] = {{9567202, 0, 6378135, 0},
                        {0, -9567202, 0, -6378135},
                        {2 * 5102508, 2 * 3826881, 5102508, 3826881},
                        {-2 * 5102508, -2 * 3826881, -5102508, -3826881}};
  for (double midLat : {0.0, 40.0, -90.0}) {
    const Config s{kOrthographic, 5, 0.0, 0.0, midLat, 20.0};
    for (const Case& c : cases) {
      const test_support::LatLonDeg outside = Inverse(s, c.outsideN, c.outsideE);
      const test_support::LatLonDeg rim = Inverse(s, c.rimN, c.rimE);
      EXPECT_DOUBLE_EQ(outside.lat, rim.lat) << midLat;
      EXPECT_DOUBLE_EQ(outside.lon, rim.lon) << midLat;
    }
  }
}

TEST(Azimuthal, TheCentreInvertsToTheCentre) {
  for (ProjectionKind kind : {kGnomonic, kOrthographic}) {
    for (double midLat : {-90.0, -30.0, 0.0, 52.5, 90.0}) {
      const test_support::LatLonDeg p = Inverse(Config{kind, 8, 0, 0, midLat, 13.25}, 0, 0);
      EXPECT_DOUBLE_EQ(p.lat, midLat);
      EXPECT_DOUBLE_EQ(p.lon, 13.25);
    }
  }
}

TEST(Albers, SphereUsesTwoSinPhiAndAsinInverse) {
  // On the sphere the cone constant is (sin φ1 + sin φ2)/2 and ρ0 = R·√(C − 2n sin φ0)/n.
  const Config s{kAlbers, 19, 20.0, 60.0, 40.0, 0.0};
  const double r = kSphereRadiusM;
  const double s1 = std::sin(20.0 * kRadPerDeg), s2 = std::sin(60.0 * kRadPerDeg);
  const double n = (s1 + s2) / 2.0;
  const double c = std::cos(20.0 * kRadPerDeg) * std::cos(20.0 * kRadPerDeg) + 2.0 * n * s1;
  const double rho0 = r * std::sqrt(c - 2.0 * n * std::sin(40.0 * kRadPerDeg)) / n;
  const double rhoPole = r * std::sqrt(c - 2.0 * n) / n;
  const RunPoint pole = Forward(s, 90.0, 0.0);
  EXPECT_NEAR(pole.first, rho0 - rhoPole, 1.0);
  const test_support::LatLonDeg back = Inverse(s, pole.first, 0);
  EXPECT_NEAR(back.lat, 90.0, 0.05);  // 1 m of truncation near the pole of a cone
}

}  // namespace
}  // namespace projection
