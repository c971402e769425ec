/*
 * Answers whether an airport about to be stored repeats one already held. A position is reduced to
 * a square, the square to a slot, and the slot leads to a chain of entries linked by index. Adding
 * and probing must derive slots through the same `Row`, `Col` and `Slot`, or stored airports would
 * not be found again. Squares that share a slot only lengthen the walk, since each entry is still
 * measured.
 */
#include "scenery/airport_index.h"

#include <cstdlib>

#include "scenery/association.h"

namespace scenery {

namespace {

constexpr double kDuplicateDeg2 = 0.000625;
constexpr double kDuplicateSameInitialDeg2 = 0.0025;
constexpr std::int32_t kElevationSlackDm = 30;
// Half the side of the box around a candidate that holds every duplicate, with a margin; the
// box is narrower than a square, so it touches at most two rows and two columns of them.
constexpr std::int64_t kReachMicroDeg = 50005;

// Gives 450 rows by 900 columns. The side must stay longer than the reach box (400000 against
// 100010), which is what limits a probe to four squares.
constexpr std::int64_t kSquareMicroDeg = 400000;
constexpr std::int64_t kRows = 180000000 / kSquareMicroDeg;
constexpr std::int64_t kCols = 360000000 / kSquareMicroDeg;
constexpr std::size_t kEarthSlots = static_cast<std::size_t>(kRows * kCols);
constexpr std::size_t kSlots = std::size_t{1} << 19;  // the earth's 405000 and room for damage
static_assert(kEarthSlots < kSlots);

// Rows and columns of squares; below the south-west corner they go negative.
std::int64_t Row(std::int64_t latMicroDeg) {
  // Division alone truncates toward zero and would fold the strip just south of the corner into
  // row 0. The shift makes it a floor: -1 becomes -400000 / 400000 = -1.
  const std::int64_t at = latMicroDeg + 90000000;
  return (at >= 0 ? at : at - (kSquareMicroDeg - 1)) / kSquareMicroDeg;
}
std::int64_t Col(std::int64_t lonMicroDeg) {
  const std::int64_t at = lonMicroDeg + 180000000;
  return (at >= 0 ? at : at - (kSquareMicroDeg - 1)) / kSquareMicroDeg;
}

}  // namespace

std::size_t AirportIndex::Slot(std::int64_t row, std::int64_t col) {
  // Latitude 90 gives row 450 and longitude 180 column 900, so those edges also fall through to
  // the hashed slots.
  if (row >= 0 && row < kRows && col >= 0 && col < kCols) {
    return static_cast<std::size_t>(row * kCols + col);
  }
  auto key =
      static_cast<std::uint64_t>(row) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(col);
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return kEarthSlots + static_cast<std::size_t>(key % (kSlots - kEarthSlots));
}

AirportIndex::AirportIndex(const std::vector<AirportRecord*>& airports)
    : m_heads(std::make_unique_for_overwrite<std::uint32_t[]>(kSlots)), m_occupied(kSlots / 64, 0) {
  m_entries.reserve(airports.size() + 4096);  // a load brings thousands
  for (const AirportRecord* airport : airports) Add(*airport);
}

void AirportIndex::Add(const AirportRecord& airport) {
  Add(Locate(airport.latMicroDeg, airport.lonMicroDeg), airport.latMicroDeg, airport.lonMicroDeg,
      airport.elevationDm, airport.name.empty() ? '\0' : airport.name.front());
}

std::size_t AirportIndex::Locate(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  const std::size_t square = Slot(Row(latMicroDeg), Col(lonMicroDeg));
  __builtin_prefetch(&m_heads[square], 1);
  return square;
}

void AirportIndex::Add(std::size_t square, std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                       std::int32_t elevationDm, char initial) {
  std::uint64_t& word = m_occupied[square / 64];
  const std::uint64_t bit = std::uint64_t{1} << (square % 64);
  // The old head is read before it is replaced, and the size is taken before the push, while it is
  // still the new entry's index.
  const std::uint32_t next = (word & bit) != 0 ? m_heads[square] : kNone;
  word |= bit;
  m_heads[square] = static_cast<std::uint32_t>(m_entries.size());
  m_entries.push_back({latMicroDeg, lonMicroDeg, elevationDm, next, initial});
}

bool AirportIndex::HasDuplicate(std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                                std::int32_t elevationDm, char initial) const {
  const std::int64_t lat = latMicroDeg, lon = lonMicroDeg;
  // In 64 bits the reach cannot overflow. Latitude 0.38 spans 0.329995 to 0.430005 and so probes
  // rows 225 and 226.
  const std::int64_t row0 = Row(lat - kReachMicroDeg), row1 = Row(lat + kReachMicroDeg);
  const std::int64_t col0 = Col(lon - kReachMicroDeg), col1 = Col(lon + kReachMicroDeg);
  for (std::int64_t row = row0; row <= row1; ++row) {
    for (std::int64_t col = col0; col <= col1; ++col) {
      const std::size_t slot = Slot(row, col);
      if (!Occupied(slot)) continue;
      for (std::uint32_t at = m_heads[slot]; at != kNone; at = m_entries[at].next) {
        const Entry& e = m_entries[at];
        if (std::abs(static_cast<std::int64_t>(e.elevationDm) - elevationDm) > kElevationSlackDm) {
          continue;
        }
        const double d2 =
            association::SquaredDegrees(e.latMicroDeg, e.lonMicroDeg, latMicroDeg, lonMicroDeg);
        // At 0.03 degrees apart d2 is 0.0009, a duplicate only if the initials match.
        if (d2 < kDuplicateDeg2 || (d2 <= kDuplicateSameInitialDeg2 && e.initial == initial)) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace scenery
