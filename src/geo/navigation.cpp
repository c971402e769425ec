#include "geo/navigation.h"

#include <cmath>

#include "geo/constants.h"

namespace geo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn10 = 2.302585092994046;
// Below this length of the great circle's normal the two points are taken as identical or
// antipodal and the circle as the meridian of point 1 (any circle through both is then right).
constexpr double kDegenerateNormal = 1e-14;

double Radians(double degrees) { return degrees * kRadPerDeg; }
double Degrees(double radians) { return radians * kDegPerRad; }

}  // namespace

double MeridionalParts(double lat) {
  const double absLat = std::fabs(lat);
  const double s = std::sin(Radians(absLat));
  const double s3 = s * s * s;
  const double s5 = s3 * s * s;
  const double parts =
      kEarthRadiusNm * kLn10 * std::log10(std::tan(Radians(absLat * 0.5 + 45.0))) -
      (23.013369324844636 * s + 0.05135293580304182 * s3 + 0.00020626372266749552 * s5);
  return lat < 0.0 ? -parts : parts;
}

CourseDistance RhumbCourseDistance(double lat1, double lon1, double lat2, double lon2) {
  return RhumbCourseDistance(lat1, lon1, MeridionalParts(lat1), lat2, lon2, MeridionalParts(lat2));
}

CourseDistance RhumbCourseDistance(double lat1, double lon1, double parts1, double lat2,
                                   double lon2, double parts2) {
  const double dLat = lat2 - lat1;
  const double dM = std::fabs(parts1 - parts2);
  double dLon = lon2 - lon1;
  if (std::fabs(dLon) > 180.0) {
    dLon += dLon < 0.0 ? 360.0 : -360.0;
  }

  double c;  // quadrant angle, degrees
  CourseDistance result;
  if (dM != 0.0) {
    const double cRad = std::atan(std::fabs(dLon) * 60.0 / dM);
    c = Degrees(cRad);
    result.distance = std::fabs(dLat) * 60.0 / std::cos(cRad);
  } else {
    c = 90.0;
    result.distance = std::fabs(dLon) * 60.0 * std::cos(Radians(lat1));
  }

  if (dLat >= 0.0 && dLon >= 0.0) {
    result.course = c;
  } else if (dLat <= 0.0 && dLon >= 0.0) {
    result.course = 180.0 - c;
  } else if (dLat <= 0.0) {  // and dLon < 0
    result.course = 180.0 + c;
  } else {  // dLat > 0, dLon < 0
    result.course = 360.0 - c;
  }
  return result;
}

LatLon RhumbDestination(double lat1, double lon1, double course, double distance) {
  double q;  // quadrant angle, degrees
  double latSign = 1.0;
  double lonSign = 1.0;
  if (course <= 90.0) {
    q = course;
  } else if (course <= 180.0) {
    q = 180.0 - course;
    latSign = -1.0;
  } else if (course <= 270.0) {
    q = course - 180.0;
    latSign = -1.0;
    lonSign = -1.0;
  } else {
    q = 360.0 - course;
    lonSign = -1.0;
  }

  // cos(90 degrees) is 6e-17 in double precision; due east or west must keep the latitude
  // exactly, or on the equator a westward leg lands a hair south and RhumbCourseDistance reads it
  // back as a near-meridian line of a few miles.
  const double cosQ = q == 90.0 ? 0.0 : std::cos(Radians(q));
  LatLon result;
  result.lat = lat1 + cosQ * distance / 60.0 * latSign;
  const double m = std::fabs(MeridionalParts(lat1) - MeridionalParts(result.lat));
  // On a short hop the meridional parts are too close to divide by; the departure is then
  // the east-west part of the distance, so a hop north does not drift east.
  const double departure =
      m > 0.01 ? std::tan(Radians(q)) * m : std::sin(Radians(q)) * distance / std::cos(Radians(lat1));
  result.lon = lon1 + departure / 60.0 * lonSign;
  if (result.lon > 180.0) {
    result.lon -= 360.0;
  } else if (result.lon < -180.0) {
    result.lon += 360.0;
  }
  return result;
}

CourseDistance GreatCircleCourseDistance(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = Radians(lat1);
  const double phi2 = Radians(lat2);
  double dLon = Radians(lon2 - lon1);
  if (std::fabs(dLon) > kPi) {
    dLon += dLon < 0.0 ? kTwoPi : -kTwoPi;
  }

  const double sinPhi1 = std::sin(phi1);
  const double cosPhi1 = std::cos(phi1);
  const double cosDLon = std::cos(dLon);
  double cosArc = sinPhi1 * std::sin(phi2) + cosPhi1 * std::cos(phi2) * cosDLon;
  // Rounding can carry the cosine of a zero (or half-turn) arc past 1, where acos has no value.
  if (cosArc > 1.0) {
    cosArc = 1.0;
  } else if (cosArc < -1.0) {
    cosArc = -1.0;
  }

  CourseDistance result;
  result.distance = std::acos(cosArc) * kGreatCircleRadiusNm;
  result.course = Degrees(std::atan2(std::sin(dLon), cosPhi1 * std::tan(phi2) - sinPhi1 * cosDLon));
  if (result.course < 0.0) {
    result.course += 360.0;
  }
  return result;
}

LatLon GreatCirclePoint(double lat1, double lon1, double lat2, double lon2, double arcDeg) {
  double dLon = lon2 - lon1;
  if (std::fabs(dLon) > 180.0) {
    dLon += dLon < 0.0 ? 360.0 : -360.0;
  }
  if (dLon == 0.0) {  // a meridian: the initial course is 0 (or 180)
    return LatLon{lat2 < lat1 ? lat1 - arcDeg : lat1 + arcDeg, lon1};
  }

  // Unit vectors in a frame turned so that point 1 lies on the meridian x-z plane: x toward
  // longitude lon1 on the equator, y toward lon1 + 90, z toward the north pole.
  const double phi1 = Radians(lat1);
  const double phi2 = Radians(lat2);
  const double sinPhi1 = std::sin(phi1);
  const double cosPhi1 = std::cos(phi1);
  const double cosPhi2 = std::cos(phi2);
  const double p2x = cosPhi2 * std::cos(Radians(dLon));
  const double p2y = cosPhi2 * std::sin(Radians(dLon));
  const double p2z = std::sin(phi2);

  // n = p1 x p2 is the circle's pole; t = n x p1 the unit direction of travel at point 1.
  const double nx = -sinPhi1 * p2y;
  const double ny = sinPhi1 * p2x - cosPhi1 * p2z;
  const double nz = cosPhi1 * p2y;
  double tx = ny * sinPhi1;
  double ty = nz * cosPhi1 - nx * sinPhi1;
  double tz = -ny * cosPhi1;
  const double length = std::sqrt(tx * tx + ty * ty + tz * tz);  // |t| = |n|, as n is normal to p1
  if (length < kDegenerateNormal) {
    tx = -sinPhi1;  // due north along the meridian of point 1
    ty = 0.0;
    tz = cosPhi1;
  } else {
    tx /= length;
    ty /= length;
    tz /= length;
  }

  const double arc = Radians(arcDeg);
  const double cosArc = std::cos(arc);
  const double sinArc = std::sin(arc);
  const double qx = cosPhi1 * cosArc + tx * sinArc;
  const double qy = ty * sinArc;
  const double qz = sinPhi1 * cosArc + tz * sinArc;

  LatLon result;
  result.lat = Degrees(std::atan2(qz, std::hypot(qx, qy)));
  result.lon = lon1 + Degrees(std::atan2(qy, qx));
  if (result.lon > 180.0) {
    result.lon -= 360.0;
  } else if (result.lon < -180.0) {
    result.lon += 360.0;
  }
  return result;
}

}  // namespace geo
