#pragma once

#include <cstdint>
#include <optional>

// What the codes of apt.dat and nav.dat mean, and how each meaning is kept in the records.
// Every code of the data files is looked up here and nowhere else.
namespace simdata {

// apt.dat row codes the reader uses; every other row is skipped by its code alone.
enum class AptRow {
  kLandAirport,     // 1
  kSeaplaneBase,    // 16
  kHeliport,        // 17
  kLandRunway,      // 100
  kWaterRunway,     // 101
  kHelipad,         // 102
  kLightingObject,  // 21
  kAtisFrequency,   // 50: ATIS, AWOS or ASOS in 10 kHz
  kAtisFrequency833,  // 1050: the same in kHz
  kMetadata,        // 1302: key and value
  kEnd,             // 99
  kOther,
};
AptRow AptRowOf(int code);

// nav.dat row codes.
enum class NavRow {
  kNdb,          // 2
  kVor,          // 3
  kLocalizerIls,  // 4: a localizer that is part of a full ILS
  kLocalizer,    // 5: a localizer alone (LOC, LDA, SDF)
  kGlideSlope,   // 6
  kOuterMarker,  // 7
  kMiddleMarker,  // 8
  kInnerMarker,  // 9
  kDme,          // 12: a DME standing with a VOR or ILS
  kDmeAlone,     // 13: a DME alone, or the TACAN of a VORTAC
  kEnd,          // 99
  kOther,
};
NavRow NavRowOf(int code);

// Runway surface: the record's code for what apt.dat names (0 mud, 1 concrete, 2 asphalt,
// 3 grass; 4, also shown as grass, for gravel and snow). Dirt, lakebed and water are mud.
std::uint8_t SurfaceOf(int aptSurface);
bool IsHardSurface(int aptSurface);  // asphalt or concrete in any of their forms

// Edge lights (0 none, 1 low, 2 medium, 3 high intensity) to the record's light bits.
std::uint8_t EdgeLightsOf(int aptEdgeLights);
inline constexpr std::uint8_t kCentreLineLights = 0x04;

// Runway markings of one end (0 none, 1 visual, 2 non-precision, 3 precision, 4 and 5 the
// UK non-precision and precision forms): its rank, and the record's marking bits.
int MarkingRank(int aptMarkings);
std::uint8_t MarkingsOf(int aptMarkings);

// Approach lights of one end: the record's system code and its count of sequenced flashers.
struct ApproachLights {
  std::uint8_t system = 0;
  std::uint8_t strobes = 0;
};
ApproachLights ApproachLightsOf(int aptApproachLights);
// REIL (1 omnidirectional, 2 unidirectional) as the end's threshold lights.
std::uint8_t ThresholdLightsOf(int aptReil);

// Row-21 visual slope indicators: the record's type (bars less one) and box spacing in feet;
// nothing for the other lighting objects (wig-wags, beacons).
struct SlopeIndicator {
  std::uint8_t type = 0;
  int spacingFt = 0;
};
std::optional<SlopeIndicator> SlopeIndicatorOf(int aptLightType);

}  // namespace simdata
