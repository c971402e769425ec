// A grid of 0.1-degree cells over the shore segments, each segment listed in every cell its
// box (grown by the distance) touches, so a query looks at one cell only.
#include "geojson_import/shore_filter.h"

#include <algorithm>
#include <cmath>

namespace geojson_import {

namespace {

constexpr double kCellDeg = 0.1;
constexpr double kKmPerDegree = 111.195;  // on a sphere of the Earth's mean radius
constexpr double kPi = 3.14159265358979323846;

int CellOf(double degrees) { return static_cast<int>(std::floor(degrees / kCellDeg)); }

}  // namespace

ShoreFilter::ShoreFilter(const std::vector<std::vector<basemap::MapPoint>>& rings, double withinKm)
    : m_withinKm(withinKm) {
  for (const auto& ring : rings) {
    for (std::size_t i = 1; i < ring.size(); ++i) {
      const Segment s{ring[i - 1].latOrNorth * 1e-6, ring[i - 1].lonOrEast * 1e-6,
                      ring[i].latOrNorth * 1e-6, ring[i].lonOrEast * 1e-6};
      const double growLat = withinKm / kKmPerDegree;
      const double coslat =
          std::max(0.01, std::cos(std::max(std::abs(s.lat1), std::abs(s.lat2)) * kPi / 180));
      const double growLon = growLat / coslat;
      const int row0 = CellOf(std::min(s.lat1, s.lat2) - growLat),
                row1 = CellOf(std::max(s.lat1, s.lat2) + growLat);
      const int col0 = CellOf(std::min(s.lon1, s.lon2) - growLon),
                col1 = CellOf(std::max(s.lon1, s.lon2) + growLon);
      // A segment longer than the map is a seam, no shore; it would fill the whole grid.
      if (row1 - row0 > 100 || col1 - col0 > 100) continue;
      m_segments.push_back(s);
      for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col)
          m_cells[Cell(row, col)].push_back(m_segments.size() - 1);
    }
  }
}

bool ShoreFilter::Near(const basemap::MapPoint& p) const {
  const double lat = p.latOrNorth * 1e-6, lon = p.lonOrEast * 1e-6;
  const auto cell = m_cells.find(Cell(CellOf(lat), CellOf(lon)));
  if (cell == m_cells.end()) return false;
  const double kx = kKmPerDegree * std::cos(lat * kPi / 180), ky = kKmPerDegree;
  for (const std::size_t index : cell->second) {
    const Segment& s = m_segments[index];
    // Distance to the segment in a local plane around the point, kilometres.
    const double ax = (s.lon1 - lon) * kx, ay = (s.lat1 - lat) * ky;
    const double bx = (s.lon2 - lon) * kx, by = (s.lat2 - lat) * ky;
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
    if (std::hypot(ax + t * dx, ay + t * dy) <= m_withinKm) return true;
  }
  return false;
}

std::vector<std::vector<basemap::MapPoint>> ShoreFilter::Apply(
    const std::vector<basemap::MapPoint>& line) const {
  std::vector<std::vector<basemap::MapPoint>> pieces;
  if (line.empty()) return pieces;
  std::vector<bool> near(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) near[i] = Near(line[i]);
  std::vector<basemap::MapPoint> piece{line.front()};
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (near[i - 1] && near[i]) {
      if (piece.size() >= 2) pieces.push_back(std::move(piece));
      piece.clear();
      piece.push_back(line[i]);
      continue;
    }
    piece.push_back(line[i]);
  }
  if (piece.size() >= 2) pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace geojson_import
