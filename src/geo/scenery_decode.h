#pragma once

#include <cstdint>

// Decoders of the coordinate and angle encodings of scenery files.
// Results are millionths of a degree, truncated toward zero.
namespace geo {

// Little-endian signed 24-bit value at p[0..2] (p[2] bit 7 is the sign).
std::int32_t Signed24(const unsigned char* p);

std::int32_t DecodeLat24(const unsigned char* p);
std::int32_t DecodeLon24(const unsigned char* p);

// 32-bit forms of the airport and runway records.
std::int32_t DecodeLatAirport32(std::int32_t value);  // 1/256 of the 3-byte latitude unit
std::int32_t DecodeLatMetres32(std::int32_t value);   // metres north of the equator
std::int32_t DecodeLon32(std::int32_t value);         // 1/2^32 of a turn

// 16-bit angle (1/65536 turn) to tenths of a degree, rounded: 0..3600.
std::int16_t AngleToTenths(std::uint16_t w);

}  // namespace geo
