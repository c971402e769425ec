#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "geo/constants.h"

// Functions shared by the projections (Snyder, USGS Professional Paper 1395). Angles in
// radians, distances in units of the semi-major axis unless named otherwise. The per-point ones
// are inline so that the forward loops stay free of calls.
namespace projection {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = kPi / 2.0;
inline constexpr double kTwoPi = 2.0 * kPi;
using geo::kDegPerRad;
using geo::kRadPerDeg;

// Radians from a stored coordinate in millionths of a degree.
inline double MicroDegToRad(std::int32_t valueMicroDeg) {
  return static_cast<double>(valueMicroDeg) * 1e-6 * kRadPerDeg;
}

// Truncates metres toward zero into 32 bits. A point with no image (an infinite coordinate) or
// one beyond the 32-bit range gets the largest magnitude both signs share, ±2147483647, so
// that callers may still negate it; NaN (0/0 where the direction has no component) becomes 0.
inline std::int32_t StoreMetres(double metres) {
  constexpr double kLimit = 2147483647.0;
  if (metres >= kLimit) return std::numeric_limits<std::int32_t>::max();
  if (metres <= -kLimit) return -std::numeric_limits<std::int32_t>::max();
  if (std::isnan(metres)) return 0;
  return static_cast<std::int32_t>(metres);
}

// Snyder 14-15: cos φ / √(1 − e² sin² φ).
inline double SmallM(double e, double sinPhi, double cosPhi) {
  return cosPhi / std::sqrt(1.0 - e * e * sinPhi * sinPhi);
}

// Snyder 3-12; the spherical form 2 sin φ for e ≤ 1e-7.
inline double SmallQ(double e, double sinPhi) {
  if (e > 1e-7) {
    const double es = e * sinPhi;
    return (1.0 - e * e) * (sinPhi / (1.0 - es * es) - (1.0 / (2.0 * e)) * std::log((1.0 - es) / (1.0 + es)));
  }
  return 2.0 * sinPhi;
}

// Snyder 15-9.
inline double SmallT(double e, double phi, double sinPhi) {
  const double es = e * sinPhi;
  return std::tan(0.5 * (kHalfPi - phi)) / std::pow((1.0 - es) / (1.0 + es), 0.5 * e);
}

// Into [−π, π] by whole turns; values already inside are returned untouched.
inline double WrapLongitude(double x) {
  if (std::fabs(x) <= kPi) return x;
  double wrapped = std::fmod(x, kTwoPi);  // NaN and infinities stay NaN: no loop can hang
  if (wrapped > kPi) wrapped -= kTwoPi;
  if (wrapped < -kPi) wrapped += kTwoPi;
  return wrapped;
}

// asin with its argument clamped to [−1, 1].
inline double ClampedArcSine(double u) {
  if (std::fabs(u) > 1.0) u = u > 0.0 ? 1.0 : -1.0;
  return std::asin(u);
}

struct MeridianSeries {
  double e0, e1, e2, e3;
};

MeridianSeries MeridianCoefficients(double eSquared);

// Snyder 3-21 divided by a.
inline double MeridianDistance(const MeridianSeries& s, double phi) {
  return s.e0 * phi - s.e1 * std::sin(2.0 * phi) + s.e2 * std::sin(4.0 * phi) - s.e3 * std::sin(6.0 * phi);
}

// The same from sin φ and cos φ already at hand: the multiple angles by their identities, which
// spares three sine calls per point.
inline double MeridianDistance(const MeridianSeries& s, double phi, double sinPhi, double cosPhi) {
  const double sin2 = 2.0 * sinPhi * cosPhi;
  const double cos2 = 1.0 - 2.0 * sinPhi * sinPhi;
  const double sin4 = 2.0 * sin2 * cos2;
  const double cos4 = 1.0 - 2.0 * sin2 * sin2;
  const double sin6 = sin4 * cos2 + cos4 * sin2;
  return s.e0 * phi - s.e1 * sin2 + s.e2 * sin4 - s.e3 * sin6;
}

// √[(1 + e)^(1+e) · (1 − e)^(1−e)].
double PolarFactor(double e);

// Inverse of SmallQ (Snyder 3-16): at most 25 steps to 1e-7, the equator when they fail.
double LatitudeFromQ(double e, double q);

// Inverse of SmallT (Snyder 7-9): at most 16 steps to 1e-10, the last estimate when they fail.
double LatitudeFromT(double e, double t);

struct PolyconicSolution {
  double phi;
  double c;  // tan φ · √(1 − e² sin² φ) of the last step
};

// Snyder 18-17: at most 15 steps to 1e-10, the last estimate when they fail.
PolyconicSolution PolyconicLatitude(double eSquared, const MeridianSeries& s, double a, double b);

// Spheroid values every ellipsoidal initialiser derives: e² = 1 − (b/a)², e = √e².
struct Eccentricity {
  double eSquared;
  double e;
};
inline Eccentricity EccentricityOf(double aM, double bM) {
  const double ratio = bM / aM;
  const double eSquared = 1.0 - ratio * ratio;
  return {eSquared, std::sqrt(eSquared)};
}

}  // namespace projection

namespace projection {

// Longitude of an inverse azimuthal point (Gnomonic, Orthographic): ρ > 0 is the distance from
// the centre (m), sin c and cos c those of the angular distance, φ the latitude found.
inline double AzimuthalLongitude(double phi0, double sinPhi0, double cosPhi0, double lon0, double x, double y,
                                 double rho, double sinC, double cosC, double phi) {
  if (std::fabs(std::fabs(phi0) - kHalfPi) <= 1e-10) {
    return phi0 >= 0.0 ? WrapLongitude(lon0 + std::atan2(x, -y)) : WrapLongitude(lon0 - std::atan2(-x, y));
  }
  const double k = cosC - sinPhi0 * std::sin(phi);
  if (std::fabs(k) >= 1e-10 || std::fabs(x) >= 1e-10) return WrapLongitude(lon0 + std::atan2(x * sinC * cosPhi0, k * rho));
  return lon0;
}

}  // namespace projection
