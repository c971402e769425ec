// Route text: identifiers and positions, one per word.
#include "flightplan/route_string.h"

#include <cctype>
#include <cstdio>

#include "flightplan/gpx.h"

namespace flightplan {

namespace {

bool SameIdent(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// `digits` decimal digits of `text` from `at` as degrees, minutes and perhaps seconds, into
// millionths of a degree; false unless minutes and seconds are below 60.
bool DegreesMinutes(std::string_view text, int degreeDigits, std::int64_t& microDeg) {
  if (text.size() != static_cast<std::size_t>(degreeDigits + 2) &&
      text.size() != static_cast<std::size_t>(degreeDigits + 4))
    return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const auto d = static_cast<std::size_t>(degreeDigits);
  const int degrees = number(0, d), minutes = number(d, 2);
  const int seconds = text.size() > d + 2 ? number(d + 2, 2) : 0;
  if (minutes >= 60 || seconds >= 60) return false;
  // Whole seconds are 1/3600 degree: rounded to the nearest millionth.
  microDeg = std::int64_t{degrees} * 1000000 + (std::int64_t{minutes} * 60 + seconds) * 1000000 / 3600 +
             ((std::int64_t{minutes} * 60 + seconds) * 1000000 % 3600 >= 1800 ? 1 : 0);
  return true;
}

// DDMM[SS]N DDDMM[SS]W written as one word.
bool CompactPosition(std::string_view text, std::int64_t& lat, std::int64_t& lon) {
  const std::size_t ns = text.find_first_of("NSns");
  if (ns == std::string_view::npos || ns + 1 >= text.size()) return false;
  const char ew = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  if (ew != 'E' && ew != 'W') return false;
  if (!DegreesMinutes(text.substr(0, ns), 2, lat) || !DegreesMinutes(text.substr(ns + 1, text.size() - ns - 2), 3, lon))
    return false;
  if (std::toupper(static_cast<unsigned char>(text[ns])) == 'S') lat = -lat;
  if (ew == 'W') lon = -lon;
  return true;
}

bool LooksLikePosition(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return true;
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
         std::isalpha(static_cast<unsigned char>(text.back())) && text.find_first_of("NSns") != std::string_view::npos &&
         text.find_first_of("NSns") >= 4;
}

}  // namespace

std::optional<RoutePoint> ParseRoutePoint(const scenery::FacilityDatabase& db, std::string_view text,
                                          RoutePointError& error) {
  error = RoutePointError::kNone;
  const bool position = LooksLikePosition(text);
  if (position) {
    std::int64_t lat = 0, lon = 0;
    bool parsed = false;
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos)
      parsed = ParseMicroDegrees(std::string(text.substr(0, comma)), lat) &&
               ParseMicroDegrees(std::string(text.substr(comma + 1)), lon);
    else
      parsed = CompactPosition(text, lat, lon);
    if (parsed && lat >= -90'000'000 && lat <= 90'000'000 && lon >= -180'000'000 && lon <= 180'000'000)
      return RoutePoint{static_cast<std::int32_t>(lat), static_cast<std::int32_t>(lon), WaypointKind::kPosition, {}};
  }
  // A word that only looks like a position may still be some field's identifier.
  for (const scenery::AirportRecord* a : db.airportList)
    if (SameIdent(scenery::ToString(a->ident), text)) return RoutePoint{a->latMicroDeg, a->lonMicroDeg, WaypointKind::kAirport, a};
  for (const scenery::VorRecord* v : db.vorList)
    if (SameIdent(scenery::ToString(v->ident), text)) return RoutePoint{v->latMicroDeg, v->lonMicroDeg, WaypointKind::kVor, v};
  for (const scenery::NdbRecord* n : db.ndbList)
    if (SameIdent(scenery::ToString(n->ident), text)) return RoutePoint{n->latMicroDeg, n->lonMicroDeg, WaypointKind::kNdb, n};
  error = position ? RoutePointError::kBadPosition : RoutePointError::kUnknownIdent;
  return std::nullopt;
}

ParsedRoute ParseRouteString(const scenery::FacilityDatabase& db, std::string_view text) {
  ParsedRoute route;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    std::size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at) break;
    const std::string_view word = text.substr(at, end - at);
    RoutePointError error = RoutePointError::kNone;
    const std::optional<RoutePoint> point = ParseRoutePoint(db, word, error);
    if (!point) {
      route.error = error == RoutePointError::kBadPosition
                        ? "\"" + std::string(word) + "\" is not a position"
                        : "no airport, VOR or NDB with the identifier \"" + std::string(word) + "\"";
      route.points.clear();
      return route;
    }
    route.points.push_back(*point);
    at = end;
  }
  return route;
}

namespace {

std::string DegreesMinutesText(std::int32_t microDeg, int degreeDigits, char positive, char negative) {
  const std::int64_t seconds = (std::int64_t{microDeg < 0 ? -microDeg : microDeg} * 3600 + 500000) / 1000000;
  char text[24];
  const int d = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds / 60 % 60), s = static_cast<int>(seconds % 60);
  if (s == 0)
    std::snprintf(text, sizeof text, "%0*d%02d%c", degreeDigits, d, m, microDeg < 0 ? negative : positive);
  else
    std::snprintf(text, sizeof text, "%0*d%02d%02d%c", degreeDigits, d, m, s, microDeg < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string FormatRouteString(const WaypointList& list) {
  std::string text;
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) {
    std::string word;
    if (const auto* a = w->Airport()) word = scenery::ToString(a->ident);
    else if (const auto* v = w->Vor()) word = scenery::ToString(v->ident);
    else if (const auto* n = w->Ndb(); n != nullptr && w->kind == WaypointKind::kNdb) word = scenery::ToString(n->ident);
    if (word.empty() || word.find(' ') != std::string::npos)
      word = DegreesMinutesText(w->latMicroDeg, 2, 'N', 'S') + DegreesMinutesText(w->lonMicroDeg, 3, 'E', 'W');
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

void PlotRoute(WaypointList& list, const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
               const std::vector<RoutePoint>& points) {
  for (const RoutePoint& p : points) PlotWaypoint(list, db, options, p.latMicroDeg, p.lonMicroDeg, p.kind, p.facility);
}

}  // namespace flightplan
