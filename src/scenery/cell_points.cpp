#include "scenery/cell_points.h"

namespace scenery {

void CellPoints::Sort() {
  // Least significant byte first; each pass is stable, so a cell keeps the order of addition.
  std::vector<Point> buffer(m_points.size());
  for (int shift = 0; shift < 32; shift += 8) {
    std::size_t counts[257] = {};
    for (const Point& point : m_points) ++counts[((point.key >> shift) & 0xFF) + 1];
    if (std::any_of(counts + 1, counts + 257,
                    [&](std::size_t n) { return n == m_points.size(); })) {
      continue;  // every key has the same byte here
    }
    for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
    for (const Point& point : m_points) buffer[counts[(point.key >> shift) & 0xFF]++] = point;
    m_points.swap(buffer);
  }
}

}  // namespace scenery
