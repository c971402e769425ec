#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace scenery {

// Stable storage for records of one kind: addresses never move while the store lives, freed
// slots are reused, and records come from blocks that grow with the store up to 256 records,
// so a world-scale load asks the allocator a few hundred times, not once per record. Larger
// blocks would be mapped and unmapped one by one, each page faulted in afresh by every load.
template <class T>
class RecordStore {
 public:
  T* New() {
    if (!m_free.empty()) {
      T* record = m_free.back();
      m_free.pop_back();
      return record;
    }
    if (m_blocks.empty() || m_used == m_blockSize) {
      m_blockSize = m_blocks.empty() ? kFirstBlock : std::min(m_blockSize * 2, kLargestBlock);
      // Default-initialised: every field has its initialiser, so zeroing the block first
      // would only write each record twice.
      m_blocks.push_back(std::make_unique_for_overwrite<T[]>(m_blockSize));
      m_used = 0;
    }
    return &m_blocks.back()[m_used++];
  }

  void Free(T* record) {
    *record = T{};
    m_free.push_back(record);
  }

  void Clear() {
    m_blocks.clear();
    m_free.clear();
    m_used = m_blockSize = 0;
  }

 private:
  static constexpr std::size_t kFirstBlock = 16;
  static constexpr std::size_t kLargestBlock = 256;

  std::vector<std::unique_ptr<T[]>> m_blocks;
  std::size_t m_blockSize = 0;
  std::size_t m_used = 0;  // records handed out from the last block
  std::vector<T*> m_free;
};

}  // namespace scenery
