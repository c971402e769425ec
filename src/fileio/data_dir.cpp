#include "fileio/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fileio {
namespace fs = std::filesystem;

namespace {

std::string Clean(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string DataDirFor(const std::string& exeDir, const char* overrideDir) {
  if (overrideDir != nullptr && *overrideDir != '\0') return Clean(overrideDir);
  const fs::path parent = fs::path(exeDir.empty() ? "." : exeDir) / "..";
  std::error_code ec;
  if (fs::is_regular_file(parent / "data" / kBuildTreeMarker, ec)) return Clean(parent / "data");
  return Clean(parent / "share" / "pelmar");
}

std::string ProgramDataDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return DataDirFor(ec ? std::string(".") : exe.parent_path().string(), std::getenv("PELMAR_DATA_DIR"));
}

}  // namespace fileio
