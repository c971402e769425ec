// Every writer of the user's files, where the save cannot happen: each reports its failure
// and leaves the old file as it was, with no temporary behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "basemap/map_export.h"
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

// What every writer finds in place before its save (also a valid profile).
constexpr const char* kOld = "[Options]\nUnits=1\n";

struct Writer {
  const char* name;
  // Saves to the path; the message it reports, empty on success.
  std::function<std::string(const std::string& path, const std::string& input)> save;
  // The message expected when the save fails for `reason` (an errno's text).
  std::function<std::string(const std::string& path, const std::string& reason)> message;
};

std::string Message(bool ok, const std::string& message) { return ok ? std::string() : message; }

const Writer kWriters[] = {
    {"flight plan",
     [](const std::string& path, const std::string&) {
       flightplan::WaypointList list;
       const auto result = flightplan::SaveFlightPlan(path, list, 0);
       return Message(result.ok, result.message);
     },
     [](const std::string& path, const std::string& reason) {
       return "cannot write " + path + ": " + reason;
     }},
    {"GPX",
     [](const std::string& path, const std::string&) {
       flightplan::WaypointList list;
       const auto result = flightplan::ExportGpx(path, list);
       return Message(result.ok, result.message);
     },
     [](const std::string& path, const std::string& reason) {
       return "cannot write " + path + ": " + reason;
     }},
    {"base map",
     [](const std::string& path, const std::string&) {
       const auto result = basemap::WriteMapFile(path, 2, nullptr);
       return Message(result.ok, result.message);
     },
     [](const std::string& path, const std::string& reason) {
       return std::string(basemap::kCannotCreateOutput) + "\n" + path + ": " + reason;
     }},
    {"GeoJSON import",
     [](const std::string& path, const std::string& input) {
       const auto result = geojson_import::ImportGeoJsonFile(input, path, {}, nullptr);
       return Message(result.ok, result.message);
     },
     [](const std::string& path, const std::string& reason) {
       return std::string(basemap::kCannotCreateOutput) + "\n" + path + ": " + reason;
     }},
    {"exported text",
     [](const std::string& path, const std::string& input) {
       const auto result = basemap::ExportMapToText(input + ".map", path, true, {});
       return Message(result.ok, result.message);
     },
     [](const std::string& path, const std::string& reason) {
       return std::string(basemap::kCannotCreateOutput) + "\n" + path + ": " + reason;
     }},
    {"profile",
     [](const std::string& path, const std::string&) {
       prefs::Profile profile(path);
       return Message(profile.WriteString("Options", "Units", "2"), "refused");
     },
     [](const std::string&, const std::string&) { return std::string("refused"); }},
};

constexpr const char* kGeoJson =
    R"({"type":"LineString","coordinates":[[-87.9,41.9],[-87.7,41.8],[-87.6,41.7]]})";

// Runs each writer against an old file in `out` (a folder of `folder`) while `condition` holds
// (`restore` ends it); what went wrong, empty when every writer reported its failure, kept the
// old file and left no temporary behind. With `retry`, each must succeed once restored.
std::string WriterProblems(const TempFolder& folder, const std::string& out, const std::string& reason,
                           const std::function<void()>& condition,
                           const std::function<void()>& restore, bool retry) {
  const std::string input = folder.File("input.geojson");
  std::string problems;
  for (const Writer& writer : kWriters) {
    const std::string path = out + "/saved";
    if (retry) WriteBytes(path, kOld);
    condition();
    const std::string message = writer.save(path, input);
    restore();
    const std::string name = std::string(writer.name) + ": ";
    if (message != writer.message(path, reason)) problems += name + "reported '" + message + "'\n";
    if (ReadBytes(path) != kOld) problems += name + "the old file changed\n";
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++names;
    if (names != 1) problems += name + "a temporary file was left behind\n";
    if (retry && !writer.save(path, input).empty()) problems += name + "failed once the folder took files again\n";
  }
  return problems;
}

// The inputs of the importer and the exporter: a GeoJSON line and the map made from it.
void WriteInput(const TempFolder& folder) {
  const std::string input = folder.File("input.geojson");
  WriteBytes(input, kGeoJson);
  ASSERT_TRUE(geojson_import::ImportGeoJsonFile(input, input + ".map", {}, nullptr));
}

// As root, permissions stop nobody's writes: the writers then run in a child process with the
// identity of an unprivileged user, in a folder that user may read but not write.
TEST(SaveFailureTest, ReadOnlyFolder) {
  TempFolder folder;
  WriteInput(folder);
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  const auto readOnly = [&] { chmod(out.c_str(), 0555); };
  const auto writable = [&] { chmod(out.c_str(), 0755); };
  if (geteuid() != 0) {
    EXPECT_EQ(WriterProblems(folder, out, "Permission denied", readOnly, writable, true), "");
    return;
  }
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  WriteBytes(out + "/saved", kOld);
  ASSERT_EQ(chmod(out.c_str(), 0555), 0);
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) {
          std::fprintf(stderr, "cannot take an unprivileged identity\n");
          std::_Exit(2);
        }
        if (access(out.c_str(), W_OK) == 0) std::_Exit(3);
        const std::string problems =
            WriterProblems(folder, out, "Permission denied", [] {}, [] {}, false);
        std::fputs(problems.c_str(), stderr);
        std::_Exit(problems.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A file-size limit of zero fails every write of data as a full disk does (EFBIG rather than
// ENOSPC, on the same path through the writer), for any user.
TEST(SaveFailureTest, FullDisk) {
  TempFolder folder;
  WriteInput(folder);
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  const std::string problems = WriterProblems(
      folder, out, "File too large",
      [&] {
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
      },
      [&] { setrlimit(RLIMIT_FSIZE, &saved); }, true);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(problems, "");
}

}  // namespace
