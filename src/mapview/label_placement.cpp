// Greedy label placement over a bucket grid of the boxes already drawn.
#include "mapview/label_placement.h"

#include <algorithm>
#include <numeric>

namespace mapview {

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

std::int64_t CellKey(int cx, int cy) {
  return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

// About two label heights: a label then covers a handful of cells.
int CellSizeFor(const std::vector<LabelCandidate>& candidates) {
  std::int64_t sum = 0, n = 0;
  for (const LabelCandidate& c : candidates)
    for (int i = 0; i < c.count; ++i) {
      sum += std::max(1, c.places[static_cast<std::size_t>(i)].top - c.places[static_cast<std::size_t>(i)].bottom);
      ++n;
    }
  return n == 0 ? 1 : static_cast<int>(std::max<std::int64_t>(1, 2 * sum / n));
}

}  // namespace

TakenBoxes::TakenBoxes(int cellSize) : m_cell(std::max(1, cellSize)) {}

template <class Visit>
void TakenBoxes::ForCells(const LabelRect& box, Visit visit) const {
  const int x0 = FloorDiv(box.left, m_cell), x1 = FloorDiv(box.right, m_cell);
  const int y0 = FloorDiv(box.bottom, m_cell), y1 = FloorDiv(box.top, m_cell);
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy) visit(CellKey(cx, cy));
}

bool TakenBoxes::Collides(const LabelRect& box) const {
  bool hit = false;
  ForCells(box, [&](std::int64_t key) {
    if (hit) return;
    const auto found = m_buckets.find(key);
    if (found == m_buckets.end()) return;
    for (const int i : found->second)
      if (RectsOverlap(box, m_boxes[static_cast<std::size_t>(i)])) {
        hit = true;
        return;
      }
  });
  return hit;
}

void TakenBoxes::Take(const LabelRect& box) {
  const int index = static_cast<int>(m_boxes.size());
  m_boxes.push_back(box);
  ForCells(box, [&](std::int64_t key) { m_buckets[key].push_back(index); });
}

std::vector<int> PlaceLabels(const std::vector<LabelCandidate>& candidates) {
  std::vector<int> order(candidates.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return candidates[static_cast<std::size_t>(a)].priority < candidates[static_cast<std::size_t>(b)].priority;
  });
  std::vector<int> chosen(candidates.size(), -1);
  TakenBoxes taken(CellSizeFor(candidates));
  for (const int index : order) {
    const LabelCandidate& c = candidates[static_cast<std::size_t>(index)];
    for (int i = 0; i < std::min(c.count, 4); ++i) {
      const LabelRect& place = c.places[static_cast<std::size_t>(i)];
      if (taken.Collides(place)) continue;
      taken.Take(place);
      chosen[static_cast<std::size_t>(index)] = i;
      break;
    }
  }
  return chosen;
}

}  // namespace mapview
