#pragma once

#include <cstdint>

// What a projection is built from and what it works on: kinds, parameters and point runs.
namespace projection {

using ProjectionKind = std::int16_t;

inline constexpr ProjectionKind kAlbers = 0;
inline constexpr ProjectionKind kLambertConformalConic = 1;
inline constexpr ProjectionKind kMercator = 2;
inline constexpr ProjectionKind kPolarStereographic = 3;
inline constexpr ProjectionKind kPolyconic = 4;
inline constexpr ProjectionKind kGnomonic = 5;
inline constexpr ProjectionKind kOrthographic = 6;
inline constexpr int kProjectionCount = 7;

// The kind's name as the projection dialog offers it; "" outside 0..6.
constexpr const char* KindName(ProjectionKind kind) {
  constexpr const char* kNames[kProjectionCount] = {
      "Albers Conical Equal Area", "Lambert Conformal Conic", "Mercator", "Polar Stereographic",
      "Polyconic", "Gnomonic", "Orthographic"};
  return kind >= 0 && kind < kProjectionCount ? kNames[kind] : "";
}

// Kind in the low 16 bits, datum in the high 16 bits.
constexpr std::int32_t PackKindAndDatum(ProjectionKind kind, std::int16_t datum) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(datum))
                                       << 16 |
                                   static_cast<std::uint16_t>(kind));
}
constexpr ProjectionKind KindOf(std::int32_t kindAndDatum) {
  return static_cast<ProjectionKind>(static_cast<std::uint16_t>(kindAndDatum & 0xFFFF));
}
constexpr std::int16_t DatumOf(std::int32_t kindAndDatum) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(kindAndDatum) >> 16));
}

// The set a map view keeps. Angles in degrees, north and east positive.
struct ProjectionParameters {
  ProjectionKind kind = kAlbers;
  std::int16_t datum = 8;  // index into SpheroidTable()
  double stdLat1 = 0.0;    // first standard parallel (deg)
  double stdLat2 = 0.0;    // second standard parallel (deg)
  double midLat = 0.0;     // latitude of origin, of true scale or of the centre (deg)
  double midLon = 0.0;     // central meridian or centre longitude (deg)

  constexpr std::int32_t KindAndDatum() const { return PackKindAndDatum(kind, datum); }
};

// Why a parameter set gives no usable projection.
enum class ProjectionProblem : std::uint8_t {
  kNone,
  kUnknownKind,            // outside 0..6
  kNotFinite,              // a parameter the kind uses is an infinity or not a number
  kBeyondPole,             // a latitude the kind uses lies outside -90..90 degrees
  kSymmetricParallels,     // conics: the cone constant is 0, the cone a cylinder at infinity
  kParallelAtPole,         // Lambert: a standard parallel at a pole shrinks to a point
  kTrueScaleAtPole,        // Mercator: the scale factor of the equator is 0
  kOriginAtUnreachedPole,  // Lambert: the origin at the pole the cone opens towards lies at
                           // infinity
  kDegenerateConstants,    // any other derived constant is not finite
};

// One point of a run, eight bytes: before the forward operation latitude then longitude in
// millionths of a degree; after it northing then easting in metres.
struct RunPoint {
  std::int32_t first;
  std::int32_t second;
};

// A run for callers that have no region record of their own (one or two loose points).
struct PointRun {
  PointRun* next = nullptr;
  std::int32_t pointCount = 0;
  RunPoint* points = nullptr;
};

}  // namespace projection
