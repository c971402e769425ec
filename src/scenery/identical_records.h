#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scenery/records.h"

// Records that say the same as one already stored: the same VOR or beacon read from a file
// loaded twice under two names, or the same runway from two files whose areas overlap. A
// record is identical to another when every field read from the scenery agrees; what the
// program itself sets after a load (the label direction a map window turns, the ILS links, a
// runway number "Calculate ID" worked out) does not count.
namespace scenery::identical {

std::size_t Hash(const VorRecord& vor);
std::size_t Hash(const NdbRecord& ndb);
std::size_t Hash(const RunwayRecord& runway);
bool Same(const VorRecord& a, const VorRecord& b);
bool Same(const NdbRecord& a, const NdbRecord& b);
// A runway that came without a number (0) is the same as one whose number was worked out.
bool Same(const RunwayRecord& a, const RunwayRecord& b);

// The hash of a record folded to the 32 bits the tables keep.
template <class T>
std::uint32_t Hash32(const T& record) {
  const std::uint64_t h = Hash(record);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Records by content in an open-addressed table of (hash, position) pairs: a probe reads a
// record only when the hashes agree, so filling it costs one table slot per record.
template <class T>
class ContentTable {
 public:
  void Reserve(std::size_t records) {
    std::size_t capacity = 16;
    while (capacity < records * 2) capacity *= 2;
    if (capacity <= m_slots.size()) return;
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(capacity, Slot{});
    for (const Slot& slot : old) {
      if (slot.position != kEmpty) Place(slot);
    }
  }
  // The position of a record identical to `record` among `records`, or kEmpty.
  template <class Records>
  std::uint32_t Find(const Records& records, const T& record, std::uint32_t hash) const {
    if (m_slots.empty()) return kEmpty;
    for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      const Slot& slot = m_slots[i];
      if (slot.position == kEmpty) return kEmpty;
      if (slot.hash == hash && Same(*records[slot.position], record)) return slot.position;
    }
  }
  // Asks for the slot a probe of `hash` starts at, ahead of the probe: the table is too large
  // for the caches, and records are probed in an order known in advance.
  void Prefetch(std::uint32_t hash) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
  }
  void Insert(std::uint32_t hash, std::uint32_t position) {
    if ((m_size + 1) * 2 > m_slots.size()) Reserve(m_size + 1);
    Place({hash, position});
    ++m_size;
  }
  void Clear() {
    m_slots.clear();
    m_size = 0;
  }

  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kEmpty;
  };
  void Place(const Slot& entry) {
    std::size_t i = entry.hash & (m_slots.size() - 1);
    while (m_slots[i].position != kEmpty) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = entry;
  }

  std::vector<Slot> m_slots;
  std::size_t m_size = 0;
};

// The records of one list by content; the database clears it with the list. It follows the
// list lazily: records appended since the last look are indexed when the index is next
// asked, so filling a list stays linear.
template <class T>
class ListIndex {
 public:
  // The stored record identical to `record`, after indexing list[0 .. upTo).
  const T* Find(const std::vector<T*>& list, std::size_t upTo, const T& record) {
    CatchUp(list, upTo);
    const std::uint32_t at = m_table.Find(list, record, Hash32(record));
    return at == ContentTable<T>::kEmpty ? nullptr : list[at];
  }
  // Marks list[0 .. upTo) indexed, the last of them a kept record.
  void Insert(const std::vector<T*>& list, std::size_t upTo) {
    CatchUp(list, upTo - 1);
    m_table.Insert(Hash32(*list[upTo - 1]), static_cast<std::uint32_t>(upTo - 1));
    m_indexed = upTo;
  }
  void Clear() {
    m_table.Clear();
    m_indexed = 0;
  }

 private:
  void CatchUp(const std::vector<T*>& list, std::size_t upTo) {
    if (m_indexed >= upTo) return;
    m_table.Reserve(upTo);
    for (; m_indexed < upTo; ++m_indexed) {
      const T& record = *list[m_indexed];
      // A repeat added before the index looked is left out: the first copy answers.
      const std::uint32_t hash = Hash32(record);
      if (m_table.Find(list, record, hash) == ContentTable<T>::kEmpty) {
        m_table.Insert(hash, static_cast<std::uint32_t>(m_indexed));
      }
    }
  }

  ContentTable<T> m_table;
  std::size_t m_indexed = 0;
};

// Removes from list[first ..] each record identical to an earlier one, keeping the first and
// the order of the rest; `drop` is given each removed record. Returns how many were removed.
template <class T, class Drop>
std::size_t DropRepeats(std::vector<T*>& list, std::size_t first, ListIndex<T>& index,
                        Drop&& drop) {
  std::size_t kept = first, dropped = 0;
  for (std::size_t i = first; i < list.size(); ++i) {
    T* record = list[i];
    if (index.Find(list, kept, *record) != nullptr) {
      drop(record);
      ++dropped;
      continue;
    }
    list[kept++] = record;
    index.Insert(list, kept);
  }
  list.resize(kept);
  return dropped;
}

}  // namespace scenery::identical
