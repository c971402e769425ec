#include "prefs/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace prefs {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// FileWith replaces the file on each call and returns its path, so a case loop can build a new
// Profile straight from the text. Until a test writes, nothing exists at m_path.
class AppSettingsTest : public ::testing::Test {
 protected:
  std::string FileWith(const std::string& text) {
    WriteBytes(m_path, text);
    return m_path;
  }
  TempFolder m_folder;
  // Must stay below m_folder: members are initialized in declaration order, and this initializer
  // calls into the folder.
  std::string m_path = m_folder.File("PELMAR.INI");
};

TEST_F(AppSettingsTest, FirstRunGivesTheDefaults) {
  const Profile profile(m_path);
  const AppSettings s = ReadSettings(profile);
  EXPECT_EQ(s, AppSettings{});
  // Reading must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(m_path));

  EXPECT_EQ(s.tool, 5);
  EXPECT_EQ(s.status, 5);
  EXPECT_EQ(s.size, (WindowRect{10, 10, 500, 400}));
  EXPECT_EQ(s.maximized, 0);
  EXPECT_EQ(s.drive, 3);
  EXPECT_EQ(s.directory, "\\fltsim5\\scenery");
  EXPECT_EQ(s.projectionResolution + s.projectionMeasurement + s.projectionGrid, 0);
  EXPECT_EQ(s.chartAirports + s.chartVor + s.chartNdb + s.chartLom + s.chartWaypoints +
                s.chartAircraft + s.chartRunways + s.diagramApproach + s.diagramDisplaced +
                s.diagramIls + s.loadIds,
            0);
  EXPECT_EQ(s.autoRouteRange, 100);
  EXPECT_EQ(s.autoRouteDeviation, 25);
  EXPECT_EQ(s.autoRouteVor, 1);
  EXPECT_EQ(s.autoRouteNdb, 1);
  EXPECT_EQ(s.modemPort, 2);
  EXPECT_EQ(s.modemBaud, 1);
  EXPECT_EQ(s.modemBits, 8);
  EXPECT_EQ(s.modemParity, 0);
  EXPECT_EQ(s.modemStop, 0);
  EXPECT_EQ(s.modemFlow, 1);
  EXPECT_EQ(s.lastMap, "usa.map");
  EXPECT_EQ(s.lastProjection, "");
  // The raw string reads as empty, while the parsed form reports that there is no projection at
  // all.
  EXPECT_FALSE(ReadLastProjection(profile).has_value());
}

TEST_F(AppSettingsTest, OneKeyChangesOnlyItsSetting) {
  AppSettings expected;
  // Starting from the defaults and changing one field makes the whole-structure comparison catch a
  // key that spills into another setting.
  expected.autoRouteRange = 50;
  EXPECT_EQ(ReadSettings(Profile(FileWith("[AutoRoute]\nRange=50\n"))), expected);
}

// A hand-edited profile: amounts beyond the dialogs' 0..100 are clamped, serial codes the
// port cannot take fall back to their defaults, and what is written back is in range.
TEST_F(AppSettingsTest, ValuesOutsideTheDialogsRangesAreBroughtIntoRange) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    int AppSettings::*member;
    int expected;
  };
  const Case cases[] = {
      {"AutoRoute", "Range", "99999999999", &AppSettings::autoRouteRange, 100},
      {"AutoRoute", "Range", "-1", &AppSettings::autoRouteRange, 0},
      {"AutoRoute", "Range", "100", &AppSettings::autoRouteRange, 100},
      {"AutoRoute", "Deviation", "-5", &AppSettings::autoRouteDeviation, 0},
      {"AutoRoute", "Deviation", "101", &AppSettings::autoRouteDeviation, 100},
      {"AutoRoute", "Deviation", "0", &AppSettings::autoRouteDeviation, 0},
      {"Modem", "bits", "3000000000", &AppSettings::modemBits, 8},
      {"Modem", "bits", "4", &AppSettings::modemBits, 8},
      {"Modem", "bits", "5", &AppSettings::modemBits, 5},
      {"Modem", "port", "0", &AppSettings::modemPort, 2},
      {"Modem", "port", "5", &AppSettings::modemPort, 2},
      {"Modem", "port", "4", &AppSettings::modemPort, 4},
      {"Modem", "baud", "9", &AppSettings::modemBaud, 1},
      {"Modem", "baud", "8", &AppSettings::modemBaud, 8},
      {"Modem", "baud", "-1", &AppSettings::modemBaud, 1},
      {"Modem", "parity", "5", &AppSettings::modemParity, 0},
      {"Modem", "parity", "4", &AppSettings::modemParity, 4},
      {"Modem", "stop", "3", &AppSettings::modemStop, 0},
      {"Modem", "stop", "2", &AppSettings::modemStop, 2},
      {"Modem", "flow", "3", &AppSettings::modemFlow, 1},
      {"Modem", "flow", "2", &AppSettings::modemFlow, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    Profile profile(FileWith("[" + std::string(c.section) + "]\n" + c.key + "=" + c.value + "\n"));
    const AppSettings read = ReadSettings(profile);
    EXPECT_EQ(read.*c.member, c.expected);
    // What the main window writes back at exit (the one key, to keep the test quick).
    ASSERT_TRUE(profile.WriteInt(c.section, c.key, read.*c.member));
    EXPECT_EQ(Profile(m_path).GetInt(c.section, c.key, -7), c.expected);
  }
}

TEST_F(AppSettingsTest, EveryKeySurvivesWriteThenRead) {
  AppSettings s;
  s.tool = 0;
  s.status = 0;
  s.size = WindowRect{-4, -4, 1028, 772};
  s.maximized = 1;
  s.drive = 4;
  s.directory = "\\games\\fs5\\Scenery Extra";
  s.projectionResolution = 1;
  s.projectionMeasurement = 1;
  s.projectionGrid = 1;
  s.chartAirports = 1;
  s.chartVor = 2;
  s.chartNdb = 3;
  s.chartLom = 4;
  s.chartWaypoints = 5;
  s.chartAircraft = 6;
  s.chartRunways = 7;
  s.diagramApproach = 8;
  s.diagramDisplaced = 9;
  s.diagramIls = 10;
  s.loadIds = 11;
  s.autoRouteRange = 90;
  s.autoRouteDeviation = 40;
  s.autoRouteVor = 0;
  s.autoRouteNdb = 0;
  s.modemPort = 1;
  s.modemBaud = 4;
  s.modemBits = 7;
  s.modemParity = 2;
  s.modemStop = 1;
  s.modemFlow = 0;
  {
    Profile profile(m_path);
    ASSERT_TRUE(WriteSettings(profile, s));
  }
  EXPECT_EQ(ReadSettings(Profile(m_path)), s);
  EXPECT_EQ(ReadBytes(m_path).find("[Last]"), std::string::npos);  // map windows write those

  Profile profile(m_path);
  ASSERT_TRUE(WriteLastMap(profile, "c:\\pelmar\\maps\\europe.map"));
  ASSERT_TRUE(WriteLastProjection(profile, LastProjection{3, 12, 1, 2, 1}));
  s.lastMap = "c:\\pelmar\\maps\\europe.map";
  s.lastProjection = "3 12 1 2 1";
  const Profile reread(m_path);
  EXPECT_EQ(ReadSettings(reread), s);
  EXPECT_EQ(ReadLastProjection(reread), (LastProjection{3, 12, 1, 2, 1}));
}

TEST_F(AppSettingsTest, NewProfileHoldsKeysInSaveOrder) {
  Profile profile(m_path);
  ASSERT_TRUE(WriteSettings(profile, AppSettings{}));

  std::vector<std::string> headers;
  std::vector<std::string> profileLines;
  std::istringstream lines(ReadBytes(m_path));
  // True between the [Profile] header and the next header; each header line decides it afresh, so
  // only that section's keys are collected.
  bool inProfile = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("[")) {
      headers.push_back(line);
      inProfile = line == "[Profile]";
    } else if (inProfile && !line.empty()) {
      profileLines.push_back(line);
    }
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"[Profile]", "[Projection]", "[Chart]",
                                               "[Diagram]", "[Load]", "[AutoRoute]", "[Modem]"}));
  EXPECT_EQ(profileLines,
            (std::vector<std::string>{"size=10 10 500 400", "maximized=0", "tool=5", "status=5",
                                      "drive=3", "directory=\\fltsim5\\scenery"}));
}

TEST_F(AppSettingsTest, SizeThatIsNotFourIntegersKeepsTheDefaultRectangle) {
  struct Case {
    const char* size;
    WindowRect expected;
  };
  const WindowRect fallback;
  // Four integers must be found at the start of the value. Too few, a comma or a number beyond int
  // rejects the whole rectangle, not just one side; text after the fourth number is ignored.
  // Enclosing quotes are gone before the numbers are parsed.
  const Case cases[] = {
      {"1 2 3", fallback},
      {"a b c d", fallback},
      {"1,2,3,4", fallback},
      {"1 2 3 99999999999", fallback},
      {"", fallback},
      {" -5 -5 100 200 and more", WindowRect{-5, -5, 100, 200}},
      {"+1 2\t3 4", WindowRect{1, 2, 3, 4}},
      {"\"0 0 640 480\"", WindowRect{0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    // The tool key follows the size so that a rejected size is seen not to stop the reading of
    // later keys; 0 differs from the default 5.
    const AppSettings s = ReadSettings(Profile(FileWith(std::string("[Profile]\nsize=") + c.size +
                                                        "\ntool=0\n")));
    EXPECT_EQ(s.size, c.expected) << c.size;
    EXPECT_EQ(s.tool, 0) << c.size;
  }
}

TEST(LastProjectionTest, FiveIntegersOrNone) {
  struct Case {
    const char* text;
    std::optional<LastProjection> expected;
  };
  // 2147483648 is one more than the largest 32-bit int, so the last case fails on its fifth number
  // although the other four are fine.
  const Case cases[] = {
      {"1 8 0 3 1", LastProjection{1, 8, 0, 3, 1}},
      {"  6 19 1 2 0 trailing", LastProjection{6, 19, 1, 2, 0}},
      {"1 2 3 4", std::nullopt},
      {"1 2 x 4 5", std::nullopt},
      {"", std::nullopt},
      {"1 2 3 4 2147483648", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLastProjection(c.text), c.expected) << c.text;
  }
}

TEST_F(AppSettingsTest, DrivesMapToHostFolders) {
  const Profile profile(FileWith("[drives]\nd = /mnt/cdrom\nC=\n"));
  struct Case {
    int drive;
    std::string expected;
  };
  // Drives count from 1 for A, so 3 is C and 4 is D. 0, 27 and -1 lie outside the alphabet and
  // give an empty folder, as does drive 1, which has no entry here.
  const Case cases[] = {
      {3, "/opt/pelmar/data/c"},  // mapped to nothing: the bundled data
      {4, "/mnt/cdrom"},
      {1, ""},
      {0, ""},
      {27, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DriveFolder(profile, c.drive, "/opt/pelmar/data"), c.expected) << c.drive;
  }
  EXPECT_EQ(DriveFolder(Profile(FileWith("[Drives]\nC=/home/u/fs5\n")), 3, "/opt/pelmar/data"),
            "/home/u/fs5");
}

TEST_F(AppSettingsTest, FlightGearDataIsDriveFWhenInstalledAndUnmapped) {
  const std::string fg = m_folder.Path().string();  // stands for the installed data
  const std::string none = (m_folder.Path() / "not-installed").string();
  struct Case {
    std::string profile, root;
    int drive;
    std::string expected;
  } cases[] = {
      {"", fg, 6, fg},
      {"", none, 6, ""},
      {"[Drives]\nF=/home/u/xplane\n", fg, 6, "/home/u/xplane"},  // a mapping of the user's wins
      {"", fg, 5, ""},
      {"", fg, 3, "/opt/pelmar/data/c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DriveFolder(Profile(FileWith(c.profile)), c.drive, "/opt/pelmar/data", c.root), c.expected)
        << c.profile << " " << c.root << " " << c.drive;
  }
}

TEST_F(AppSettingsTest, DosDirectoriesFindTheirFoldersWhateverTheCase) {
  namespace fs = std::filesystem;
  const fs::path drive = m_folder.Path() / "c";
  fs::create_directories(drive / "FltSim5" / "SCENERY");
  // Two names that differ only in case need a case-sensitive file system. "Sub" sorts before "sub"
  // in byte order, which is why \exact\SUB is expected to find it.
  fs::create_directories(drive / "exact" / "Sub");
  fs::create_directories(drive / "exact" / "sub");
  const std::string root = drive.string();

  struct Case {
    const char* dos;
    std::string expected;
  };
  // Each part is matched against the disk in turn. Once a part is not found, the rest keeps the
  // spelling given, as in missing/scenery. A ".." at the top stays at the root, and "x\.." cancels
  // out even though x does not exist.
  const Case cases[] = {
      {"\\fltsim5\\scenery", root + "/FltSim5/SCENERY"},
      {"\\FLTSIM5\\Scenery\\", root + "/FltSim5/SCENERY"},
      {"fltsim5/scenery/new.bgl", root + "/FltSim5/SCENERY/new.bgl"},
      {"\\fltsim5\\missing\\scenery", root + "/FltSim5/missing/scenery"},
      {"\\exact\\sub", root + "/exact/sub"},  // the exact spelling wins when it exists
      {"\\exact\\SUB", root + "/exact/Sub"},  // else the first of the case-blind matches
      {"\\..\\fltsim5\\.\\x\\..\\scenery", root + "/FltSim5/SCENERY"},
      {"", root},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostPath(root, c.dos), c.expected) << c.dos;
  }
  EXPECT_EQ(HostPath("", "\\fltsim5"), "");
}

}  // namespace
}  // namespace prefs

namespace {

// The start-up preferences live in a section of their own, written only once used, and read
// back as 0 or 1.
TEST(SessionSettings, WrittenOnceUsedAndReadAsFlags) {
  test_support::TempFolder folder;
  const std::string path = folder.File("PELMAR.INI");
  {
    prefs::Profile profile(path);
    prefs::AppSettings settings;
    settings.restoreWindows = 1;
    ASSERT_TRUE(prefs::WriteSettings(profile, settings));
  }
  const std::string text = test_support::ReadBytes(path);
  EXPECT_NE(text.find("[Session]"), std::string::npos) << text;
  EXPECT_NE(text.find("RestoreWindows=1"), std::string::npos) << text;
  EXPECT_EQ(text.find("LoadLastSet"), std::string::npos) << text;
  {
    prefs::Profile profile(path);
    prefs::AppSettings settings = prefs::ReadSettings(profile);
    EXPECT_EQ(settings.restoreWindows, 1);
    EXPECT_EQ(settings.loadLastSet, 0);
    // Turned off again, the key stays and says so.
    settings.restoreWindows = 0;
    ASSERT_TRUE(prefs::WriteSettings(profile, settings));
  }
  EXPECT_EQ(prefs::ReadSettings(prefs::Profile(path)).restoreWindows, 0);
  test_support::WriteBytes(path, "[Session]\nRestoreWindows=7\nLoadLastSet=1junk\n");
  const prefs::AppSettings odd = prefs::ReadSettings(prefs::Profile(path));
  EXPECT_EQ(odd.restoreWindows, 1);
  EXPECT_EQ(odd.loadLastSet, 1);
}

}  // namespace
