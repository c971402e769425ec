// Polar Stereographic, ellipsoidal; mid Lat is the latitude of true scale and its sign chooses
// the pole (Snyder chapter 21).
#include "projection/projections.h"

namespace projection {

ProjectionProblem PolarStereographicInit(double aM, double bM, double, double, double midLonDeg, double midLatDeg,
                                         PolarStereographicConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  k.e4 = PolarFactor(k.e);
  k.fac = phi0 < 0.0 ? -1.0 : 1.0;
  k.mc = 0.0, k.tc = 0.0;
  if (!AtPole(phi0)) {
    k.ind = 1;
    const double phiC = k.fac * phi0;
    k.mc = SmallM(k.e, std::sin(phiC), std::cos(phiC));
    k.tc = SmallT(k.e, phiC, std::sin(phiC));
    k.rhoPerT = aM * k.mc / k.tc;
  } else {
    k.ind = 0;
    k.rhoPerT = 2.0 * aM / k.e4;
  }
  return AllFinite({k.e4, k.rhoPerT}) ? ProjectionProblem::kNone : ProjectionProblem::kDegenerateConstants;
}

void PolarStereographicForward(const PolarStereographicConstants& constants, std::int32_t count, RunPoint* points) {
  const PolarStereographicConstants k = constants;  // a local copy the stores cannot alias
  for (std::int32_t i = 0; i < count; ++i) {
    RunPoint& p = points[i];
    const double lambda = k.fac * WrapLongitude(MicroDegToRad(p.second) - k.lon0Rad);
    const double phi = k.fac * MicroDegToRad(p.first);
    const double rho = k.rhoPerT * SmallT(k.e, phi, std::sin(phi));
    p.first = StoreMetres(-k.fac * rho * std::cos(lambda));
    p.second = StoreMetres(k.fac * rho * std::sin(lambda));
  }
}

void PolarStereographicInverse(const PolarStereographicConstants& k, std::int32_t northingM, std::int32_t eastingM,
                               double& latDeg, double& lonDeg) {
  const double x = k.fac * eastingM;
  const double y = k.fac * northingM;
  const double rho = std::sqrt(x * x + y * y);
  const double t = k.ind == 1 ? rho * k.tc / (k.aM * k.mc) : rho * k.e4 / (2.0 * k.aM);
  latDeg = k.fac * LatitudeFromT(k.e, t) * kDegPerRad;
  lonDeg = rho == 0.0 ? k.fac * k.lon0Rad * kDegPerRad : WrapLongitude(k.fac * std::atan2(x, -y) + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
