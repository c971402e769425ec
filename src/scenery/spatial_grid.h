#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace scenery {

// Buckets of item indices by square cells of latitude and longitude (millionths of a degree).
// Lets the load's nearness tests look only at the few items close by. The cells are an
// open-addressed table whose slots head chains threaded through one array, so a grid of any
// size costs a handful of allocations.
class SpatialGrid {
 public:
  explicit SpatialGrid(double cellDeg) : m_cellMicroDeg(cellDeg * 1e6) {}

  void Reserve(std::size_t count) {
    m_items.reserve(count);
    m_next.reserve(count);
    if (count * 2 > m_slots.size()) Rehash(count * 2);
  }

  void Insert(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::uint32_t item) {
    if ((m_used + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    const std::uint64_t key = Key(Cell(latMicroDeg), Cell(lonMicroDeg));
    Slot& slot = m_slots[FindSlot(key)];
    if (slot.head == kNone) {
      slot.key = key;
      ++m_used;
    }
    m_next.push_back(slot.head);
    slot.head = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(item);
  }

  // Calls visit(item) for every item in the cells that cover the box (degrees); a superset of
  // the items inside it, in no particular order.
  template <class Visit>
  void ForEachNear(double southDeg, double northDeg, double westDeg, double eastDeg,
                   Visit visit) const {
    if (m_used == 0 || !(southDeg <= northDeg) || !(westDeg <= eastDeg)) return;
    const std::int64_t s = Cell(southDeg * 1e6), n = Cell(northDeg * 1e6);
    const std::int64_t w = Cell(westDeg * 1e6), e = Cell(eastDeg * 1e6);
    if ((n - s + 1) * (e - w + 1) > static_cast<std::int64_t>(m_used)) {
      for (std::uint32_t item : m_items) visit(item);
      return;
    }
    for (std::int64_t la = s; la <= n; ++la) {
      for (std::int64_t lo = w; lo <= e; ++lo) {
        const Slot& slot = m_slots[FindSlot(Key(la, lo))];
        for (std::uint32_t at = slot.head; at != kNone; at = m_next[at]) visit(m_items[at]);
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
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t head = kNone;  // kNone: the slot is free
  };

  std::int64_t Cell(double microDeg) const {
    const double cell = std::floor(microDeg / m_cellMicroDeg);
    // Far outside the earth: one shared cell keeps the key arithmetic defined.
    if (!(cell > -1e9 && cell < 1e9)) return cell > 0 ? 1000000000 : -1000000000;
    return static_cast<std::int64_t>(cell);
  }
  static std::uint64_t Key(std::int64_t lat, std::int64_t lon) {
    return (static_cast<std::uint64_t>(lat) << 32) ^ static_cast<std::uint64_t>(lon & 0xFFFFFFFF);
  }
  static std::uint64_t Mix(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
  }
  // The slot holding `key`, or the free slot where it would go (the table is never more
  // than half full, and not empty once anything is inserted).
  std::size_t FindSlot(std::uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(Mix(key)) & mask;
    while (m_slots[at].head != kNone && m_slots[at].key != key) at = (at + 1) & mask;
    return at;
  }
  void Rehash(std::size_t atLeast) {
    std::size_t size = 16;
    while (size < atLeast) size *= 2;
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(size, Slot{});
    for (const Slot& slot : old) {
      if (slot.head != kNone) m_slots[FindSlot(slot.key)] = slot;
    }
  }

  double m_cellMicroDeg;
  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  std::vector<std::uint32_t> m_items;
  std::vector<std::uint32_t> m_next;
};

}  // namespace scenery
