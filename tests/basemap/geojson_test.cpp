/*
 * Feeds GeoJSON and TopoJSON text to the importer and checks the chain of map regions that comes
 * out. The Import helper flattens that chain into a vector for the tests that should succeed,
 * while a parameterized test runs the malformed inputs and looks at the message. The last test
 * goes from file to file and reads the written map back. Input positions are longitude first in
 * degrees, while regions hold latitude first in micro-degrees, so the expected values appear
 * swapped.
 */
#include <gtest/gtest.h>

#include "basemap/map_file.h"
#include "geojson_import/geojson_import.h"
#include "test_files.h"

namespace {

using basemap::MapRegion;
using geojson_import::ImportOptions;
using namespace basemap_test;

// The vector only borrows the regions; the chain in first owns them, so the caller has to keep
// first alive while using the result.
std::vector<const MapRegion*> Import(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<MapRegion>& first) {
  const auto result = geojson_import::ImportGeoJsonText(text, options, first, nullptr);
  // An ASSERT would not compile here, since it needs a function that returns void.
  EXPECT_TRUE(result.ok) << result.message;
  std::vector<const MapRegion*> regions;
  for (const MapRegion* r = first.get(); r; r = r->next.get()) regions.push_back(r);
  return regions;
}

TEST(GeoJson, FeaturesBecomeRegionsWithNamesKindsAndBounds) {
  const std::string text = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"NAME":"Lake A","k":2,"z":7},
     "geometry":{"type":"Polygon","coordinates":[[[-90.5,45.25],[-89,46],[-90.5,45.25]],[[-90,45.5],[-89.5,45.6]]]}},
    {"type":"Feature","properties":{"NAME":"A very long name that goes past twenty-nine"},
     "geometry":{"type":"MultiLineString","coordinates":[[[1,2],[3,4]]]}},
    {"type":"Feature","properties":null,"geometry":{"type":"Point","coordinates":[1,2]}},
    {"type":"Feature","properties":{},"geometry":null}]})";
  ImportOptions options;
  // These values serve features that lack the properties named below. Lake A has k and z and gets
  // 2 and 7; the second feature has neither and gets 3 and 1.
  options.kind = 3;
  options.minZoom = 1;
  options.nameProperty = "NAME";
  options.kindProperty = "k";
  options.minZoomProperty = "z";
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  // The polygon gives two regions, one per ring, and the line string one. The point and the null
  // geometry give none, and neither stops the import.
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0]->Name(), "Lake A");
  EXPECT_EQ(regions[0]->kind, 2);
  EXPECT_EQ(regions[0]->minZoom, 7);
  // The closing point of the ring is kept, although it equals the first.
  EXPECT_EQ(regions[0]->pointCount, 3);
  EXPECT_EQ(regions[0]->points[0].latOrNorth, 45250000);
  EXPECT_EQ(regions[0]->points[0].lonOrEast, -90500000);
  EXPECT_EQ(regions[0]->westMicroDeg, -90500000);
  EXPECT_EQ(regions[0]->eastMicroDeg, -89000000);
  EXPECT_EQ(regions[0]->northMicroDeg, 46000000);
  EXPECT_EQ(regions[1]->Name(), "Lake A");  // the hole, a ring of its own
  // Cut to 29 characters.
  EXPECT_EQ(regions[2]->Name(), "A very long name that goes pa");
  EXPECT_EQ(regions[2]->kind, 3);
  EXPECT_EQ(regions[2]->minZoom, 1);
}

TEST(GeoJson, LongLinesSplitAt8000SharingEnds) {
  std::string coordinates;
  // std::to_string prints six decimals, which is exactly one micro-degree, so steps of 0.0001
  // degrees arrive as steps of 100 without rounding.
  for (int i = 0; i < 16000; ++i) coordinates += (i ? "," : "") + std::string("[") + std::to_string(i * 1e-4) + ",1]";
  ImportOptions options;
  options.kind = 1;
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(R"({"type":"LineString","coordinates":[)" + coordinates + "]}", options, first);
  // The pieces hold points 0 to 7999, 7999 to 15998, and 15998 to 15999. Repeating the end point
  // leaves no gap in the drawn line.
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0]->pointCount, 8000);
  EXPECT_EQ(regions[1]->pointCount, 8000);
  EXPECT_EQ(regions[2]->pointCount, 2);
  EXPECT_EQ(regions[1]->points.front().lonOrEast, regions[0]->points.back().lonOrEast);
  EXPECT_EQ(regions[2]->points.back().lonOrEast, 15999 * 100);
  // A filled ring is thinned to one region instead, first and last points kept.
  options.kind = 4;
  std::unique_ptr<MapRegion> filled;
  const auto rings = Import(R"({"type":"Polygon","coordinates":[[)" + coordinates + "]]}", options, filled);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->pointCount, 8000);
  EXPECT_EQ(rings[0]->points.back().lonOrEast, 15999 * 100);
}

TEST(TopoJson, ArcsAreDecodedJoinedAndReversed) {
  // Quantized: scale 0.5, translate (-10, 20); arc 0 from (0,0) by deltas, arc 1 absolute deltas.
  const std::string text = R"({"type":"Topology","transform":{"scale":[0.5,0.5],"translate":[-10,20]},
    "arcs":[[[0,0],[2,0],[0,2]],[[2,2],[-2,-2]]],
    "objects":{"lakes":{"type":"GeometryCollection","geometries":[
      {"type":"Polygon","properties":{"name":"Tri"},"arcs":[[0,1]]},
      {"type":"LineString","properties":{"name":"Back"},"arcs":[-1]}]},
     "other":{"type":"LineString","arcs":[1]}}})";
  ImportOptions options;
  options.kind = 2;
  // Only this object is imported; the line in "other" would otherwise add a third region.
  options.topologyObject = "lakes";
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  ASSERT_EQ(regions.size(), 2u);
  const auto& tri = regions[0]->points;
  // Arc 0 adds up to (0,0), (2,0), (2,2), which scale and translate turn into (-10,20), (-9,20),
  // (-9,21). Arc 1 starts again from zero and gives (-9,21), (-10,20). Its first point is the last
  // one of arc 0 and is dropped in the join.
  ASSERT_EQ(tri.size(), 4u);  // the shared point of the two arcs once
  EXPECT_EQ(tri[0].lonOrEast, -10000000);
  EXPECT_EQ(tri[0].latOrNorth, 20000000);
  EXPECT_EQ(tri[1].lonOrEast, -9000000);
  EXPECT_EQ(tri[2].latOrNorth, 21000000);
  EXPECT_EQ(tri[3].lonOrEast, -10000000);
  EXPECT_EQ(tri[3].latOrNorth, 20000000);
  EXPECT_EQ(regions[1]->Name(), "Back");
  // A negative index means the complement, reversed: -1 is arc 0 read backwards, so the line
  // begins at latitude 21.
  EXPECT_EQ(regions[1]->points.front().latOrNorth, 21000000);
}

// The label becomes part of the test name, so it may hold only letters, digits and underscores and
// must be unique in the list.
struct BadCase {
  const char* label;
  std::string text;
};

class BadGeoJsonTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadGeoJsonTest, FailsWithTheMessage) {
  std::unique_ptr<MapRegion> first;
  const auto result = geojson_import::ImportGeoJsonText(GetParam().text, {}, first, nullptr);
  EXPECT_FALSE(result.ok);
  // rfind with position 0 tests for a prefix; the message may go on with details after it.
  EXPECT_EQ(result.message.rfind(geojson_import::kInvalidGeoJson, 0), 0u) << result.message;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, BadGeoJsonTest,
    testing::Values(BadCase{"not_json", "{"}, BadCase{"array", "[1,2]"},
                    BadCase{"coordinates_string", R"({"type":"LineString","coordinates":"x"})"},
                    BadCase{"missing_coordinates", R"({"type":"Polygon"})"},
                    BadCase{"short_position", R"({"type":"LineString","coordinates":[[1]]})"},
                    BadCase{"latitude_100", R"({"type":"LineString","coordinates":[[1,100]]})"},
                    BadCase{"features_object", R"({"type":"FeatureCollection","features":{}})"},
                    BadCase{"arc_out_of_range", R"({"type":"Topology","arcs":[],"objects":{"a":{"type":"LineString","arcs":[5]}}})"},
                    BadCase{"arc_not_integer", R"({"type":"Topology","arcs":[[[0,0]]],"objects":{"a":{"type":"LineString","arcs":[0.5]}}})"},
                    BadCase{"deep_nesting", std::string(200, '[') + std::string(200, ']')},
                    BadCase{"deep_collections", [] {
                              // A hundred collections inside each other, all closed properly, so
                              // the brackets are not what is wrong with this text.
                              std::string nested;
                              for (int i = 0; i < 100; ++i) nested += R"({"type":"GeometryCollection","geometries":[)";
                              for (int i = 0; i < 100; ++i) nested += "]}";
                              return nested;
                            }()}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(GeoJson, FileImportWritesVersion2) {
  TempFolder folder;
  WriteBytes(folder.File("in.json"), R"({"type":"LineString","coordinates":[[-1,2],[3,-4]]})");
  geojson_import::ImportSummary summary;
  ASSERT_TRUE(geojson_import::ImportGeoJsonFile(folder.File("in.json"), folder.File("o.map"), {}, &summary).ok);
  EXPECT_EQ(summary.regionCount, 1u);
  EXPECT_EQ(summary.pointCount, 2u);
  basemap::MapContents contents;
  ASSERT_TRUE(basemap::ReadMapRegions(folder.File("o.map"), contents).ok);
  EXPECT_EQ(contents.header.version, 2);
  // West is the smaller longitude, -1 of -1 and 3; south is the smaller latitude, -4 of 2 and -4.
  EXPECT_DOUBLE_EQ(contents.header.westDeg, -1.0);
  EXPECT_DOUBLE_EQ(contents.header.southDeg, -4.0);
  EXPECT_EQ(geojson_import::ImportGeoJsonFile(folder.File("none.json"), folder.File("p.map"), {}, nullptr).message,
            "Cannot Open Input File");
  WriteBytes(folder.File("bad.json"), "{");
  EXPECT_FALSE(geojson_import::ImportGeoJsonFile(folder.File("bad.json"), folder.File("p.map"), {}, nullptr).ok);
  // The three are in.json, o.map and bad.json; p.map is not among them.
  EXPECT_EQ(folder.Names().size(), 3u);  // nothing written for the failures
}

}  // namespace
