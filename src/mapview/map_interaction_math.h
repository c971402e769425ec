#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small arithmetic the map's mouse handling shares: degrees to millionths, and 32-bit values
// that saturate instead of wrapping when a pointer wanders far outside the window.
namespace mapview::detail {

inline std::int32_t Micro(double degrees) {
  return static_cast<std::int32_t>(std::trunc(1000000.0 * degrees));
}

inline std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

inline std::int32_t Saturate(double value) {
  return static_cast<std::int32_t>(
      std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

}  // namespace mapview::detail
