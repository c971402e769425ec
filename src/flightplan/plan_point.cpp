#include "flightplan/plan_point.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "flightplan/gpx.h"

namespace flightplan {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string IdentText(const scenery::Ident& ident) {
  std::string text = scenery::ToString(ident);
  for (char& c : text) {
    if (c == ' ' || c == '\t') c = '_';
  }
  return text;
}

}  // namespace

void AdoptImportedPoints(const std::vector<ImportedPoint>& points,
                         const scenery::FacilityDatabase& db, WaypointList& list) {
  list.ClearWaypoints();
  Waypoint* tail = nullptr;
  for (const ImportedPoint& p : points) {
    auto [kind, facility] =
        RelinkWaypoint(db, static_cast<std::int16_t>(p.kind), p.latMicroDeg, p.lonMicroDeg);
    if (kind == WaypointKind::kPosition && !(p.typed && p.kind == WaypointKind::kPosition)) {
      std::tie(kind, facility) = LinkByIdentifier(db, p.name, p.latMicroDeg, p.lonMicroDeg);
    }
    tail = list.InsertWaypoint(tail, nullptr, p.latMicroDeg, p.lonMicroDeg, kind, facility);
  }
}

const scenery::AirportRecord* AirportByIdent(const scenery::FacilityDatabase& db,
                                             const std::string& ident) {
  if (ident.empty()) return nullptr;
  for (const scenery::AirportRecord* airport : db.airportList) {
    const std::string own = scenery::ToString(airport->ident);
    if (own.size() != ident.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < own.size() && same; ++i) same = Upper(own[i]) == Upper(ident[i]);
    if (same) return airport;
  }
  return nullptr;
}

std::string MicroDegreesText(std::int32_t microDeg) {
  const long long value = microDeg;
  const long long magnitude = value < 0 ? -value : value;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%06lld", value < 0 ? "-" : "", magnitude / 1000000,
                magnitude % 1000000);
  return text;
}

bool ParseDegreesText(const std::string& text, std::int64_t& microDeg) {
  if (ParseMicroDegrees(text, microDeg)) return true;
  // from_chars reads the C form whatever the user's locale.
  double degrees = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, degrees);
  if (error != std::errc() || end != last || !std::isfinite(degrees) || std::fabs(degrees) > 1e6) {
    return false;
  }
  microDeg = static_cast<std::int64_t>(std::trunc(degrees * 1e6));
  return true;
}

std::string ExportIdent(const Waypoint& w) {
  if (const scenery::AirportRecord* airport = w.Airport()) {
    const std::string ident = IdentText(airport->ident);
    if (!ident.empty()) return ident;
    std::string name = airport->name.substr(0, kMaxImportedNameBytes);
    for (char& c : name) {
      if (c == ' ' || c == '\t') c = '_';
    }
    return name;
  }
  if (const scenery::VorRecord* vor = w.Vor()) return IdentText(vor->ident);
  if (const scenery::NdbRecord* ndb = w.Ndb()) return IdentText(ndb->ident);
  return {};
}

}  // namespace flightplan
