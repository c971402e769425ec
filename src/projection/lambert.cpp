// Lambert Conformal Conic, ellipsoidal (Snyder chapter 15).
#include <limits>

#include "projection/auxiliary.h"
#include "projection/projections.h"

namespace projection {

std::uint64_t LambertRecomputations = 0;

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();  // equals nothing: first call computes

struct Cache {
  double aM = kEmpty, bM = kEmpty, midLonDeg = kEmpty, midLatDeg = kEmpty, stdLat1Deg = kEmpty, stdLat2Deg = kEmpty;
  double lon0Rad = 0.0, phi0Rad = 0.0, eSquared = 0.0, e = 0.0, n = 0.0, f = 0.0, rho0M = 0.0;
};
Cache cache;

}  // namespace

void LambertInit(double aM, double bM, double stdLat1Deg, double stdLat2Deg, double midLonDeg, double midLatDeg) {
  if (aM == cache.aM && bM == cache.bM && midLonDeg == cache.midLonDeg && midLatDeg == cache.midLatDeg &&
      stdLat1Deg == cache.stdLat1Deg && stdLat2Deg == cache.stdLat2Deg) {
    return;
  }
  ++LambertRecomputations;
  Cache k;
  k.aM = aM, k.bM = bM, k.midLonDeg = midLonDeg, k.midLatDeg = midLatDeg;
  k.stdLat1Deg = stdLat1Deg, k.stdLat2Deg = stdLat2Deg;
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  k.phi0Rad = midLatDeg * kRadPerDeg;
  const double phi1 = stdLat1Deg * kRadPerDeg;
  const double phi2 = stdLat2Deg * kRadPerDeg;
  const double m1 = SmallM(k.e, std::sin(phi1), std::cos(phi1));
  const double t1 = SmallT(k.e, phi1, std::sin(phi1));
  const double m2 = SmallM(k.e, std::sin(phi2), std::cos(phi2));
  const double t2 = SmallT(k.e, phi2, std::sin(phi2));
  const double t0 = SmallT(k.e, k.phi0Rad, std::sin(k.phi0Rad));
  k.n = std::fabs(phi1 - phi2) > 1e-10 ? std::log(m1 / m2) / std::log(t1 / t2) : std::sin(phi1);
  k.f = m1 / (k.n * std::pow(t1, k.n));
  k.rho0M = aM * k.f * std::pow(t0, k.n);
  cache = k;
}

void LambertForward(std::int32_t count, RunPoint* points) {
  const Cache k = cache;
  const double inf = std::numeric_limits<double>::infinity();
  const double aF = k.aM * k.f;
  for (std::int32_t i = 0; i < count; ++i) {
    RunPoint& p = points[i];
    const double phi = MicroDegToRad(p.first);
    const double dLambda = WrapLongitude(MicroDegToRad(p.second) - k.lon0Rad);
    double x;
    double y;
    if (k.n == 0.0) {
      // Parallels symmetric about the equator: the cone is a cylinder and no point has an
      // image; store the largest magnitude in the direction of the point.
      x = std::copysign(inf, dLambda);
      y = std::copysign(inf, phi - k.phi0Rad);
    } else {
      const double rho = std::fabs(std::fabs(phi) - kHalfPi) > 1e-10
                             ? aF * std::pow(SmallT(k.e, phi, std::sin(phi)), k.n)
                             : 0.0;
      const double theta = k.n * dLambda;
      x = rho * std::sin(theta);
      y = k.rho0M - rho * std::cos(theta);
    }
    p.first = StoreMetres(y);
    p.second = StoreMetres(x);
  }
}

void LambertInverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg) {
  const Cache& k = cache;
  const double x = eastingM;
  const double yPrime = k.rho0M - northingM;
  double rho = std::sqrt(x * x + yPrime * yPrime);
  double s = 1.0;
  if (k.n <= 0.0) rho = -rho, s = -1.0;
  const double theta = rho != 0.0 ? std::atan2(s * x, s * yPrime) : 0.0;
  double phi;
  if (rho != 0.0 || k.n > 0.0) {
    phi = LatitudeFromT(k.e, std::pow(rho / (k.aM * k.f), 1.0 / k.n));
  } else {
    phi = -kHalfPi;
  }
  latDeg = phi * kDegPerRad;
  lonDeg = WrapLongitude(theta / k.n + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
