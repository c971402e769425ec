// The profile on an arbitrary file. The bytes up to the first NUL are the file; after it,
// NUL-separated, come a section, a key and a value to write. A write that succeeds must read
// back unchanged, from memory and from the rewritten file, and a deleted key must be gone.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "prefs/profile.h"

namespace {

// A private folder for the profile, on a memory file system when there is one (the writer
// flushes to the disk); removed at exit.
struct FuzzFolder {
  std::filesystem::path path;
  FuzzFolder() {
    const std::filesystem::path base =
        access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                      : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pelmar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::string_view NextField(std::string_view& rest) {
  const std::size_t nul = rest.find('\0');
  const std::string_view field = rest.substr(0, nul);
  rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  return field;
}

constexpr std::string_view kMissing = "\x01missing";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static const std::string path = (folder.path / "PELMAR.INI").string();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view contents = NextField(rest);
  const std::string_view section = NextField(rest);
  const std::string_view key = NextField(rest);
  const std::string_view value = NextField(rest);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!contents.empty() && std::fwrite(contents.data(), 1, contents.size(), file) != contents.size())
    std::abort();
  std::fclose(file);

  prefs::Profile profile(path);
  (void)profile.GetInt(section, key, -1);
  (void)profile.GetString(section, key, kMissing);
  (void)profile.GetInt("Options", "Units", 0);
  (void)profile.GetString("Recent File List", "File1", "");

  if (profile.WriteString(section, key, value)) {
    if (profile.GetString(section, key, kMissing) != value) std::abort();
    if (prefs::Profile(path).GetString(section, key, kMissing) != value) std::abort();
  }
  if (profile.WriteInt(section, "Count", -42) && prefs::Profile(path).GetInt(section, "Count", 0) != -42)
    std::abort();
  if (profile.DeleteKey(section, key) && prefs::Profile(path).GetString(section, key, kMissing) != kMissing)
    std::abort();
  if (profile.DeleteSection(section) &&
      prefs::Profile(path).GetString(section, "Count", kMissing) != kMissing)
    std::abort();
  return 0;
}
