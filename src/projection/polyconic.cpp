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

void PolyconicForward(const PolyconicConstants& constants, std::int32_t count, RunPoint* points) {
  const PolyconicConstants k = constants;  // a local copy the stores cannot alias
  for (std::int32_t i = 0; i < count; ++i) {
    RunPoint& p = points[i];
    const double phi = MicroDegToRad(p.first);
    const double dLambda = WrapLongitude(MicroDegToRad(p.second) - k.lon0Rad);
    double x;
    double y;
    if (std::fabs(phi) <= 1e-7) {
      x = k.aM * dLambda;
      y = -k.aM * k.m0;
    } else {
      const double sinPhi = std::sin(phi);
      const double cosPhi = std::cos(phi);
      const double e = dLambda * sinPhi;
      const double msOverSin = SmallM(k.e, sinPhi, cosPhi) / sinPhi;
      x = k.aM * msOverSin * std::sin(e);
      y = k.aM * (MeridianDistance(k.series, phi, sinPhi, cosPhi) - k.m0 + msOverSin * (1.0 - std::cos(e)));
    }
    p.first = StoreMetres(y);
    p.second = StoreMetres(x);
  }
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
