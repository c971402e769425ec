// Every writer of the user's files, where the save cannot happen: each reports its failure
// and leaves the old file as it was, with no temporary behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "basemap/map_file.h"
#include "fileio/atomic_file.h"
#include "flightplan/flight_plan_file.h"
#include "flightplan/gpx.h"
#include "geojson_import/geojson_import.h"
#include "prefs/profile.h"
#include "temp_folder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

struct Writer {
  const char* name;
  const char* oldContents;
  // Saves to the path; the message it reports, empty on success.
  std::function<std::string(const std::string& path, const std::string& input)> save;
  std::function<std::string(const std::string& path)> message;
};

std::string Message(bool ok, const std::string& message) { return ok ? std::string() : message; }

const Writer kWriters[] = {
    {"flight plan", "old plan",
     [](const std::string& path, const std::string&) {
       flightplan::WaypointList list;
       const auto result = flightplan::SaveFlightPlan(path, list, 0);
       return Message(result.ok, result.message);
     },
     [](const std::string& path) { return "cannot write " + path; }},
    {"GPX", "old gpx",
     [](const std::string& path, const std::string&) {
       flightplan::WaypointList list;
       const auto result = flightplan::ExportGpx(path, list);
       return Message(result.ok, result.message);
     },
     [](const std::string& path) { return "cannot write " + path; }},
    {"base map", "old map",
     [](const std::string& path, const std::string&) {
       const auto result = basemap::WriteMapFile(path, 2, nullptr);
       return Message(result.ok, result.message);
     },
     [](const std::string&) { return std::string(basemap::kCannotCreateOutput); }},
    {"GeoJSON import", "old map",
     [](const std::string& path, const std::string& input) {
       const auto result = geojson_import::ImportGeoJsonFile(input, path, {}, nullptr);
       return Message(result.ok, result.message);
     },
     [](const std::string&) { return std::string(basemap::kCannotCreateOutput); }},
    {"profile", "[Options]\nUnits=1\n",
     [](const std::string& path, const std::string&) {
       prefs::Profile profile(path);
       return Message(profile.WriteString("Options", "Units", "2"), "refused");
     },
     [](const std::string&) { return std::string("refused"); }},
};

constexpr const char* kGeoJson =
    R"({"type":"LineString","coordinates":[[-87.9,41.9],[-87.7,41.8],[-87.6,41.7]]})";

// Runs each writer against an old file in `out` (a folder of `folder`) under `condition`,
// which is undone afterwards by `restore`.
void ExpectEveryWriterRefuses(const TempFolder& folder, const std::string& out,
                              const std::function<void()>& condition, const std::function<void()>& restore) {
  const std::string input = folder.File("input.geojson");
  WriteBytes(input, kGeoJson);
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const std::string path = out + "/saved";
    WriteBytes(path, writer.oldContents);
    condition();
    const std::string message = writer.save(path, input);
    restore();
    EXPECT_EQ(message, writer.message(path));
    EXPECT_EQ(ReadBytes(path), writer.oldContents);
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++names;
    EXPECT_EQ(names, 1u) << "a temporary file was left behind";
    // The same writer succeeds once the folder takes files again.
    EXPECT_EQ(writer.save(path, input), "");
  }
}

TEST(SaveFailureTest, ReadOnlyFolder) {
  TempFolder folder;
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  ASSERT_EQ(chmod(out.c_str(), 0555), 0);
  const bool writable = access(out.c_str(), W_OK) == 0;
  ASSERT_EQ(chmod(out.c_str(), 0755), 0);
  if (writable) GTEST_SKIP() << "this user writes into read-only folders (root); the full-disk case still runs";
  ExpectEveryWriterRefuses(
      folder, out, [&] { chmod(out.c_str(), 0555); }, [&] { chmod(out.c_str(), 0755); });
}

// A file-size limit of zero fails every write of data as a full disk does (EFBIG rather than
// ENOSPC, on the same path through the writer), for any user.
TEST(SaveFailureTest, FullDisk) {
  TempFolder folder;
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ExpectEveryWriterRefuses(
      folder, out,
      [&] {
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
      },
      [&] { setrlimit(RLIMIT_FSIZE, &saved); });
  signal(SIGXFSZ, oldHandler);
}

}  // namespace
