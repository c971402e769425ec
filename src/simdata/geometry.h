#pragma once

#include <cmath>

// The few measures the readers take between the positions the data files give.
namespace simdata::geometry {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kFeetPerMetre = 1.0 / 0.3048;
inline double Rad(double deg) { return deg * kPi / 180.0; }

// Initial great-circle course from point 1 to point 2, degrees true 0..360 (sphere).
inline double InitialCourse(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = Rad(lat1), p2 = Rad(lat2), dl = Rad(lon2 - lon1);
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double c = std::atan2(y, x) * 180.0 / kPi;
  return std::fmod(c + 360.0, 360.0);
}

// Distance in metres on the WGS 84 ellipsoid between two points a few miles apart at most
// (runway ends): the local radii of curvature at the mean latitude, good to well under a
// foot there, where the sphere errs by up to half a percent.
inline double ShortEllipsoidDistanceM(double lat1, double lon1, double lat2, double lon2) {
  constexpr double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
  const double phi = Rad((lat1 + lat2) / 2);
  const double s = std::sin(phi);
  const double w = 1 - e2 * s * s;
  const double meridian = a * (1 - e2) / (w * std::sqrt(w));
  const double normal = a / std::sqrt(w);
  double dLon = lon2 - lon1;
  if (dLon > 180) dLon -= 360;
  if (dLon < -180) dLon += 360;
  const double north = Rad(lat2 - lat1) * meridian;
  const double east = Rad(dLon) * normal * std::cos(phi);
  return std::hypot(north, east);
}

// Great-circle distance in nautical miles (sphere).
inline double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kEarthRadiusNm = 3440.065;
  const double p1 = Rad(lat1), p2 = Rad(lat2);
  const double a = std::pow(std::sin((p2 - p1) / 2), 2) +
                   std::cos(p1) * std::cos(p2) * std::pow(std::sin(Rad(lon2 - lon1) / 2), 2);
  return 2 * kEarthRadiusNm * std::asin(std::fmin(1.0, std::sqrt(a)));
}

// East and north offset in feet of a point from an origin (flat; good to a few miles).
struct OffsetFt {
  double east = 0, north = 0;
};
inline OffsetFt OffsetOf(double lat0, double lon0, double lat, double lon) {
  constexpr double kFeetPerNm = 6076.1;
  return {(lon - lon0) * 60 * kFeetPerNm * std::cos(Rad(lat0)), (lat - lat0) * 60 * kFeetPerNm};
}

inline bool ValidLat(double lat) { return lat >= -90.0 && lat <= 90.0; }
inline bool ValidLon(double lon) { return lon >= -180.0 && lon <= 180.0; }

inline int MicroDeg(double deg) { return static_cast<int>(std::lround(deg * 1e6)); }

}  // namespace simdata::geometry
