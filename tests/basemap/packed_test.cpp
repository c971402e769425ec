#include <gtest/gtest.h>

#include <cstdlib>

#include "basemap/map_file.h"
#include "basemap/map_import.h"
#include "map_files.h"

namespace {

using basemap::MapContents;
using basemap::MapPoint;
using basemap::MapRegion;
using namespace basemap_test;

// Builds a region as a packed file holds it: the fixed header, one full first point, then latitude
// and longitude steps in pairs. A whole region of n points needs 2 x (n - 1) step bytes. The count
// is written as given, so a test can make it disagree with the steps.
std::string PackedRegion(const std::string& name, std::uint8_t kind, std::int32_t pointCount, MapPoint first,
                         const std::vector<std::int8_t>& steps) {
  std::string bytes = RegionRecord(name, kind, 3, pointCount, {first});
  for (std::int8_t step : steps) bytes.push_back(static_cast<char>(step));
  return bytes;
}

TEST(ExpandPackedPoints, StepOfOneSecondNorthAndWest) {
  const auto points = basemap::ExpandPackedPoints({45000000, -90000000}, {1, -1});
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].latOrNorth, 45000000);
  // 162000 + 1 = 162001 s → 45000277; -324000 + 0.5 truncates to -323999, -1 → -324000 s.
  EXPECT_EQ(points[1].latOrNorth, 45000277);
  EXPECT_EQ(points[1].lonOrEast, -90000000);
}

struct ExpandCase {
  // Steps alternate latitude and longitude, so expect holds one point more than there are pairs.
  MapPoint first;
  std::vector<std::int8_t> steps;
  std::vector<MapPoint> expect;
};

class ExpandTest : public testing::TestWithParam<ExpandCase> {};

// The first point comes back unchanged, while later ones are computed from a running total of
// whole seconds. A zero step can therefore still move a point, as 1000 becoming 1111 shows.
TEST_P(ExpandTest, RunningSecondsTimes277_77) {
  const auto points = basemap::ExpandPackedPoints(GetParam().first, GetParam().steps);
  // Stops on a size mismatch, since the loop indexes both vectors.
  ASSERT_EQ(points.size(), GetParam().expect.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].latOrNorth, GetParam().expect[i].latOrNorth) << i;
    EXPECT_EQ(points[i].lonOrEast, GetParam().expect[i].lonOrEast) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandTest,
    testing::Values(
        // 10 s north of 0: trunc(10 x 277.777...) = 2777.
        ExpandCase{{0, 0}, {10, 0, -10, 127}, {{0, 0}, {2777, 0}, {0, 35277}}},
        // Rounding of the first point: 3.6 s + 0.5 → 4 s → 1111; -3.6 s + 0.5 → -3 s → -833.
        ExpandCase{{1000, -1000}, {0, 0}, {{1000, -1000}, {1111, -833}}},
        ExpandCase{{-1000, 0}, {-128, 0}, {{-1000, 0}, {-36388, 0}}}));

TEST(ConvertPackedMap, ExpandsEveryRegionAndKeepsHeads) {
  TempFolder folder;
  // Format word and four bounds, 20 bytes in all, which the conversion must copy unchanged.
  const std::string head = Int32(180000002) + Bounds(-1, 2, -3, 4);
  WriteBytes(folder.File("in.pam"), head + PackedRegion("One", 2, 3, {0, 0}, {1, 1, 1, -1}) +
                                        PackedRegion("Two", 4, 1, {5, 6}, {}));
  ASSERT_TRUE(basemap::ConvertPackedMap(folder.File("in.pam"), folder.File("out.map")).ok);
  const std::string bytes = ReadBytes(folder.File("out.map"));
  EXPECT_EQ(bytes.substr(0, 20), head);
  // Each region header takes 52 bytes and each point 8: three points for One, one for Two.
  EXPECT_EQ(bytes.size(), 20u + 52 + 24 + 52 + 8);
  MapContents contents;
  basemap::ParseMapRegions(bytes, contents);
  const MapRegion& one = *contents.firstRegion;
  EXPECT_EQ(one.Name(), "One");
  EXPECT_EQ(one.kind, 2);
  EXPECT_EQ(one.minZoom, 3);
  ASSERT_EQ(one.pointCount, 3);
  // Two steps of one second north make 2 s, or 555.55 truncated to 555. The east steps 1 and -1
  // cancel.
  EXPECT_EQ(one.points[2].latOrNorth, 555);
  EXPECT_EQ(one.points[2].lonOrEast, 0);
  ASSERT_NE(one.next, nullptr);
  // Two is read correctly only if exactly four step bytes were consumed for One.
  EXPECT_EQ(one.next->points.at(0).lonOrEast, 6);
}

TEST(ConvertPackedMap, WithoutFormatWordStartsAtTheBounds) {
  TempFolder folder;
  WriteBytes(folder.File("in.pam"), Bounds(5, 6, 7, 8) + PackedRegion("A", 0, 1, {1, 2}, {}));
  ASSERT_TRUE(basemap::ConvertPackedMap(folder.File("in.pam"), folder.File("out.map")).ok);
  // The output has no format word either: 16 bytes of bounds, a 52-byte header and one 8-byte
  // point.
  EXPECT_EQ(ReadBytes(folder.File("out.map")).size(), 16u + 60);
}

struct BadPackedCase {
  // Used as the test name suffix, so it keeps to letters, digits and underscores.
  const char* label;
  std::string tail;
  std::size_t regionsKept;
};

class BadPackedTest : public testing::TestWithParam<BadPackedCase> {};

// A failed conversion still leaves an output file that parses, holding the regions completed
// before the damage.
TEST_P(BadPackedTest, ConvertsWhatIsWholeAndFails) {
  TempFolder folder;
  WriteBytes(folder.File("in.pam"),
             Int32(180000002) + Bounds(0, 0, 0, 0) + PackedRegion("Good", 1, 2, {0, 0}, {1, 1}) + GetParam().tail);
  const auto result = basemap::ConvertPackedMap(folder.File("in.pam"), folder.File("out.map"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, basemap::kInvalidPacked);
  MapContents contents;
  basemap::ParseMapRegions(ReadBytes(folder.File("out.map")), contents);
  std::size_t regions = 0;
  for (const MapRegion* r = contents.firstRegion.get(); r; r = r->next.get()) ++regions;
  EXPECT_EQ(regions, GetParam().regionsKept);
}

// A count of 3 needs four step bytes but truncated_pair has three. The huge count promises far
// more bytes than the file holds, and counts below one are refused although a first point is
// present. The last two cases end inside the header and inside the first point. Only Good survives
// in each.
INSTANTIATE_TEST_SUITE_P(
    Damage, BadPackedTest,
    testing::Values(BadPackedCase{"truncated_pair", PackedRegion("B", 1, 3, {0, 0}, {1, 1, 1}), 1},
                    BadPackedCase{"huge_count", PackedRegion("B", 1, 0x7FFFFFFF, {0, 0}, {1, 1}), 1},
                    BadPackedCase{"zero_count", PackedRegion("B", 1, 0, {0, 0}, {}), 1},
                    BadPackedCase{"negative_count", PackedRegion("B", 1, -4, {0, 0}, {}), 1},
                    BadPackedCase{"partial_name", "Nam", 1},
                    BadPackedCase{"cut_first_point", RegionRecord("B", 1, 0, 1, {}) + "abcd", 1}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(ConvertPackedMap, Messages) {
  TempFolder folder;
  EXPECT_EQ(basemap::ConvertPackedMap(folder.File("none.pam"), folder.File("o.map")).message,
            "Cannot Open Input File");
  WriteBytes(folder.File("in.pam"), Bounds(0, 0, 0, 0));
  EXPECT_EQ(basemap::ConvertPackedMap(folder.File("in.pam"), folder.File("x/o.map")).message,
            "Cannot Create Output File\n" + folder.File("x/o.map") + ": No such file or directory");
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(PackMapFile, PackThenConvertKeepsPointsToOneSecond) {
  TempFolder folder;
  MapRegion region;
  region.SetName("Coast");
  region.kind = 1;
  region.minZoom = 8;
  // A fixed seed repeats the same walk on a given C library.
  std::srand(7);
  std::int32_t lat = 40000000, lon = -100000000;
  for (int i = 0; i < 500; ++i) {
    // Some jumps far beyond one signed byte of seconds.
    lat += (std::rand() % 200001) - 100000;
    // Latitude moves by up to 360 s and longitude by up to 3600 s, while one step reaches 127 s at
    // most, so packing has to insert points between.
    lon += (std::rand() % 2000001) - 1000000;
    region.points.push_back({lat, lon});
  }
  ASSERT_TRUE(basemap::WriteMapFile(folder.File("a.map"), 2, &region).ok);
  ASSERT_TRUE(basemap::PackMapFile(folder.File("a.map"), folder.File("a.pam")).ok);
  ASSERT_TRUE(basemap::ConvertPackedMap(folder.File("a.pam"), folder.File("b.map")).ok);
  MapContents contents;
  basemap::ParseMapRegions(ReadBytes(folder.File("b.map")), contents);
  const MapRegion& back = *contents.firstRegion;
  EXPECT_EQ(back.Name(), "Coast");
  EXPECT_EQ(back.minZoom, 8);
  EXPECT_EQ(back.points.at(0).latOrNorth, region.points[0].latOrNorth);  // copied unchanged
  // Every original point after the first appears, in order, within half a second of arc.
  std::size_t j = 0;
  // j carries over between points and does not go back, which is what proves the order. It stays
  // on a match, so two close neighbours may share one point.
  for (std::size_t i = 1; i < region.points.size(); ++i) {
    const auto& p = region.points[i];
    // Half a second is about 138.9 millionths of a degree, rounded up here to 140.
    while (j < back.points.size() &&
           (std::abs(back.points[j].latOrNorth - p.latOrNorth) > 140 ||
            std::abs(back.points[j].lonOrEast - p.lonOrEast) > 140))
      ++j;
    ASSERT_LT(j, back.points.size()) << "point lost: " << p.latOrNorth << " " << p.lonOrEast;
  }
  EXPECT_GT(back.pointCount, 500);  // the long jumps were split
}

}  // namespace
