// Polyconic, ellipsoidal (Snyder chapter 18).
#include "projection/projections.h"

namespace projection {

ProjectionProblem PolyconicInit(double aM, double bM, double, double, double midLonDeg, double midLatDeg,
                                PolyconicConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  k.series = MeridianCoefficients(k.eSquared);
  k.m0 = MeridianDistance(k.series, midLatDeg * kRadPerDeg);
  return AllFinite({k.m0}) ? ProjectionProblem::kNone : ProjectionProblem::kDegenerateConstants;
}

void PolyconicForward(const PolyconicConstants& constants, std::int32_t count, const RunPoint* in,
                      RunPoint* out) {
  const PolyconicConstants k = constants;  // a local copy the stores cannot alias
  ForEachBlock(count, in, out, [&k](std::int32_t n, const RunPoint* src, RunPoint* dst) {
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
      double y = k.aM * (MeridianDistance(k.series, phi[i], s, cosPhi[i]) - k.m0 + msOverSin * (1.0 - std::cos(e)));
      if (std::fabs(phi[i]) <= 1e-7) {
        x = k.aM * dLambda[i];
        y = -k.aM * k.m0;
      }
      dst[i].first = StoreMetres(y);
      dst[i].second = StoreMetres(x);
    }
  });
}

void PolyconicInverse(const PolyconicConstants& k, std::int32_t northingM, std::int32_t eastingM, double& latDeg,
                      double& lonDeg) {
  const double xa = eastingM / k.aM;
  const double a = k.m0 + northingM / k.aM;
  if (std::fabs(a) <= 1e-7) {
    latDeg = 0.0;
    lonDeg = (xa + k.lon0Rad) * kDegPerRad;  // not wrapped
    return;
  }
  const PolyconicSolution solution = PolyconicLatitude(k.eSquared, k.series, a, a * a + xa * xa);
  latDeg = solution.phi * kDegPerRad;
  lonDeg = WrapLongitude(ClampedArcSine(xa * solution.c) / std::sin(solution.phi) + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
