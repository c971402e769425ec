#include "fileio/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A prefix with bin/ and the folders a case asks for: "data" (a folder of that name),
// "marker" (data/ holding the build tree's marker), "share" (share/pelmar).
struct Layout {
  const char* what;
  bool data, marker, share;
  const char* override;
  const char* expected;  // relative to the prefix, or absolute when it starts with '/'
};

TEST(DataDir, OverrideThenBuildTreeThenInstalled) {
  const Layout cases[] = {
      {"installed", false, false, true, nullptr, "share/pelmar"},
      // ~/.local/bin beside an unrelated ~/data: the installed data, not the stranger.
      {"installed beside an unrelated data folder", true, false, true, nullptr, "share/pelmar"},
      {"nothing there yet: still the installed place", true, false, false, nullptr, "share/pelmar"},
      {"build tree", true, true, false, nullptr, "data"},
      {"build tree wins over an installed copy", true, true, true, nullptr, "data"},
      {"empty override is no override", true, true, true, "", "data"},
      {"override beats the build tree", true, true, true, "/opt/pelmar-data/", "/opt/pelmar-data"},
      {"override beats the installed data", false, false, true, "/srv/p", "/srv/p"},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    if (c.data) fs::create_directories(prefix.Path() / "data");
    if (c.marker) std::ofstream(prefix.Path() / "data" / fileio::kBuildTreeMarker) << "x\n";
    if (c.share) fs::create_directories(prefix.Path() / "share" / "pelmar");
    const std::string expected =
        c.expected[0] == '/' ? c.expected : (prefix.Path() / c.expected).string();
    EXPECT_EQ(fileio::DataDirFor((prefix.Path() / "bin").string(), c.override), expected);
  }
}

TEST(DataDir, AMarkerThatIsAFolderDoesNotMakeABuildTree) {
  test_support::TempFolder prefix;
  fs::create_directories(prefix.Path() / "bin");
  fs::create_directories(prefix.Path() / "data" / fileio::kBuildTreeMarker);
  EXPECT_EQ(fileio::DataDirFor((prefix.Path() / "bin").string(), nullptr),
            (prefix.Path() / "share" / "pelmar").string());
}

TEST(DataDir, ThisBuildsProgramsReadTheBuildTree) {
  // The test binaries live in build/tests, beside build/data and its marker.
  EXPECT_TRUE(fs::is_regular_file(fs::path(PELMAR_TEST_BINARY_DIR) / "data" / fileio::kBuildTreeMarker));
}

}  // namespace
