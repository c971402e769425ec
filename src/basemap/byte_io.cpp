/*
 * Decodes and encodes little-endian integers byte by byte, independent of the machine's byte
 * order, and loads whole files. The typed reads all go through ReadBytes, so its bounds check
 * covers them and a failed read leaves both value and position unchanged. The reader refers to the
 * caller's string, which must outlive it.
 */
#include "basemap/byte_io.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace basemap {

bool ByteReader::ReadBytes(char* out, std::size_t count) {
  // Comparing with what remains avoids an overflow in offset plus count. Seek's clamp keeps that
  // subtraction from going below zero.
  if (Remaining() < count) return false;
  std::memcpy(out, m_bytes.data() + m_offset, count);
  m_offset += count;
  return true;
}

bool ByteReader::ReadInt32(std::int32_t& value) {
  unsigned char b[4];
  if (!ReadBytes(reinterpret_cast<char*>(b), 4)) return false;
  // Unsigned bytes prevent sign extension: 01 02 00 00 gives 513, FE FF FF FF gives -2.
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) |
                          (static_cast<std::uint32_t>(b[3]) << 24);
  value = static_cast<std::int32_t>(u);
  return true;
}

bool ByteReader::ReadInt8(std::int8_t& value) {
  char c;
  if (!ReadBytes(&c, 1)) return false;
  value = static_cast<std::int8_t>(static_cast<unsigned char>(c));
  return true;
}

bool ByteReader::ReadUInt8(std::uint8_t& value) {
  char c;
  if (!ReadBytes(&c, 1)) return false;
  value = static_cast<std::uint8_t>(c);
  return true;
}

void AppendInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  // The last read usually falls short and fails, but gcount still holds its bytes: 70000 bytes
  // arrive as 65536 and then 4464. An empty file gives an empty string, not nullopt.
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace basemap
