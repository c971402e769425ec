#include "scenery/cell_points.h"

namespace scenery {

namespace {

using Point = CellPoints::Point;

// One stable counting pass by digit(point) in 0..buckets-1.
template <class Digit>
void CountingPass(std::vector<Point>& points, std::vector<Point>& buffer, std::size_t buckets,
                  Digit digit) {
  std::vector<std::size_t> start(buckets + 1, 0);
  for (const Point& point : points) ++start[digit(point) + 1];
  for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  buffer.resize(points.size());
  for (const Point& point : points) buffer[start[digit(point)]++] = point;
  points.swap(buffer);
}

}  // namespace

void CellPoints::Sort(std::vector<Point>& buffer) {
  if (m_points.size() < 2) return;
  // Columns, then rows, each counted over the span the points use: two passes for any sound
  // scenery; a span too wide for one table falls back to byte by byte. Stable throughout, so
  // a cell keeps the order of addition.
  std::uint32_t colMin = 0xFFFF, colMax = 0, rowMin = 0xFFFF, rowMax = 0;
  for (const Point& point : m_points) {
    const std::uint32_t col = point.key & 0xFFFF, row = point.key >> 16;
    colMin = std::min(colMin, col);
    colMax = std::max(colMax, col);
    rowMin = std::min(rowMin, row);
    rowMax = std::max(rowMax, row);
  }
  constexpr std::uint32_t kWidest = 1u << 13;
  if (colMax - colMin < kWidest && rowMax - rowMin < kWidest) {
    CountingPass(m_points, buffer, colMax - colMin + 1,
                 [&](const Point& p) { return (p.key & 0xFFFF) - colMin; });
    CountingPass(m_points, buffer, rowMax - rowMin + 1,
                 [&](const Point& p) { return (p.key >> 16) - rowMin; });
    return;
  }
  for (int shift = 0; shift < 32; shift += 8) {
    CountingPass(m_points, buffer, 256, [&](const Point& p) { return (p.key >> shift) & 0xFF; });
  }
}

}  // namespace scenery
