/*
 * Computes the longer shared pieces of the projections: meridian series coefficients, latitudes
 * found by iteration, and a block version of SmallT. Each function depends on its arguments alone.
 * PolyconicLatitude needs the coefficients from MeridianCoefficients for the same eSquared.
 */
#include "projection/auxiliary.h"

#include "projection/projections.h"
#include "projection/vector_math.h"

namespace projection {

// For a sphere, eSquared 0, this gives 1, 0, 0, 0, and the meridian distance is then φ itself.
MeridianSeries MeridianCoefficients(double eSquared) {
  const double e4 = eSquared * eSquared;
  const double e6 = e4 * eSquared;
  return {
      1.0 - 0.25 * eSquared * (1.0 + eSquared / 16.0 * (3.0 + 1.25 * eSquared)),
      0.375 * eSquared * (1.0 + 0.25 * eSquared * (1.0 + 0.46875 * eSquared)),
      0.05859375 * e4 * (1.0 + 0.75 * eSquared),
      e6 * 0.011393229166666666,  // 35/3072
  };
}

double PolarFactor(double e) {
  return std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
}

double LatitudeFromQ(double e, double q) {
  // Starts from the spherical solution q = 2 sin φ, so q = 1 starts at 30°. For a sphere that is
  // already the answer.
  double phi = ClampedArcSine(0.5 * q);
  if (e < 1e-10) return phi;
  const double eSquared = e * e;
  for (int step = 0; step < 25; ++step) {
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double w = 1.0 - eSquared * s * s;
    // A Newton step: the error in q divided by the slope of q at φ. The slope contains cos φ, so
    // callers must handle the poles themselves, as AlbersInverse does.
    const double delta =
        (w * w / (2.0 * c)) * (q / (1.0 - eSquared) - s / w +
                               (1.0 / (2.0 * e)) * std::log((1.0 - e * s) / (1.0 + e * s)));
    phi += delta;
    if (std::fabs(delta) <= 1e-7) return phi;
  }
  return 0.0;
}

double LatitudeFromT(double e, double t) {
  const double halfE = 0.5 * e;
  double phi = kHalfPi - 2.0 * std::atan(t);
  for (int step = 0; step < 16; ++step) {
    const double es = e * std::sin(phi);
    // The new estimate minus the old, so the test below measures how far φ moved. For t = 0 the
    // arctangent is 0 and φ stays at π/2, so this pole needs no special case.
    const double delta =
        kHalfPi - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), halfE)) - phi;
    phi += delta;
    if (std::fabs(delta) <= 1e-10) break;
  }
  return phi;
}

PolyconicSolution PolyconicLatitude(double eSquared, const MeridianSeries& s, double a, double b) {
  // Starts at φ = a, so a must not be 0: c and sin 2φ would both be 0, and both are divisors
  // below.
  double phi = a;
  double c = 0.0;
  for (int step = 0; step < 15; ++step) {
    const double sinPhi = std::sin(phi);
    c = std::tan(phi) * std::sqrt(1.0 - eSquared * sinPhi * sinPhi);
    const double ml = MeridianDistance(s, phi);
    // The derivative of MeridianDistance at φ; its terms must follow that series if it changes.
    const double mlp = s.e0 - 2.0 * s.e1 * std::cos(2.0 * phi) + 4.0 * s.e2 * std::cos(4.0 * phi) -
                       6.0 * s.e3 * std::cos(6.0 * phi);
    const double sin2Phi = std::sin(2.0 * phi);
    const double con1 = 2.0 * ml + c * (ml * ml + b) - 2.0 * a * (c * ml + 1.0);
    const double con2 = eSquared * sin2Phi * (ml * ml + b - 2.0 * a * ml) / (2.0 * c);
    const double con3 = 2.0 * (a - ml) * (c * mlp - 2.0 / sin2Phi) - 2.0 * mlp;
    const double delta = con1 / (con2 + con3);
    phi += delta;
    if (std::fabs(delta) <= 1e-10) break;
  }
  return {phi, c};
}

// Uses t for the sine, the ratio and the power in turn, so t must not overlap phi, which is still
// read after the first write. n is limited to kBlockPoints by w.
void FastSmallT(double e, std::int32_t n, const double* phi, double* t) {
  double w[kBlockPoints];
  vmath::Sin(n, phi, t);
  for (std::int32_t i = 0; i < n; ++i) {
    const double es = e * t[i];
    t[i] = (1.0 - es) / (1.0 + es);
    w[i] = 0.5 * (kHalfPi - phi[i]);
  }
  vmath::Pow(n, t, 0.5 * e, t);
  vmath::Tan(n, w, w);
  for (std::int32_t i = 0; i < n; ++i) t[i] = w[i] / t[i];
}

}  // namespace projection
