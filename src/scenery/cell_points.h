#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Points (millionths of a degree) sorted by cells of 0.1 degree, row by row, for the load's
// nearness tests. A pass that has both of its sides sorted walks them together in cell order
// (ForEachPairWithin) instead of probing a table at random, which is what made the linking
// passes wait on memory; a box query binary-searches each row it covers.
namespace scenery {

class CellPoints {
 public:
  static constexpr std::int32_t kCellMicroDeg = 100000;  // wider than every reach of the passes

  struct Point {
    std::uint32_t key = 0;   // row in the high half, column in the low half (both offset)
    std::uint32_t item = 0;  // the caller's index
    std::int32_t latMicroDeg = 0;
    std::int32_t lonMicroDeg = 0;
    std::int32_t extra = 0;  // what the caller's test needs beside the position
  };

  void Reserve(std::size_t count) { m_points.reserve(count); }
  void Add(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::uint32_t item,
           std::int32_t extra = 0) {
    m_points.push_back(
        {Key(Cell(latMicroDeg), Cell(lonMicroDeg)), item, latMicroDeg, lonMicroDeg, extra});
  }
  // Sorts by cell, keeping the order of addition within a cell. Call once, after the Adds;
  // `scratch` is working space that a caller sorting several sets can lend to each.
  void Sort(std::vector<Point>& scratch);
  void Sort() {
    std::vector<Point> scratch;
    Sort(scratch);
  }

  const std::vector<Point>& points() const { return m_points; }
  // Hands the storage on (to be adopted by another set), or takes one over, emptied.
  std::vector<Point> Release() {
    m_rowStart.clear();
    return std::move(m_points);
  }
  void Adopt(std::vector<Point>&& storage) {
    m_points = std::move(storage);
    m_points.clear();
    m_rowStart.clear();
  }
  bool empty() const { return m_points.empty(); }

  // Gives every point the position and extra that position(item, lat, lon, extra) sets, in
  // place: each keeps its key and its place in the order. Returns how far any point moved, in
  // latitude or longitude (millionths of a degree). Pairs within a reach r of the new
  // positions are all among the pairs a walk finds within r plus that distance, as long as
  // the sum stays below a cell.
  template <class Position>
  std::int64_t Move(Position position) {
    std::int64_t moved = 0;
    for (Point& point : m_points) {
      const std::int64_t lat = point.latMicroDeg, lon = point.lonMicroDeg;
      position(point.item, point.latMicroDeg, point.lonMicroDeg, point.extra);
      moved =
          std::max({moved, std::abs(point.latMicroDeg - lat), std::abs(point.lonMicroDeg - lon)});
    }
    return moved;
  }

  // Cells of a coordinate; every int32 value has a cell well inside the key's 16 bits, so a
  // 32-bit coordinate needs neither the wide division nor the clamp.
  static std::int32_t Cell(std::int64_t microDeg) {
    std::int64_t cell = microDeg / kCellMicroDeg;
    if (microDeg % kCellMicroDeg < 0) --cell;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(cell, -kCellLimit, kCellLimit));
  }
  static std::int32_t Cell(std::int32_t microDeg) {
    std::int32_t cell = microDeg / kCellMicroDeg;
    if (microDeg % kCellMicroDeg < 0) --cell;
    return cell;
  }
  static std::uint32_t Key(std::int32_t row, std::int32_t col) {
    return (static_cast<std::uint32_t>(row + kKeyOffset) << 16) |
           static_cast<std::uint32_t>(col + kKeyOffset);
  }
  static std::int32_t Col(std::uint32_t key) {
    return static_cast<std::int32_t>(key & 0xFFFF) - kKeyOffset;
  }

  // Where each row of the sorted points starts, so that box queries search a row's few
  // points instead of the whole set; left out when the rows spread far wider than the points.
  void IndexRows();

  // Calls visit(point) for every point strictly inside the box (degrees) and perhaps a few
  // around it, in no particular order.
  template <class Visit>
  void ForEachNear(double southDeg, double northDeg, double westDeg, double eastDeg,
                   Visit visit) const;

 private:
  static constexpr std::int32_t kCellLimit = 30000;  // int32 coordinates reach 21475
  static constexpr std::int32_t kKeyOffset = 32768;

  // The cell of a box edge (degrees), one millionth of a degree outward.
  static std::int32_t EdgeCell(double deg, double outward) {
    const double micro = std::floor(deg * 1e6 + outward);
    if (!(micro > -4e12 && micro < 4e12)) return micro > 0 ? kCellLimit : -kCellLimit;
    return Cell(static_cast<std::int64_t>(micro));
  }

  std::vector<Point> m_points;
  std::vector<std::uint32_t> m_rowStart;  // by row from the first point's; empty: no index
};

// Calls visit(query, item) for every pair whose coordinates differ by at most `reachMicroDeg`
// (less than a cell) in latitude and in longitude, and for some pairs a little further apart;
// both sides must be sorted. The pairs of one query come together, in cell order of the
// queries, and done(query) follows them.
template <class Visit, class Done>
void ForEachPairWithin(const CellPoints& queries, const CellPoints& items,
                       std::int32_t reachMicroDeg, Visit visit, Done done) {
  using Point = CellPoints::Point;
  const std::vector<Point>& q = queries.points();
  const std::vector<Point>& p = items.points();
  if (q.empty() || p.empty()) return;
  // One cursor per row offset: the first item at or after (row + offset, column - 1), which
  // only moves forward as the queries do. It steps item by item: each cursor passes every
  // item at most once in the whole walk, and a step is cheaper than a search's guesses.
  std::size_t cursor[3] = {0, 0, 0};
  constexpr std::int64_t kCell = CellPoints::kCellMicroDeg;
  for (const Point& query : q) {
    const std::int32_t row = CellPoints::Cell(query.latMicroDeg);
    const std::int32_t col = CellPoints::Cell(query.lonMicroDeg);
    // The cells of the coordinates +- the reach: the query's own or, the reach being less
    // than a cell, the next one over.
    const std::int64_t lat = query.latMicroDeg, lon = query.lonMicroDeg;
    const std::int64_t south = row * kCell, west = col * kCell;
    const std::int32_t rowLo = lat - reachMicroDeg < south ? row - 1 : row;
    const std::int32_t rowHi = lat + reachMicroDeg >= south + kCell ? row + 1 : row;
    const std::int32_t colLo = lon - reachMicroDeg < west ? col - 1 : col;
    const std::int32_t colHi = lon + reachMicroDeg >= west + kCell ? col + 1 : col;
    for (int offset = -1; offset <= 1; ++offset) {
      std::size_t& at = cursor[offset + 1];
      const std::uint32_t from = CellPoints::Key(row + offset, col - 1);
      while (at < p.size() && p[at].key < from) ++at;
      if (row + offset < rowLo || row + offset > rowHi) continue;
      const std::uint32_t last = CellPoints::Key(row + offset, colHi);
      for (std::size_t i = at; i < p.size() && p[i].key <= last; ++i) {
        if (CellPoints::Col(p[i].key) >= colLo) visit(query, p[i]);
      }
    }
    done(query);
  }
}

template <class Visit>
void ForEachPairWithin(const CellPoints& queries, const CellPoints& items,
                       std::int32_t reachMicroDeg, Visit visit) {
  ForEachPairWithin(queries, items, reachMicroDeg, visit, [](const CellPoints::Point&) {});
}

template <class Visit>
void CellPoints::ForEachNear(double southDeg, double northDeg, double westDeg, double eastDeg,
                             Visit visit) const {
  if (m_points.empty() || !(southDeg <= northDeg) || !(westDeg <= eastDeg)) return;
  const std::int32_t firstRow = static_cast<std::int32_t>(m_points.front().key >> 16) - kKeyOffset;
  const std::int32_t lastRow = static_cast<std::int32_t>(m_points.back().key >> 16) - kKeyOffset;
  const std::int32_t south = std::max(EdgeCell(southDeg, -1.0), firstRow);
  const std::int32_t north = std::min(EdgeCell(northDeg, 1.0), lastRow);
  const std::int32_t west = EdgeCell(westDeg, -1.0), east = EdgeCell(eastDeg, 1.0);
  if (south > north) return;
  if (north - south >= static_cast<std::int64_t>(m_points.size())) {  // a box beyond sound data
    const std::uint32_t first = Key(south, west), last = Key(north, east);
    for (const Point& point : m_points) {
      const std::int32_t col = Col(point.key);
      if (point.key >= first && point.key <= last && col >= west && col <= east) visit(point);
    }
    return;
  }
  const auto byKey = [](const Point& point, std::uint32_t key) { return point.key < key; };
  if (!m_rowStart.empty()) {
    for (std::int32_t row = south; row <= north; ++row) {
      const auto begin = m_points.begin() + m_rowStart[static_cast<std::size_t>(row - firstRow)];
      const auto end = m_points.begin() + m_rowStart[static_cast<std::size_t>(row - firstRow) + 1];
      const std::uint32_t last = Key(row, east);
      for (auto it = std::lower_bound(begin, end, Key(row, west), byKey);
           it != end && it->key <= last; ++it) {
        visit(*it);
      }
    }
    return;
  }
  auto it = std::lower_bound(m_points.begin(), m_points.end(), Key(south, west), byKey);
  for (std::int32_t row = south; row <= north; ++row) {
    // The next row starts a little further on: gallop there rather than search everything.
    const std::uint32_t from = Key(row, west);
    std::ptrdiff_t step = 1;
    auto lo = it;
    while (m_points.end() - lo > step && (lo + step)->key < from) {
      lo += step;
      step *= 2;
    }
    it = std::lower_bound(lo, m_points.end() - lo > step ? lo + step : m_points.end(), from, byKey);
    const std::uint32_t last = Key(row, east);
    for (; it != m_points.end() && it->key <= last; ++it) visit(*it);
  }
}

}  // namespace scenery
