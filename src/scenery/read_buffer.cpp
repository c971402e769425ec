#include "scenery/read_buffer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace scenery {

ReadBuffer::ReadBuffer()
    : m_data(std::make_unique_for_overwrite<unsigned char[]>(kSize + kMaxRequest)) {}

ReadBuffer::~ReadBuffer() { Close(); }

bool ReadBuffer::Open(const std::string& path) {
  Close();
  // A folder or a device would open, read as nothing, or block; only plain files are scenery.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  m_file = std::fopen(path.c_str(), "rb");
  if (m_file == nullptr) return false;
  // The window is the only buffer: a refill reads straight into it in one call, rather than
  // partly through the stream's own buffer and a second read.
  std::setvbuf(m_file, nullptr, _IONBF, 0);
  if (std::fseek(m_file, 0, SEEK_END) == 0) {
    const long size = std::ftell(m_file);
    m_fileSize = size > 0 ? size : 0;
  }
  std::fseek(m_file, 0, SEEK_SET);
  return true;
}

void ReadBuffer::Close() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  m_fileSize = 0;
  m_start = -1;
  m_held = 0;
  m_reads = m_bytesRead = 0;
}

const unsigned char* ReadBuffer::Refill(std::int64_t offset, std::size_t size) {
  size = std::min(size, kMaxRequest);
  if (m_start >= 0 && offset >= m_start &&
      offset + static_cast<std::int64_t>(size) <= m_start + static_cast<std::int64_t>(m_held)) {
    return m_data.get() + (offset - m_start);
  }
  std::size_t got = 0;
  if (m_file != nullptr && offset >= 0 && offset < m_fileSize &&
      std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0) {
    got = std::fread(m_data.get(), 1, kSize, m_file);
    ++m_reads;
    m_bytesRead += static_cast<std::int64_t>(got);
  }
  std::memset(m_data.get() + got, 0, kSize + kMaxRequest - got);
  m_start = offset;
  // A window that reached the end of the file also knows the zeros after it.
  const bool reachedEnd = offset < 0 || offset + static_cast<std::int64_t>(got) >= m_fileSize;
  m_held = reachedEnd ? kSize : got;
  if (offset < 0) {
    m_held = 0;  // never serve the bytes before the file from the window
    m_start = -1;
  }
  return m_data.get();
}

}  // namespace scenery
