#include <gtest/gtest.h>

#include "basemap/map_check.h"
#include "basemap/map_doc.h"
#include "map_files.h"

namespace {

using namespace basemap_test;

// One region of three points around (2, 1) degrees, with its bounds.
std::string Region(std::int32_t pointCount = 3) {
  return RegionRecord("Lake", 2, 9, pointCount,
                      {{2000000, 1000000}, {2500000, 1500000}, {2000000, 1500000}}, 1000000,
                      1500000, 2000000, 2500000);
}

const std::string kGoodMap =
    Int32(180000002) + Bounds(1000000, 1500000, 2000000, 2500000) + Region();

struct MapCase {
  const char* label;
  std::string bytes;
  const char* reason;  // the start of the reason, or nullptr for a map
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.label; }

class MapStructureTest : public testing::TestWithParam<MapCase> {};

TEST_P(MapStructureTest, RefusesWhatIsNotAMap) {
  const MapCase& c = GetParam();
  const basemap::MapResult result = basemap::CheckMapStructure(c.bytes);
  if (c.reason == nullptr) {
    EXPECT_TRUE(result.ok) << result.message;
    return;
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind(c.reason, 0), 0u) << result.message;
}

std::string WithPoint(std::int32_t lat, std::int32_t lon) {
  return Int32(180000002) + Bounds(0, 0, 0, 0) +
         RegionRecord("P", 0, 0, 1, {{lat, lon}}, 0, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapStructureTest,
    testing::Values(
        MapCase{"one_region_of_three_points", kGoodMap, nullptr},
        MapCase{"version_0", Bounds(-1, 1, -2, 2) + Region() + Region(), nullptr},
        // What the text importer writes for a file without regions.
        MapCase{"no_regions", Int32(180000002) + Bounds(180000000, -180000000, 90000000, -90000000),
                nullptr},
        MapCase{"edges_of_the_globe", WithPoint(-90000000, 180000000), nullptr},
        MapCase{
            "passwd",
            "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
            "the map's bounds are not"},
        MapCase{"empty", "", "the file is too short"},
        MapCase{"header_cut", Int32(180000002) + Bounds(0, 0, 0, 0).substr(0, 15),
                "the file is too short"},
        MapCase{"header_latitude_2000", Int32(180000002) + Bounds(0, 0, 0, 2000000000),
                "the map's bounds"},
        MapCase{"header_latitude_91", Bounds(0, 0, 0, 91000000), "the map's bounds"},
        MapCase{"head_cut", kGoodMap + Region().substr(0, 51),
                "the file ends inside the head of region 2 at byte 96"},
        MapCase{"last_point_cut", kGoodMap.substr(0, kGoodMap.size() - 1),
                "the point count 3 of region 1 at byte 20"},
        MapCase{"count_past_the_end", Int32(180000002) + Bounds(0, 0, 0, 0) + Region(4),
                "the point count 4"},
        MapCase{"count_absurd", Int32(180000002) + Bounds(0, 0, 0, 0) + Region(0x7FFFFFFF),
                "the point count 2147483647"},
        MapCase{"count_negative", Int32(180000002) + Bounds(0, 0, 0, 0) + Region(-1),
                "the point count -1"},
        MapCase{"region_west_of_its_east",
                Bounds(0, 0, 0, 0) + RegionRecord("R", 0, 0, 0, {}, 5, 4, 0, 0),
                "the bounds of region 1"},
        MapCase{"region_longitude_181",
                Bounds(0, 0, 0, 0) + RegionRecord("R", 0, 0, 0, {}, 0, 181000000, 0, 0),
                "the bounds of region 1"},
        MapCase{"point_latitude_91", WithPoint(91000000, 0), "point 1 of region 1"},
        MapCase{"point_longitude_minus_181", WithPoint(0, -181000000), "point 1 of region 1"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(CheckMapFile, MessagesNameThePathAndTheReason) {
  TempFolder folder;
  WriteBytes(folder.File("x.map"), "root:x:0:0:root:/root:/bin/bash\n");
  EXPECT_EQ(basemap::CheckMapFile(folder.File("x.map")).message,
            "Not a map file: " + folder.File("x.map") +
                " (the map's bounds are not latitudes and longitudes)");
  EXPECT_EQ(basemap::CheckMapFile(folder.File("gone.map")).message,
            "Cannot open file: " + folder.File("gone.map"));
  basemap::MapContents contents;
  EXPECT_FALSE(basemap::ReadCheckedMapRegions(folder.File("x.map"), contents).ok);
  WriteBytes(folder.File("good.map"), kGoodMap);
  ASSERT_TRUE(basemap::ReadCheckedMapRegions(folder.File("good.map"), contents).ok);
  ASSERT_NE(contents.firstRegion, nullptr);
  EXPECT_EQ(contents.firstRegion->pointCount, 3);
}

TEST(CMapDoc, RefusesAFileThatIsNotAMapAndKeepsWhatItHad) {
  TempFolder folder;
  WriteBytes(folder.File("good.map"), kGoodMap);
  WriteBytes(folder.File("passwd.map"), "root:x:0:0:root:/root:/bin/bash\n");
  basemap::CMapDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.File("good.map")).ok);
  const auto result = doc.OnOpenDocument(folder.File("passwd.map"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind("Not a map file: " + folder.File("passwd.map"), 0), 0u)
      << result.message;
  EXPECT_EQ(doc.PathName(), folder.File("good.map"));
  EXPECT_EQ(doc.FileSize(), static_cast<std::int32_t>(kGoodMap.size()));
}

}  // namespace
