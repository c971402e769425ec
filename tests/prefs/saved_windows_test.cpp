#include "prefs/saved_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using prefs::SavedWindow;
using prefs::SavedWindowKind;

TEST(SavedWindows, WrittenThenReadInOrderAndAShorterListDropsTheRest) {
  test_support::TempFolder folder;
  const std::string path = folder.File("PELMAR.INI");
  const std::vector<SavedWindow> three = {
      {SavedWindowKind::kMap, {0, 0, 600, 400}, 0, "/data/maps/usa.map", "2 8 33 45 39 -96 0 3 0; 10 1 2; 1 1 1 0 0 0 1 0"},
      {SavedWindowKind::kDiagram, {20, 30, 420, 330}, 1, "/data/maps/usa.map", "KORD 41978000 -87904000 0"},
      {SavedWindowKind::kGps, {5, 5, 265, 290}, 0, "", ""},
  };
  {
    prefs::Profile profile(path);
    ASSERT_TRUE(prefs::WriteSavedWindows(profile, three));
  }
  EXPECT_EQ(prefs::ReadSavedWindows(prefs::Profile(path)), three);
  {
    prefs::Profile profile(path);
    ASSERT_TRUE(prefs::WriteSavedWindows(profile, {three[2]}));
  }
  EXPECT_EQ(prefs::ReadSavedWindows(prefs::Profile(path)), std::vector<SavedWindow>{three[2]});
  EXPECT_EQ(test_support::ReadBytes(path).find("[Window 2]"), std::string::npos);
}

TEST(SavedWindows, ADamagedListKeepsWhatIsWhole) {
  test_support::TempFolder folder;
  const std::string path = folder.File("PELMAR.INI");
  test_support::WriteBytes(path,
                           "[Windows]\nCount=999999\n"
                           "[Window 1]\nKind=map\nRect=0 0 600 400\nFile=a.map\n"
                           "[Window 2]\nKind=teapot\nRect=0 0 600 400\nFile=a.map\n"     // no such kind
                           "[Window 3]\nKind=map\nRect=0 0 600\nFile=a.map\n"            // three numbers
                           "[Window 4]\nKind=map\nRect=600 0 0 400\nFile=a.map\n"        // no width
                           "[Window 5]\nKind=map\nRect=0 0 600 400\n"                    // no file
                           "[Window 6]\nKind=flightplan\nRect=0 0 600 400\nFile=r.fp\n"
                           "[Window 8]\nKind=gps\nRect=0 0 260 285\n");  // after a gap: not reached
  const std::vector<SavedWindow> read = prefs::ReadSavedWindows(prefs::Profile(path));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].kind, SavedWindowKind::kMap);
  EXPECT_EQ(read[1].kind, SavedWindowKind::kFlightPlan);
  EXPECT_EQ(read[1].file, "r.fp");
  EXPECT_TRUE(prefs::ReadSavedWindows(prefs::Profile(folder.File("none.ini"))).empty());
}

TEST(SavedWindows, NoMoreThanTheLimitAreKept) {
  test_support::TempFolder folder;
  const std::string path = folder.File("PELMAR.INI");
  std::vector<SavedWindow> many(prefs::kMaxSavedWindows + 5, SavedWindow{SavedWindowKind::kGps, {0, 0, 10, 10}, 0, "", ""});
  {
    prefs::Profile profile(path);
    ASSERT_TRUE(prefs::WriteSavedWindows(profile, many));
  }
  EXPECT_EQ(prefs::ReadSavedWindows(prefs::Profile(path)).size(), static_cast<std::size_t>(prefs::kMaxSavedWindows));
}

}  // namespace
