#include "geo/scenery_decode.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace geo {
namespace {

struct Bytes24Case {
  unsigned char bytes[3];
  std::int32_t raw;
  std::int32_t latMicroDeg;
  std::int32_t lonMicroDeg;
};

// Expected values are trunc(raw x unit x 1e6), computed left to right in double precision.
TEST(SceneryDecode, ThreeByteCoordinates) {
  const Bytes24Case cases[] = {
      {{0x00, 0x00, 0x00}, 0, 0, 0},
      {{0x01, 0x02, 0x03}, 0x030201, 3547557, 4229757},  // little-endian byte order
      // Sign bit in byte 2, bit 7: the most negative value lies south (-150.97 degrees; the
      // 3-byte field reaches beyond the poles, 90 degrees being 5000875 units).
      {{0x00, 0x00, 0x80}, -8388608, -150968524, -180000000},
      {{0xFF, 0xFF, 0x7F}, 8388607, 150968506, 179999978},
      {{0xFF, 0xFF, 0xFF}, -1, -17, -21},  // truncation toward zero, not down
      {{0xAB, 0x4E, 0x4C}, 5000875, 90000000, 107307136},
      {{0x55, 0xB1, 0xB3}, -5000875, -90000000, -107307136},
      // 0.72 degrees: multiplying by the unit and then by 1e6 matters (a pre-scaled unit gives
      // 719999).
      {{0x47, 0x9C, 0x00}, 40007, 720000, 858457},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(Signed24(c.bytes), c.raw);
    EXPECT_EQ(DecodeLat24(c.bytes), c.latMicroDeg);
    EXPECT_EQ(DecodeLon24(c.bytes), c.lonMicroDeg);
  }
}

struct Value32Case {
  std::int32_t value;
  std::int32_t microDeg;
};

TEST(SceneryDecode, AirportLatitude32IsOne256thOfTheThreeByteUnit) {
  const Value32Case cases[] = {
      {0, 0},
      {5000875 * 256, 90000000},
      {-5000875 * 256, -90000000},
      {-256, -17},  // truncation toward zero
      {255, 17},
      {80014, 5625},  // order-sensitive: value / 256 x unit x 1e6
      {675685203, 47500803},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecodeLatAirport32(c.value), c.microDeg);
  }
}

TEST(SceneryDecode, RunwayLatitudeInMetres) {
  const Value32Case cases[] = {
      {0, 0},   {10001750, 90000000}, {-10001750, -90000000},
      {-1, -8}, {5278436, 47497611},  {40007, 360000},  // order-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecodeLatMetres32(c.value), c.microDeg);
  }
}

TEST(SceneryDecode, Longitude32IsATurnIn2To32Steps) {
  const Value32Case cases[] = {
      {0, 0},
      {1 << 30, 90000000},
      {INT32_MIN, -180000000},
      {INT32_MAX, 179999999},
      {-1, 0},  // -0.08 millionths truncates to 0
      {1000000000, 83819031},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecodeLon32(c.value), c.microDeg);
  }
}

TEST(SceneryDecode, AngleToTenthsRounds) {
  const struct {
    std::uint16_t w;
    std::int16_t tenths;
  } cases[] = {
      {0, 0},         {1, 0},         {9, 0},         {10, 1},      {0x4000, 900},
      {0x8000, 1800}, {0xFFF0, 3599}, {0xFFFF, 3600}, {12345, 678},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(AngleToTenths(c.w), c.tenths);
  }
}

}  // namespace
}  // namespace geo
