#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Memory for the many short lists a database's records hold (an airport's runways): taken
// from blocks the database owns and given back all at once when it clears, instead of one
// allocation per list. Allocators without an arena use the ordinary heap, so lists made
// outside a database, and copies of a record, stand on their own.
namespace scenery {

class ListArena {
 public:
  ListArena() = default;
  ListArena(const ListArena&) = delete;
  ListArena& operator=(const ListArena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t align) {
    std::size_t at = (m_used + align - 1) & ~(align - 1);
    if (m_blocks.empty() || at + bytes > m_blockSize) {
      // Blocks grow with the database but stay small enough to come from the heap's free
      // memory rather than fresh pages on every load.
      m_blockSize = std::max(
          bytes, m_blocks.empty() ? kFirstBlock : std::min(m_blockSize * 2, kLargestBlock));
      m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_blockSize));
      at = 0;
    }
    m_used = at + bytes;
    return m_blocks.back().get() + at;
  }

  void Clear() {
    m_blocks.clear();
    m_blockSize = m_used = 0;
  }

 private:
  static constexpr std::size_t kFirstBlock = 1024;
  static constexpr std::size_t kLargestBlock = 64 * 1024;

  std::vector<std::unique_ptr<std::byte[]>> m_blocks;
  std::size_t m_blockSize = 0;
  std::size_t m_used = 0;  // bytes handed out from the last block
};

// A list in an arena frees nothing; its memory goes with the arena.
template <class T>
class ListAllocator {
 public:
  using value_type = T;
  // A list moved into a record takes its arena along; a copied one uses the heap.
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  ListAllocator() = default;
  explicit ListAllocator(ListArena* arena) : m_arena(arena) {}
  template <class U>
  ListAllocator(const ListAllocator<U>& other) : m_arena(other.arena()) {}  // NOLINT: rebinding

  T* allocate(std::size_t n) {
    if (m_arena == nullptr) return std::allocator<T>().allocate(n);
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(m_arena->Allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (m_arena == nullptr) std::allocator<T>().deallocate(p, n);
  }

  ListAllocator select_on_container_copy_construction() const { return {}; }
  ListArena* arena() const { return m_arena; }

  template <class U>
  bool operator==(const ListAllocator<U>& other) const {
    return m_arena == other.arena();
  }

 private:
  ListArena* m_arena = nullptr;
};

}  // namespace scenery
