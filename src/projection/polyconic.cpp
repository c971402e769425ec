// Polyconic, ellipsoidal (Snyder chapter 18).
#include "projection/projections.h"

namespace projection {

ProjectionProblem PolyconicInit(double aM, double bM, double, double, double midLonDeg,
                                double midLatDeg, PolyconicConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  k.series = MeridianCoefficients(k.eSquared);
  k.m0 = MeridianDistance(k.series, midLatDeg * kRadPerDeg);
  return AllFinite({k.m0}) ? ProjectionProblem::kNone : ProjectionProblem::kDegenerateConstants;
}

namespace {

void ScalarBlock(const PolyconicConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  double phi[kBlockPoints], dLambda[kBlockPoints], sinPhi[kBlockPoints], cosPhi[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    phi[i] = MicroDegToRad(src[i].first);
    dLambda[i] = WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const double angle = phi[i];
    sinPhi[i] = std::sin(angle);
    cosPhi[i] = std::cos(angle);
  }
  // Points on the equator take their own formulas at the end; the general ones are worked
  // out for them too (giving infinities or NaN) and not used.
  for (std::int32_t i = 0; i < n; ++i) {
    const double s = sinPhi[i];
    const double e = dLambda[i] * s;
    const double msOverSin = SmallM(k.e, s, cosPhi[i]) / s;
    double x = k.aM * msOverSin * std::sin(e);
    double y = k.aM * (MeridianDistance(k.series, phi[i], s, cosPhi[i]) - k.m0 +
                       msOverSin * (1.0 - std::cos(e)));
    if (std::fabs(phi[i]) <= 1e-7) {
      x = k.aM * dLambda[i];
      y = -k.aM * k.m0;
    }
    dst[i].first = StoreMetres(y);
    dst[i].second = StoreMetres(x);
  }
}

// The same operations with the vector functions in place of the scalar ones; the equator's
// own formulas take none, so its points are the scalar path's too.
void FastBlock(const PolyconicConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  double phi[kBlockPoints], dLambda[kBlockPoints], sinPhi[kBlockPoints], cosPhi[kBlockPoints];
  double e[kBlockPoints], sinE[kBlockPoints], cosE[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    phi[i] = MicroDegToRad(src[i].first);
    dLambda[i] = WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  vmath::SinCos(n, phi, sinPhi, cosPhi);
  for (std::int32_t i = 0; i < n; ++i) e[i] = dLambda[i] * sinPhi[i];
  vmath::SinCos(n, e, sinE, cosE);
  for (std::int32_t i = 0; i < n; ++i) {
    if (std::fabs(phi[i]) <= 1e-7) {
      dst[i].first = StoreMetres(-k.aM * k.m0);
      dst[i].second = StoreMetres(k.aM * dLambda[i]);
      continue;
    }
    const double s = sinPhi[i];
    const double msOverSin = SmallM(k.e, s, cosPhi[i]) / s;
    const double meridian = MeridianDistance(k.series, phi[i], s, cosPhi[i]);
    const double x = k.aM * msOverSin * sinE[i];
    const double y = k.aM * (meridian - k.m0 + msOverSin * (1.0 - cosE[i]));
    // m/sin φ grows without bound towards the equator, and with it what an error in E moves.
    const double scale = k.aM * (std::fabs(meridian) + std::fabs(k.m0) + 1.0 +
                                 std::fabs(msOverSin) * (2.0 + std::fabs(e[i])));
    if (!FastLatitude(src[i].first) || !StoreIfClear(y, x, FastMargin(scale), dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void PolyconicForward(const PolyconicConstants& constants, std::int32_t count, const RunPoint* in,
                      RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void PolyconicInverse(const PolyconicConstants& k, std::int32_t northingM, std::int32_t eastingM,
                      double& latDeg, double& lonDeg) {
  const double xa = eastingM / k.aM;
  const double a = k.m0 + northingM / k.aM;
  if (std::fabs(a) <= 1e-7) {
    latDeg = 0.0;
    lonDeg = (xa + k.lon0Rad) * kDegPerRad;  // not wrapped
    return;
  }
  const PolyconicSolution solution = PolyconicLatitude(k.eSquared, k.series, a, a * a + xa * xa);
  latDeg = solution.phi * kDegPerRad;
  lonDeg = WrapLongitude(ClampedArcSine(xa * solution.c) / std::sin(solution.phi) + k.lon0Rad) *
           kDegPerRad;
}

}  // namespace projection
