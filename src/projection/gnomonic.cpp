// Gnomonic, spherical, always on the sphere of radius 6370997 m (Snyder chapter 22).
#include "projection/projections.h"

namespace projection {

ProjectionProblem GnomonicInit(double radiusM, double, double, double, double midLonDeg,
                               double midLatDeg, AzimuthalConstants& k) {
  k.radiusM = radiusM;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  k.phi0Rad = midLatDeg * kRadPerDeg;
  k.sinPhi0 = std::sin(k.phi0Rad);
  k.cosPhi0 = std::cos(k.phi0Rad);
  return ProjectionProblem::kNone;
}

namespace {

void ScalarBlock(const AzimuthalConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  AzimuthalBlock b;
  b.Fill(k.lon0Rad, n, src);
  for (std::int32_t i = 0; i < n; ++i) {
    const double angle = b.dLambda[i];
    const double cosCosDLambda = b.cosPhi[i] * std::cos(angle);
    // g = 0 (exactly 90° from the centre) has no image: the division gives an infinity, stored
    // as the largest magnitude of its sign, or 0/0 where the direction has no such component.
    const double rk = k.radiusM / (k.sinPhi0 * b.sinPhi[i] + k.cosPhi0 * cosCosDLambda);
    dst[i].first = StoreMetres(rk * (k.cosPhi0 * b.sinPhi[i] - k.sinPhi0 * cosCosDLambda));
    dst[i].second = StoreMetres(rk * b.cosPhi[i] * std::sin(angle));
  }
}

// The same operations with the vector functions in place of the scalar ones.
void FastBlock(const AzimuthalConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  AzimuthalFastBlock b;
  b.Fill(k.lon0Rad, n, src);
  for (std::int32_t i = 0; i < n; ++i) {
    const double cosCosDLambda = b.cosPhi[i] * b.cosDLambda[i];
    const double g = k.sinPhi0 * b.sinPhi[i] + k.cosPhi0 * cosCosDLambda;
    const double rk = k.radiusM / g;
    const double y = rk * (k.cosPhi0 * b.sinPhi[i] - k.sinPhi0 * cosCosDLambda);
    const double x = rk * b.cosPhi[i] * b.sinDLambda[i];
    // Errors in the numerators and in g are divided by g: large towards 90° from the centre.
    const double scale = (k.radiusM + std::fabs(x) + std::fabs(y)) / std::fabs(g);
    if (!FastLatitude(src[i].first) || !StoreIfClear(y, x, FastMargin(scale), dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void GnomonicForward(const AzimuthalConstants& constants, std::int32_t count, const RunPoint* in,
                     RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void GnomonicInverse(const AzimuthalConstants& k, std::int32_t northingM, std::int32_t eastingM,
                     double& latDeg, double& lonDeg) {
  const double x = eastingM;
  const double y = northingM;
  const double rho = std::sqrt(x * x + y * y);
  double phi = k.phi0Rad;
  double lambda = k.lon0Rad;
  if (rho > 1e-10) {
    const double c = std::atan(rho / k.radiusM);
    const double sinC = std::sin(c);
    const double cosC = std::cos(c);
    phi = ClampedArcSine(cosC * k.sinPhi0 + y * sinC * k.cosPhi0 / rho);
    lambda =
        AzimuthalLongitude(k.phi0Rad, k.sinPhi0, k.cosPhi0, k.lon0Rad, x, y, rho, sinC, cosC, phi);
  }
  latDeg = phi * kDegPerRad;
  lonDeg = lambda * kDegPerRad;
}

}  // namespace projection
