#pragma once

// Angle helpers, all in degrees.
namespace geo {

// fmod(value, modulus), made non-negative.
double NormalizeAngle(double value, double modulus = 360.0);

// b - a brought into (-180, 180].
double AngleDifference(double a, double b);

// Text angle (tenths of a degree) for a line at `angle` degrees so that the text never reads
// upside down.
int TextEscapement(double angle);

}  // namespace geo
