#pragma once

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace test_support {

// (lat, lon, ident) entries of an airport identifier list.
using IdsEntries = std::vector<std::tuple<double, double, std::string>>;

// The list as its file holds it: a "lat lon ident" line an entry, in the order given, the
// degrees with `decimals` digits after the point.
inline std::string IdsFileLines(const IdsEntries& entries, int decimals) {
  std::string text;
  char line[96];
  for (const auto& [lat, lon, ident] : entries) {
    std::snprintf(line, sizeof line, "%.*f %.*f %s\n", decimals, lat, decimals, lon, ident.c_str());
    text += line;
  }
  return text;
}

}  // namespace test_support
