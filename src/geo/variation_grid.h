#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace geo {

// A magnetic-variation grid as the bundled table holds it: one line per longitude 0..359
// east, 181 values each for latitude -90..+90, degrees positive west (magnetic = true +
// variation); '#' starts a comment.
class VariationGrid {
 public:
  static constexpr int kColumns = 360;
  static constexpr int kRows = 181;
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  // The grid of the file; nothing when it cannot be read, is larger than kMaxFileBytes, or
  // does not hold exactly 360 x 181 finite numbers.
  static std::optional<VariationGrid> Read(const std::string& path);
  static std::optional<VariationGrid> Parse(const std::string& text);

  // Degrees positive west at the position, bilinear between the four grid points around it
  // (longitude wraps, latitude is held to -90..90); nothing for a position that is not finite.
  std::optional<double> At(double latDeg, double lonDeg) const;

 private:
  std::vector<double> m_values;  // longitude-major
};

}  // namespace geo
