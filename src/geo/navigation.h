#pragma once

// Navigation geometry on a spherical earth. Angles in degrees, distances in nautical miles.
namespace geo {

struct CourseDistance {
  double course = 0.0;    // degrees true, 0..360
  double distance = 0.0;  // nautical miles
};

struct LatLon {
  double lat = 0.0;
  double lon = 0.0;
};

// Meridional parts of a latitude in minutes of arc; negative south of the equator.
double MeridionalParts(double lat);

// Rhumb line (loxodrome) course and distance from point 1 to point 2, and the point reached from
// point 1 on a course over a distance; longitudes are kept within [-180, 180].
CourseDistance RhumbCourseDistance(double lat1, double lon1, double lat2, double lon2);
// The same with the meridional parts of both latitudes given (as MeridionalParts gives them),
// for a caller that measures from one point to many.
CourseDistance RhumbCourseDistance(double lat1, double lon1, double parts1, double lat2,
                                   double lon2, double parts2);
LatLon RhumbDestination(double lat1, double lon1, double course, double distance);

// Initial great-circle course and distance the short way (the longitude difference is taken
// within [-180, 180]).
CourseDistance GreatCircleCourseDistance(double lat1, double lon1, double lat2, double lon2);

// The point `arcDeg` degrees of arc from point 1 along the great circle toward point 2, its
// longitude within [-180, 180]. On one meridian: lat1 +- arcDeg with the longitude kept.
LatLon GreatCirclePoint(double lat1, double lon1, double lat2, double lon2, double arcDeg);

}  // namespace geo
