// Mercator, ellipsoidal, with mid Lat as the latitude of true scale (Snyder chapter 7).
#include <limits>

#include "projection/auxiliary.h"
#include "projection/projections.h"

namespace projection {

std::uint64_t MercatorRecomputations = 0;

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();  // equals nothing: first call computes
constexpr std::int32_t kPoleMicroDeg = 90000000;

struct Cache {
  double aM = kEmpty, bM = kEmpty, midLonDeg = kEmpty, midLatDeg = kEmpty;
  double lon0Rad = 0.0, eSquared = 0.0, e = 0.0, m1 = 0.0;
};
Cache cache;

}  // namespace

void MercatorInit(double aM, double bM, double, double, double midLonDeg, double midLatDeg) {
  if (aM == cache.aM && bM == cache.bM && midLonDeg == cache.midLonDeg && midLatDeg == cache.midLatDeg) return;
  ++MercatorRecomputations;
  Cache k;
  k.aM = aM, k.bM = bM, k.midLonDeg = midLonDeg, k.midLatDeg = midLatDeg;
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  const double sinPhi0 = std::sin(phi0);
  k.m1 = std::cos(phi0) / std::sqrt(1.0 - k.eSquared * sinPhi0 * sinPhi0);
  cache = k;
}

void MercatorForward(std::int32_t count, RunPoint* points) {
  const Cache k = cache;
  const double aM1 = k.aM * k.m1;
  for (std::int32_t i = 0; i < count; ++i) {
    RunPoint& p = points[i];
    const double phi = MicroDegToRad(p.first);
    const double x = aM1 * WrapLongitude(MicroDegToRad(p.second) - k.lon0Rad);
    double y;
    if (p.first < kPoleMicroDeg && p.first > -kPoleMicroDeg) {
      y = -aM1 * std::log(SmallT(k.e, phi, std::sin(phi)));
    } else {
      // A pole has no image (the south pole would otherwise give a finite value from the
      // rounding of tan near π/2): store the largest magnitude towards it.
      y = p.first > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    p.first = StoreMetres(y);
    p.second = StoreMetres(x);
  }
}

void MercatorInverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg) {
  const Cache& k = cache;
  const double aM1 = k.aM * k.m1;
  latDeg = LatitudeFromT(k.e, std::exp(-northingM / aM1)) * kDegPerRad;
  lonDeg = WrapLongitude(eastingM / aM1 + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
