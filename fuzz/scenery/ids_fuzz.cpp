// "arpt_ids.txt" from the fuzzer's bytes, assigned to airports placed on and around its first
// entries and at a few fixed places; every airport must get what a plain scan of the entries
// in file order gives (the first within one minute of arc, within the searched blocks).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scenery/airport_ids.h"
#include "scenery/facility_database.h"

namespace {

// A private folder for the list, on a memory file system when there is one; removed at exit.
struct FuzzFolder {
  std::filesystem::path path;
  FuzzFolder() {
    const std::filesystem::path base = access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pelmar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

struct Entry {
  double lat = 0.0, lon = 0.0;
  std::string ident;
};

// The list as the loader documents it: blank-separated tokens cut to 63 characters, entries
// "lat lon ident" up to the first that does not read so, numbers as strtod reads a whole token.
std::vector<Entry> Entries(const std::string& text) {
  std::vector<Entry> entries;
  std::vector<std::string> tokens;
  std::string token;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool blank = i == text.size() || std::isspace(static_cast<unsigned char>(text[i]));
    if (!blank) {
      if (token.size() < 63) token.push_back(text[i]);
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  auto number = [](const std::string& t) -> std::optional<double> {
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return value;
  };
  for (std::size_t i = 0; i + 2 < tokens.size() && entries.size() < 270000; i += 3) {
    const auto lat = number(tokens[i]);
    const auto lon = number(tokens[i + 1]);
    if (!lat || !lon) break;
    entries.push_back({*lat, *lon, tokens[i + 2]});
  }
  return entries;
}

scenery::Ident Expected(const std::vector<Entry>& entries, const scenery::AirportRecord& airport) {
  if (airport.ident[0] != '\0') return airport.ident;
  const double lat = airport.latMicroDeg * 1e-6, lon = airport.lonMicroDeg * 1e-6;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t last = std::min(entries.size(), (i / 2700 + 1) * 2700) - 1;
    if (!(entries[last].lat + 0.02 >= lat)) continue;
    const double dLat = lat - entries[i].lat, dLon = lon - entries[i].lon;
    if (dLon * dLon + dLat * dLat <= 0.000277778) {
      scenery::Ident ident{};
      // The identifier is text: it ends at a NUL byte.
      scenery::SetText(ident, entries[i].ident.substr(0, entries[i].ident.find('\0')));
      return ident;
    }
  }
  return airport.ident;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::FILE* file = std::fopen((folder.path / scenery::kAirportIdsFile).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const std::vector<Entry> entries = Entries(text);
  scenery::FacilityDatabase db;
  auto add = [&db](std::int32_t lat, std::int32_t lon, const char* ident) {
    scenery::AirportRecord airport;
    airport.latMicroDeg = lat;
    airport.lonMicroDeg = lon;
    scenery::SetText(airport.ident, ident);
    db.AddAirport(airport);
  };
  // On, just inside and just outside one minute of an entry, diagonally too.
  constexpr std::int32_t kOffsets[][2] = {{0, 0},          {16666, 0},     {0, -16667},
                                          {-16668, 0},     {11785, 11785}, {-11786, 11786},
                                          {0, 360000000}};
  std::size_t placed = 0;
  for (const Entry& e : entries) {
    if (placed++ == 6) break;
    if (!(std::fabs(e.lat) <= 90.0 && std::fabs(e.lon) <= 180.0)) continue;
    for (const auto& offset : kOffsets) {
      add(static_cast<std::int32_t>(std::lround(e.lat * 1e6)) + offset[0],
          static_cast<std::int32_t>(std::lround(e.lon * 1e6)) + offset[1], "");
    }
  }
  add(0, 0, "");
  add(41'978'600, -87'904'800, "");
  add(-90'000'000, 180'000'000, "");
  add(41'786'800, -87'752'200, "KMDW");

  std::vector<scenery::Ident> expected;
  for (const scenery::AirportRecord* airport : db.airportList) expected.push_back(Expected(entries, *airport));
  scenery::AssignAirportIds(db, folder.path.string());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (db.airportList[i]->ident != expected[i]) std::abort();
  }
  return 0;
}
