#pragma once

#include <optional>
#include <string>

#include "scenery/facility_database.h"

// What a new map window tells the user when its chart shows none of the facilities loaded.
namespace mapview {

struct FacilityLayers {
  bool airports = false, vor = false, ndb = false;
};

// The note for a window that opens with these layers, or none when there is nothing to say:
// some layer is on, or no airport, VOR or NDB is loaded.
std::optional<std::string> HiddenFacilitiesNotice(const FacilityLayers& shown, const scenery::FacilityDatabase& db);

}  // namespace mapview
