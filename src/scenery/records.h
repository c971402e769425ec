#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/list_arena.h"

// Facility records taken from scenery files. Positions are millionths of a degree (north and
// east positive), elevations tenths of a metre, angles tenths of a degree true, ranges metres.
// Records are owned by the database's stores; lists and links are plain pointers that stay
// valid until the database is cleared. Every field has an initialiser: the stores
// default-initialise their blocks rather than zeroing them first.
namespace scenery {

// Fixed text fields of the navaid records, NUL-terminated.
using Ident = std::array<char, 6>;    // up to 5 characters
using NavName = std::array<char, 25>;  // up to 24 characters

// Marker beacon types as the scenery stores them; the numbers are the file's.
enum MarkerType : std::int16_t { kInnerMarker = 4, kMiddleMarker = 5, kOuterMarker = 6 };

struct MarkerRecord {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  std::int16_t type = 0;  // a MarkerType, kept as read
};

struct AtisRecord {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t range = 0;      // metres
  std::int16_t frequency = 0;  // 10 kHz
  std::int16_t reserved = 0;
};

// VOR station flags byte.
enum VorFlags : std::uint16_t {
  kFlagDme = 0x01,
  kFlagVortac = 0x02,
  kFlagDmeAtGlideSlope = 0x10,
  kFlagGlideSlope = 0x40,
  kFlagLocalizer = 0x80,
};

struct VorRecord {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  std::int32_t range = 0;      // metres
  std::int32_t frequency = 0;  // 10 kHz
  Ident ident{};
  NavName name{};
  std::int16_t labelAngle = 225;  // degrees
  std::int16_t variation = 0;     // tenths of a degree, as the scenery gives it
  std::uint16_t flags = 0;
};

struct IlsRecord : VorRecord {
  std::int16_t localizerCourse = 0;  // tenths of a degree true
  std::int32_t gsLatMicroDeg = 0;
  std::int32_t gsLonMicroDeg = 0;
  std::int32_t gsElevationDm = 0;
  std::uint16_t gsAngle = 0;  // raw scenery value
  MarkerRecord* innerMarker = nullptr;
  MarkerRecord* middleMarker = nullptr;
  MarkerRecord* outerMarker = nullptr;
};

struct NdbRecord {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  std::int32_t range = 0;      // metres
  std::int32_t frequency = 0;  // 10 Hz
  Ident ident{};
  NavName name{};
  std::int16_t labelAngle = 135;  // degrees
};

struct RunwayRecord {
  std::int32_t latMicroDeg = 0;  // centre
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  std::int16_t heading = 0;  // end 1, tenths of a degree true
  std::int16_t length = 0;   // feet
  std::int16_t width = 0;    // feet
  std::int16_t number = 0;   // end 1, 0 = none given
  std::uint8_t designator = 0;  // 0 none, 1 L, 2 R, 3 C
  std::uint8_t surface = 0;
  std::uint8_t markings = 0;
  std::uint8_t lights = 0;  // bit 0 MIRL, bit 1 HIRL, bit 2 RCLS
  std::uint8_t thresholdLights1 = 0;
  std::uint8_t thresholdLights2 = 0;
  std::int16_t displaced1 = 0;  // feet
  std::int16_t displaced2 = 0;
  std::int16_t extension1 = 0;  // feet
  std::int16_t extension2 = 0;
  std::uint8_t approachLights1 = 0;
  std::uint8_t approachLights2 = 0;
  std::uint8_t strobes1 = 0;
  std::uint8_t strobes2 = 0;
  std::uint8_t vasiType1 = 0;
  std::int16_t vasiSlope1 = 0;  // tenths of a degree
  std::array<std::int16_t, 3> vasiData1{};
  std::uint8_t vasiType2 = 0;
  std::int16_t vasiSlope2 = 0;
  std::array<std::int16_t, 3> vasiData2{};
  IlsRecord* ils1 = nullptr;
  IlsRecord* ils2 = nullptr;
};

// A database's airports keep their runway lists in its arena.
using RunwayList = std::vector<RunwayRecord*, ListAllocator<RunwayRecord*>>;

struct AirportRecord {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  std::int16_t longestRunway = 0;  // hundreds of feet
  std::string name;
  Ident ident{};
  AtisRecord* atis = nullptr;
  RunwayList runways;                  // list order
  std::uint8_t lighting = 0;           // OR of the runways' lights
  std::int16_t labelAngle = 315;       // degrees
  std::uint16_t loadOptions = 0;       // load flags & 0x0C00
};

// Record sizes of the original store, in bytes, for the memory figures of the reports.
namespace record_size {
inline constexpr long kVor = 62;
inline constexpr long kIls = 90;
inline constexpr long kNdb = 58;
inline constexpr long kLom = 58;
inline constexpr long kAtis = 20;
inline constexpr long kMarker = 18;
inline constexpr long kAirport = 42;
inline constexpr long kRunway = 70;
inline constexpr long kWaypoint = 20;
}  // namespace record_size

// Helpers for the fixed text fields.
std::string ToString(const Ident& ident);
std::string ToString(const NavName& name);
template <std::size_t N>
void SetText(std::array<char, N>& field, std::string_view text) {
  field.fill('\0');
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < n; ++i) field[i] = text[i];
}

}  // namespace scenery
