#pragma once

#include <cstdint>

#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// Course and distance of a leg and their display forms.
namespace flightplan {

// 0: nautical miles and feet; 1: kilometres and metres.
enum class Units : std::int16_t { kNauticalMiles = 0, kKilometres = 1 };

struct Leg {
  double trueCourseDeg = 0.0;      // great-circle initial course, 0..360
  double magneticCourseDeg = 0.0;  // true course + variation at the start (may leave 0..360)
  double distanceNm = 0.0;
};

// The leg from `a` to `b`, magnetic variation taken at `a`.
Leg LegValues(const scenery::FacilityDatabase& db, const Waypoint& a, const Waypoint& b);

// Whole degrees as shown: the integer part of (course + 0.5) reduced into [0, 360).
int DisplayCourse(double courseDeg);

// Distance in the display unit (nm or km) and its name.
double DisplayDistance(double distanceNm, Units units);
const char* DistanceUnitName(Units units);

// Elevation (tenths of a metre) in whole feet or metres, truncated after adding 0.5.
int DisplayElevation(std::int32_t elevationDm, Units units);

}  // namespace flightplan
