#include <gtest/gtest.h>

#include "basemap/map_export.h"
#include "basemap/map_file.h"
#include "basemap/map_import.h"
#include "map_files.h"

namespace {

using basemap::MapContents;
using basemap::MapRegion;
using namespace basemap_test;

// The bounds are worked out from the points because the text form does not carry them: an import
// can only rebuild them that way, and the round trip compares whole files. Without points the
// bounds stay inverted, west above east.
std::unique_ptr<MapRegion> MakeRegion(const std::string& name, std::uint8_t kind, std::uint8_t minZoom,
                                      std::vector<basemap::MapPoint> points) {
  auto region = std::make_unique<MapRegion>();
  region->SetName(name);
  region->kind = kind;
  region->minZoom = minZoom;
  region->points = std::move(points);
  // The lower limits start high and the upper ones low, so the first point replaces all four.
  region->westMicroDeg = region->southMicroDeg = 2147483647;
  region->eastMicroDeg = region->northMicroDeg = -2147483647;
  for (const auto& p : region->points) {
    region->southMicroDeg = std::min(region->southMicroDeg, p.latOrNorth);
    region->northMicroDeg = std::max(region->northMicroDeg, p.latOrNorth);
    region->westMicroDeg = std::min(region->westMicroDeg, p.lonOrEast);
    region->eastMicroDeg = std::max(region->eastMicroDeg, p.lonOrEast);
  }
  return region;
}

TEST(FormatPointLine, FixedWidthEightDecimals) {
  // Each number is padded to 13 characters with one space between: 45.12345600 has 11 characters
  // and gets two spaces in front.
  EXPECT_EQ(basemap::FormatPointLine(45123456, -93000001), "  45.12345600  -93.00000100\n");
  EXPECT_EQ(basemap::FormatPointLine(-1, 0), "  -0.00000100    0.00000000\n");
  // The lowest 32-bit value takes 14 characters and outgrows its column; the separating space
  // still keeps the two numbers apart. It is written as a subtraction because 2147483648 does not
  // fit an int.
  EXPECT_EQ(basemap::FormatPointLine(-2147483647 - 1, 2147483647), "-2147.48364800 2147.48364700\n");
}

TEST(ExportMapToText, RoundTripOfVersion2GivesBackTheSameRegions) {
  TempFolder folder;
  // The values sit at the edges: single micro-degrees that rounding would lose, a 29-character
  // name, 255 in both byte fields and an empty name.
  auto first = MakeRegion("Lake Superior", 2, 0, {{46500000, -92100000}, {48999999, -84000001}, {-1, 1}});
  first->next = MakeRegion(std::string(29, 'Z'), 255, 255, {{-89999999, 179999999}});
  first->next->next = MakeRegion("", 0, 12, {{1, -1}, {2, -2}});
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  ASSERT_TRUE(basemap::ImportTextMap(folder.File("a.txt"), folder.File("b.map")).ok);
  EXPECT_EQ(ReadBytes(folder.File("b.map")), ReadBytes(folder.File("a.map")));
  // The two maps and the text, with no temporary file beside them.
  EXPECT_EQ(folder.Names().size(), 3u);
}

TEST(ExportMapToText, WritesTheTextForm) {
  TempFolder folder;
  // The spaces at the end of the name do not reach the text.
  auto first = MakeRegion("Pad  ", 4, 9, {{1000000, 2000000}});
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")), "R2\n\"Pad\" 1 4 9\n   1.00000000    2.00000000\n");
  // Version 1 and 0: no kind and minZoom; version 0 has no R line.
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 1, first.get()).ok);
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")), "R1\n\"Pad\" 1\n   1.00000000    2.00000000\n");
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 0, first.get()).ok);
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")), "\"Pad\" 1\n   1.00000000    2.00000000\n");
}

TEST(ExportMapToText, ChosenRegionsInTheOrderGiven) {
  TempFolder folder;
  auto first = MakeRegion("A", 1, 0, {{1, 1}});
  first->next = MakeRegion("B", 1, 0, {{2, 2}, {3, 3}});
  first->next->next = MakeRegion("C", 1, 0, {{4, 4}});
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  std::vector<basemap::RegionEntry> entries;
  ASSERT_TRUE(basemap::WalkMapRegions(folder.File("a.map"), entries).ok);
  ASSERT_EQ(entries.size(), 3u);
  // The offsets pick the regions and also set the order: C comes out before A although it follows
  // it in the file, and B is left out.
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), false,
                                       {entries[2].fileOffset, entries[0].fileOffset})
                  .ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")),
            "R2\n\"C\" 1 1 0\n   0.00000400    0.00000400\n\"A\" 1 1 0\n   0.00000100    0.00000100\n");
  // Nothing chosen: only the R line.
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), false, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")), "R2\n");
}

TEST(ExportMapToText, CutRegionWritesThePointsThatAreThere) {
  TempFolder folder;
  // The head promises 1000 points but two follow, then three stray bytes. The text gives the count
  // as 2, so it agrees with the lines below it.
  WriteBytes(folder.File("a.map"),
             Int32(180000002) + Bounds(0, 0, 0, 0) + RegionRecord("Cut", 1, 2, 1000, {{1, 2}, {3, 4}}) + "xyz");
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")),
            "R2\n\"Cut\" 2 1 2\n   0.00000100    0.00000200\n   0.00000300    0.00000400\n");
}

TEST(ExportMapToText, Messages) {
  TempFolder folder;
  auto first = MakeRegion("A", 1, 0, {{1, 1}});
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  EXPECT_EQ(basemap::ExportMapToText(folder.File("a.map"), folder.File("no/a.txt"), true, {}).message,
            "Cannot Create Output File\n" + folder.File("no/a.txt") + ": No such file or directory");
  EXPECT_EQ(basemap::ExportMapToText(folder.File("b.map"), folder.File("a.txt"), true, {}).message,
            "Cannot Open Input File");
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(ExportMapToText, ReplacesAnExistingFile) {
  TempFolder folder;
  auto first = MakeRegion("A", 1, 0, {{1, 1}});
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  // The old file is much longer than the new text, and its first characters differ from it.
  WriteBytes(folder.File("a.txt"), std::string(5000, 'o'));
  ASSERT_TRUE(basemap::ExportMapToText(folder.File("a.map"), folder.File("a.txt"), true, {}).ok);
  EXPECT_EQ(ReadBytes(folder.File("a.txt")).substr(0, 4), "R2\n\"");
  EXPECT_EQ(folder.Names().size(), 2u);
}

}  // namespace
