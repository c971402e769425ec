// Polar Stereographic, ellipsoidal; mid Lat is the latitude of true scale and its sign chooses
// the pole (Snyder chapter 21).
#include "projection/projections.h"

namespace projection {

// Both poles share the north polar formulas: fac = -1 mirrors latitudes and longitude differences
// for the south, and the results are mirrored back. A latitude of true scale of 0 counts as north.
ProjectionProblem PolarStereographicInit(double aM, double bM, double, double, double midLonDeg,
                                         double midLatDeg, PolarStereographicConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  k.e4 = PolarFactor(k.e);
  k.fac = phi0 < 0.0 ? -1.0 : 1.0;
  // mc and tc stay 0 when true scale is at the pole; the inverse reads them only when ind is 1.
  k.mc = 0.0, k.tc = 0.0;
  if (!AtPole(phi0)) {
    k.ind = 1;
    const double phiC = k.fac * phi0;
    k.mc = SmallM(k.e, std::sin(phiC), std::cos(phiC));
    k.tc = SmallT(k.e, phiC, std::sin(phiC));
    // Radius in metres per unit of t. With e = 0 and true scale at 60°, mc is 0.5 and tc is tan
    // 15°, about 0.268, giving about 1.866·aM.
    k.rhoPerT = aM * k.mc / k.tc;
  } else {
    k.ind = 0;
    // At the pole mc and tc both vanish and their quotient has no usable value, so its limit is
    // used instead.
    k.rhoPerT = 2.0 * aM / k.e4;
  }
  return AllFinite({k.e4, k.rhoPerT}) ? ProjectionProblem::kNone
                                      : ProjectionProblem::kDegenerateConstants;
}

namespace {

// ρ = (ρ/t)·SmallT(φ′), one step at a time.
void ScalarBlock(const PolarStereographicConstants& k, std::int32_t n, const RunPoint* src,
                 RunPoint* dst) {
  const double halfE = 0.5 * k.e;
  double phi[kBlockPoints], lambda[kBlockPoints], v[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    lambda[i] = k.fac * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
    phi[i] = k.fac * MicroDegToRad(src[i].first);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::sin(phi[i]);
  for (std::int32_t i = 0; i < n; ++i) {
    const double es = k.e * v[i];
    v[i] = std::pow((1.0 - es) / (1.0 + es), halfE);
  }
  // t falls to 0 at the chosen pole, so ρ does too without a test of its own; towards the opposite
  // pole it grows without bound.
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::tan(0.5 * (kHalfPi - phi[i])) / v[i];
  for (std::int32_t i = 0; i < n; ++i) {
    const double rho = k.rhoPerT * v[i];
    // On the central meridian the northing is -ρ for the north pole and +ρ for the south pole. In
    // the easting the two factors fac cancel, as sine is odd, so east of the central meridian is
    // positive for both.
    dst[i].first = StoreMetres(-k.fac * rho * std::cos(lambda[i]));
    dst[i].second = StoreMetres(k.fac * rho * std::sin(lambda[i]));
  }
}

// The same operations with the vector functions in place of the scalar ones.
void FastBlock(const PolarStereographicConstants& k, std::int32_t n, const RunPoint* src,
               RunPoint* dst) {
  double phi[kBlockPoints], lambda[kBlockPoints], v[kBlockPoints];
  double sinLambda[kBlockPoints], cosLambda[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    lambda[i] = k.fac * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
    phi[i] = k.fac * MicroDegToRad(src[i].first);
  }
  FastSmallT(k.e, n, phi, v);
  vmath::SinCos(n, lambda, sinLambda, cosLambda);
  for (std::int32_t i = 0; i < n; ++i) {
    const double rho = k.rhoPerT * v[i];
    // The pole is the origin and no constant is added, so the margin needs only ρ. It widens with
    // distance from the pole.
    if (!FastLatitude(src[i].first) ||
        !StoreIfClear(-k.fac * rho * cosLambda[i], k.fac * rho * sinLambda[i],
                      FastMargin(std::fabs(rho)), dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void PolarStereographicForward(const PolarStereographicConstants& constants, std::int32_t count,
                               const RunPoint* in, RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void PolarStereographicInverse(const PolarStereographicConstants& k, std::int32_t northingM,
                               std::int32_t eastingM, double& latDeg, double& lonDeg) {
  // Mirrors the plane point into the north polar frame, where ρ is unchanged.
  const double x = k.fac * eastingM;
  const double y = k.fac * northingM;
  const double rho = std::sqrt(x * x + y * y);
  // Divides ρ by the radius per unit of t, using the same case that the initialisation chose
  // through ind.
  const double t = k.ind == 1 ? rho * k.tc / (k.aM * k.mc) : rho * k.e4 / (2.0 * k.aM);
  // The latitude is found in the north polar frame; fac returns it to its own hemisphere.
  latDeg = k.fac * LatitudeFromT(k.e, t) * kDegPerRad;
  lonDeg = rho == 0.0 ? k.fac * k.lon0Rad * kDegPerRad
                      : WrapLongitude(k.fac * std::atan2(x, -y) + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
