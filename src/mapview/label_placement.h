#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Placing map labels so that none covers another: the most important first, each in the first
// of its candidate places that is still free, left out when none is.
namespace mapview {

// A label's box in logical units, y upward (top > bottom).
struct LabelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Whether two boxes share some area; boxes that only touch along an edge do not.
inline bool RectsOverlap(const LabelRect& a, const LabelRect& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct LabelCandidate {
  int priority = 0;  // lower goes first; equal priorities keep their order
  int count = 0;     // places to try, the preferred one first
  std::array<LabelRect, 4> places{};
};

// The place taken by each candidate (an index into its places), or -1 for a label left out.
std::vector<int> PlaceLabels(const std::vector<LabelCandidate>& candidates);

// The boxes already taken, bucketed by a square grid so that a test looks only at neighbours.
class TakenBoxes {
 public:
  explicit TakenBoxes(int cellSize);
  bool Collides(const LabelRect& box) const;
  void Take(const LabelRect& box);

 private:
  template <class Visit>
  void ForCells(const LabelRect& box, Visit visit) const;
  int m_cell;
  std::vector<LabelRect> m_boxes;
  std::unordered_map<std::int64_t, std::vector<int>> m_buckets;
};

}  // namespace mapview
