#pragma once

#include <cstdint>
#include <vector>

#include "scenery/records.h"

// The airports of the database by position, for the duplicate test of the airports a load
// reads. Each entry keeps what the test needs, so a probe reads no record; a coarse bitmap of
// the occupied parts of the earth answers most probes without touching the cells at all.
namespace scenery {

class AirportIndex {
 public:
  explicit AirportIndex(const std::vector<AirportRecord*>& airports);

  void Add(const AirportRecord& airport);
  // Starts fetching the cell a later Add at this position will write: the cells are spread
  // over a table too large for the caches, and the record is made in the meantime.
  void Prefetch(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;

  // Whether a stored airport makes `candidate` a duplicate: elevations within 3 metres and
  // closer than 0.025 degrees, or within 0.05 degrees when the stored airport's name starts
  // with `initial` (the first character of the candidate's scenery name).
  bool HasDuplicate(const AirportRecord& candidate, char initial) const;

 private:
  struct Entry {
    std::int32_t latMicroDeg, lonMicroDeg, elevationDm;
    char initial;
    std::uint32_t next;  // the next entry of the same cell
  };
  struct Slot {
    std::uint32_t key;
    std::uint32_t head;  // kNone: the slot is free
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::size_t FindSlot(std::uint32_t key) const;
  void Rehash(std::size_t atLeast);
  // The bitmap's word and bit for a point on the earth, or false off it.
  static bool Coarse(std::int64_t latMicroDeg, std::int64_t lonMicroDeg, std::size_t& bit);

  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  std::vector<std::uint64_t> m_occupied;
};

}  // namespace scenery
