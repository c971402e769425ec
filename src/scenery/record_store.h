#pragma once

#include <deque>
#include <vector>

namespace scenery {

// Stable storage for records of one kind: addresses never move while the store lives, freed
// slots are reused, and a load allocates in blocks instead of once per record.
template <class T>
class RecordStore {
 public:
  T* New() {
    if (!m_free.empty()) {
      T* record = m_free.back();
      m_free.pop_back();
      return record;
    }
    return &m_items.emplace_back();
  }

  void Free(T* record) {
    *record = T{};
    m_free.push_back(record);
  }

  void Clear() {
    m_items.clear();
    m_free.clear();
  }

 private:
  std::deque<T> m_items;
  std::vector<T*> m_free;
};

}  // namespace scenery
