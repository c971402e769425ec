#pragma once

#include <cstdint>

namespace scenery {

// What a load reads and how it treats runways (16 bits, set by the data-file dialogs).
enum LoadFlag : std::uint16_t {
  kLoadAirports = 0x0001,
  kLoadVor = 0x0002,
  kLoadIls = 0x0004,
  kLoadNdb = 0x0008,
  kLoadLom = 0x0010,
  kLoadAtis = 0x0020,
  kLoadMarkers = 0x0040,
  kLoadRunways = 0x0080,
  kLoadVariation = 0x0100,
  kSkipUnnumberedRunways = 0x0200,  // "Don't load if ID equals 0"
  kCalculateId = 0x0400,            // "Calculate ID"
  kNoLabel = 0x0800,                // "No Label"
  kAssignAirportIds = 0x1000,       // "Airport IDs"
};

using LoadFlags = std::uint16_t;

// The data-file dialog's initial value: every item, "Don't load if ID equals 0", "Calculate ID".
inline constexpr LoadFlags kDefaultLoadFlags = 0x07FF;
inline constexpr LoadFlags kAirportOptionMask = kCalculateId | kNoLabel;

}  // namespace scenery
