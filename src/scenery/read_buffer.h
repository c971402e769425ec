#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace scenery {

// The reader's single 64000-byte window on a scenery file. A request of at most 64 bytes is
// served from the bytes held when it lies inside them; otherwise the window is refilled from
// the requested offset. Bytes beyond the end of the file (or before its start) read as zero,
// which ends every record loop.
class ReadBuffer {
 public:
  static constexpr std::size_t kSize = 64000;
  static constexpr std::size_t kMaxRequest = 64;

  ReadBuffer();
  ~ReadBuffer();
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_file != nullptr; }
  // Reads from the file since it was opened, and the bytes they brought: what a walk costs.
  std::int64_t Reads() const { return m_reads; }
  std::int64_t BytesRead() const { return m_bytesRead; }
  std::int64_t FileSize() const { return m_fileSize; }

  // `size` bytes at `offset`, size <= kMaxRequest. Valid until the next request.
  const unsigned char* Request(std::int64_t offset, std::size_t size) {
    // Nearly every request of a section walk is served from the window: kept inline.
    if (size <= kMaxRequest && m_start >= 0 && offset >= m_start &&
        offset + static_cast<std::int64_t>(size) <= m_start + static_cast<std::int64_t>(m_held)) {
      return m_data.get() + (offset - m_start);
    }
    return Refill(offset, size);
  }

  // After a request at `offset`: how many bytes from `offset` on are held (at least the size
  // requested). Lets a scan look ahead without a request per byte.
  std::size_t HeldFrom(std::int64_t offset) const {
    return static_cast<std::size_t>(m_start + static_cast<std::int64_t>(m_held) - offset);
  }

 private:
  const unsigned char* Refill(std::int64_t offset, std::size_t size);

  std::FILE* m_file = nullptr;
  std::int64_t m_fileSize = 0;
  // kSize bytes, then a zero tail; nothing is read from it before the first refill writes it,
  // so it is not cleared when made (one buffer per file of a load).
  std::unique_ptr<unsigned char[]> m_data;
  std::int64_t m_start = -1;  // file offset of m_data[0]
  std::size_t m_held = 0;             // bytes of the window that are known
  std::int64_t m_reads = 0, m_bytesRead = 0;
};

// Little-endian field readers.
inline std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t S16(const unsigned char* p) { return static_cast<std::int16_t>(U16(p)); }
inline std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t S32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

}  // namespace scenery
