#include "scenery/airport_ids.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenery/spatial_grid.h"

namespace scenery {

namespace {

constexpr std::size_t kBlockEntries = 2700;
constexpr std::size_t kMaxBlocks = 100;
constexpr double kMatchDeg2 = 0.000277778;   // one minute of arc, squared
constexpr double kBlockSlackDeg = 0.02;      // a block is searched when its last entry + this >= lat
constexpr std::size_t kMaxToken = 63;        // longer tokens are cut; nothing grows without bound
constexpr std::size_t kMaxIdent = 7;

struct Entry {
  double lat = 0.0;
  double lon = 0.0;
  std::string ident;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The next white-space separated token, cut to kMaxToken characters; nothing at the end.
std::optional<std::string> NextToken(std::FILE* file) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = std::fgetc(file);
  if (c == EOF) return std::nullopt;
  std::string token;
  while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
    if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  return token;
}

std::optional<double> Number(const std::optional<std::string>& token) {
  if (!token) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(token->c_str(), &end);
  if (end == token->c_str() || *end != '\0') return std::nullopt;
  return value;
}

// Entries in file order, up to the block limit; reading stops at the first entry that does
// not read as "lat lon ident".
std::vector<Entry> ReadEntries(std::FILE* file) {
  std::vector<Entry> entries;
  while (entries.size() < kBlockEntries * kMaxBlocks) {
    const std::optional<double> lat = Number(NextToken(file));
    if (!lat) break;
    const std::optional<double> lon = Number(NextToken(file));
    if (!lon) break;
    std::optional<std::string> ident = NextToken(file);
    if (!ident) break;
    if (ident->size() > kMaxIdent) ident->resize(kMaxIdent);
    entries.push_back({*lat, *lon, std::move(*ident)});
  }
  return entries;
}

bool Indexable(const Entry& e) {
  // Beyond these no airport position (32-bit millionths of a degree) can be near.
  return std::fabs(e.lat) < 2200.0 && std::fabs(e.lon) < 2200.0;
}

}  // namespace

void AssignAirportIds(FacilityDatabase& db, const std::string& programDir) {
  const std::string path = programDir.empty() ? kAirportIdsFile : programDir + "/" + kAirportIdsFile;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) return;
  const std::vector<Entry> entries = ReadEntries(file.get());
  if (entries.empty()) return;

  std::vector<double> blockLastLat;
  for (std::size_t start = 0; start < entries.size(); start += kBlockEntries) {
    const std::size_t last = std::min(entries.size(), start + kBlockEntries) - 1;
    blockLastLat.push_back(entries[last].lat);
  }
  SpatialGrid grid(0.05);
  grid.Reserve(entries.size());
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    if (!Indexable(entries[i])) continue;
    grid.Insert(static_cast<std::int32_t>(entries[i].lat * 1e6),
                static_cast<std::int32_t>(entries[i].lon * 1e6), i);
  }

  // The first entry in file order that lies in a searched block and within the minute wins,
  // exactly as a block-by-block scan finds it.
  for (AirportRecord* airport : db.airportList) {
    if (airport->ident[0] != '\0') continue;
    const double lat = airport->latMicroDeg * 1e-6;
    const double lon = airport->lonMicroDeg * 1e-6;
    std::optional<std::uint32_t> best;
    grid.ForEachWithin(airport->latMicroDeg, airport->lonMicroDeg, std::sqrt(kMatchDeg2),
                       [&](std::uint32_t i) {
                         if (best && *best < i) return;
                         if (!(blockLastLat[i / kBlockEntries] + kBlockSlackDeg >= lat)) return;
                         const double dLon = lon - entries[i].lon;
                         const double dLat = lat - entries[i].lat;
                         if (dLon * dLon + dLat * dLat <= kMatchDeg2) best = i;
                       });
    if (best) SetText(airport->ident, entries[*best].ident);
  }
}

}  // namespace scenery
