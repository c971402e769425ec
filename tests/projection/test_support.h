/*
 * Builds a fresh Projection from a Config in degrees for each call, so tests share no state, and
 * runs points through it, with geographic input in whole micro-degrees and plane results in whole
 * metres.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "projection/projection.h"

namespace projection::test_support {

struct Config {
  ProjectionKind kind;
  std::int16_t datum;
  double stdLat1Deg, stdLat2Deg, midLatDeg, midLonDeg;
};

inline Projection Make(const Config& s) {
  return Projection::Make({s.kind, s.datum, s.stdLat1Deg, s.stdLat2Deg, s.midLatDeg, s.midLonDeg});
}

// Truncates toward zero, so 1.9999999 becomes 1999999. The product must fit in 32 bits, which
// limits the input to about 2147 degrees either way.
inline std::int32_t MicroDeg(double deg) { return static_cast<std::int32_t>(deg * 1e6); }

// Forward image of each (latitude, longitude) in degrees, as one run.
inline std::vector<RunPoint> Forward(const Config& s, const std::vector<RunPoint>& geographic) {
  // ForwardChain overwrites the points in place, so it works on a copy and the caller's list stays
  // usable for comparison.
  std::vector<RunPoint> points = geographic;
  PointRun run{nullptr, static_cast<std::int32_t>(points.size()), points.data()};
  Make(s).ForwardChain(&run);
  return points;
}

inline RunPoint Forward(const Config& s, double latDeg, double lonDeg) {
  return Forward(s, {RunPoint{MicroDeg(latDeg), MicroDeg(lonDeg)}})[0];
}

struct LatLonDeg {
  double lat, lon;
};

inline LatLonDeg Inverse(const Config& s, std::int32_t northingM, std::int32_t eastingM) {
  // The success flag is dropped, so an impossible coordinate marks an inverse that stored nothing.
  LatLonDeg out{-999.0, -999.0};
  Make(s).Inverse(northingM, eastingM, out.lat, out.lon);
  return out;
}

}  // namespace projection::test_support
