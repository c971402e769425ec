#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace scenery {

// Buckets of item indices by square cells of latitude and longitude (millionths of a degree).
// Lets the load's nearness tests look only at the few items close by.
class SpatialGrid {
 public:
  explicit SpatialGrid(double cellDeg) : m_cellMicroDeg(cellDeg * 1e6) {}

  void Reserve(std::size_t count) { m_cells.reserve(count); }

  void Insert(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::uint32_t item) {
    m_cells[Key(Cell(latMicroDeg), Cell(lonMicroDeg))].push_back(item);
  }

  // Calls visit(item) for every item in the cells that cover the box (degrees); a superset of
  // the items inside it, in no particular order.
  template <class Visit>
  void ForEachNear(double southDeg, double northDeg, double westDeg, double eastDeg,
                   Visit visit) const {
    if (!(southDeg <= northDeg) || !(westDeg <= eastDeg)) return;
    const std::int64_t s = Cell(southDeg * 1e6), n = Cell(northDeg * 1e6);
    const std::int64_t w = Cell(westDeg * 1e6), e = Cell(eastDeg * 1e6);
    if ((n - s + 1) * (e - w + 1) > static_cast<std::int64_t>(m_cells.size())) {
      for (const auto& cell : m_cells) {
        for (std::uint32_t item : cell.second) visit(item);
      }
      return;
    }
    for (std::int64_t la = s; la <= n; ++la) {
      for (std::int64_t lo = w; lo <= e; ++lo) {
        const auto found = m_cells.find(Key(la, lo));
        if (found == m_cells.end()) continue;
        for (std::uint32_t item : found->second) visit(item);
      }
    }
  }

  // Items within `radiusDeg` of a point, with a margin for rounding.
  template <class Visit>
  void ForEachWithin(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, double radiusDeg,
                     Visit visit) const {
    const double r = radiusDeg * 1.001 + 1e-6;
    const double lat = latMicroDeg * 1e-6, lon = lonMicroDeg * 1e-6;
    ForEachNear(lat - r, lat + r, lon - r, lon + r, visit);
  }

 private:
  std::int64_t Cell(double microDeg) const {
    const double cell = std::floor(microDeg / m_cellMicroDeg);
    // Far outside the earth: one shared cell keeps the key arithmetic defined.
    if (!(cell > -1e9 && cell < 1e9)) return cell > 0 ? 1000000000 : -1000000000;
    return static_cast<std::int64_t>(cell);
  }
  static std::uint64_t Key(std::int64_t lat, std::int64_t lon) {
    return (static_cast<std::uint64_t>(lat) << 32) ^ static_cast<std::uint64_t>(lon & 0xFFFFFFFF);
  }

  double m_cellMicroDeg;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
};

}  // namespace scenery
