#include "simdata/codes.h"

namespace simdata {

AptRow AptRowOf(int code) {
  switch (code) {
    case 1: return AptRow::kLandAirport;
    case 16: return AptRow::kSeaplaneBase;
    case 17: return AptRow::kHeliport;
    case 100: return AptRow::kLandRunway;
    case 101: return AptRow::kWaterRunway;
    case 102: return AptRow::kHelipad;
    case 21: return AptRow::kLightingObject;
    case 50: return AptRow::kAtisFrequency;
    case 1050: return AptRow::kAtisFrequency833;
    case 1302: return AptRow::kMetadata;
    case 99: return AptRow::kEnd;
    default: return AptRow::kOther;
  }
}

NavRow NavRowOf(int code) {
  switch (code) {
    case 2: return NavRow::kNdb;
    case 3: return NavRow::kVor;
    case 4: return NavRow::kLocalizerIls;
    case 5: return NavRow::kLocalizer;
    case 6: return NavRow::kGlideSlope;
    case 7: return NavRow::kOuterMarker;
    case 8: return NavRow::kMiddleMarker;
    case 9: return NavRow::kInnerMarker;
    case 12: return NavRow::kDme;
    case 13: return NavRow::kDmeAlone;
    case 99: return NavRow::kEnd;
    default: return NavRow::kOther;
  }
}

namespace {

// The record's surface codes.
constexpr std::uint8_t kMud = 0, kConcrete = 1, kAsphalt = 2, kGrass = 3, kRough = 4;

bool IsAsphalt(int s) { return s == 1 || (s >= 20 && s <= 38); }
bool IsConcrete(int s) { return s == 2 || (s >= 50 && s <= 57); }

}  // namespace

std::uint8_t SurfaceOf(int s) {
  if (IsAsphalt(s)) return kAsphalt;
  if (IsConcrete(s)) return kConcrete;
  switch (s) {
    case 3: return kGrass;            // turf or grass
    case 5: return kRough;            // gravel
    case 14: return kRough;           // snow or ice
    case 15: return kAsphalt;         // transparent: a runway drawn on the scenery's own
    case 4:                           // dirt
    case 12:                          // dry lakebed
    case 13:                          // water
    default: return kMud;
  }
}

bool IsHardSurface(int s) { return IsAsphalt(s) || IsConcrete(s) || s == 15; }

std::uint8_t EdgeLightsOf(int e) {
  // bit 0 medium intensity, bit 1 high intensity
  switch (e) {
    case 1:
    case 2: return 0x01;
    case 3: return 0x02;
    default: return 0;
  }
}

int MarkingRank(int m) {
  switch (m) {
    case 1: return 1;
    case 2:
    case 4: return 2;
    case 3:
    case 5: return 3;
    default: return 0;
  }
}

std::uint8_t MarkingsOf(int m) {
  // bits: 1 edges, 2 threshold, 4 touchdown zone, 16 centre line, 32 designation, 64 fixed distance
  switch (m) {
    case 1: return 16 | 32;
    case 2:
    case 4: return 2 | 16 | 32 | 64;
    case 3:
    case 5: return 1 | 2 | 4 | 16 | 32 | 64;
    default: return 0;
  }
}

ApproachLights ApproachLightsOf(int a) {
  // record systems: 1 RAIL, 2 MALS(F), 3 MALSR, 4 SSALF/SALS, 5 SSALR, 6 ALSF-1, 7 ALSF-2, 8 ODALS
  switch (a) {
    case 1: return {6, 15};  // ALSF-I
    case 2: return {7, 15};  // ALSF-II
    case 3: return {6, 0};   // Calvert: the nearest is ALSF-I
    case 4: return {7, 0};   // Calvert for category II and III
    case 5: return {5, 5};   // SSALR
    case 6: return {4, 3};   // SSALF
    case 7: return {4, 0};   // SALS
    case 8: return {3, 5};   // MALSR
    case 9: return {2, 3};   // MALSF
    case 10: return {2, 0};  // MALS
    case 11: return {8, 0};  // ODALS
    case 12: return {1, 5};  // RAIL alone: a row of flashers
    default: return {};
  }
}

std::uint8_t ThresholdLightsOf(int reil) { return reil == 1 || reil == 2 ? 4 : 0; }

std::optional<SlopeIndicator> SlopeIndicatorOf(int t) {
  switch (t) {
    case 1: return SlopeIndicator{1, 700};  // VASI: two bars 700 ft apart
    case 2:                                 // PAPI-4L
    case 3:                                 // PAPI-4R
    case 4: return SlopeIndicator{3, 30};   // space shuttle PAPI
    case 5: return SlopeIndicator{1, 30};   // tri-colour VASI: one unit, drawn as the smallest
    default: return std::nullopt;
  }
}

}  // namespace simdata
