#pragma once

#include <cstdint>
#include <vector>

// Position frames as the simulator sends them, for the link tests.
namespace gps_test {

inline void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

// A frame of `length` bytes from its 0xE6 0x05 header, the fields at length - 30, - 23 and - 19.
inline std::vector<std::uint8_t> Frame(std::size_t length, std::int32_t latitude, std::int32_t longitude,
                                       std::int32_t altitude) {
  std::vector<std::uint8_t> frame(length, 0x00);
  frame[0] = 0xE6;
  frame[1] = 0x05;
  if (length >= 32) {
    PutLittleEndian(frame, length - 30, latitude);
    PutLittleEndian(frame, length - 23, longitude);
    PutLittleEndian(frame, length - 19, altitude);
  }
  return frame;
}

// Units of the frame fields for a position in degrees and metres.
inline std::int32_t LatitudeUnits(double deg) { return static_cast<std::int32_t>(deg / 8.998425275576774e-06 * 256.0); }
inline std::int32_t LongitudeUnits(double deg) { return static_cast<std::int32_t>(deg / 2.1457672119140625e-05 * 256.0); }
inline std::int32_t AltitudeUnits(double m) { return static_cast<std::int32_t>(m * 65536.0); }

}  // namespace gps_test
