#include "airport/dialog_labels.h"

#include "airport/facility_dialogs.h"
#include "airport/runway_dialog.h"

namespace airport {

std::span<const LabelledControl> AirportLabels() {
  static constexpr LabelledControl kLabels[] = {
      {"ID", kAptIdent},           {"Latitude", kAptLatitude}, {"Longitude", kAptLongitude},
      {"Elevation", kAptElevation}, {"ATIS", kAptAtis},         {"Lighting", kAptLighting}};
  return kLabels;
}

std::span<const LabelledControl> NavAidLabels() {
  static constexpr LabelledControl kLabels[] = {
      {"ID", kNavIdent},         {"Name", kNavName},           {"Frequency", kNavFrequency},
      {"Latitude", kNavLatitude}, {"Longitude", kNavLongitude}, {"Elevation", kNavElevation},
      {"Range", kNavRange},       {"DME", kNavDme}};
  return kLabels;
}

std::span<const LabelledPair> SummaryLabels() {
  static constexpr LabelledPair kLabels[] = {
      {"VOR", 1029, 1036},       {"ILS", 1030, 1037},     {"NDB", 1031, 1038},
      {"LOM", 1032, 1039},       {"ATIS", 1033, 1040},    {"IMO Markers", 1100, 1101},
      {"Airports", 1034, 1041},  {"Runways", 1035, 1042}, {"Variation", 1139, 1138},
      {"Waypoints", 1191, 1192}, {"Maps", 0, 1054},       {"Total", 0, 1043}};
  return kLabels;
}

std::span<const LabelledControl> RunwayLabels() {
  static constexpr LabelledControl kLabels[] = {
      {"Latitude:", kRwyLatitude},   {"Longitude:", kRwyLongitude},   {"Elevation:", kRwyElevation},
      {"Dimensions:", kRwyDimensions}, {"Surface:", kRwySurface},     {"Lights:", kRwyLights},
      {"Markings:", kRwyMarkings}};
  return kLabels;
}

std::span<const LabelledPair> RunwayEndLabels() {
  static constexpr LabelledPair kLabels[] = {
      {"Heading:", kRwyHeading1, kRwyHeading2},
      {"Runway Extension:", kRwyExtension1, kRwyExtension2},
      {"Threshold Lights:", kRwyThreshold1, kRwyThreshold2},
      {"Approach Lights:", kRwyApproach1, kRwyApproach2},
      {"VASI Lights:", kRwyVasi1, kRwyVasi2},
      {"VASI Slope:", kRwyVasiSlope1, kRwyVasiSlope2},
      {"ILS Transmitters:", kRwyIls1, kRwyIls2},
      {"Length Beyond Displaced Threshold:", kRwyBeyond1, kRwyBeyond2}};
  return kLabels;
}

}  // namespace airport
