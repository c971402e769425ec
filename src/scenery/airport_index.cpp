#include "scenery/airport_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scenery/association.h"
#include "scenery/cell_points.h"

namespace scenery {

namespace {

constexpr double kDuplicateDeg2 = 0.000625;
constexpr double kDuplicateSameInitialDeg2 = 0.0025;
constexpr std::int32_t kElevationSlackDm = 30;
// Half the side of the box around a candidate that holds every duplicate, with a margin.
constexpr std::int64_t kReachMicroDeg = 50005;

// The bitmap covers the earth in squares of 0.4 degree.
constexpr std::int64_t kCoarseMicroDeg = 400000;
constexpr std::int64_t kCoarseRows = 180000000 / kCoarseMicroDeg;
constexpr std::int64_t kCoarseCols = 360000000 / kCoarseMicroDeg;

std::uint64_t Mix(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return key;
}

}  // namespace

AirportIndex::AirportIndex(const std::vector<AirportRecord*>& airports)
    : m_occupied(static_cast<std::size_t>((kCoarseRows * kCoarseCols + 63) / 64), 0) {
  m_entries.reserve(airports.size());
  Rehash(std::max<std::size_t>(airports.size() * 2, 1 << 14));  // a load brings thousands
  for (const AirportRecord* airport : airports) Add(*airport);
}

bool AirportIndex::Coarse(std::int64_t latMicroDeg, std::int64_t lonMicroDeg, std::size_t& bit) {
  if (latMicroDeg < -90000000 || latMicroDeg >= 90000000 || lonMicroDeg < -180000000 ||
      lonMicroDeg >= 180000000) {
    return false;
  }
  const std::int64_t row = (latMicroDeg + 90000000) / kCoarseMicroDeg;
  const std::int64_t col = (lonMicroDeg + 180000000) / kCoarseMicroDeg;
  bit = static_cast<std::size_t>(row * kCoarseCols + col);
  return true;
}

std::size_t AirportIndex::FindSlot(std::uint32_t key) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = static_cast<std::size_t>(Mix(key)) & mask;
  while (m_slots[at].head != kNone && m_slots[at].key != key) at = (at + 1) & mask;
  return at;
}

void AirportIndex::Rehash(std::size_t atLeast) {
  std::size_t size = 16;
  while (size < atLeast) size *= 2;
  if (size <= m_slots.size()) return;
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(size, Slot{0, kNone});
  for (const Slot& slot : old) {
    if (slot.head != kNone) m_slots[FindSlot(slot.key)] = slot;
  }
}

void AirportIndex::Add(const AirportRecord& airport) {
  if ((m_used + 1) * 4 > m_slots.size() * 3) Rehash(m_slots.size() * 2);  // three quarters full
  const std::uint32_t key =
      CellPoints::Key(CellPoints::Cell(airport.latMicroDeg), CellPoints::Cell(airport.lonMicroDeg));
  Slot& slot = m_slots[FindSlot(key)];
  if (slot.head == kNone) {
    slot.key = key;
    ++m_used;
  }
  m_entries.push_back({airport.latMicroDeg, airport.lonMicroDeg, airport.elevationDm,
                       airport.name.empty() ? '\0' : airport.name.front(), slot.head});
  slot.head = static_cast<std::uint32_t>(m_entries.size() - 1);
  std::size_t bit = 0;
  if (Coarse(airport.latMicroDeg, airport.lonMicroDeg, bit)) {
    m_occupied[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

void AirportIndex::Prefetch(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  const std::uint32_t key =
      CellPoints::Key(CellPoints::Cell(latMicroDeg), CellPoints::Cell(lonMicroDeg));
  __builtin_prefetch(&m_slots[static_cast<std::size_t>(Mix(key)) & (m_slots.size() - 1)], 1);
}

bool AirportIndex::HasDuplicate(const AirportRecord& candidate, char initial) const {
  const std::int64_t lat = candidate.latMicroDeg, lon = candidate.lonMicroDeg;
  // Nothing stored in the squares the box touches (the box lies on the earth): no duplicate.
  std::size_t southWest = 0, northEast = 0;
  if (Coarse(lat - kReachMicroDeg, lon - kReachMicroDeg, southWest) &&
      Coarse(lat + kReachMicroDeg, lon + kReachMicroDeg, northEast)) {
    bool occupied = false;
    for (std::size_t row = southWest; row <= northEast && !occupied;
         row += static_cast<std::size_t>(kCoarseCols)) {
      const std::size_t width = northEast % kCoarseCols - southWest % kCoarseCols;
      for (std::size_t bit = row; bit <= row + width; ++bit) {
        occupied = occupied || ((m_occupied[bit / 64] >> (bit % 64)) & 1) != 0;
      }
    }
    if (!occupied) return false;
  }
  for (std::int32_t row = CellPoints::Cell(lat - kReachMicroDeg);
       row <= CellPoints::Cell(lat + kReachMicroDeg); ++row) {
    for (std::int32_t col = CellPoints::Cell(lon - kReachMicroDeg);
         col <= CellPoints::Cell(lon + kReachMicroDeg); ++col) {
      const Slot& slot = m_slots[FindSlot(CellPoints::Key(row, col))];
      for (std::uint32_t at = slot.head; at != kNone; at = m_entries[at].next) {
        const Entry& e = m_entries[at];
        if (std::abs(static_cast<std::int64_t>(e.elevationDm) - candidate.elevationDm) >
            kElevationSlackDm) {
          continue;
        }
        const double d2 = association::SquaredDegrees(e.latMicroDeg, e.lonMicroDeg,
                                                      candidate.latMicroDeg, candidate.lonMicroDeg);
        if (d2 < kDuplicateDeg2 || (d2 <= kDuplicateSameInitialDeg2 && e.initial == initial)) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace scenery
