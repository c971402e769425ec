#pragma once

// Units of the scenery encodings and of the navigation geometry.
namespace geo {

inline constexpr double kLat24Unit = 90.0 / 5000875.0;         // degree per 3-byte latitude step
inline constexpr double kLon24Unit = 360.0 / 16777216.0;       // degree per 3-byte longitude step
inline constexpr double kLat32Unit = 90.0 / 10001750.0;        // degree per metre of latitude
inline constexpr double kLon32Unit = 360.0 / 4294967296.0;     // degree per 1/2^32 turn
inline constexpr double kAngle16Unit = 360.0 / 65536.0;        // degree per 1/65536 turn
inline constexpr double kEarthRadiusNm = 3437.7467707849396;   // one minute of arc is one mile
// The great-circle distance formula's own radius, one unit in the last place below
// kEarthRadiusNm; both values are in use.
inline constexpr double kGreatCircleRadiusNm = 3437.746770784939;
inline constexpr double kEquatorialRadiusM = 6378137.0;  // WGS 84 semi-major axis
inline constexpr double kMeanEarthRadiusKm = 6371.0088;  // IUGG mean radius
inline constexpr double kFeetPerNm = 6076.1;
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kKmPerNm = 1.852;
inline constexpr double kMetresPerNm = 1852.0;
inline constexpr double kDegPerRad = 57.29577951308232;
inline constexpr double kRadPerDeg = 0.017453292519943295;

}  // namespace geo
