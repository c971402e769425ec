// Orthographic, spherical, on a sphere of the datum's semi-major axis (Snyder chapter 20).
#include "projection/projections.h"

namespace projection {

ProjectionProblem OrthographicInit(double aM, double, double, double, double midLonDeg,
                                   double midLatDeg, AzimuthalConstants& k) {
  k.radiusM = aM;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  k.phi0Rad = midLatDeg * kRadPerDeg;
  k.sinPhi0 = std::sin(k.phi0Rad);
  k.cosPhi0 = std::cos(k.phi0Rad);
  return ProjectionProblem::kNone;
}

namespace {

// The far hemisphere is not tested for: it lands on the disc like the near one.
void ScalarBlock(const AzimuthalConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  AzimuthalBlock b;
  b.Fill(k.lon0Rad, n, src);
  for (std::int32_t i = 0; i < n; ++i) {
    const double angle = b.dLambda[i];
    const double cosPhiI = b.cosPhi[i];
    dst[i].first =
        StoreMetres(k.radiusM * (k.cosPhi0 * b.sinPhi[i] - k.sinPhi0 * cosPhiI * std::cos(angle)));
    dst[i].second = StoreMetres(k.radiusM * cosPhiI * std::sin(angle));
  }
}

// The same operations with the vector functions in place of the scalar ones.
void FastBlock(const AzimuthalConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  AzimuthalFastBlock b;
  b.Fill(k.lon0Rad, n, src);
  const double margin = FastMargin(k.radiusM);
  for (std::int32_t i = 0; i < n; ++i) {
    const double cosPhiI = b.cosPhi[i];
    const double y = k.radiusM * (k.cosPhi0 * b.sinPhi[i] - k.sinPhi0 * cosPhiI * b.cosDLambda[i]);
    const double x = k.radiusM * cosPhiI * b.sinDLambda[i];
    if (!FastLatitude(src[i].first) || !StoreIfClear(y, x, margin, dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void OrthographicForward(const AzimuthalConstants& constants, std::int32_t count,
                         const RunPoint* in, RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void OrthographicInverse(const AzimuthalConstants& k, std::int32_t northingM, std::int32_t eastingM,
                         double& latDeg, double& lonDeg) {
  const double x = eastingM;
  const double y = northingM;
  const double rho = std::sqrt(x * x + y * y);
  double phi = k.phi0Rad;
  double lambda = k.lon0Rad;
  if (rho > 1e-10) {
    const double z = ClampedArcSine(rho / k.radiusM);  // outside the disc: on its rim
    const double sinZ = std::sin(z);
    const double cosZ = std::cos(z);
    phi = ClampedArcSine(cosZ * k.sinPhi0 + y * sinZ * k.cosPhi0 / rho);
    lambda =
        AzimuthalLongitude(k.phi0Rad, k.sinPhi0, k.cosPhi0, k.lon0Rad, x, y, rho, sinZ, cosZ, phi);
  }
  latDeg = phi * kDegPerRad;
  lonDeg = lambda * kDegPerRad;
}

}  // namespace projection
