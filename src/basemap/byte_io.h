#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace basemap {

// Little-endian reads from a byte buffer that never step past its end.
class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

  std::size_t Offset() const { return m_offset; }
  std::size_t Remaining() const { return m_bytes.size() - m_offset; }
  void Seek(std::size_t offset) { m_offset = offset < m_bytes.size() ? offset : m_bytes.size(); }

  bool ReadInt32(std::int32_t& value);
  bool ReadInt8(std::int8_t& value);
  bool ReadUInt8(std::uint8_t& value);
  // Copies `count` bytes; false (and nothing consumed) when fewer remain.
  bool ReadBytes(char* out, std::size_t count);

 private:
  const std::string& m_bytes;
  std::size_t m_offset = 0;
};

void AppendInt32(std::string& out, std::int32_t value);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace basemap
