/*
 * Computes the course and distance between two waypoints and prepares them, with elevations, for
 * display. LegValues keeps nautical miles and unrounded degrees; unit conversion and rounding wait
 * for the Display functions, so callers can add up raw distances.
 */
#include "flightplan/legs.h"

#include <cmath>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/navigation.h"

namespace flightplan {

Leg LegValues(const scenery::FacilityDatabase& db, const Waypoint& a, const Waypoint& b) {
  const double latA = a.latMicroDeg * 1e-6;
  const double lonA = a.lonMicroDeg * 1e-6;
  const geo::CourseDistance cd =
      geo::GreatCircleCourseDistance(latA, lonA, b.latMicroDeg * 1e-6, b.lonMicroDeg * 1e-6);
  Leg leg;
  leg.trueCourseDeg = cd.course;
  leg.distanceNm = cd.distance;
  // Left unreduced: 355 with a variation of 10 gives 365, which DisplayCourse shows as 5.
  leg.magneticCourseDeg = cd.course + db.MagneticVariation(latA, lonA);
  return leg;
}

int DisplayCourse(double courseDeg) {
  // Converting NaN or infinity to int is undefined, so such courses show as 0.
  if (!std::isfinite(courseDeg)) return 0;
  // A remainder a hair below zero comes back as exactly 360 after adding the modulus.
  const int course = static_cast<int>(geo::NormalizeAngle(courseDeg + 0.5, 360.0));
  return course >= 360 ? course - 360 : course;
}

double DisplayDistance(double distanceNm, Units units) {
  return units == Units::kKilometres ? distanceNm * geo::kKmPerNm : distanceNm * 1.0;
}

const char* DistanceUnitName(Units units) { return units == Units::kKilometres ? "km" : "nm"; }

int DisplayElevation(std::int32_t elevationDm, Units units) {
  const double factor = units == Units::kKilometres ? 1.0 : geo::kFeetPerMetre;
  return static_cast<int>(factor * elevationDm * 0.1 + 0.5);
}

}  // namespace flightplan
