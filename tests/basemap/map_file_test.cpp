#include <gtest/gtest.h>

#include "basemap/map_file.h"
#include "map_files.h"

namespace {

using basemap::MapContents;
using basemap::MapPoint;
using basemap::MapRegion;
using namespace basemap_test;

// Gives the regions in file order. The pointers belong to contents and are valid only as long as
// it lives.
std::vector<const MapRegion*> Chain(const MapContents& contents) {
  std::vector<const MapRegion*> regions;
  for (const MapRegion* r = contents.firstRegion.get(); r; r = r->next.get()) regions.push_back(r);
  return regions;
}

// One start of a file and what the reader should make of it. The rest of the bytes is the same in
// all cases, so differences come from the format word alone.
struct VersionCase {
  const char* label;
  std::string prefix;          // format word or nothing
  std::int32_t expectVersion;
  bool keepsKinds;
};

class ReadVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(ReadVersionTest, FormatWordDecidesVersionAndKinds) {
  const VersionCase& c = GetParam();
  // The bounds are stored west, east, south, north in micro-degrees. With an empty prefix they
  // start at byte 0, otherwise at byte 4.
  const std::string bytes = c.prefix + Bounds(-3000000, 4000000, -1000000, 2000000) +
                            RegionRecord("Lake", 2, 7, 2, {{1, 2}, {3, 4}}) +
                            RegionRecord("Road", 5, 9, 1, {{-5, -6}});
  MapContents contents;
  basemap::ParseMapRegions(bytes, contents);
  EXPECT_EQ(contents.header.version, c.expectVersion);
  EXPECT_DOUBLE_EQ(contents.header.westDeg, -3.0);
  EXPECT_DOUBLE_EQ(contents.header.eastDeg, 4.0);
  EXPECT_DOUBLE_EQ(contents.header.southDeg, -1.0);
  EXPECT_DOUBLE_EQ(contents.header.northDeg, 2.0);
  const auto regions = Chain(contents);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0]->Name(), "Lake");
  // The records hold kind and minZoom bytes in every case, but they count only in version 2; for
  // the others, version 3 included, they read as 0.
  EXPECT_EQ(regions[0]->kind, c.keepsKinds ? 2 : 0);
  EXPECT_EQ(regions[0]->minZoom, c.keepsKinds ? 7 : 0);
  EXPECT_EQ(regions[1]->kind, c.keepsKinds ? 5 : 0);
  EXPECT_EQ(regions[0]->pointCount, 2);
  EXPECT_EQ(regions[0]->points[1].latOrNorth, 3);
  EXPECT_EQ(regions[0]->points[1].lonOrEast, 4);
  EXPECT_EQ(regions[1]->points[0].lonOrEast, -6);
  // Both kinds are nonzero in version 2, so the larger count, 2, wins. Where the kinds read as 0
  // no region counts as filled.
  EXPECT_EQ(contents.largestFilledPointCount, c.keepsKinds ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ReadVersionTest,
    testing::Values(VersionCase{"v0_no_word", "", 0, false},
                    VersionCase{"v1", Int32(180000001), 1, false},
                    VersionCase{"v2", Int32(180000002), 2, true},
                    VersionCase{"v3", Int32(180000003), 3, false},
                    // High 16 bits set: not version 2 although the low half is 2.
                    VersionCase{"v2_high_bits", Int32(180000000 + 0x10002), 0x10002, false}),
    [](const auto& param) { return std::string(param.param.label); });

// A format word has to be greater than 180000000. The value itself is a valid bound of 180
// degrees, so it must be taken as the first of the four bounds in a file without the word.
TEST(ReadMapRegions, WordOf180000000IsAWestLongitude) {
  MapContents contents;
  basemap::ParseMapRegions(Bounds(180000000, 0, 0, 0) + RegionRecord("A", 0, 0, 1, {{7, 8}}), contents);
  EXPECT_EQ(contents.header.version, 0);
  EXPECT_FALSE(contents.header.hasFormatWord);
  EXPECT_DOUBLE_EQ(contents.header.westDeg, 180.0);
  ASSERT_EQ(Chain(contents).size(), 1u);
  EXPECT_EQ(Chain(contents)[0]->points[0].latOrNorth, 7);
}

TEST(EncodeMapFile, OneRegionOfThreePointsIs96Bytes) {
  MapRegion region;
  region.SetName("Tri");
  region.points = {{1, 2}, {3, 4}, {5, 6}};
  // 4 + 16 + 52 + 3 * 8 = 96; version 0 leaves out the word and gives 92. The test does not set
  // pointCount, so the size has to follow the points vector.
  EXPECT_EQ(basemap::EncodeMapFile(2, &region).size(), 96u);
  EXPECT_EQ(basemap::EncodeMapFile(0, &region).size(), 92u);
}

TEST(ReadMapRegions, LargestFilledCountIgnoresKindZero) {
  std::vector<MapPoint> five(5), three(3);
  MapContents contents;
  basemap::ParseMapRegions(Int32(180000002) + Bounds(0, 0, 0, 0) + RegionRecord("Line", 0, 0, 5, five) +
                               RegionRecord("Fill", 4, 0, 3, three),
                           contents);
  // The line has more points, 5 against 3, but its kind is 0.
  EXPECT_EQ(contents.largestFilledPointCount, 3);
}

// The counts expected are those of the points really read, not the ones claimed in the record.
struct DamageCase {
  const char* label;
  std::string regions;  // after a version 2 header
  std::vector<std::int32_t> expectCounts;
};

class DamagedMapTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedMapTest, ReadingEndsAtTheEndOfTheFile) {
  const DamageCase& c = GetParam();
  MapContents contents;
  basemap::ParseMapRegions(Int32(180000002) + Bounds(0, 0, 0, 0) + c.regions, contents);
  std::vector<std::int32_t> counts;
  for (const MapRegion* r : Chain(contents)) {
    counts.push_back(r->pointCount);
    // Code that loops up to pointCount relies on this after a damaged count was corrected.
    EXPECT_EQ(r->points.size(), static_cast<std::size_t>(r->pointCount));
  }
  EXPECT_EQ(counts, c.expectCounts);
}

// A count too large is cut to the whole points present, and 5 bytes of a point are dropped. A
// negative count means no points, so the next region is read right after the 52-byte head. A rest
// of 40 bytes is too short for a head and adds no region.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedMapTest,
    testing::Values(
        DamageCase{"huge_count", RegionRecord("A", 1, 0, 0x7FFFFFFF, {{1, 1}, {2, 2}}), {2}},
        DamageCase{"negative_count_then_region",
                   RegionRecord("A", 1, 0, -5, {}) + RegionRecord("B", 1, 0, 1, {{1, 1}}), {0, 1}},
        DamageCase{"cut_inside_point", RegionRecord("A", 1, 0, 2, {{1, 1}}) + std::string(5, 'x'), {1}},
        DamageCase{"cut_inside_head", RegionRecord("A", 1, 0, 1, {{1, 1}}) + std::string(40, 'x'), {1}},
        DamageCase{"nothing_after_header", "", {}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(ReadMapRegions, ShortFileHasNoRegions) {
  // The cuts fall before and inside the format word, right after it, inside the bounds, and one
  // byte short of the full 20-byte header.
  for (std::size_t size : {0u, 3u, 4u, 11u, 19u}) {
    MapContents contents;
    basemap::ParseMapRegions((Int32(180000002) + Bounds(5, 6, 7, 8)).substr(0, size), contents);
    EXPECT_EQ(contents.firstRegion, nullptr) << size;
  }
}

TEST(ReadMapRegions, MissingFileGivesTheOpenMessage) {
  TempFolder folder;
  MapContents contents;
  const auto result = basemap::ReadMapRegions(folder.File("none.map"), contents);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Cannot open file: " + folder.File("none.map"));
}

TEST(ReadMapRegions, LongChainIsReadAndFreed) {
  std::string bytes = Bounds(0, 0, 0, 0);
  // Each region owns the next through a unique_ptr. Plain nested destruction would go 200000 calls
  // deep and could exhaust the stack, so the end of this test matters as much as the count.
  for (int i = 0; i < 200000; ++i) bytes += RegionRecord("r", 0, 0, 0, {});
  MapContents contents;
  basemap::ParseMapRegions(bytes, contents);
  EXPECT_EQ(Chain(contents).size(), 200000u);
}

TEST(WalkMapRegions, OffsetsStepBy52Plus8N) {
  const std::string bytes = Int32(180000002) + Bounds(0, 0, 0, 0) + RegionRecord("One", 1, 0, 2, {{}, {}}) +
                            RegionRecord("Two", 1, 0, 1, {{}}) + RegionRecord("Three", 1, 0, 0, {});
  const auto entries = basemap::WalkMapRegionBytes(bytes);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "One");
  EXPECT_EQ(entries[0].fileOffset, 20);
  // Two points take 16 bytes, so the second region is at 88; one point takes 8, which puts the
  // third at 148.
  EXPECT_EQ(entries[1].fileOffset, 20 + 52 + 16);
  EXPECT_EQ(entries[2].fileOffset, 20 + 52 + 16 + 60);
  EXPECT_EQ(entries[2].name, "Three");
  // Without a format word the first region starts at byte 16.
  EXPECT_EQ(basemap::WalkMapRegionBytes(bytes.substr(4)).at(0).fileOffset, 16);
}

TEST(WalkMapRegions, DamagedCountsEndTheWalk) {
  const std::string header = Bounds(0, 0, 0, 0);
  // The claimed points would need 8 * 2^30 bytes, more than a 32-bit offset can hold. The region
  // is still listed, and the walk stops after it.
  EXPECT_EQ(basemap::WalkMapRegionBytes(header + RegionRecord("A", 0, 0, 1 << 30, {{}})).size(), 1u);
  const auto negative = basemap::WalkMapRegionBytes(header + RegionRecord("A", 0, 0, -1, {}) +
                                                    RegionRecord("B", 0, 0, 0, {}));
  ASSERT_EQ(negative.size(), 2u);
  // A count of -1 moves on by the head alone and never backwards, so B is found at 68.
  EXPECT_EQ(negative[1].fileOffset, 16 + 52);
}

TEST(WriteMapFile, RoundTripsThroughTheReader) {
  TempFolder folder;
  auto first = std::make_unique<MapRegion>();
  // The name has 29 characters and must come back uncut.
  first->SetName("Exactly twenty-nine character");
  first->kind = 4;
  // Above 127, so reading the byte as signed would show.
  first->minZoom = 250;
  first->points = {{45000000, -90000000}, {-1, 1}};
  first->westMicroDeg = -90000000;
  first->eastMicroDeg = 1;
  first->southMicroDeg = -1;
  first->northMicroDeg = 45000000;
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, first.get()).ok);
  MapContents contents;
  ASSERT_TRUE(basemap::ReadMapRegions(folder.File("a.map"), contents).ok);
  // WriteMapFile gets only the version and the chain, so the bounds in the header have to be
  // derived from the regions.
  EXPECT_DOUBLE_EQ(contents.header.westDeg, -90.0);
  EXPECT_DOUBLE_EQ(contents.header.northDeg, 45.0);
  const auto regions = Chain(contents);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0]->Name(), "Exactly twenty-nine character");
  EXPECT_EQ(regions[0]->minZoom, 250);
  EXPECT_EQ(regions[0]->points[1].latOrNorth, -1);
  EXPECT_EQ(folder.Names().size(), 1u);  // no temporary file left
}

TEST(WriteMapFile, UncreatableOutputKeepsNothing) {
  TempFolder folder;
  MapRegion region;
  const auto result = basemap::WriteMapFile(folder.File("missing/dir/a.map"), 2, &region);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Cannot Create Output File\n" + folder.File("missing/dir/a.map") +
                                ": No such file or directory");
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
