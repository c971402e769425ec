// Albers Conical Equal Area, ellipsoidal (Snyder chapter 14).
#include "projection/projections.h"

namespace projection {

// Derives the constants that the forward and inverse calls share, so that no trigonometry of the
// parallels is repeated per point. k is filled in step by step and must not be used unless the
// result is kNone.
ProjectionProblem AlbersInit(double aM, double bM, double stdLat1Deg, double stdLat2Deg,
                             double midLonDeg, double midLatDeg, AlbersConstants& k) {
  const Eccentricity ecc = EccentricityOf(aM, bM);
  k.aM = aM, k.eSquared = ecc.eSquared, k.e = ecc.e;
  k.lon0Rad = midLonDeg * kRadPerDeg;
  const double phi1 = stdLat1Deg * kRadPerDeg;
  const double phi2 = stdLat2Deg * kRadPerDeg;
  const double phi0 = midLatDeg * kRadPerDeg;
  const double m1 = SmallM(k.e, std::sin(phi1), std::cos(phi1));
  const double q1 = SmallQ(k.e, std::sin(phi1));
  const double m2 = SmallM(k.e, std::sin(phi2), std::cos(phi2));
  const double q2 = SmallQ(k.e, std::sin(phi2));
  const double q0 = SmallQ(k.e, std::sin(phi0));
  // With both parallels equal the quotient would be 0/0, so its limit sin φ1 is used: 30° twice
  // gives n = 0.5. Parallels at 30° and −30° have equal m, which makes n zero.
  k.n = std::fabs(phi1 - phi2) > 1e-10 ? (m1 * m1 - m2 * m2) / (q2 - q1) : std::sin(phi1);
  // Parallels symmetric about the equator (both on it included) make the cone a cylinder.
  if (k.n == 0.0) return ProjectionProblem::kSymmetricParallels;
  // Chosen so that c − n·q1 equals m1², which gives the first parallel the radius a·m1/n and thus
  // true scale.
  k.c = m1 * m1 + k.n * q1;
  // The radius at the origin latitude, where the northing is therefore 0. It takes the sign of n.
  // A negative root argument gives NaN, which the finiteness test below turns into an error.
  k.rho0M = aM * std::sqrt(k.c - k.n * q0) / k.n;
  return AllFinite({k.n, k.c, k.rho0M}) ? ProjectionProblem::kNone
                                        : ProjectionProblem::kDegenerateConstants;
}

namespace {

// The reference path. v holds latitude, its sine, q and finally ρ in turn; n must not exceed
// kBlockPoints, the size of the local arrays.
void ScalarBlock(const AlbersConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  double theta[kBlockPoints], v[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    v[i] = MicroDegToRad(src[i].first);
    // The difference is wrapped before scaling, since a whole turn times n is no longer a whole
    // turn. Longitude 179° about a centre of −179° gives 358°, which wraps to −2°.
    theta[i] = k.n * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = std::sin(v[i]);
  for (std::int32_t i = 0; i < n; ++i) v[i] = SmallQ(k.e, v[i]);
  for (std::int32_t i = 0; i < n; ++i) v[i] = k.aM * std::sqrt(k.c - k.n * v[i]) / k.n;  // ρ
  for (std::int32_t i = 0; i < n; ++i) {
    const double rho = v[i];
    dst[i].first = StoreMetres(k.rho0M - rho * std::cos(theta[i]));
    dst[i].second = StoreMetres(rho * std::sin(theta[i]));
  }
}

// The same operations with the vector functions in place of the scalar ones (SmallQ written
// out around its logarithm).
void FastBlock(const AlbersConstants& k, std::int32_t n, const RunPoint* src, RunPoint* dst) {
  // The same limit as in SmallQ, so both paths choose the same formula for a given spheroid, and
  // 1/(2e) is never formed for a sphere.
  const bool ellipsoid = k.e > 1e-7;
  double theta[kBlockPoints], s[kBlockPoints], w[kBlockPoints];
  double sinTheta[kBlockPoints], cosTheta[kBlockPoints];
  for (std::int32_t i = 0; i < n; ++i) {
    w[i] = MicroDegToRad(src[i].first);
    theta[i] = k.n * WrapLongitude(MicroDegToRad(src[i].second) - k.lon0Rad);
  }
  // The sines stay in s because q needs them again after w has been overwritten by the logarithms.
  vmath::Sin(n, w, s);
  if (ellipsoid) {
    for (std::int32_t i = 0; i < n; ++i) {
      const double es = k.e * s[i];
      w[i] = (1.0 - es) / (1.0 + es);
    }
    vmath::Log(n, w, w);
  }
  vmath::SinCos(n, theta, sinTheta, cosTheta);
  for (std::int32_t i = 0; i < n; ++i) {
    double q, logTerm;
    if (ellipsoid) {
      const double es = k.e * s[i];
      q = (1.0 - k.e * k.e) * (s[i] / (1.0 - es * es) - (1.0 / (2.0 * k.e)) * w[i]);
      logTerm = std::fabs(w[i]) / (2.0 * k.e);
    } else {
      q = 2.0 * s[i];
      logTerm = 0.0;
    }
    const double root = std::sqrt(k.c - k.n * q);
    const double rho = k.aM * root / k.n;
    // An error in q moves ρ by a/(2·√(c − n·q)) times as much: large near the apex.
    const double scale = std::fabs(k.rho0M) + std::fabs(rho) + k.aM * (1.0 + logTerm) / root;
    // A point that fails either test is computed again, alone, by ScalarBlock, which then supplies
    // its result.
    if (!FastLatitude(src[i].first) ||
        !StoreIfClear(k.rho0M - rho * cosTheta[i], rho * sinTheta[i], FastMargin(scale), dst[i]))
      RedoOnScalarPath(k, src + i, dst + i, ScalarBlock);
  }
}

}  // namespace

void AlbersForward(const AlbersConstants& constants, std::int32_t count, const RunPoint* in,
                   RunPoint* out) {
  ForwardBlocks<FastBlock, ScalarBlock>(constants, count, in, out);
}

void AlbersInverse(const AlbersConstants& k, std::int32_t northingM, std::int32_t eastingM,
                   double& latDeg, double& lonDeg) {
  const double x = eastingM;
  const double yPrime = k.rho0M - northingM;
  double rho = std::sqrt(x * x + yPrime * yPrime);
  double s = 1.0;
  // With n negative, ρ0 is negative too. At the origin x is 0 and yPrime is below 0, so an
  // unflipped atan2 would give π; changing both signs gives the correct 0. At the apex no
  // direction exists and θ is taken as 0.
  if (k.n < 0.0) rho = -rho, s = -1.0;
  const double theta = rho != 0.0 ? std::atan2(s * x, s * yPrime) : 0.0;
  const double rhoN = rho * k.n / k.aM;
  // Solves ρ = a·√(c − n·q)/n for q.
  const double q = (k.c - rhoN * rhoN) / k.n;
  double phi;
  if (k.e < 1e-10) {
    phi = LatitudeFromQ(k.e, q);
  } else {
    const double qPole =
        1.0 - ((1.0 - k.eSquared) / (2.0 * k.e)) * std::log((1.0 - k.e) / (1.0 + k.e));
    // LatitudeFromQ divides by cos φ, which vanishes at a pole, so a q within 1e-10 of the polar
    // value is answered directly, its sign choosing the pole.
    if (std::fabs(std::fabs(qPole) - std::fabs(q)) > 1e-10) {
      phi = LatitudeFromQ(k.e, q);
    } else {
      phi = q >= 0.0 ? kHalfPi : -kHalfPi;
    }
  }
  latDeg = phi * kDegPerRad;
  lonDeg = WrapLongitude(theta / k.n + k.lon0Rad) * kDegPerRad;
}

}  // namespace projection
