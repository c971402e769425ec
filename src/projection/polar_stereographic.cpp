// Polar Stereographic, ellipsoidal; mid Lat is the latitude of true scale and its sign chooses
// the pole (Snyder chapter 21).
#include <limits>

#include "projection/auxiliary.h"
#include "projection/projections.h"

namespace projection {

std::uint64_t PolarStereographicRecomputations = 0;

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();  // equals nothing: first call computes

struct Cache {
  double aM = kEmpty, bM = kEmpty, midLonDeg = kEmpty, midLatDeg = kEmpty;
  double lon0Rad = 0.0, eSquared = 0.0, e = 0.0, e4 = 0.0, fac = 1.0, mc = 0.0, tc = 0.0;
  int ind = 0;  // 1: true scale at mid Lat; 0: at the pole
  double rhoPerT = 0.0;  // ρ/t (m), a·mc/tc or 2a/e4
};
Cache cache;

}  // namespace

void PolarStereographicInit(double aM, double bM, double, double, double midLonDeg, double midLatDeg) {
  if (aM == cache.aM && bM == cache.bM && midLonDeg == cache.midLonDeg && midLatDeg == cache.midLatDeg) return;
  ++PolarStereographicRecomputations;
  Cache k;
  k.aM = aM, k.bM = bM, k.midLonDeg = midLonDeg, k.midLatDeg = midLatDeg;
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  k.e4 = PolarFactor(k.e);
  k.fac = phi0 < 0.0 ? -1.0 : 1.0;
  if (std::fabs(std::fabs(phi0) - kHalfPi) > 1e-10) {
    k.ind = 1;
    const double phiC = k.fac * phi0;
    k.mc = SmallM(k.e, std::sin(phiC), std::cos(phiC));
    k.tc = SmallT(k.e, phiC, std::sin(phiC));
    k.rhoPerT = aM * k.mc / k.tc;
  } else {
    k.ind = 0;
    k.rhoPerT = 2.0 * aM / k.e4;
  }
  cache = k;
}

void PolarStereographicForward(std::int32_t count, RunPoint* points) {
  const Cache k = cache;
  for (std::int32_t i = 0; i < count; ++i) {
    RunPoint& p = points[i];
    const double lambda = k.fac * WrapLongitude(MicroDegToRad(p.second) - k.lon0Rad);
    const double phi = k.fac * MicroDegToRad(p.first);
    const double rho = k.rhoPerT * SmallT(k.e, phi, std::sin(phi));
    p.first = StoreMetres(-k.fac * rho * std::cos(lambda));
    p.second = StoreMetres(k.fac * rho * std::sin(lambda));
  }
}

void PolarStereographicInverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg) {
  const Cache& k = cache;
  const double x = k.fac * eastingM;
  const double y = k.fac * northingM;
  const double rho = std::sqrt(x * x + y * y);
  const double t = k.ind == 1 ? rho * k.tc / (k.aM * k.mc) : rho * k.e4 / (2.0 * k.aM);
  latDeg = k.fac * LatitudeFromT(k.e, t) * kDegPerRad;
  lonDeg = rho == 0.0 ? k.fac * k.lon0Rad * kDegPerRad : WrapLongitude(k.fac * std::atan2(x, -y) + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
