#include "geo/scenery_decode.h"

#include "geo/constants.h"

// Every decoder multiplies the raw value by its unit and by 1 000 000, left to right, and
// truncates toward zero (the conversion to an integer does exactly that).
namespace geo {

namespace {

constexpr double kMicro = 1000000.0;

}  // namespace

std::int32_t Signed24(const unsigned char* p) {
  std::int32_t value = static_cast<std::int32_t>(p[0]) | (static_cast<std::int32_t>(p[1]) << 8) |
                       (static_cast<std::int32_t>(p[2]) << 16);
  if ((p[2] & 0x80U) != 0) {
    value -= 0x1000000;  // two's complement of the 24-bit field
  }
  return value;
}

std::int32_t DecodeLat24(const unsigned char* p) {
  return static_cast<std::int32_t>(Signed24(p) * kLat24Unit * kMicro);
}

std::int32_t DecodeLon24(const unsigned char* p) {
  return static_cast<std::int32_t>(Signed24(p) * kLon24Unit * kMicro);
}

std::int32_t DecodeLatAirport32(std::int32_t value) {
  // value / 256 x lat24 unit x 1e6; dividing by 256 is exact.
  return static_cast<std::int32_t>(value / 256.0 * kLat24Unit * kMicro);
}

std::int32_t DecodeLatMetres32(std::int32_t value) {
  // Metres far beyond the poles overflow 32 bits; such values saturate.
  const double microDeg = value * kLat32Unit * kMicro;
  if (microDeg >= 2147483647.0) return 2147483647;
  if (microDeg <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(microDeg);
}

std::int32_t DecodeLon32(std::int32_t value) {
  // value / 256 x lon24 unit x 1e6, which is value x lon32 unit x 1e6 exactly.
  return static_cast<std::int32_t>(value / 256.0 * kLon24Unit * kMicro);
}

std::int16_t AngleToTenths(std::uint16_t w) {
  return static_cast<std::int16_t>(w * kAngle16Unit * 10.0 + 0.5);
}

}  // namespace geo
