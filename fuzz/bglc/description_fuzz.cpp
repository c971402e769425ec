// The scenery compiler on an arbitrary description: JSON when it starts with '{', else the
// text form, then compiled. Bad input must end in a DescriptionError, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bglc/description.h"

namespace {

// An empty folder that relative variation-table paths resolve against; removed at exit.
struct FuzzFolder {
  std::filesystem::path path;
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmar-fuzz-XXXXXX").string();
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
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  try {
    const bglc::Description description = first != std::string::npos && text[first] == '{'
                                              ? bglc::ParseJson(text, folder.path.string())
                                              : bglc::ParseText(text, folder.path.string());
    (void)bglc::Compile(description);
  } catch (const bglc::DescriptionError&) {
  }
  return 0;
}
