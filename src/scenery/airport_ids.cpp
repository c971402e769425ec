#include "scenery/airport_ids.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>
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
  std::array<char, kMaxIdent + 1> ident{};
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// White-space separated tokens of a file read in large chunks; a token is cut to kMaxToken
// characters, so nothing grows with the file.
class TokenReader {
 public:
  explicit TokenReader(std::FILE* file) : m_file(file), m_buffer(1 << 16) {}

  // The next token, or false at the end of the file.
  bool Next(std::string& token) {
    token.clear();
    int c = Get();
    while (c != EOF && std::isspace(c)) c = Get();
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
      if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
      c = Get();
    }
    return true;
  }

 private:
  int Get() {
    if (m_at == m_end) {
      m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
      m_at = 0;
      if (m_end == 0) return EOF;
    }
    return static_cast<unsigned char>(m_buffer[m_at++]);
  }

  std::FILE* m_file;
  std::vector<char> m_buffer;
  std::size_t m_at = 0, m_end = 0;
};

// A whole token as a number the way "%lf" reads one; from_chars takes the plain decimal forms
// quickly, strtod the rest (a leading '+', hexadecimal, inf).
std::optional<double> Number(const std::string& token) {
  double value = 0.0;
  const char* const end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  if (error == std::errc() && stop == end) return value;
  char* strtodEnd = nullptr;
  value = std::strtod(token.c_str(), &strtodEnd);
  if (token.empty() || strtodEnd != token.c_str() + token.size()) return std::nullopt;
  return value;
}

// Entries in file order, up to the block limit; reading stops at the first entry that does
// not read as "lat lon ident".
std::vector<Entry> ReadEntries(std::FILE* file) {
  std::vector<Entry> entries;
  TokenReader reader(file);
  std::string token;
  while (entries.size() < kBlockEntries * kMaxBlocks) {
    Entry entry;
    if (!reader.Next(token)) break;
    const std::optional<double> lat = Number(token);
    if (!lat || !reader.Next(token)) break;
    const std::optional<double> lon = Number(token);
    if (!lon || !reader.Next(token)) break;
    entry.lat = *lat;
    entry.lon = *lon;
    std::copy_n(token.begin(), std::min(token.size(), kMaxIdent), entry.ident.begin());
    entries.push_back(entry);
  }
  return entries;
}

bool Indexable(const Entry& e) {
  // Beyond these no airport position (32-bit millionths of a degree) can be near.
  return std::fabs(e.lat) < 2200.0 && std::fabs(e.lon) < 2200.0;
}

// The grid key of an indexable coordinate; past the 32-bit range it is pinned to the edge,
// where the airports that could be within the minute are.
std::int32_t GridMicroDeg(double deg) {
  constexpr double kLimit = 2147483647.0;
  return static_cast<std::int32_t>(std::clamp(deg * 1e6, -kLimit, kLimit));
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
    grid.Insert(GridMicroDeg(entries[i].lat), GridMicroDeg(entries[i].lon), i);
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
    if (best) SetText(airport->ident, entries[*best].ident.data());
  }
}

}  // namespace scenery
