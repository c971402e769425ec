// Lambert Conformal Conic, ellipsoidal (Snyder chapter 15).
#include "projection/projections.h"

namespace projection {

// Fills k in order of dependence: the cone constant n, then f, then the origin's radius rho0M. A
// return before the end leaves f and rho0M unset, so k may be used only after kNone.
ProjectionProblem LambertInit(double aM, double bM, double stdLat1Deg, double stdLat2Deg,
                              double midLonDeg, double midLatDeg, LambertConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  const double phi1 = stdLat1Deg * kRadPerDeg;
  const double phi2 = stdLat2Deg * kRadPerDeg;
  // t is 0 at the north pole: ln t1/t2 and t1^n have no value there.
  if (AtPole(phi1) || AtPole(phi2)) return ProjectionProblem::kParallelAtPole;
  const double m1 = SmallM(k.e, std::sin(phi1), std::cos(phi1));
  const double t1 = SmallT(k.e, phi1, std::sin(phi1));
  const double m2 = SmallM(k.e, std::sin(phi2), std::cos(phi2));
  const double t2 = SmallT(k.e, phi2, std::sin(phi2));
  const double t0 = SmallT(k.e, phi0, std::sin(phi0));
  // Equal parallels would make the quotient 0/0; the cone then touches at one parallel and n is
  // its sine. With e = 0 and parallels 33° and 45°, n = ln(0.8387/0.7071) / ln(0.5430/0.4142),
  // about 0.630.
  k.n = std::fabs(phi1 - phi2) > 1e-10 ? std::log(m1 / m2) / std::log(t1 / t2) : std::sin(phi1);
  // Parallels such as 30° and -30° have equal m, so the logarithm and n are 0, and the division by
  // n below would fail.
  if (k.n == 0.0) return ProjectionProblem::kSymmetricParallels;
  // The apex is the pole on the side of n's sign; the other pole lies at infinity.
  if (AtPole(phi0) && (phi0 > 0.0) != (k.n > 0.0)) return ProjectionProblem::kOriginAtUnreachedPole;
  k.f = m1 / (k.n * std::pow(t1, k.n));
  k.rho0M = aM * k.f * std::pow(t0, k.n);
  return AllFinite({k.n, k.f, k.rho0M}) ? ProjectionProblem::kNone
                                        : ProjectionProblem::kDegenerateConstants;
}

namespace {

// ρ = aF·t^n with t = SmallT(φ), one step at a time; the poles are set to 0 at the end.
void ScalarBlock(const LambertConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  const double aF = k.aM * k.f;
  const double halfE = 0.5 * k.e;
  // The buffers hold one block, so n must not exceed kBlockPoints. v is reused: sine, eccentricity
  // factor, t, then ρ.
  double phi[kBlockPoints], theta[kBlockPoints], v[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    phi[i] = MicroDegToRad(src[i].first);
    // The wrap comes before the factor n, because a full turn of longitude is only n turns on the
    // cone. From a central meridian of 170°, longitude -170° differs by -340°, wraps to 20° and
    // gives 20°·n.
    theta[i] = k.n * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::sin(phi[i]);
  for (std::int32_t i = 0; i < n; ++i) {
    const double es = k.e * v[i];
    v[i] = std::pow((1.0 - es) / (1.0 + es), halfE);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::tan(0.5 * (kHalfPi - phi[i])) / v[i];
  for (std::int32_t i = 0; i < n; ++i) v[i] = aF * std::pow(v[i], k.n);
  for (std::int32_t i = 0; i < n; ++i) {
    // One millionth of a degree is about 1.7e-8 rad, so the tolerance catches the poles but not
    // their nearest neighbours.
    const double rho = std::fabs(std::fabs(phi[i]) - kHalfPi) > 1e-10 ? v[i] : 0.0;
    dst[i].first = StoreMetres(k.rho0M - rho * std::cos(theta[i]));
    dst[i].second = StoreMetres(rho * std::sin(theta[i]));
  }
}

// The same operations with the vector functions in place of the scalar ones.
void FastBlock(const LambertConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  const double aF = k.aM * k.f;
  double phi[kBlockPoints], theta[kBlockPoints], v[kBlockPoints];
  double sinTheta[kBlockPoints], cosTheta[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    phi[i] = MicroDegToRad(src[i].first);
    theta[i] = k.n * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  FastSmallT(k.e, n, phi, v);
  vmath::Pow(n, v, k.n, v);
  vmath::SinCos(n, theta, sinTheta, cosTheta);
  for (std::int32_t i = 0; i < n; ++i) {
    const double rho = std::fabs(std::fabs(phi[i]) - kHalfPi) > 1e-10 ? aF * v[i] : 0.0;
    // The northing is a difference of two radii, so its error follows their sizes and not the
    // possibly small result.
    const double margin = FastMargin(std::fabs(k.rho0M) + std::fabs(rho));
    // A point outside the fast latitudes, or one whose result StoreIfClear does not accept, is
    // worked out again alone by ScalarBlock.
    if (!FastLatitude(src[i].first) ||
        !StoreIfClear(k.rho0M - rho * cosTheta[i], rho * sinTheta[i], margin, dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void LambertForward(const LambertConstants& constants, std::int32_t count, const RunPoint* in,
                    RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void LambertInverse(const LambertConstants& k, std::int32_t northingM, std::int32_t eastingM,
                    double& latDeg, double& lonDeg) {
  const double x = eastingM;
  const double yPrime = k.rho0M - northingM;
  double rho = std::sqrt(x * x + yPrime * yPrime);
  double s = 1.0;
  // For n < 0 the constant f is negative too, and so is ρ. The sign keeps ρ/(aF) positive for pow,
  // and s turns both atan2 arguments back so that θ comes out as in the forward direction.
  if (k.n <= 0.0) rho = -rho, s = -1.0;
  const double theta = rho != 0.0 ? std::atan2(s * x, s * yPrime) : 0.0;
  double phi;
  // At the apex of a southern cone ρ is 0 and 1/n negative, so pow would give an infinity; the
  // south pole is set directly.
  if (rho != 0.0 || k.n > 0.0) {
    phi = LatitudeFromT(k.e, std::pow(rho / (k.aM * k.f), 1.0 / k.n));
  } else {
    phi = -kHalfPi;
  }
  latDeg = phi * kDegPerRad;
  lonDeg = WrapLongitude(theta / k.n + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
