// CMapView tooltips: what the pointer rests on, in a few lines, found by the map's own hit test.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geo/dms.h"
#include "mapview/map_interaction_math.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return {field.data(), length};
}

std::string Heading(const std::string& ident, const std::string& name) {
  if (ident.empty()) return name;
  return name.empty() ? ident : ident + "  " + name;
}

// Feet, or metres with the view's metric flag; the records keep decimetres.
std::string Elevation(std::int32_t elevationDm, std::int16_t measurement) {
  char text[48];
  if (measurement != 0)
    std::snprintf(text, sizeof text, "Elevation %ld m", std::lround(elevationDm / 10.0));
  else
    std::snprintf(text, sizeof text, "Elevation %ld ft", std::lround(elevationDm / 3.048));
  return text;
}

std::string Length(int feet, std::int16_t measurement) {
  char text[48];
  if (measurement != 0)
    std::snprintf(text, sizeof text, "Longest runway %ld m", std::lround(feet * 0.3048));
  else
    std::snprintf(text, sizeof text, "Longest runway %d ft", feet);
  return text;
}

std::string Megahertz(const char* what, std::int32_t tensOfKhz) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %d.%02d", what, tensOfKhz / 100, std::abs(tensOfKhz % 100));
  return text;
}

}  // namespace

std::string CMapView::ToolTipAt(platform::Point device) {
  const std::optional<MapPosition> at = PositionAt(device);
  if (!at) return {};
  // With Shift the hit test passes over the markers and so changes nothing.
  const MapHit hit = HitTest(detail::Micro(at->latitudeDeg), detail::Micro(at->longitudeDeg),
                             detail::Saturate(std::int64_t{at->eastM} - m_eastOffset),
                             detail::Saturate(std::int64_t{at->northM} - m_northOffset), true);
  auto airportText = [this](const scenery::AirportRecord& a) {
    std::string text = Heading(FieldText(a.ident), a.name);
    if (a.atis != nullptr && a.atis->frequency != 0) text += "\n" + Megahertz("ATIS", a.atis->frequency);
    text += "\n" + Elevation(a.elevationDm, m_measurement);
    int longest = 0;
    for (const scenery::RunwayRecord* r : a.runways) longest = std::max<int>(longest, r->length);
    if (longest == 0) longest = a.longestRunway * 100;
    if (longest > 0) text += "\n" + Length(longest, m_measurement);
    return text;
  };
  auto vorText = [this](const scenery::VorRecord& v) {
    return Heading(FieldText(v.ident), FieldText(v.name)) + "\n" + Megahertz("VOR", v.frequency) + "\n" +
           Elevation(v.elevationDm, m_measurement);
  };
  auto ndbText = [this](const scenery::NdbRecord& n, const char* what) {
    char frequency[48];
    std::snprintf(frequency, sizeof frequency, "%s %d.%d kHz", what, n.frequency / 100, std::abs(n.frequency / 10 % 10));
    return Heading(FieldText(n.ident), FieldText(n.name)) + "\n" + frequency + "\n" +
           Elevation(n.elevationDm, m_measurement);
  };
  switch (hit.kind) {
    case HitKind::kAirport: return airportText(*hit.airport);
    case HitKind::kVor: return vorText(*hit.vor);
    case HitKind::kNdb: return ndbText(*hit.ndb, "NDB");
    case HitKind::kLom: return ndbText(*hit.ndb, "Locator");
    case HitKind::kWaypoint: {
      const flightplan::Waypoint& w = *hit.waypoint;
      int number = 1;
      for (const flightplan::Waypoint* p = m_context.waypoints->Head(); p != nullptr && p != &w; p = p->next) ++number;
      std::string text = "Waypoint " + std::to_string(number);
      if (const scenery::AirportRecord* a = w.Airport()) return text + ": " + airportText(*a);
      if (const scenery::VorRecord* v = w.Vor()) return text + ": " + vorText(*v);
      if (const scenery::NdbRecord* n = w.Ndb())
        return text + ": " + ndbText(*n, w.kind == flightplan::WaypointKind::kLom ? "Locator" : "NDB");
      return text + "\n" + geo::FormatDms(w.latMicroDeg * 1e-6, geo::DmsKind::Latitude) + "  " +
             geo::FormatDms(w.lonMicroDeg * 1e-6, geo::DmsKind::Longitude);
    }
    default: return {};
  }
}

}  // namespace mapview
