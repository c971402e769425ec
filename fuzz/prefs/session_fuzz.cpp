// The saved window list and the start-up settings read from an arbitrary profile. What is read
// must be written and read back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "prefs/app_settings.h"
#include "prefs/saved_windows.h"

namespace {

struct FuzzFolder {
  std::filesystem::path path;
  FuzzFolder() {
    const std::filesystem::path base =
        access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pelmar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static const std::string path = (folder.path / "PELMAR.INI").string();
  static const std::string copy = (folder.path / "COPY.INI").string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  std::filesystem::remove(copy);

  const prefs::Profile profile(path);
  const prefs::AppSettings settings = prefs::ReadSettings(profile);
  if ((settings.restoreWindows != 0 && settings.restoreWindows != 1) ||
      (settings.loadLastSet != 0 && settings.loadLastSet != 1))
    std::abort();
  const std::vector<prefs::SavedWindow> windows = prefs::ReadSavedWindows(profile);
  if (windows.size() > static_cast<std::size_t>(prefs::kMaxSavedWindows)) std::abort();
  prefs::Profile written(copy);
  if (prefs::WriteSavedWindows(written, windows) && prefs::ReadSavedWindows(prefs::Profile(copy)) != windows)
    std::abort();
  return 0;
}
