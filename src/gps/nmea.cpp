/*
 * Builds NMEA text sentences from a fix and, for RMB, a leg. The sentence functions join fields
 * made by the small helpers, then hand the body to NmeaSentence, which adds the dollar sign,
 * checksum and line end. Nothing is kept between calls.
 */
#include "gps/nmea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/navigation.h"

namespace gps {

namespace {

constexpr double kArrivalNm = 0.5;

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// ddmm.mmmm,N or dddmm.mmmm,E; minutes that would round to 60 carry into the degree.
std::string Coordinate(double deg, bool latitude) {
  const char hemisphere = latitude ? (deg < 0 ? 'S' : 'N') : (deg < 0 ? 'W' : 'E');
  double magnitude = std::fabs(deg);
  int whole = static_cast<int>(magnitude);
  // Rounded to the four printed decimals before the test: 47.9999999 gives 59.999994 minutes,
  // which becomes 60 and so 4800.0000,N. Left to snprintf alone, it would print 4760.0000.
  double minutes = std::round((magnitude - whole) * 60.0 * 10000.0) / 10000.0;
  if (minutes >= 60.0) {
    minutes -= 60.0;
    ++whole;
  }
  char text[32];
  std::snprintf(text, sizeof text, latitude ? "%02d%07.4f,%c" : "%03d%07.4f,%c", whole, minutes, hemisphere);
  return text;
}

std::tm Utc(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return utc;
}

std::string Time(std::int64_t seconds) {
  const std::tm utc = Utc(seconds);
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%02d.00", utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string Date(std::int64_t seconds) {
  const std::tm utc = Utc(seconds);
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so day 5, month 2, year 124 prints 050324.
  std::snprintf(text, sizeof text, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  return text;
}

// An identifier as a field: commas and asterisks would break the sentence.
std::string Field(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ',' && c != '*' && c != '$' && static_cast<unsigned char>(c) >= 0x20 &&
        static_cast<unsigned char>(c) < 0x7F) {
      out.push_back(c);
    }
  }
  return out.substr(0, 8);
}

}  // namespace

std::string NmeaChecksum(const std::string& body) {
  unsigned sum = 0;
  // Exclusive or over the body, without the $ and the *: "AB" is 0x41 ^ 0x42, printed as 03.
  for (unsigned char c : body) sum ^= c;
  char text[4];
  std::snprintf(text, sizeof text, "%02X", sum & 0xFF);
  return text;
}

std::string NmeaSentence(const std::string& body) { return "$" + body + "*" + NmeaChecksum(body) + "\r\n"; }

std::string GprmcSentence(const NmeaFix& fix) {
  // NMEA gives the variation as east or west of true; ours is positive west.
  std::string variation = ",";
  // Without a finite variation the lone comma leaves both fields empty, so the field count holds.
  // A value of -3.2 gives 3.2,E.
  if (fix.variationWestDeg && std::isfinite(*fix.variationWestDeg)) {
    const double west = *fix.variationWestDeg;
    variation = Format("%.1f", std::fabs(west)) + "," + (west > 0 ? "W" : "E");
  }
  return NmeaSentence("GPRMC," + Time(fix.utcSeconds) + ",A," + Coordinate(fix.latDeg, true) + "," +
                      Coordinate(fix.lonDeg, false) + "," + Format("%.1f", fix.groundSpeedKt) + "," +
                      Format("%.1f", geo::NormalizeAngle(fix.trackTrueDeg, 360.0)) + "," +
                      Date(fix.utcSeconds) + "," + variation);
}

std::string GpggaSentence(const NmeaFix& fix) {
  // Fix quality 1, 8 satellites, dilution 1.0 and geoid height 0.0 are fixed text; only time,
  // place and altitude come from the fix.
  return NmeaSentence("GPGGA," + Time(fix.utcSeconds) + "," + Coordinate(fix.latDeg, true) + "," +
                      Coordinate(fix.lonDeg, false) + ",1,08,1.0," + Format("%.1f", fix.altitudeM) +
                      ",M,0.0,M,,");
}

std::string GprmbSentence(const NmeaFix& fix, const NmeaLeg& leg) {
  const geo::CourseDistance toDest =
      geo::GreatCircleCourseDistance(fix.latDeg, fix.lonDeg, leg.toLatDeg, leg.toLonDeg);
  const geo::CourseDistance fromOrigin =
      geo::GreatCircleCourseDistance(leg.fromLatDeg, leg.fromLonDeg, fix.latDeg, fix.lonDeg);
  const geo::CourseDistance legCourse =
      geo::GreatCircleCourseDistance(leg.fromLatDeg, leg.fromLonDeg, leg.toLatDeg, leg.toLonDeg);
  // Cross-track distance from the leg's great circle; positive right of course.
  double crossTrackNm = 0.0;
  // At the leg's start there is no course from it to the aircraft, so the offset stays 0.
  // Otherwise, 10 nm out on course 100 for a leg of 090 gives about 1.74 nm right, sent as 1.74,L:
  // the letter is the way to steer.
  if (std::isfinite(fromOrigin.distance) && fromOrigin.distance > 0.0) {
    const double d13 = fromOrigin.distance / geo::kEarthRadiusNm;
    const double angle = (fromOrigin.course - legCourse.course) * geo::kRadPerDeg;
    crossTrackNm = std::asin(std::sin(d13) * std::sin(angle)) * geo::kEarthRadiusNm;
  }
  // Speed along the bearing to the destination: 100 kt at 60 degrees off gives 50, and flying away
  // gives a negative value.
  const double closingKt =
      fix.groundSpeedKt * std::cos(geo::AngleDifference(toDest.course, fix.trackTrueDeg) * geo::kRadPerDeg);
  const double range = std::isfinite(toDest.distance) ? toDest.distance : 0.0;
  // The arrival flag uses the range before its 999.9 limit and is A at exactly 0.5 nm. The bearing
  // is sent as true, with no variation applied.
  return NmeaSentence("GPRMB,A," + Format("%.2f", std::min(std::fabs(crossTrackNm), 9.99)) + "," +
                      (crossTrackNm > 0 ? "L" : "R") + "," + Field(leg.fromIdent) + "," + Field(leg.toIdent) +
                      "," + Coordinate(leg.toLatDeg, true) + "," + Coordinate(leg.toLonDeg, false) + "," +
                      Format("%.1f", std::min(range, 999.9)) + "," + Format("%.1f", toDest.course) + "," +
                      Format("%.1f", closingKt) + "," + (range <= kArrivalNm ? "A" : "V"));
}

}  // namespace gps
