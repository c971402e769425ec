#include <gtest/gtest.h>

#include "app/app_logic.h"
#include "resources/menus.h"
#include "temp_folder.h"

namespace {

using prefs::WindowRect;

TEST(SanePlacement, DamagedOrLostRectanglesComeBack) {
  const std::vector<WindowRect> screen = {{0, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowRect saved;
    WindowRect expected;
  };
  // A rectangle that is moved back keeps its size: 5000..5600 by 100..500 is 600 by 400, so it
  // returns as 10,10,610,410. The 3000 by 3000 one is cut to end 10 short of the screen, at 1270
  // and 1014.
  const Case cases[] = {
      {"on screen stays", {100, 50, 900, 700}, {100, 50, 900, 700}},
      {"partly off the right edge stays", {1000, 100, 1800, 700}, {1000, 100, 1800, 700}},
      {"empty gives first run", {200, 200, 200, 500}, {10, 10, 500, 400}},
      {"inverted gives first run", {500, 400, 10, 10}, {10, 10, 500, 400}},
      {"absurdly large gives first run", {0, 0, 2000000000, 2000000000}, {10, 10, 500, 400}},
      {"far off to the right moves back", {5000, 100, 5600, 500}, {10, 10, 610, 410}},
      {"above the screen moves back", {100, -900, 700, -100}, {10, 10, 610, 810}},
      {"title bar above the top moves back", {100, -50, 700, 500}, {10, 10, 610, 560}},
      {"larger than the screen is cut to it", {-9000, -9000, -6000, -6000}, {10, 10, 1270, 1014}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::SanePlacement(c.saved, screen), c.expected);
  }
}

TEST(LastMapPath, RelativeNamesAreBundledMaps) {
  struct Case {
    const char* lastMap;
    const char* expected;
  };
  const Case cases[] = {
      {"usa.map", "/opt/pelmar/data/maps/usa.map"},
      {"world/world.map", "/opt/pelmar/data/maps/world/world.map"},
      {"/home/me/maps/europe.map", "/home/me/maps/europe.map"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastMap);
    EXPECT_EQ(app::LastMapPath(c.lastMap, "/opt/pelmar/data"), c.expected);
  }
}

TEST(SanePlacement, SecondScreenCounts) {
  const std::vector<WindowRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
  EXPECT_EQ(app::SanePlacement({2000, 100, 2600, 600}, screens),
            (WindowRect{2000, 100, 2600, 600}));
}

TEST(RecentFileRouting, MapByTheTextAfterTheLastDot) {
  struct Case {
    const char* path;
    bool map;
  };
  // Case is ignored, and "old.mapx" counts as a map, so the text after the last dot need only
  // begin with "map".
  const Case cases[] = {
      {"C:\\MAPS\\EUROPE.MAP", true},
      {"/home/me/usa.map", true},
      {"world.Map", true},
      {"route.fp", false},
      {"maps.d/route", false},
      {"old.mapx", true},
      {"a.map.fp", false},
      {"noextension", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::IsMapPath(c.path), c.map) << c.path;
}

TEST(RecentFiles, FourNewestFirstKeptInTheProfile) {
  test_support::TempFolder folder;
  const std::string path = folder.File("PELMAR.INI");
  {
    prefs::Profile profile(path);
    app::RecentFiles recent;
    // After e.fp the list is e.fp, d.map, c.map, b.fp, a.map having dropped out at the limit of
    // four. Adding B.FP puts that spelling in front, and b.fp is gone.
    for (const char* file : {"a.map", "b.fp", "c.map", "d.map", "e.fp", "B.FP"}) recent.Add(file);
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"B.FP", "e.fp", "d.map", "c.map"}));
    ASSERT_TRUE(recent.Save(profile));
  }
  // The first profile and list are destroyed by now, so the names can come back only through the
  // file.
  prefs::Profile reread(path);
  app::RecentFiles recent;
  recent.Load(reread);
  EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"B.FP", "e.fp", "d.map", "c.map"}));
  recent.Remove("c.map");
  ASSERT_TRUE(recent.Save(reread));
  app::RecentFiles again;
  again.Load(prefs::Profile(path));
  EXPECT_EQ(again.Paths().size(), 3u);
}

TEST(MenuResources, TextsAndTheirCommands) {
  EXPECT_EQ(resources::PlainText("&Open Map...\tCtrl+O"), "Open Map...");
  EXPECT_EQ(resources::PlainText("Aircra&ft\tCtrl+F"), "Aircraft");
  EXPECT_EQ(resources::PlainText("R&&D"), "R&D");
  const auto& main = resources::MenuBar(resources::kMenuMain);
  ASSERT_EQ(main.size(), 5u);
  EXPECT_EQ(main[0].text, "&File");
  EXPECT_EQ(main[4].text, "&Help");
  // The main menu has no print entry of a document, only Print Setup.
  EXPECT_EQ(resources::FindItem(main, resources::kPrint), nullptr);
  ASSERT_NE(resources::FindItem(main, resources::kPrintSetup), nullptr);
  for (int menu : {resources::kMenuMap, resources::kMenuDiagram, resources::kMenuPlate,
                   resources::kMenuFlightPlan, resources::kMenuGps}) {
    SCOPED_TRACE(menu);
    const auto& bar = resources::MenuBar(menu);
    ASSERT_NE(resources::FindItem(bar, resources::kPrint), nullptr);
    EXPECT_EQ(resources::FindItem(bar, resources::kPrint)->text, "&Print...\tCtrl+P");
    EXPECT_NE(resources::FindItem(bar, resources::kEditUndo), nullptr);
  }
  EXPECT_TRUE(resources::MenuBar(99).empty());
  EXPECT_EQ(resources::ToolBar().size(), 18u);
}

}  // namespace

TEST(FrameTitle, NumbersSeveralViewsAndNamesWhatEachShows) {
  const struct {
    std::size_t index, count;
    const char* subject;
    const char* expected;
  } cases[] = {
      {0, 1, "", "usa.map"},
      {0, 1, "Mercator", "usa.map \x97 Mercator"},
      {1, 3, "Mercator", "usa.map:2 \x97 Mercator"},
      {2, 3, "", "usa.map:3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::FrameTitle("usa.map", c.index, c.count, c.subject), c.expected) << c.expected;
}

TEST(ClassifyDroppedFile, ForeignRoutesByContentsElseByName) {
  using app::DroppedKind;
  const struct {
    const char* path;
    bool foreignRoute;
    DroppedKind expected;
  } cases[] = {
      {"/t/route.xml", true, DroppedKind::FlightPlan},   // a GPX or FlightGear route, whatever its name
      {"/t/notes", true, DroppedKind::FlightPlan},
      {"/t/USA.MAP", false, DroppedKind::Map},
      {"/t/chicago.fp", false, DroppedKind::FlightPlan},
      {"/t/chicago.FP", false, DroppedKind::FlightPlan},
      {"/t/broken.gpx", false, DroppedKind::FlightPlan},  // its reader says what is wrong
      {"/t/trip.fms", false, DroppedKind::FlightPlan},
      {"/t.fp/notes", false, DroppedKind::Unknown},       // the dot is the folder's
      {"/t/readme.txt", false, DroppedKind::Unknown},
      {"/t/route.fpx", false, DroppedKind::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::ClassifyDroppedFile(c.path, c.foreignRoute), c.expected) << c.path;
}
