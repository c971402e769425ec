#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A temporary folder for generated benchmark files, removed when the process exits; or, when
// PELMAR_BENCH_DIR names a folder, that folder, kept for a profiler run on the same files.
class BenchFolder {
 public:
  BenchFolder() {
    if (const char* keep = std::getenv("PELMAR_BENCH_DIR"); keep != nullptr && *keep != '\0') {
      m_path = keep;
      m_keep = true;
      std::filesystem::create_directories(m_path);
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmar-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!m_keep) std::filesystem::remove_all(m_path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = (m_path / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      throw std::runtime_error("cannot write " + path);
    }
    std::fclose(file);
    return path;
  }
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
  bool m_keep = false;
};

// Reads a whole file through a 64000-byte buffer, as a plain baseline; returns a byte sum so
// the reads cannot be optimised away.
inline std::uint64_t ReadWholeFile(const std::string& path, std::vector<unsigned char>& buffer) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::uint64_t sum = 0;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
    sum += buffer[got - 1];
  }
  std::fclose(file);
  return sum;
}
