#include "basemap/byte_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace basemap {

bool ByteReader::ReadBytes(char* out, std::size_t count) {
  if (Remaining() < count) return false;
  std::memcpy(out, m_bytes.data() + m_offset, count);
  m_offset += count;
  return true;
}

bool ByteReader::ReadInt32(std::int32_t& value) {
  unsigned char b[4];
  if (!ReadBytes(reinterpret_cast<char*>(b), 4)) return false;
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
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

AtomicOutput::~AtomicOutput() {
  if (m_file != nullptr) std::fclose(m_file);
  if (!m_tempPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_tempPath, ec);
  }
}

bool AtomicOutput::Open(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  const std::filesystem::path target(path);
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = "." + target.filename().string() + "." + std::to_string(random()) + ".tmp";
    const std::string candidate = (target.parent_path() / name).string();
    m_file = std::fopen(candidate.c_str(), "wbx");  // exclusive: never reuse a stranger's file
    if (m_file != nullptr) {
      m_path = path;
      m_tempPath = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool AtomicOutput::Write(const std::string& bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
  return !m_failed;
}

bool AtomicOutput::WriteAt(long offset, const std::string& bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (std::fseek(m_file, offset, SEEK_SET) != 0) m_failed = true;
  if (!m_failed) Write(bytes);
  if (!m_failed && std::fseek(m_file, 0, SEEK_END) != 0) m_failed = true;
  return !m_failed;
}

bool AtomicOutput::Commit() {
  if (m_file == nullptr) return false;
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  if (m_failed || !closed) return false;
  std::error_code ec;
  std::filesystem::rename(m_tempPath, m_path, ec);
  if (ec) return false;
  m_tempPath.clear();
  return true;
}

}  // namespace basemap
