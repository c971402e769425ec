#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "basemap/map_file.h"
#include "geojson_import/geojson_import.h"
#include "map_files.h"

namespace {

using basemap::MapRegion;
using geojson_import::ImportOptions;
using namespace basemap_test;

// The pointers returned stay valid only as long as first keeps the chain, so callers declare first
// before the call and leave it alone while they read the regions. A failed import is reported with
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<const MapRegion*> Import(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<MapRegion>& first) {
  const auto result = geojson_import::ImportGeoJsonText(text, options, first, nullptr);
  EXPECT_TRUE(result.ok) << result.message;
  std::vector<const MapRegion*> regions;
  for (const MapRegion* r = first.get(); r; r = r->next.get()) regions.push_back(r);
  return regions;
}

// Four features give three regions: the polygon gives one for its outer ring and one for its hole,
// the MultiLineString gives one, and the Point and the null geometry give none.
TEST(GeoJson, FeaturesBecomeRegionsWithNamesKindsAndBounds) {
  const std::string text = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"NAME":"Lake A","k":2,"z":7},
     "geometry":{"type":"Polygon","coordinates":[[[-90.5,45.25],[-89,46],[-90.5,45.25]],[[-90,45.5],[-89.5,45.6]]]}},
    {"type":"Feature","properties":{"NAME":"A very long name that goes past twenty-nine"},
     "geometry":{"type":"MultiLineString","coordinates":[[[1,2],[3,4]]]}},
    {"type":"Feature","properties":null,"geometry":{"type":"Point","coordinates":[1,2]}},
    {"type":"Feature","properties":{},"geometry":null}]})";
  ImportOptions options;
  // These two are the fallbacks for a feature without the named properties. The second feature has
  // neither k nor z and so gets kind 3 and zoom 1, while the first overrides them with 2 and 7.
  options.kind = 3;
  options.minZoom = 1;
  options.nameProperty = "NAME";
  options.kindProperty = "k";
  options.minZoomProperty = "z";
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0]->Name(), "Lake A");
  EXPECT_EQ(regions[0]->kind, 2);
  EXPECT_EQ(regions[0]->minZoom, 7);
  EXPECT_EQ(regions[0]->pointCount, 3);
  // The JSON position is [-90.5, 45.25], longitude first, so its second number ends up in
  // latOrNorth.
  EXPECT_EQ(regions[0]->points[0].latOrNorth, 45250000);
  EXPECT_EQ(regions[0]->points[0].lonOrEast, -90500000);
  // The bounds span all points of the ring: longitudes -90.5 and -89 give west and east, and the
  // middle point's latitude 46 gives north.
  EXPECT_EQ(regions[0]->westMicroDeg, -90500000);
  EXPECT_EQ(regions[0]->eastMicroDeg, -89000000);
  EXPECT_EQ(regions[0]->northMicroDeg, 46000000);
  EXPECT_EQ(regions[1]->Name(), "Lake A");  // the hole, a ring of its own
  // A name is cut after 29 characters.
  EXPECT_EQ(regions[2]->Name(), "A very long name that goes pa");
  EXPECT_EQ(regions[2]->kind, 3);
  EXPECT_EQ(regions[2]->minZoom, 1);
}

// A line keeps all its points however long it is, while a fill has to stay in one region because a
// part of a ring no longer encloses the area.
TEST(GeoJson, LongLinesSplitAt8000SharingEnds) {
  std::string coordinates;
  // The points lie 0.0001 degree apart, which the six decimals of to_string hold exactly, so point
  // i is expected at i * 100 millionths.
  for (int i = 0; i < 16000; ++i) coordinates += (i ? "," : "") + std::string("[") + std::to_string(i * 1e-4) + ",1]";
  ImportOptions options;
  options.kind = 1;
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(R"({"type":"LineString","coordinates":[)" + coordinates + "]}", options, first);
  // The regions hold points 0 to 7999, 7999 to 15998, and 15998 to 15999. Repeating the point at
  // each split keeps the drawn line free of gaps and makes 16002 stored points out of 16000.
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0]->pointCount, 8000);
  EXPECT_EQ(regions[1]->pointCount, 8000);
  EXPECT_EQ(regions[2]->pointCount, 2);
  EXPECT_EQ(regions[1]->points.front().lonOrEast, regions[0]->points.back().lonOrEast);
  EXPECT_EQ(regions[2]->points.back().lonOrEast, 15999 * 100);
  // A filled ring is thinned to one region instead, first and last points kept.
  options.kind = 4;
  // A second owner leaves the first chain, and the pointers in regions, untouched.
  std::unique_ptr<MapRegion> filled;
  const auto rings = Import(R"({"type":"Polygon","coordinates":[[)" + coordinates + "]]}", options, filled);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->pointCount, 8000);
  EXPECT_EQ(rings[0]->points.back().lonOrEast, 15999 * 100);
}

// The edges that a cut at 180 degrees adds to a polygon are no real border. Drawn as lines they
// would show up as a stroke along the map's edge, so they have to vanish from outlines.
struct SeamCase {
  const char* what;
  // Positions are longitude first, as in the JSON they are pasted into.
  const char* coordinates;                  // one ring of a polygon drawn as lines (kind 3)
  std::vector<std::vector<double>> pieces;  // longitudes of each region, in order
};

class SeamTest : public ::testing::TestWithParam<SeamCase> {};

// An edge is dropped when both its ends lie on the cut or when it jumps across it, and the points
// left over form the pieces. In the jump case 179 to -179 and -178 to 179 both go, which leaves a
// single point at each end and the pair -179, -178 between them.
TEST_P(SeamTest, OutlinesAreCutWhereTheSphereWasCut) {
  const SeamCase& c = GetParam();
  ImportOptions options;
  options.kind = 3;
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(
      std::string(R"({"type":"Polygon","coordinates":[)") + c.coordinates + "]}", options, first);
  // The longitudes are compared as exact doubles, so a new case needs values that come out the
  // same after the conversion to millionths and back. Whole degrees are used here.
  std::vector<std::vector<double>> pieces;
  for (const MapRegion* r : regions) {
    pieces.emplace_back();
    for (const auto& p : r->points) pieces.back().push_back(p.lonOrEast * 1e-6);
  }
  EXPECT_EQ(pieces, c.pieces) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeamTest,
    ::testing::Values(SeamCase{"an ordinary ring stays whole",
                               "[[10,1],[20,1],[20,5],[10,1]]",
                               {{10, 20, 20, 10}}},
                      SeamCase{"a ring cut at 180 degrees loses the cut",
                               "[[170,60],[180,60],[180,70],[170,70],[170,60]]",
                               {{170, 180}, {180, 170, 170}}},
                      SeamCase{"a jump across 180 degrees breaks the line",
                               "[[179,60],[-179,61],[-178,62],[179,60]]",
                               {{-179, -178}}},  // lone ends draw nothing
                      SeamCase{"the pole's edge of a ring around it is dropped",
                               "[[-180,-90],[-180,-80],[0,-70],[180,-80],[180,-90],[-180,-90]]",
                               {{-180, 0, 180}}}));

// A square lake 1 degree on a side, 42..43 N, 88..87 W; 3 km is about 0.027 degree of latitude.
struct ShoreCase {
  // Printed when a case fails, since the names gtest gives these cases are only their numbers.
  const char* what;
  std::vector<std::pair<double, double>> line;                 // (lat, lon) degrees
  // Empty when the whole line is left to the shore.
  std::vector<std::vector<std::pair<double, double>>> pieces;  // what is left
};

class ShoreTest : public ::testing::TestWithParam<ShoreCase> {};

// Takes latitude first, unlike the JSON texts. It rounds because a value such as 41.982 has no
// exact double, and truncating its product with 1e6 could lose a millionth.
basemap::MapPoint Micro(std::pair<double, double> p) {
  return {static_cast<std::int32_t>(std::lround(p.first * 1e6)),
          static_cast<std::int32_t>(std::lround(p.second * 1e6))};
}

// A stretch is dropped or kept whole and no new point is put in where the line comes near. In the
// case that goes to the shore and along it, the line from 41 N keeps its end at 42.01 N, about 1
// km from the shore, and only the stretch between the two near points goes.
TEST_P(ShoreTest, StretchesAlongTheShoreAreLeftToIt) {
  const ShoreCase& c = GetParam();
  std::vector<basemap::MapPoint> ring;
  for (auto p : std::vector<std::pair<double, double>>{
           {42, -88}, {42, -87}, {43, -87}, {43, -88}, {42, -88}})
    ring.push_back(Micro(p));
  // The filter takes closed rings, here a single one, and a distance in kilometres. With 3 km,
  // 0.018 degree of latitude (2 km) counts as near and 0.036 degree (4 km) does not.
  const geojson_import::ShoreFilter shores({ring}, 3.0);
  std::vector<basemap::MapPoint> line;
  for (auto p : c.line) line.push_back(Micro(p));
  std::vector<std::vector<basemap::MapPoint>> expected;
  for (const auto& piece : c.pieces) {
    expected.emplace_back();
    for (auto p : piece) expected.back().push_back(Micro(p));
  }
  const auto pieces = shores.Apply(line);
  // The counts are asserted first because the loops below index both lists by the same numbers.
  ASSERT_EQ(pieces.size(), expected.size()) << c.what;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_EQ(pieces[i].size(), expected[i].size()) << c.what;
    for (std::size_t j = 0; j < pieces[i].size(); ++j) {
      EXPECT_EQ(pieces[i][j].latOrNorth, expected[i][j].latOrNorth) << c.what;
      EXPECT_EQ(pieces[i][j].lonOrEast, expected[i][j].lonOrEast) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShoreTest,
    ::testing::Values(
        ShoreCase{"far from the shore", {{40, -90}, {41, -90}}, {{{40, -90}, {41, -90}}}},
        ShoreCase{"running along the shore 2 km off",
                  {{41.982, -88}, {41.982, -87.5}, {41.982, -87}},
                  {}},
        // The middle of the lake is 55 km from every shore: a line across it is no shore.
        ShoreCase{"across the lake",
                  {{42, -87.5}, {42.5, -87.5}, {43, -87.5}},
                  {{{42, -87.5}, {42.5, -87.5}, {43, -87.5}}}},
        ShoreCase{"to the shore and along it",
                  {{41, -87.5}, {42.01, -87.5}, {42.01, -87.2}, {41, -87.2}},
                  {{{41, -87.5}, {42.01, -87.5}}, {{42.01, -87.2}, {41, -87.2}}}},
        ShoreCase{"4 km off is not near",
                  {{41.964, -88}, {41.964, -87}},
                  {{{41.964, -88}, {41.964, -87}}}}));

// The outline's side at 42.01 N follows the lake's shore at 42 N for its whole length, so the
// shore line already draws it. A fill needs that side all the same, or its ring would be open.
TEST(GeoJson, AwayFromShoresDropsOutlineStretchesButKeepsFills) {
  std::vector<basemap::MapPoint> lake;
  for (auto p : std::vector<std::pair<double, double>>{
           {42, -88}, {42, -87}, {43, -87}, {43, -88}, {42, -88}})
    lake.push_back(Micro(p));
  // A state outline whose southern side runs along the lake's shore, 1 km inside it.
  const std::string state =
      R"({"type":"Polygon","coordinates":[[[-88,42.01],[-87,42.01],[-87,41],[-88,41],[-88,42.01]]]})";
  ImportOptions options;
  // The options hold the filter through a shared pointer, so the same options serve both imports
  // below.
  options.awayFrom = std::make_shared<geojson_import::ShoreFilter>(
      std::vector<std::vector<basemap::MapPoint>>{lake}, 3.0);
  options.kind = 3;
  std::unique_ptr<MapRegion> lines;
  const auto outline = Import(state, options, lines);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0]->pointCount, 4);  // the shore's stretch is gone, the other three sides stay
  // The dropped side was the first of the ring, so the line now starts at that side's far end,
  // 42.01 N 87 W, and runs round to 88 W.
  EXPECT_EQ(outline[0]->points.front().latOrNorth, 42010000);
  EXPECT_EQ(outline[0]->points.front().lonOrEast, -87000000);
  options.kind = 4;
  std::unique_ptr<MapRegion> fills;
  const auto filled = Import(state, options, fills);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0]->pointCount, 5);
}

// Both rings belong to one MultiPolygon, so the check also shows that dropping one of them leaves
// the other in place.
TEST(GeoJson, FilledRingAlongThePoleIsDropped) {
  // Antarctica as world maps close it: the coast, and a ring on the pole's edge that fills
  // nothing but would stretch a Mercator map to an unbounded northing.
  const std::string text = R"({"type":"MultiPolygon","coordinates":[
    [[[-180,-70],[0,-65],[180,-70],[-180,-70]]],
    [[[-180,-89.999],[180,-89.999],[-180,-89.999]]]]})";
  ImportOptions options;
  options.kind = 4;
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  ASSERT_EQ(regions.size(), 1u);
  // The bound comes from the coast alone; with the pole's ring it would be -89999000.
  EXPECT_EQ(regions[0]->southMicroDeg, -70000000);
}

// Names arrive as UTF-8 and are kept in Windows-1252, as the map file's other texts; a feature
// without a name (a TopoJSON geometry without properties too) takes the default name.
TEST(GeoJson, NamesAreWindows1252AndTheDefaultFillsTheRest) {
  const std::string text =
      R"({"type":"Topology","arcs":[[[0,0],[1,1]]],"objects":{"o":{"type":"GeometryCollection",
    "geometries":[
      {"type":"LineString","arcs":[0],"properties":{"name":"C\u00f4te d'Ivoire"}},
      {"type":"LineString","arcs":[0],"properties":{"name":"\u20acuro \u65e5\u672c"}},
      {"type":"LineString","arcs":[0],"properties":{"name":12}},
      {"type":"LineString","arcs":[0],"properties":{"other":"x"}},
      {"type":"LineString","arcs":[0]}]}}})";
  ImportOptions options;
  options.defaultName = "United States";
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  std::vector<std::string> names;
  for (const MapRegion* r : regions) names.push_back(r->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"C\xF4te d'Ivoire", "\x80uro ??", "12",
                                             "United States", "United States"}));
}

// Arc 0 decodes to grid points (0,0), (2,0), (2,2), which scale and translate turn into longitude
// and latitude (-10,20), (-9,20), (-9,21). Arc 1 starts at (2,2) and goes back to (0,0), so the
// two together close the triangle.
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
  // Only the named object is imported. The line in "other" would otherwise make a third region.
  options.topologyObject = "lakes";
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  ASSERT_EQ(regions.size(), 2u);
  const auto& tri = regions[0]->points;
  ASSERT_EQ(tri.size(), 4u);  // the shared point of the two arcs once
  EXPECT_EQ(tri[0].lonOrEast, -10000000);
  EXPECT_EQ(tri[0].latOrNorth, 20000000);
  EXPECT_EQ(tri[1].lonOrEast, -9000000);
  EXPECT_EQ(tri[2].latOrNorth, 21000000);
  EXPECT_EQ(tri[3].lonOrEast, -10000000);
  EXPECT_EQ(tri[3].latOrNorth, 20000000);
  EXPECT_EQ(regions[1]->Name(), "Back");
  // A negative index names the arc ~index and walks it backwards, so -1 is arc 0 starting from its
  // last point at 21 N.
  EXPECT_EQ(regions[1]->points.front().latOrNorth, 21000000);
}


// Clipping, in whole degrees for readability: points are millionths of a degree.
using basemap::MapPoint;
using Line = std::vector<MapPoint>;
using geojson_import::ClipBox;

// Truncates instead of rounding as Micro does, which makes no difference for the whole degrees
// used in the clipping cases.
MapPoint Deg(double latDeg, double lonDeg) {
  return {static_cast<std::int32_t>(latDeg * 1e6), static_cast<std::int32_t>(lonDeg * 1e6)};
}

// The edges count as inside, since a point made by a cut lies exactly on one.
bool InBox(const MapPoint& p, const ClipBox& box) {
  return p.latOrNorth >= box.southDeg * 1e6 && p.latOrNorth <= box.northDeg * 1e6 && p.lonOrEast >= box.westDeg * 1e6 &&
         p.lonOrEast <= box.eastDeg * 1e6;
}

// Shoelace area in square degrees (lat, lon plane), sign dropped.
double SquareDegrees(const Line& ring) {
  // The sum runs over consecutive pairs and adds no closing edge, so the ring has to repeat its
  // first point at the end. Writing the bound as i + 1 also keeps an empty ring from wrapping
  // around below zero.
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    twice += ring[i].lonOrEast * 1e-6 * ring[i + 1].latOrNorth * 1e-6 - ring[i + 1].lonOrEast * 1e-6 * ring[i].latOrNorth * 1e-6;
  return std::fabs(twice) / 2;
}

struct LineClipCase {
  const char* label;
  Line line;
  ClipBox box;
  // In the order in which the line passes through the box, each with its points in the line's own
  // direction.
  std::vector<Line> pieces;
};

class LineClipTest : public testing::TestWithParam<LineClipCase> {};

// A line that leaves the box and comes back gives separate pieces, because joining them would draw
// a stroke along the border. The diagonal from (38,-102) to (46,-94) climbs one degree for each
// degree east, so it enters right at the corner (40,-100) and leaves at (45,-95).
TEST_P(LineClipTest, CutsAtTheBox) {
  const auto& c = GetParam();
  const auto pieces = geojson_import::ClipLineToBox(c.line, c.box);
  ASSERT_EQ(pieces.size(), c.pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_EQ(pieces[i].size(), c.pieces[i].size()) << "piece " << i;
    for (std::size_t j = 0; j < pieces[i].size(); ++j) {
      EXPECT_EQ(pieces[i][j].latOrNorth, c.pieces[i][j].latOrNorth) << "piece " << i << " point " << j;
      EXPECT_EQ(pieces[i][j].lonOrEast, c.pieces[i][j].lonOrEast) << "piece " << i << " point " << j;
      EXPECT_TRUE(InBox(pieces[i][j], c.box));
    }
  }
}

// One box for the line cases, the ring cases and the import with the clip option, so their
// expected numbers all depend on it.
const ClipBox kBox{40, -100, 45, -90};  // south, west, north, east

INSTANTIATE_TEST_SUITE_P(
    Clip, LineClipTest,
    testing::Values(
        LineClipCase{"inside_unchanged", {Deg(41, -99), Deg(44, -91)}, kBox, {{Deg(41, -99), Deg(44, -91)}}},
        LineClipCase{"crossing_west_and_east", {Deg(42, -110), Deg(42, -80)}, kBox, {{Deg(42, -100), Deg(42, -90)}}},
        LineClipCase{"leaving_north", {Deg(41, -95), Deg(43, -95), Deg(47, -95)}, kBox,
                     {{Deg(41, -95), Deg(43, -95), Deg(45, -95)}}},
        // Out through the north edge and back: two regions.
        LineClipCase{"leave_and_reenter", {Deg(44, -98), Deg(46, -98), Deg(46, -92), Deg(44, -92)}, kBox,
                     {{Deg(44, -98), Deg(45, -98)}, {Deg(45, -92), Deg(44, -92)}}},
        LineClipCase{"diagonal_through_corner_region", {Deg(38, -102), Deg(46, -94)}, kBox,
                     {{Deg(40, -100), Deg(45, -95)}}},
        LineClipCase{"wholly_outside", {Deg(30, -99), Deg(35, -91)}, kBox, {}},
        LineClipCase{"passing_beside_a_corner", {Deg(46, -101), Deg(47, -89)}, kBox, {}},
        LineClipCase{"reversed_box_keeps_nothing", {Deg(41, -99), Deg(44, -91)}, ClipBox{45, -100, 40, -90}, {}}),
    [](const auto& param) { return std::string(param.param.label); });

struct RingClipCase {
  const char* label;
  Line ring;
  std::size_t ringCount;
  double squareDegrees;  // area kept, all rings together
};

class RingClipTest : public testing::TestWithParam<RingClipCase> {};

// The number of rings matters as much as the area: a bridge along the border has no width, so two
// arms joined by one would still measure 8 square degrees.
TEST_P(RingClipTest, KeepsTheAreaInsideWithoutBridges) {
  const auto& c = GetParam();
  // Rings come in either direction, and what counts as inside must not depend on it.
  for (const bool reversed : {false, true}) {
    Line ring = c.ring;
    if (reversed) std::reverse(ring.begin(), ring.end());
    const auto rings = geojson_import::ClipRingToBox(ring, kBox);
    ASSERT_EQ(rings.size(), c.ringCount) << (reversed ? "clockwise" : "counter-clockwise");
    double area = 0;
    for (const Line& r : rings) {
      // Three corners and the repeated first point are the least that encloses an area.
      ASSERT_GE(r.size(), 4u);
      EXPECT_EQ(r.front().latOrNorth, r.back().latOrNorth);
      EXPECT_EQ(r.front().lonOrEast, r.back().lonOrEast);
      for (const MapPoint& p : r) EXPECT_TRUE(InBox(p, kBox));
      area += SquareDegrees(r);
    }
    EXPECT_NEAR(area, c.squareDegrees, 1e-6);
  }
}

// The box is 10 degrees of longitude by 5 of latitude (50 square degrees).
INSTANTIATE_TEST_SUITE_P(
    Clip, RingClipTest,
    testing::Values(
        RingClipCase{"inside", {Deg(41, -99), Deg(41, -97), Deg(43, -97), Deg(41, -99)}, 1, 2.0},
        RingClipCase{"over_the_south_west_corner",
                     {Deg(38, -102), Deg(38, -98), Deg(42, -98), Deg(42, -102), Deg(38, -102)}, 1, 4.0},
        RingClipCase{"around_the_box", {Deg(0, -120), Deg(0, -60), Deg(60, -60), Deg(60, -120), Deg(0, -120)}, 1, 50.0},
        RingClipCase{"outside", {Deg(30, -99), Deg(30, -97), Deg(32, -97), Deg(30, -99)}, 0, 0.0},
        // A U open to the north whose arms stick out through the south edge and whose base lies
        // below it: two separate arms inside, not one ring bridged along the border.
        RingClipCase{"u_through_the_south_edge",
                     {Deg(35, -99), Deg(35, -91), Deg(42, -91), Deg(42, -93), Deg(37, -93), Deg(37, -97),
                      Deg(42, -97), Deg(42, -99), Deg(35, -99)},
                     2, 8.0}),
    [](const auto& param) { return std::string(param.param.label); });

// A ring around the south pole as world maps give Antarctica: its coast at 65..70 S from 180 W
// eastwards to 179 E, then back to its start across 180 degrees, never along the pole's edge.
// Its land lies south of the coast, down to the pole; the north one mirrors it.
const Line kSouthRing = {Deg(-70, -180), Deg(-65, -90), Deg(-70, 0),
                         Deg(-65, 90),   Deg(-70, 179), Deg(-70, -180)};
// The last step, from 179 E to 180 W, is one degree across the antimeridian and not 359 degrees
// back over the map.
const Line kNorthRing = {Deg(80, -180), Deg(75, -90), Deg(80, 0),
                         Deg(75, 90),   Deg(80, 179), Deg(80, -180)};

// An island across 180 degrees as world maps give Fiji: 179 E to 179 W, 16 to 17 S, its
// longitudes jumping back a turn where it crosses. It winds round no pole.
const Line kAcrossRing = {Deg(-16, 179), Deg(-16, -179), Deg(-17, -179), Deg(-17, 179),
                          Deg(-16, 179)};

struct PoleRingCase {
  const char* label;
  Line ring;
  ClipBox box;
  std::size_t ringCount;
  double squareDegrees;  // area kept, all rings together
};

class PoleRingClipTest : public testing::TestWithParam<PoleRingCase> {};

// Between the coast and 80 S (or the pole, for the north ring): 12.5 degrees on average over 359
// degrees of the coast and 10 over its last one, 4497.5; a box reaching the south pole adds 10
// degrees over the whole turn.
TEST_P(PoleRingClipTest, ClosesAlongTheMapsEdgeNotAcrossTheMap) {
  // Each ring runs in both directions, because the side on which the pole lies must not be taken
  // from the winding.
  const auto& c = GetParam();
  for (const bool reversed : {false, true}) {
    Line ring = c.ring;
    if (reversed) std::reverse(ring.begin(), ring.end());
    const auto rings = geojson_import::ClipRingToBox(ring, c.box);
    ASSERT_EQ(rings.size(), c.ringCount) << (reversed ? "reversed" : "as given");
    double area = 0;
    for (const Line& r : rings) {
      ASSERT_GE(r.size(), 4u);
      EXPECT_EQ(r.front().latOrNorth, r.back().latOrNorth);
      EXPECT_EQ(r.front().lonOrEast, r.back().lonOrEast);
      for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(InBox(r[i], c.box));
        // Only the box's own edges may span half the map or more.
        if (i == 0) continue;
        const MapPoint& a = r[i - 1];
        const MapPoint& b = r[i];
        // Closing the coast straight from 179 E to 180 W would make an edge 359 degrees long at
        // about 70 S, and this catches it. The box's south or north edge may be that long, since
        // the ring is closed along it when the box spans the whole turn.
        if (std::abs(std::int64_t{b.lonOrEast} - a.lonOrEast) >= 180000000) {
          EXPECT_TRUE(a.latOrNorth == b.latOrNorth && (a.latOrNorth == c.box.southDeg * 1e6 ||
                                                       a.latOrNorth == c.box.northDeg * 1e6))
              << "edge across the map at " << a.latOrNorth * 1e-6;
        }
      }
      area += SquareDegrees(r);
    }
    // The tolerance is wider than in RingClipTest because cut points are held in millionths of a
    // degree. Half a millionth at 150 E, where the next coast point is 29 degrees away, already
    // shifts the area by about 7e-6.
    EXPECT_NEAR(area, c.squareDegrees, 1e-3) << (reversed ? "reversed" : "as given");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clip, PoleRingClipTest,
    testing::Values(
        PoleRingCase{"south_to_the_box_edge", kSouthRing, ClipBox{-80, -180, 0, 180}, 1, 4497.5},
        PoleRingCase{"south_to_the_pole", kSouthRing, ClipBox{-90, -180, 90, 180}, 1,
                     4497.5 + 3600},
        PoleRingCase{"north_to_the_box_edge", kNorthRing, ClipBox{60, -180, 90, 180}, 1, 4497.5},
        // 150 E to 180: the coast falls from 68.37 S to 70 S, then runs at 70 S; down to 85 S.
        PoleRingCase{"south_west_of_the_antimeridian", kSouthRing, ClipBox{-85, 150, -60, 180}, 1,
                     (15 + (85 - 65 - 5 * 60 / 89.0)) / 2 * 29 + 15},
        // 180 W to 150 W: the coast rises from 70 S to 68.33 S.
        PoleRingCase{"south_east_of_the_antimeridian", kSouthRing, ClipBox{-85, -180, -60, -150}, 1,
                     (15 + 85 - 70 + 5 / 3.0) / 2 * 30},
        PoleRingCase{"box_in_the_ice_near_the_pole", kSouthRing, ClipBox{-89, -10, -86, 10}, 1,
                     60.0},
        PoleRingCase{"box_in_the_sea_north_of_the_coast", kSouthRing, ClipBox{-60, -180, 0, 180}, 0,
                     0.0},
        // The land on each side of the meridian, not a strip across the map between them.
        PoleRingCase{"island_across_the_meridian", kAcrossRing, ClipBox{-85, -180, 85, 180}, 2,
                     2.0},
        PoleRingCase{"island_west_of_the_meridian", kAcrossRing, ClipBox{-85, 150, 85, 180}, 1,
                     1.0},
        PoleRingCase{"island_east_of_the_meridian", kAcrossRing, ClipBox{-85, -180, 85, -150}, 1,
                     1.0}),
    [](const auto& param) { return std::string(param.param.label); });

// The same square is imported as a fill (Land) and as an outline (Outline) to show the two ways of
// clipping. Shore leaves through the north edge and returns, which makes two regions, and Far lies
// wholly outside and makes none.
TEST(GeoJson, ClipOptionCutsLinesClipsFillsAndDropsWhatIsOutside) {
  const std::string text = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"name":"Shore","k":1},
     "geometry":{"type":"LineString","coordinates":[[-98,44],[-98,46],[-92,46],[-92,44]]}},
    {"type":"Feature","properties":{"name":"Land","k":4},
     "geometry":{"type":"Polygon","coordinates":[[[-102,38],[-98,38],[-98,42],[-102,42],[-102,38]]]}},
    {"type":"Feature","properties":{"name":"Outline","k":1},
     "geometry":{"type":"Polygon","coordinates":[[[-102,38],[-98,38],[-98,42],[-102,42],[-102,38]]]}},
    {"type":"Feature","properties":{"name":"Far","k":4},
     "geometry":{"type":"MultiPolygon","coordinates":[[[[10,10],[11,10],[11,11],[10,10]]]]}}]})";
  ImportOptions options;
  options.kindProperty = "k";
  options.clip = kBox;
  std::unique_ptr<MapRegion> first;
  const auto regions = Import(text, options, first);
  ASSERT_EQ(regions.size(), 4u);
  EXPECT_EQ(regions[0]->Name(), "Shore");
  EXPECT_EQ(regions[1]->Name(), "Shore");
  EXPECT_EQ(regions[0]->northMicroDeg, 45000000);
  EXPECT_EQ(regions[2]->Name(), "Land");
  // The part inside is the square from 40 to 42 N and 100 to 98 W: four corners and the repeated
  // first point.
  EXPECT_EQ(regions[2]->pointCount, 5);
  EXPECT_EQ(regions[2]->westMicroDeg, -100000000);
  EXPECT_EQ(regions[2]->southMicroDeg, 40000000);
  // An outline is cut like a line: only its two sides inside, never the box's edges.
  EXPECT_EQ(regions[3]->Name(), "Outline");
  // The ring comes in at (40,-98), turns at (42,-98) and goes out at (42,-100), so three points
  // remain.
  ASSERT_EQ(regions[3]->pointCount, 3);
  EXPECT_EQ(regions[3]->points.front().latOrNorth, 40000000);
  EXPECT_EQ(regions[3]->points.back().lonOrEast, -100000000);
}

// The outer ring alone decides for the whole polygon. With a minimum of 1000 km2 the hole stays
// although it covers only about 62 km2, and with 100 to 1000 km2 it goes together with its outer
// ring and just the small square is left.
TEST(GeoJson, AreaFilterKeepsPolygonsWithTheirHolesByOuterRing) {
  // Rings of 1 x 1 degree (about 12,400 km2 at the equator) and 0.1 x 0.1 degree (about 124 km2).
  const std::string text = R"({"type":"MultiPolygon","coordinates":[
    [[[0,0],[1,0],[1,1],[0,1],[0,0]],[[0.2,0.2],[0.3,0.2],[0.3,0.3],[0.2,0.2]]],
    [[[5,0],[5.1,0],[5.1,0.1],[5,0.1],[5,0]]]]})";
  struct Case {
    double minKm2, maxKm2;
    std::size_t regions;
  };
  for (const Case& c : {Case{0, 1e9, 3}, Case{1000, 1e9, 2}, Case{100, 1000, 1}, Case{20000, 1e9, 0}}) {
    ImportOptions options;
    options.kind = 2;
    options.minAreaKm2 = c.minKm2;
    options.maxAreaKm2 = c.maxKm2;
    std::unique_ptr<MapRegion> first;
    EXPECT_EQ(Import(text, options, first).size(), c.regions) << c.minKm2 << ".." << c.maxKm2;
  }
  // Against the sphere's zone area R^2 dLon (sin lat2 - sin lat1).
  const double radiusKm = 6371.0088, pi = 3.14159265358979323846;
  // A degree of longitude shrinks with the cosine of the latitude, to about a third at 70 degrees,
  // so an area that ignored this would pass at the equator and fail further north. One percent
  // leaves room for an approximate formula.
  for (const double southDeg : {0.0, 40.0, 70.0}) {
    const Line ring = {Deg(southDeg, 0), Deg(southDeg, 1), Deg(southDeg + 1, 1), Deg(southDeg + 1, 0), Deg(southDeg, 0)};
    const double expected =
        radiusKm * radiusKm * (pi / 180) * (std::sin((southDeg + 1) * pi / 180) - std::sin(southDeg * pi / 180));
    EXPECT_NEAR(geojson_import::RingAreaKm2(ring), expected, expected * 0.01) << southDeg;
  }
}

struct BadCase {
  const char* label;
  std::string text;
};

class BadGeoJsonTest : public testing::TestWithParam<BadCase> {};

// Default options are enough, since each text has to be refused whatever the options say about
// kinds or names.
TEST_P(BadGeoJsonTest, FailsWithTheMessage) {
  std::unique_ptr<MapRegion> first;
  const auto result = geojson_import::ImportGeoJsonText(GetParam().text, {}, first, nullptr);
  EXPECT_FALSE(result.ok);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and lets the message go on with details.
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
                              // The innermost collection is empty and every bracket is closed, so
                              // the text is well formed and its depth of 100 is the only reason to
                              // refuse it.
                              std::string nested;
                              for (int i = 0; i < 100; ++i) nested += R"({"type":"GeometryCollection","geometries":[)";
                              for (int i = 0; i < 100; ++i) nested += "]}";
                              return nested;
                            }()}),
    [](const auto& param) { return std::string(param.param.label); });

// Reused TopoJSON arcs are counted before they are copied: one line, all the lines, the output.
struct BoundCase {
  const char* label;
  std::string text;
  const char* refusal;  // the start of the reason, or nullptr when the file imports
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.label; }

class PointBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(PointBoundTest, RefusesWhatPassesABound) {
  ImportOptions options;
  options.kind = 3;
  options.maxJoinPoints = 10;
  options.maxTotalPoints = 25;
  std::unique_ptr<MapRegion> first;
  geojson_import::ImportSummary summary;
  const auto result = geojson_import::ImportGeoJsonText(GetParam().text, options, first, &summary);
  if (GetParam().refusal == nullptr) {
    EXPECT_TRUE(result.ok) << result.message;
    return;
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind(std::string(geojson_import::kTooLarge) + ": " + GetParam().refusal, 0), 0u)
      << result.message;
}

// A topology of one arc of `arcPoints` points, whose objects each join it `refs` times.
std::string Reuse(int arcPoints, int refs, int objects = 1) {
  std::string arc = "[[0,0]";
  for (int i = 1; i < arcPoints; ++i) arc += ",[" + std::to_string(i % 2) + "," + std::to_string(i % 2) + "]";
  arc += "]";
  std::string list = "[0";
  for (int i = 1; i < refs; ++i) list += ",0";
  list += "]";
  std::string text = R"({"type":"Topology","arcs":[)" + arc + R"(],"objects":{)";
  for (int i = 0; i < objects; ++i)
    text += (i ? "," : "") + std::string("\"o") + std::to_string(i) + R"(":{"type":"LineString","arcs":)" + list + "}";
  return text + "}}";
}

std::string GeoJsonLine(int points) {
  std::string text = R"({"type":"LineString","coordinates":[[0,0])";
  for (int i = 1; i < points; ++i) text += ",[" + std::to_string(i % 3) + ",1]";
  return text + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, PointBoundTest,
    // Each reuse of a 4-point arc adds 3 points: 1 + 3k.
    testing::Values(BoundCase{"join_at_the_bound", Reuse(4, 3), nullptr},
                    BoundCase{"join_one_over", Reuse(4, 4), "a line joined from TopoJSON arcs of more than 10"},
                    BoundCase{"reversed_join_over", R"({"type":"Topology","arcs":[[[0,0],[1,1],[0,1],[1,0]]],
                                "objects":{"a":{"type":"LineString","arcs":[-1,0,-1,0]}}})",
                              "a line joined"},
                    BoundCase{"joins_at_the_total", Reuse(4, 2, 3), nullptr},
                    BoundCase{"joins_over_the_total", Reuse(4, 3, 3), "lines joined from TopoJSON arcs of more than 25"},
                    BoundCase{"geojson_at_the_total", GeoJsonLine(25), nullptr},
                    BoundCase{"geojson_over_the_total", GeoJsonLine(26), "a map of more than 25"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(TopoJson, OneArcReusedWithoutEndIsRefusedBeforeItIsCopied) {
  // 100,000 references to an arc of 1,001 points would make 100,000,001 points of one line.
  const std::string text = Reuse(1001, 100000);
  std::unique_ptr<MapRegion> first;
  const auto result = geojson_import::ImportGeoJsonText(text, {}, first, nullptr);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, std::string(geojson_import::kTooLarge) +
                                ": a line joined from TopoJSON arcs of more than 1,000,000 points");
  EXPECT_EQ(first, nullptr);
}

// Follows a file through to the written map and back. The two positions span 1 W to 3 E and 4 S to
// 2 N, which gives the west and south read from the header.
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
  EXPECT_DOUBLE_EQ(contents.header.westDeg, -1.0);
  EXPECT_DOUBLE_EQ(contents.header.southDeg, -4.0);
  EXPECT_EQ(geojson_import::ImportGeoJsonFile(folder.File("none.json"), folder.File("p.map"), {}, nullptr).message,
            "Cannot Open Input File");
  WriteBytes(folder.File("bad.json"), "{");
  EXPECT_FALSE(geojson_import::ImportGeoJsonFile(folder.File("bad.json"), folder.File("p.map"), {}, nullptr).ok);
  // The three are in.json, o.map and bad.json. A p.map left behind by either failed import would
  // make a fourth.
  EXPECT_EQ(folder.Names().size(), 3u);  // nothing written for the failures
}

}  // namespace
