// The quick search's ranking: a single pass over the four lists keeping the best few.
#include "mapview/quick_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <numbers>

#include "geo/constants.h"

namespace mapview {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualsNoCase(std::string_view a, std::string_view upperB) {
  if (a.size() != upperB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != upperB[i]) return false;
  return true;
}

bool ContainsNoCase(std::string_view haystack, std::string_view upperNeedle) {
  if (upperNeedle.size() > haystack.size()) return false;
  for (std::size_t i = 0; i + upperNeedle.size() <= haystack.size(); ++i) {
    std::size_t k = 0;
    while (k < upperNeedle.size() && Upper(haystack[i + k]) == upperNeedle[k]) ++k;
    if (k == upperNeedle.size()) return true;
  }
  return false;
}

// A fixed text field up to its first NUL.
template <std::size_t N>
std::string_view FieldText(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return {field.data(), length};
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Nautical miles on a sphere, plenty for ordering results.
double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * geo::kRadPerDeg, p2 = lat2 * geo::kRadPerDeg;
  double dLon = std::abs(lon2 - lon1);
  if (dLon > 180.0) dLon = 360.0 - dLon;
  const double h = std::pow(std::sin((p2 - p1) / 2), 2) +
                   std::cos(p1) * std::cos(p2) * std::pow(std::sin(dLon * geo::kRadPerDeg / 2), 2);
  return 2.0 * std::asin(std::min(1.0, std::sqrt(h))) * 10800.0 / std::numbers::pi;
}

bool Better(const SearchHit& a, const SearchHit& b) {
  if (a.exactIdent != b.exactIdent) return a.exactIdent;
  return a.distanceNm < b.distanceNm;
}

}  // namespace

std::vector<SearchHit> QuickSearch(const scenery::FacilityDatabase& database, std::string_view text,
                                   double centreLatDeg, double centreLonDeg, std::size_t limit) {
  std::vector<SearchHit> best;
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty() || limit == 0) return best;
  std::string needle(trimmed);
  std::transform(needle.begin(), needle.end(), needle.begin(), Upper);
  best.reserve(limit + 1);

  // Keeps the best `limit` as a heap whose top is the worst kept.
  auto offer = [&](SearchHit::Kind kind, std::string_view ident, std::string_view name, std::int32_t lat,
                   std::int32_t lon, auto fill) {
    const bool exact = EqualsNoCase(ident, needle);
    if (!exact && !ContainsNoCase(ident, needle) && !ContainsNoCase(name, needle)) return;
    SearchHit hit;
    hit.kind = kind;
    hit.exactIdent = exact;
    hit.latMicroDeg = lat, hit.lonMicroDeg = lon;
    hit.distanceNm = DistanceNm(centreLatDeg, centreLonDeg, lat * 1e-6, lon * 1e-6);
    if (best.size() == limit && !Better(hit, best.front())) return;
    hit.ident = ident;
    hit.name = name;
    fill(hit);
    best.push_back(std::move(hit));
    std::push_heap(best.begin(), best.end(), Better);
    if (best.size() > limit) {
      std::pop_heap(best.begin(), best.end(), Better);
      best.pop_back();
    }
  };

  for (const scenery::AirportRecord* a : database.airportList)
    offer(SearchHit::Kind::Airport, FieldText(a->ident), a->name, a->latMicroDeg, a->lonMicroDeg,
          [a](SearchHit& h) { h.airport = a; });
  for (const scenery::VorRecord* v : database.vorList)
    offer(SearchHit::Kind::Vor, FieldText(v->ident), FieldText(v->name), v->latMicroDeg, v->lonMicroDeg,
          [v](SearchHit& h) { h.vor = v; });
  for (const scenery::NdbRecord* n : database.ndbList)
    offer(SearchHit::Kind::Ndb, FieldText(n->ident), FieldText(n->name), n->latMicroDeg, n->lonMicroDeg,
          [n](SearchHit& h) { h.ndb = n; });
  for (const scenery::NdbRecord* n : database.lomList)
    offer(SearchHit::Kind::Locator, FieldText(n->ident), FieldText(n->name), n->latMicroDeg, n->lonMicroDeg,
          [n](SearchHit& h) { h.ndb = n; });

  std::sort_heap(best.begin(), best.end(), Better);
  return best;
}

std::string SearchHitLine(const SearchHit& hit) {
  const char* kind = "airport";
  switch (hit.kind) {
    case SearchHit::Kind::Vor: kind = "VOR"; break;
    case SearchHit::Kind::Ndb: kind = "NDB"; break;
    case SearchHit::Kind::Locator: kind = "locator"; break;
    case SearchHit::Kind::Airport: break;
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "  (%s, %.0f nm)", kind, hit.distanceNm);
  return hit.ident + "  " + hit.name + tail;
}

}  // namespace mapview
