#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "basemap/map_region.h"

namespace geojson_import {

// The shores of some polygons (their rings), indexed for the question "does this point lie
// within so many kilometres of a shore?". An outline coarser than those shores (a national
// outline along the Great Lakes) can then leave the stretches that run along them to the
// finer shore drawn there.
class ShoreFilter {
 public:
  ShoreFilter() = default;
  ShoreFilter(const std::vector<std::vector<basemap::MapPoint>>& rings, double withinKm);

  bool Empty() const { return m_segments.empty(); }
  bool Near(const basemap::MapPoint& p) const;

  // The pieces of `line` left when every segment whose two ends both lie near a shore is
  // dropped; pieces of a single point are dropped too.
  std::vector<std::vector<basemap::MapPoint>> Apply(
      const std::vector<basemap::MapPoint>& line) const;

 private:
  struct Segment {
    double lat1, lon1, lat2, lon2;  // degrees
  };
  static std::int64_t Cell(int row, int column) {
    return (std::int64_t{row} << 32) ^ static_cast<std::uint32_t>(column);
  }

  double m_withinKm = 0.0;
  std::vector<Segment> m_segments;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> m_cells;  // 0.1-degree cells
};

}  // namespace geojson_import
