/*
 * Turns the text of a whole-degree table into a grid and interpolates in it. Read gathers the
 * bytes and hands them to Parse, which stores the numbers in file order and returns a grid only
 * when the count is exact. At indexes m_values without checking its size, so it needs a grid that
 * came from Parse.
 */
#include "geo/variation_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace geo {

std::optional<VariationGrid> VariationGrid::Read(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char chunk[1 << 16];
  std::size_t got = 0;
  bool tooLarge = false;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (text.size() + got > kMaxFileBytes) {
      tooLarge = true;
      break;
    }
    text.append(chunk, got);
  }
  // A zero from fread means end of file or an error; only the stream tells which, so ask before
  // closing it.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (tooLarge || failed) return std::nullopt;
  return Parse(text);
}

std::optional<VariationGrid> VariationGrid::Parse(const std::string& text) {
  VariationGrid grid;
  grid.m_values.reserve(kColumns * kRows);
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '#') {
      while (at < text.size() && text[at] != '\n') ++at;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
    } else {
      std::size_t end = at;
      while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
             text[end] != '\n' && text[end] != '#')
        ++end;
      const std::string token = text.substr(at, end - at);
      char* stop = nullptr;
      const double value = std::strtod(token.c_str(), &stop);
      // The whole token must be a number: "12x" fails here, and so do "nan" and "inf", which
      // strtod accepts.
      if (stop != token.c_str() + token.size() || !std::isfinite(value)) return std::nullopt;
      if (grid.m_values.size() == static_cast<std::size_t>(kColumns * kRows)) return std::nullopt;
      grid.m_values.push_back(value);
      at = end;
    }
  }
  if (grid.m_values.size() != static_cast<std::size_t>(kColumns * kRows)) return std::nullopt;
  return grid;
}

std::optional<double> VariationGrid::At(double latDeg, double lonDeg) const {
  if (!std::isfinite(latDeg) || !std::isfinite(lonDeg)) return std::nullopt;
  double lon = std::fmod(lonDeg, 360.0);
  if (lon < 0) lon += 360.0;
  const double row = std::fmin(std::fmax(latDeg, -90.0), 90.0) + 90.0;
  // Adding 360 to a tiny negative remainder can round to 360.0; column 359 with fx = 1 then yields
  // column 0.
  const int i0 = std::min(static_cast<int>(lon), kColumns - 1);
  const int i1 = (i0 + 1) % kColumns;
  // At the north pole row is 180, so j0 stays 179 and fy = 1 picks the last row.
  const int j0 = std::min(static_cast<int>(row), kRows - 2);
  const double fx = lon - i0;
  const double fy = row - j0;
  const auto value = [this](int i, int j) { return m_values[static_cast<std::size_t>(i * kRows + j)]; };
  const double south = value(i0, j0) * (1 - fx) + value(i1, j0) * fx;
  const double north = value(i0, j0 + 1) * (1 - fx) + value(i1, j0 + 1) * fx;
  return south * (1 - fy) + north * fy;
}

}  // namespace geo
