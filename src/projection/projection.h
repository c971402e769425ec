#pragma once

#include <cstdint>
#include <type_traits>

// The projection engine: seven map projections on twenty reference spheroids.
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

// Kind in the low 16 bits, datum in the high 16 bits.
constexpr std::int32_t PackKindAndDatum(ProjectionKind kind, std::int16_t datum) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(datum)) << 16 |
                                   static_cast<std::uint16_t>(kind));
}
constexpr ProjectionKind KindOf(std::int32_t kindAndDatum) {
  return static_cast<ProjectionKind>(static_cast<std::uint16_t>(kindAndDatum & 0xFFFF));
}
constexpr std::int16_t DatumOf(std::int32_t kindAndDatum) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(kindAndDatum) >> 16));
}

// The set a map view keeps and passes on every call. Angles in degrees, north and east positive.
struct ProjectionParameters {
  ProjectionKind kind = kAlbers;
  std::int16_t datum = 8;  // index into SpheroidTable()
  double stdLat1 = 0.0;    // first standard parallel (deg)
  double stdLat2 = 0.0;    // second standard parallel (deg)
  double midLat = 0.0;     // latitude of origin, of true scale or of the centre (deg)
  double midLon = 0.0;     // central meridian or centre longitude (deg)

  constexpr std::int32_t KindAndDatum() const { return PackKindAndDatum(kind, datum); }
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

// Transforms `count` points of one run in place; chosen and initialised by PrepareForward.
using ForwardRoutine = void (*)(std::int32_t count, RunPoint* points);

// Looks up the datum, initialises the projection's cache and returns its forward routine, or
// null for a kind outside 0..6.
ForwardRoutine PrepareForward(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg,
                              double midLatDeg, double midLonDeg);

namespace detail {
template <class Points>
RunPoint* RunPoints(Points& points) {
  if constexpr (std::is_pointer_v<Points>) {
    return points;
  } else {
    return points.data();
  }
}
}  // namespace detail

// Replaces every point of every run of the chain by its plane coordinates (truncated metres).
// A run is anything with `next` (pointer to the following run, null at the end), `pointCount`
// and `points` (a RunPoint pointer or a contiguous container of RunPoint).
template <class Run>
void ProjectForward(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg,
                    double midLatDeg, double midLonDeg, Run* firstRun) {
  ForwardRoutine forward = PrepareForward(kindAndDatum, stdLat1Deg, stdLat2Deg, midLatDeg, midLonDeg);
  if (forward == nullptr) return;
  for (Run* run = firstRun; run != nullptr; run = run->next) {
    if (run->pointCount > 0) forward(static_cast<std::int32_t>(run->pointCount), detail::RunPoints(run->points));
  }
}

// Turns one plane point (metres) back into latitude and longitude (degrees). For a kind
// outside 0..6 both outputs are left unwritten.
void ProjectInverse(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg, double midLatDeg,
                    double midLonDeg, std::int32_t northingM, std::int32_t eastingM, double& latDeg,
                    double& lonDeg);

// How many times the kind's initialiser has recomputed its derived constants (0 for an
// unknown kind); lets callers see that an unchanged parameter set is served from the cache.
std::uint64_t CacheRecomputations(ProjectionKind kind);

}  // namespace projection
