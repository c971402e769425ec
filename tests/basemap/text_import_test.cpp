#include <gtest/gtest.h>

#include "basemap/map_file.h"
#include "basemap/map_import.h"
#include "map_files.h"

namespace {

using basemap::MapContents;
using basemap::MapRegion;
using namespace basemap_test;

struct Imported {
  basemap::MapResult result;
  std::string bytes;
  MapContents contents;
  // Points into the list owned by contents, in file order, and is valid only while that list
  // lives.
  std::vector<const MapRegion*> regions;
};

// The file name matters because ImportMap picks the importer by extension.
Imported Import(const std::string& text, const std::string& name = "in.txt") {
  TempFolder folder;
  WriteBytes(folder.File(name), text);
  Imported imported;
  imported.result = basemap::ImportMap(folder.File(name), folder.File("out.map"));
  // Read before the folder is removed on return, and also after a failed import, so that partial
  // output can be examined.
  imported.bytes = ReadBytes(folder.File("out.map"));
  basemap::ParseMapRegions(imported.bytes, imported.contents);
  for (const MapRegion* r = imported.contents.firstRegion.get(); r; r = r->next.get())
    imported.regions.push_back(r);
  return imported;
}

TEST(ImportTextMap, Version2KeepsKindsMinZoomsAndBounds) {
  // The numbers after the name are point count, kind and minimum zoom; each point is latitude,
  // then longitude. Line breaks separate values just as spaces do.
  const auto imported = Import(
      "R2\n\"Lake Erie\" 3 2 15\n 42.5 -81.25\n41.5 -83.5\n42.0 -79.0\n"
      "\"Border\" 2 3 0\n49.0 -95.0\n49.0 -123.0\n");
  ASSERT_TRUE(imported.result.ok) << imported.result.message;
  EXPECT_EQ(imported.bytes.substr(0, 4), Int32(180000002));
  ASSERT_EQ(imported.regions.size(), 2u);
  const MapRegion& lake = *imported.regions[0];
  EXPECT_EQ(lake.Name(), "Lake Erie");
  EXPECT_EQ(lake.kind, 2);
  EXPECT_EQ(lake.minZoom, 15);
  // Region bounds come from the points: the longitudes -81.25, -83.5 and -79.0 give -83.5 as west
  // and -79.0 as east.
  EXPECT_EQ(lake.westMicroDeg, -83500000);
  EXPECT_EQ(lake.eastMicroDeg, -79000000);
  EXPECT_EQ(lake.southMicroDeg, 41500000);
  EXPECT_EQ(lake.northMicroDeg, 42500000);
  EXPECT_EQ(lake.points[0].lonOrEast, -81250000);
  // The header covers both regions: west and north come from Border, east and south from Lake
  // Erie. It is parsed into degrees, while regions keep millionths.
  EXPECT_DOUBLE_EQ(imported.contents.header.westDeg, -123.0);
  EXPECT_DOUBLE_EQ(imported.contents.header.eastDeg, -79.0);
  EXPECT_DOUBLE_EQ(imported.contents.header.southDeg, 41.5);
  EXPECT_DOUBLE_EQ(imported.contents.header.northDeg, 49.0);
}

TEST(ImportTextMap, WithoutRLineIsVersion0AndKindsAreCoordinates) {
  const auto imported = Import("\"A\" 2 3 0\n10.0 20.0\n");
  ASSERT_TRUE(imported.result.ok);
  EXPECT_FALSE(imported.contents.header.hasFormatWord);
  ASSERT_EQ(imported.regions.size(), 1u);
  // "3 0" is the first point; "10.0 20.0" the second.
  EXPECT_EQ(imported.regions[0]->points[0].latOrNorth, 3000000);
  EXPECT_EQ(imported.regions[0]->points[1].lonOrEast, 20000000);
  // Bounds, one region header and two points, with no format word in front.
  EXPECT_EQ(imported.bytes.size(), 16u + 52 + 16);
}

TEST(ImportTextMap, NoRegionsGivesInvertedWorldBounds) {
  // Bounds start inverted, with west at +180 and east at -180, so that a first point can replace
  // them all. With no region they are written as they started.
  const auto imported = Import("R2\n");
  ASSERT_TRUE(imported.result.ok);
  EXPECT_EQ(imported.bytes, Int32(180000002) + Bounds(180000000, -180000000, 90000000, -90000000));
}

TEST(ImportTextMap, CoordinatesAreTruncatedTowardZero) {
  // The count of 2 is followed at once by four coordinates, since R1 has no kind or zoom.
  // 0.0000019 degrees is 1.9 millionths and becomes 1; its negative becomes -1, not -2.
  const auto imported = Import("R1 \"T\" 2 0.0000019 -0.0000019 -12.3456789 45.9999999999");
  ASSERT_TRUE(imported.result.ok);
  const MapRegion& region = *imported.regions.at(0);
  EXPECT_EQ(region.points[0].latOrNorth, 1);
  EXPECT_EQ(region.points[0].lonOrEast, -1);
  EXPECT_EQ(region.points[1].latOrNorth, -12345678);
  EXPECT_EQ(region.points[1].lonOrEast, 45999999);
}

TEST(ImportTextMap, AnyOtherFirstCharacterGivesAnEmptyName) {
  // The x stands where a quoted name would begin and is consumed, so the count, kind, zoom and
  // point after it are still read in place.
  const auto imported = Import("R2 x 1 0 0 1 2");
  ASSERT_TRUE(imported.result.ok);
  EXPECT_EQ(imported.regions.at(0)->Name(), "");
}

TEST(ImportTextMap, R0WritesNoFormatWord) {
  const auto imported = Import("R0 \"A\" 1 1 2");
  ASSERT_TRUE(imported.result.ok);
  EXPECT_EQ(imported.bytes.size(), 16u + 52 + 8);
  EXPECT_EQ(imported.regions.at(0)->points[0].lonOrEast, 2000000);
}

TEST(ImportTextMap, TextEndingInsidePointsKeepsTheCount) {
  // Three points are promised but the text ends after one. The import succeeds, and the last pair
  // read fills the remaining points.
  const auto imported = Import("R2 \"A\" 3 1 0 10.5 20.5");
  ASSERT_TRUE(imported.result.ok);
  const MapRegion& region = *imported.regions.at(0);
  ASSERT_EQ(region.pointCount, 3);
  EXPECT_EQ(region.points[2].latOrNorth, 10500000);
  EXPECT_EQ(region.points[2].lonOrEast, 20500000);
}

TEST(ImportTextMap, NameOf29CharactersImports) {
  // The longest name accepted: the 30-byte field keeps one zero byte after it.
  const std::string name(29, 'n');
  const auto imported = Import("R2 \"" + name + "\" 1 0 0 1 1");
  ASSERT_TRUE(imported.result.ok);
  EXPECT_EQ(imported.regions.at(0)->Name(), name);
}

struct InvalidCase {
  const char* label;
  std::string text;
  std::size_t regionsKept;
};

class InvalidTextTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidTextTest, FailsWithTheMessageAndKeepsThePartialOutput) {
  const InvalidCase& c = GetParam();
  // Good lies at 5 6, so a south bound of 5 shows that the header was completed despite the
  // failure.
  const auto imported = Import("R2 \"Good\" 1 1 0 5 6\n" + c.text);
  EXPECT_FALSE(imported.result.ok);
  EXPECT_EQ(imported.result.message, "This TXT file does not appear to contain valid data");
  EXPECT_EQ(imported.regions.size(), c.regionsKept);
  // The bounds of what was written are filled in.
  EXPECT_DOUBLE_EQ(imported.contents.header.southDeg, 5.0);
}

// A kind of 256 does not fit its byte, and 3000 degrees is 3,000,000,000 millionths, beyond a
// signed 32-bit value. In kind_missing the text ends before the points start, which is an error,
// unlike an ending among the coordinates. A word in place of a coordinate is an error as well.
INSTANTIATE_TEST_SUITE_P(
    Invalid, InvalidTextTest,
    testing::Values(InvalidCase{"count_zero", "\"B\" 0 1 0", 1},
                    InvalidCase{"count_8001", "\"B\" 8001 1 0 1 1", 1},
                    InvalidCase{"count_negative", "\"B\" -1 1 0 1 1", 1},
                    InvalidCase{"count_missing", "\"B\" x", 1},
                    InvalidCase{"count_overflow", "\"B\" 99999999999999999999999 1 0", 1},
                    InvalidCase{"name_30", "\"" + std::string(30, 'n') + "\" 1 0 0 1 1", 1},
                    InvalidCase{"name_unclosed", "\"abc", 1},
                    InvalidCase{"kind_256", "\"B\" 1 256 0 1 1", 1},
                    InvalidCase{"kind_missing", "\"B\" 1", 1},
                    InvalidCase{"bad_number", "\"B\" 2 1 0 1 1 east 1", 1},
                    InvalidCase{"coordinate_too_large", "\"B\" 1 1 0 1 3000", 1},
                    InvalidCase{"coordinate_nan", "\"B\" 1 1 0 nan 1", 1}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(ImportTextMap, MissingInputWritesNothing) {
  TempFolder folder;
  const auto result = basemap::ImportTextMap(folder.File("none.txt"), folder.File("out.map"));
  EXPECT_EQ(result.message, "Cannot Open Input File");
  // The input is opened before any output is created.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(ImportTextMap, UncreatableOutput) {
  TempFolder folder;
  WriteBytes(folder.File("in.txt"), "R2");
  const auto result = basemap::ImportTextMap(folder.File("in.txt"), folder.File("no/out.map"));
  EXPECT_EQ(result.message,
            "Cannot Create Output File\n" + folder.File("no/out.map") + ": No such file or directory");
}

// A failed import must not cost the user the map already at the output path; a good one
// replaces it, and where there was none the partial output stays as before.
struct ReplaceCase {
  const char* label;
  const char* inputName;
  std::string input;
  bool valid;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.label; }

class ImportOverExistingTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ImportOverExistingTest, FailureKeepsTheOldFileSuccessReplacesIt) {
  const ReplaceCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder.File(c.inputName), c.input);
  const std::string old = Int32(180000002) + Bounds(1, 2, 3, 4) + RegionRecord("Old", 4, 9, 1, {{3, 1}}, 1, 1, 3, 3);
  WriteBytes(folder.File("out.map"), old);
  const auto result = basemap::ImportMap(folder.File(c.inputName), folder.File("out.map"));
  EXPECT_EQ(result.ok, c.valid) << result.message;
  if (c.valid) EXPECT_NE(ReadBytes(folder.File("out.map")), old);
  else EXPECT_EQ(ReadBytes(folder.File("out.map")), old);
  // No temporary is left beside it either way.
  EXPECT_EQ(folder.Names().size(), 2u);
}

std::string Packed(std::int32_t pointCount, const std::string& steps) {
  return Int32(180000002) + Bounds(0, 0, 0, 0) + RegionRecord("P", 4, 3, pointCount, {{0, 0}}) + steps;
}

INSTANTIATE_TEST_SUITE_P(
    Importers, ImportOverExistingTest,
    testing::Values(ReplaceCase{"text_valid", "in.txt", "R2 \"A\" 1 1 0 1 1", true},
                    ReplaceCase{"text_bad_count", "in.txt", "R2 \"A\" 1 1 0 1 1 \"B\" 0", false},
                    ReplaceCase{"text_empty_name_garbage", "in.txt", "root:x:0:0:root:/root:/bin/bash\n", false},
                    ReplaceCase{"packed_valid", "in.pam", Packed(2, std::string("\x01\x01", 2)), true},
                    ReplaceCase{"packed_cut", "in.pam", Packed(3, std::string("\x01\x01\x01", 3)), false},
                    ReplaceCase{"packed_too_short", "in.pam", "abc", false}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(ImportMap, ExtensionTxtInAnyCaseChoosesTheTextImporter) {
  // The same valid text is imported under each spelling, so a failure can come only from the
  // choice of importer.
  for (const char* name : {"a.txt", "a.TXT", "a.TxT"}) {
    const auto imported = Import("R2 \"A\" 1 1 0 1 1", name);
    EXPECT_TRUE(imported.result.ok) << name;
    EXPECT_EQ(imported.regions.size(), 1u) << name;
  }
  // Anything else is taken as packed: this text is not a valid packed file.
  EXPECT_FALSE(Import("R2 \"A\" 1 1 0 1 1", "a.pam").result.ok);
}

}  // namespace
