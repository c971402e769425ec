#pragma once

#include <array>
#include <cstdint>

namespace projection {

struct Spheroid {
  const char* name;  // entry of the projection dialog's datum list
  double aM;         // semi-major axis (m)
  double bM;         // semi-minor axis (m)
};

inline constexpr int kSpheroidCount = 20;
inline constexpr std::int16_t kDefaultDatum = 8;  // "GRS 1980/WGS 84"
// The Gnomonic projection uses this sphere whatever the datum.
inline constexpr double kSphereRadiusM = 6370997.0;

const std::array<Spheroid, kSpheroidCount>& SpheroidTable();

// The row of `datum`, or the default row when the index is outside the table.
const Spheroid& LookUpSpheroid(std::int16_t datum);

}  // namespace projection
