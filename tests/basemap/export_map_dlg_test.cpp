// The Export Map dialog: the region list walked from the file, the chosen regions, the name.
#include <gtest/gtest.h>

#include "basemap/export_map_dlg.h"
#include "map_files.h"

namespace {

using namespace basemap_test;

// Three one-point regions in a version 2 file: byte 20 on, 60 bytes each.
std::string ThreeRegionMap() {
  // The header is a 4-byte format word and 16 bytes of bounds. A record has a 52-byte head and 8
  // bytes for its one point.
  return Int32(basemap::kFormatBase + 2) + Bounds(0, 0, 0, 0) +
         RegionRecord("Alpha", 1, 2, 1, {{1000000, 2000000}}) +
         RegionRecord("Beta", 3, 4, 1, {{3000000, 4000000}}) +
         RegionRecord("Gamma", 5, 6, 1, {{5000000, 6000000}});
}

TEST(ExportMapDlg, ListsRegionsWithOffsetsAndStartsWithTheEntireMap) {
  TempFolder folder;
  WriteBytes(folder.File("m.map"), ThreeRegionMap());
  basemap::CExportMapDlg dlg(folder.File("m.map"));
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.Regions().size(), 3u);
  EXPECT_EQ(dlg.Regions()[1].name, "Beta");
  // Alpha starts at 20 and takes 60 bytes, so Beta starts at 80.
  EXPECT_EQ(dlg.Regions()[1].fileOffset, 80);
  EXPECT_TRUE(dlg.EntireMap());
  EXPECT_FALSE(dlg.RegionsEnabled());
  dlg.OnEntireMapClicked(false);
  EXPECT_TRUE(dlg.RegionsEnabled());
}

TEST(ExportMapDlg, ExportsTheChosenRegionsInListOrder) {
  struct Case {
    bool entire;
    std::vector<int> rows;
    std::string text;
  };
  // The text puts the point count before the kind and minZoom, while RegionRecord takes the count
  // after them.
  const std::string alpha = "\"Alpha\" 1 1 2\n   1.00000000    2.00000000\n";
  const std::string beta = "\"Beta\" 1 3 4\n   3.00000000    4.00000000\n";
  const std::string gamma = "\"Gamma\" 1 5 6\n   5.00000000    6.00000000\n";
  // The last case has a repeated row and two rows outside the list: 2, 0, 2, 9, -1 comes down to
  // rows 0 and 2, written in file order and once each. With no rows chosen the export still
  // succeeds and leaves just the version line.
  const Case cases[] = {
      {true, {2}, "R2\n" + alpha + beta + gamma},  // the list does not matter
      {false, {}, "R2\n"},
      {false, {2, 0, 2, 9, -1}, "R2\n" + alpha + gamma},
  };
  TempFolder folder;
  WriteBytes(folder.File("m.map"), ThreeRegionMap());
  for (const Case& c : cases) {
    // A new dialog for each case keeps the selection of the previous one from carrying over.
    basemap::CExportMapDlg dlg(folder.File("m.map"));
    dlg.OnInitDialog();
    dlg.OnEntireMapClicked(c.entire);
    dlg.OnRegionSelChange(c.rows);
    ASSERT_TRUE(dlg.Export(folder.File("out.txt")).ok);
    EXPECT_EQ(ReadBytes(folder.File("out.txt")), c.text);
  }
}

TEST(ExportMapDlg, UnreadableMapListsNothingAndDefaultNameCutsAtTheFirstDot) {
  TempFolder folder;
  basemap::CExportMapDlg missing(folder.File("none.map"));
  missing.OnInitDialog();
  EXPECT_TRUE(missing.Regions().empty());
  EXPECT_FALSE(missing.Export(folder.File("x.txt")).ok);
  // The cut applies to the last path part alone, so the dot in the folder a.b does no harm. A
  // backslash separates folders as well, and a name without a dot just gains the extension.
  for (const auto& [path, name] :
       {std::pair{"/maps/usa.map", "usa.txt"}, std::pair{"/a.b/world.v2.map", "world.txt"},
        std::pair{"plain", "plain.txt"}, std::pair{"C:\\maps\\OLD.MAP", "OLD.txt"}})
    EXPECT_EQ(basemap::CExportMapDlg(path).DefaultTextName(), name) << path;
}

}  // namespace
