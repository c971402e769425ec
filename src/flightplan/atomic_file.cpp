#include "flightplan/atomic_file.h"

#include <cstdio>
#include <random>

namespace flightplan {

namespace {

// Creates a file that did not exist before ("x" mode), in the same folder as `path` so that
// the rename stays within one file system.
std::FILE* CreateTemporary(const std::string& path, std::string& tempPath) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = path + ".tmp" + std::to_string(random() % 1000000u);
    if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx")) return file;
  }
  return nullptr;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string tempPath;
  std::FILE* file = CreateTemporary(path, tempPath);
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tempPath.c_str());
  return ok;
}

}  // namespace flightplan
