#include "scenery/cell_points.h"

namespace scenery {

namespace {

using Point = CellPoints::Point;

// The stable pass of a counting sort by digit(point), given how many points have each digit
// (count[d + 1]; count[0] is 0).
template <class Digit>
void Distribute(std::vector<Point>& points, std::vector<Point>& buffer,
                std::vector<std::uint32_t>& count, Digit digit) {
  for (std::size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
  buffer.resize(points.size());
  for (const Point& point : points) buffer[count[digit(point)]++] = point;
  points.swap(buffer);
}

// One stable counting pass by digit(point) in 0..buckets-1.
template <class Digit>
void CountingPass(std::vector<Point>& points, std::vector<Point>& buffer, std::size_t buckets,
                  Digit digit) {
  std::vector<std::uint32_t> count(buckets + 1, 0);
  for (const Point& point : points) ++count[digit(point) + 1];
  Distribute(points, buffer, count, digit);
}

// The keys' columns and rows of the earth's cells (longitude -180..180, latitude -90..90).
constexpr std::uint32_t kEarthCols = 3601, kEarthRows = 1801;
constexpr std::uint32_t kFirstEarthCol = 32768 - 1800, kFirstEarthRow = 32768 - 900;

}  // namespace

void CellPoints::Sort(std::vector<Point>& buffer) {
  if (m_points.size() < 2) return;
  // Columns, then rows. On the earth both are counted in one pass over the earth's span;
  // otherwise each is counted over the span the points use, and a span too wide for one
  // table falls back to byte by byte. Stable throughout, so a cell keeps the order of
  // addition.
  std::vector<std::uint32_t> cols(kEarthCols + 1, 0), rows(kEarthRows + 1, 0);
  bool onEarth = true;
  for (const Point& point : m_points) {
    const std::uint32_t col = (point.key & 0xFFFF) - kFirstEarthCol;
    const std::uint32_t row = (point.key >> 16) - kFirstEarthRow;
    if (col >= kEarthCols || row >= kEarthRows) {
      onEarth = false;
      break;
    }
    ++cols[col + 1];
    ++rows[row + 1];
  }
  if (onEarth) {
    Distribute(m_points, buffer, cols,
               [](const Point& p) { return (p.key & 0xFFFF) - kFirstEarthCol; });
    Distribute(m_points, buffer, rows,
               [](const Point& p) { return (p.key >> 16) - kFirstEarthRow; });
    return;
  }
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

void CellPoints::IndexRows() {
  m_rowStart.clear();
  if (m_points.empty()) return;
  const std::uint32_t firstRow = m_points.front().key >> 16, lastRow = m_points.back().key >> 16;
  const std::size_t rows = lastRow - firstRow + 1;
  if (rows > 4 * m_points.size() + 4096) return;
  m_rowStart.assign(rows + 1, 0);
  for (const Point& point : m_points) ++m_rowStart[(point.key >> 16) - firstRow + 1];
  for (std::size_t r = 1; r <= rows; ++r) m_rowStart[r] += m_rowStart[r - 1];
}

}  // namespace scenery
