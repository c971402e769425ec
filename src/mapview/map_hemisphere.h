#pragma once

#include <cstdint>

#include "projection/parameters.h"
#include "projection/projection.h"

// A gnomonic map shows only the earth around its centre: a point 90 degrees or more away has no
// image, and one close to 90 degrees lands thousands of kilometres out, so that a world map
// would be a few stray lines. The map keeps to the cap within kGnomonicReachDeg of its centre.
namespace mapview {

inline constexpr double kGnomonicReachDeg = 70.0;

class GnomonicReach {
 public:
  GnomonicReach() = default;
  // Limits nothing unless the projection is gnomonic.
  explicit GnomonicReach(const projection::ProjectionParameters& parameters);

  bool Limits() const { return m_limits; }
  // Whether the point lies within the reach (always, for other projections).
  bool Within(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;
  // A point beyond the reach moves along its great circle from the centre onto the reach's rim,
  // so that an outline crossing it runs along the rim; true when it moved.
  bool Clamp(projection::RunPoint& point) const;

 private:
  bool m_limits = false;
  double m_sinLat0 = 0.0, m_cosLat0 = 1.0, m_lon0Rad = 0.0, m_cosReach = 0.0;
};

}  // namespace mapview
