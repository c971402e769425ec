/*
 * Wraps angles into one turn, derives signed turns from that, and separately maps line directions
 * to text angles.
 */
#include "geo/angles.h"

#include <cmath>

namespace geo {

double NormalizeAngle(double value, double modulus) {
  double result = std::fmod(value, modulus);
  if (result < 0.0) {
    result += modulus;
  }
  return result;
}

double AngleDifference(double a, double b) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  double d = NormalizeAngle(b - a, 360.0);
  if (d > 180.0) {
    d -= 360.0;
  }
  return d;
}

int TextEscapement(double angle) {
  // Each branch truncates toward zero before scaling to tenths.
  int degrees;
  if (angle >= 0.0 && angle < 90.0) {
    degrees = static_cast<int>(angle + 270.0);
  } else if (angle >= 90.0 && angle < 180.0) {
    degrees = static_cast<int>(angle - 90.0);
  } else if (angle >= 180.0 && angle < 270.0) {
    degrees = static_cast<int>(angle + 90.0);
  } else {
    degrees = static_cast<int>(angle - 270.0);
  }
  return degrees * 10;
}

}  // namespace geo
