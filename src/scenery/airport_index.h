#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scenery/records.h"

// The airports of the database by position, for the duplicate test of the airports a load
// reads. Each entry keeps what the test needs, so a probe reads no record. Entries are chained
// per 0.4-degree square of the earth straight from a table indexed by the square, so a probe
// reads at most four chain heads and hashes nothing; a bitmap of the occupied squares answers
// most probes without touching the table at all.
namespace scenery {

class AirportIndex {
 public:
  explicit AirportIndex(const std::vector<AirportRecord*>& airports);

  void Add(const AirportRecord& airport);

  // The loader's form: the square of a position is worked out once, its chain head fetched
  // while the duplicate test runs and the record is made (the table is too large for the
  // caches), and the airport added from the values it was read with.
  std::size_t Locate(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;
  void Add(std::size_t square, std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
           std::int32_t elevationDm, char initial);

  // Whether a stored airport makes `candidate` a duplicate: elevations within 3 metres and
  // closer than 0.025 degrees, or within 0.05 degrees when the stored airport's name starts
  // with `initial` (the first character of the candidate's scenery name).
  bool HasDuplicate(const AirportRecord& candidate, char initial) const {
    return HasDuplicate(candidate.latMicroDeg, candidate.lonMicroDeg, candidate.elevationDm,
                        initial);
  }
  bool HasDuplicate(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::int32_t elevationDm,
                    char initial) const;

 private:
  struct Entry {
    std::int32_t latMicroDeg, lonMicroDeg, elevationDm;
    std::uint32_t next;  // the next entry of the same square
    char initial;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // The table slot of the square at (row, col), both counted from the south-west corner of
  // the earth; squares off the earth (damaged positions) share the slots after the earth's.
  static std::size_t Slot(std::int64_t row, std::int64_t col);
  bool Occupied(std::size_t slot) const {
    return ((m_occupied[slot / 64] >> (slot % 64)) & 1) != 0;
  }

  std::vector<Entry> m_entries;
  // Chain heads; a head is written when its square's bit is first set and read only after,
  // so the table is never cleared and its pages are touched only where airports are.
  std::unique_ptr<std::uint32_t[]> m_heads;
  std::vector<std::uint64_t> m_occupied;
};

}  // namespace scenery
