// Mercator, ellipsoidal, with mid Lat as the latitude of true scale (Snyder chapter 7).
#include <limits>

#include "projection/projections.h"

namespace projection {

namespace {
constexpr std::int32_t kPoleMicroDeg = 90000000;
}  // namespace

ProjectionProblem MercatorInit(double aM, double bM, double, double, double midLonDeg,
                               double midLatDeg, MercatorConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  // cos φ0 vanishes: the whole plane would shrink to the origin.
  if (AtPole(phi0)) return ProjectionProblem::kTrueScaleAtPole;
  const double sinPhi0 = std::sin(phi0);
  k.m1 = std::cos(phi0) / std::sqrt(1.0 - ecc.eSquared * sinPhi0 * sinPhi0);
  return AllFinite({k.m1}) ? ProjectionProblem::kNone : ProjectionProblem::kDegenerateConstants;
}

namespace {

// y = −a·m1·ln SmallT(φ), one step at a time.
void ScalarBlock(const MercatorConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  const double aM1 = k.aM * k.m1;
  const double halfE = 0.5 * k.e;
  double phi[kBlockPoints], x[kBlockPoints], v[kBlockPoints];
  std::int32_t lat[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    lat[i] = src[i].first;
    phi[i] = MicroDegToRad(src[i].first);
    x[i] = aM1 * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::sin(phi[i]);
  for (std::int32_t i = 0; i < n; ++i) {
    const double es = k.e * v[i];
    v[i] = std::pow((1.0 - es) / (1.0 + es), halfE);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::tan(0.5 * (kHalfPi - phi[i])) / v[i];
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::log(v[i]);
  for (std::int32_t i = 0; i < n; ++i) {
    double y;
    if (lat[i] < kPoleMicroDeg && lat[i] > -kPoleMicroDeg) {
      y = -aM1 * v[i];
    } else {
      // A pole has no image (the south pole would otherwise give a finite value from the
      // rounding of tan near π/2): store the largest magnitude towards it.
      y = lat[i] > 0 ? std::numeric_limits<double>::infinity()
                     : -std::numeric_limits<double>::infinity();
    }
    dst[i].first = StoreMetres(y);
    dst[i].second = StoreMetres(x[i]);
  }
}

// The same operations with the vector functions in place of the scalar ones; the poles and
// beyond are left to the scalar path.
void FastBlock(const MercatorConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  const double aM1 = k.aM * k.m1;
  double phi[kBlockPoints], x[kBlockPoints], v[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    phi[i] = MicroDegToRad(src[i].first);
    x[i] = aM1 * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  FastSmallT(k.e, n, phi, v);
  vmath::Log(n, v, v);
  for (std::int32_t i = 0; i < n; ++i) {
    // x takes no vector function: it is the scalar path's own value.
    const double y = -aM1 * v[i];
    const double margin = FastMargin(std::fabs(aM1) * (1.0 + std::fabs(v[i])));
    if (src[i].first >= kPoleMicroDeg || src[i].first <= -kPoleMicroDeg ||
        !StoreIfClear(y, x[i], margin, dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void MercatorForward(const MercatorConstants& constants, std::int32_t count, const RunPoint* in,
                     RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void MercatorInverse(const MercatorConstants& k, std::int32_t northingM, std::int32_t eastingM,
                     double& latDeg, double& lonDeg) {
  const double aM1 = k.aM * k.m1;
  // In double: the most southern northing has no int32 negation.
  latDeg = LatitudeFromT(k.e, std::exp(-static_cast<double>(northingM) / aM1)) * kDegPerRad;
  lonDeg = WrapLongitude(eastingM / aM1 + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
