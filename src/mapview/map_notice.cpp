// The empty-chart note of a new map window.
#include "mapview/map_notice.h"

#include <vector>

namespace mapview {

std::optional<std::string> HiddenFacilitiesNotice(const FacilityLayers& shown, const scenery::FacilityDatabase& db) {
  // A layer on over data that is absent shows nothing either: only what is loaded counts.
  struct Layer {
    bool loaded, on;
    const char* name;
    const char* item;
  };
  const Layer layers[] = {{db.airportCount > 0, shown.airports, "airports", "Airports (Ctrl+A)"},
                          {db.vorCount > 0, shown.vor, "VORs", "VOR (Ctrl+R)"},
                          {db.ndbCount > 0, shown.ndb, "NDBs", "NDB (Ctrl+N)"}};
  std::vector<const Layer*> hidden;
  for (const Layer& layer : layers) {
    if (layer.loaded && layer.on) return std::nullopt;
    if (layer.loaded) hidden.push_back(&layer);
  }
  if (hidden.empty()) return std::nullopt;
  auto join = [&](auto field) {
    std::string text;
    for (std::size_t i = 0; i < hidden.size(); ++i) {
      if (i > 0) text += i + 1 == hidden.size() ? " and " : ", ";
      text += field(*hidden[i]);
    }
    return text;
  };
  return "This chart hides the " + join([](const Layer& l) { return l.name; }) +
         " that are loaded. Show them with Display, " + join([](const Layer& l) { return l.item; }) +
         ", or for every new map with Edit, Preferences, Charts.";
}

}  // namespace mapview
