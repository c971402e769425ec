// GPX export and import: round trip, escaping, schema validity and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>

#include "flightplan/gpx.h"
#include "flightplan_db.h"
#include "scenery_fixture.h"

namespace {

using namespace flightplan;

// Checks that a route survives being written as GPX and read back, and that foreign or broken GPX
// is handled predictably. The fixture fills a database with four facilities and builds a route
// that visits them and ends on a bare position; the export tests start from that route. The import
// tests feed handwritten XML either to the point parser or, through a temporary file, to the full
// import, which also links points to facilities in the database. Facility waypoints are inserted
// at 0, 0 because their coordinates come from the record, and the exported text is searched for
// exact substrings built from the records' values.
struct GpxTest : ::testing::Test {
  GpxTest() {
    airport = test_db::AddAirport(db, "Caf\xE9 & <Bar> \"Field\"", "KCAF", 41.5, -87.25, 1880);
    atis.frequency = 12595;
    airport->atis = &atis;
    vor = test_db::AddVor(db, "CGT", 41.51, -87.57, 100, 11420, 0x02);
    ndb = test_db::AddNdb(db, "OR", 41.99, -87.80, 25, 35000);
    lom = test_db::AddNdb(db, "LM", 42.1, -87.9, 15, 40000, true);
    Waypoint* w = list.InsertWaypoint(nullptr, nullptr, 0, 0, WaypointKind::kAirport, airport);
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kVor, vor);
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kNdb, ndb);
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kLom, lom);
    // The last digit of both coordinates is a single millionth of a degree, so a writer or reader
    // that drops a decimal or rounds through too short a number shows up in the round trip.
    list.InsertWaypoint(w, nullptr, -33'000'001, 179'999'999, WaypointKind::kPosition, {});
  }
  scenery::FacilityDatabase db;
  scenery::AtisRecord atis;
  scenery::AirportRecord* airport;
  scenery::VorRecord* vor;
  scenery::NdbRecord* ndb;
  scenery::NdbRecord* lom;
  WaypointList list;
};

TEST_F(GpxTest, RoundTripRelinksEveryFacilityAndKeepsPositionsExactly) {
  const std::string path = test_support::TempDir() + "/round.gpx";
  ASSERT_TRUE(ExportGpx(path, list));
  WaypointList loaded;
  ASSERT_TRUE(ImportGpx(path, db, loaded));
  // The counts must agree before the walk below, which tests `a` alone for the end and would
  // follow a null `b` if the loaded list were shorter.
  ASSERT_EQ(loaded.Count(), list.Count());
  for (const Waypoint *a = list.Head(), *b = loaded.Head(); a != nullptr; a = a->next, b = b->next) {
    EXPECT_EQ(b->kind, a->kind);
    // Both lists refer to the same database, so a relinked facility must be the identical record
    // and comparing addresses is enough.
    EXPECT_EQ(b->facility, a->facility);
    EXPECT_EQ(b->latMicroDeg, a->latMicroDeg);
    EXPECT_EQ(b->lonMicroDeg, a->lonMicroDeg);
  }
}

TEST_F(GpxTest, NamesDescriptionsAndTypesAreEscapedUtf8) {
  const std::string gpx = EncodeGpx(list);
  EXPECT_NE(gpx.find("<name>KCAF</name>"), std::string::npos);
  // The Latin-1 byte E9 has to become the UTF-8 pair C3 A9, and the markup characters become
  // entities. The ATIS frequency follows the name: 12595 is written as 125.95.
  EXPECT_NE(gpx.find("<desc>Caf\xC3\xA9 &amp; &lt;Bar&gt; &quot;Field&quot; 125.95</desc>"),
            std::string::npos);
  // Elevations are stored in decimetres and written in metres, so 1880 becomes 188.0.
  EXPECT_NE(gpx.find("<ele>188.0</ele>"), std::string::npos);
  EXPECT_NE(gpx.find("<type>VORTAC</type>"), std::string::npos);
  EXPECT_NE(gpx.find("<desc>OR NDB 350</desc>"), std::string::npos);
  EXPECT_NE(gpx.find("<type>LOM</type>"), std::string::npos);
  // A bare position has no identifier to export, so it is named by its place in the route: the
  // fifth waypoint is WP005.
  EXPECT_NE(gpx.find("<rtept lat=\"-33.000001\" lon=\"179.999999\">\n      <name>WP005</name>"),
            std::string::npos);
}

TEST_F(GpxTest, ValidatesAgainstTheGpxSchema) {
  // The validator is an external program, so its absence skips the test instead of failing it.
  if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint missing";
  const std::string schema = std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/flightplan/gpx11_subset.xsd";
  // Adds the upper corner of the coordinate range. GPX 1.1 includes latitude 90 but sets longitude
  // 180 as an exclusive limit, which makes this the hardest position to write validly.
  list.InsertWaypoint(nullptr, nullptr, 90'000'000, 180'000'000, WaypointKind::kPosition, {});
  const std::string path = test_support::TempDir() + "/valid.gpx";
  ASSERT_TRUE(ExportGpx(path, list));
  const std::string command = "xmllint --noout --schema " + schema + " " + path + " 2>&1";
  // xmllint exits with zero only when the document validates, so the exit status is the whole
  // verdict; the command is printed so that a failure can be repeated by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Parses from memory, without a file. The name "in.gpx" stands in for the path and is expected
// back at the start of error messages.
FileResult Parse(const std::string& text, std::vector<GpxPoint>& points) {
  std::istringstream in(text);
  return ParseGpx(in, "in.gpx", points);
}

// Carries an XML declaration, a comment before the root and a default namespace, so tests that
// start with it also require the parser to get past all three.
const char* kHead = "<?xml version=\"1.0\"?>\n<!-- c --><gpx xmlns=\"http://www.topografix.com/GPX/1/1\">";

// A route wins even when a track comes before it in the file, and a second route is ignored. The
// input also mixes quote styles, and pads and lowercases a type word, which must still be
// recognised.
TEST(GpxImport, TheFirstRouteElseTheFirstTrack) {
  std::vector<GpxPoint> points;
  ASSERT_TRUE(Parse(std::string(kHead) +
                        "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>"
                        "<rte><rtept lat=\"10.5\" lon=\"-20.25\"><type> vor </type></rtept>"
                        "<rtept lat='11' lon='21'><name>x</name><type>Airport</type></rtept></rte>"
                        "<rte><rtept lat=\"50\" lon=\"50\"/></rte></gpx>",
                    points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].latMicroDeg, 10'500'000);
  EXPECT_EQ(points[0].lonMicroDeg, -20'250'000);
  EXPECT_EQ(points[0].kind, WaypointKind::kVor);
  EXPECT_EQ(points[1].kind, WaypointKind::kAirport);

  // Reuses the vector that still holds two points: the expected size of 3 shows that parsing
  // replaces the contents instead of appending. The segments of the first track are joined, 2 + 1
  // points, and the second track is left out.
  ASSERT_TRUE(Parse(std::string(kHead) +
                        "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\" lon=\"4\"/></trkseg>"
                        "<trkseg><trkpt lat=\"5\" lon=\"6\"><ele>3</ele></trkpt></trkseg></trk>"
                        "<trk><trkseg><trkpt lat=\"7\" lon=\"8\"/></trkseg></trk></gpx>",
                    points));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].latMicroDeg, 5'000'000);
  EXPECT_EQ(points[2].kind, WaypointKind::kPosition);
}

TEST(GpxImport, BadInputFailsClearlyAndLeavesTheRoute) {
  // Each message is a fragment to look for, and an empty one marks input that must succeed. Points
  // are numbered from 1 in messages. The twenty-digit longitude has to be refused as a number, not
  // reported as lying outside the range, and 1e1 is refused although it would mean 10.
  const struct { std::string text; const char* message; } cases[] = {
      {"", "no root element"},
      {"<gpx><rte><rtept lat=\"1\" lon=\"2\"></rte></gpx>", "does not close"},
      {"<gpx><rte>", "unexpected end of file"},
      {"<kml><rte/></kml>", "is not a GPX file"},
      {"<gpx></gpx>", "holds no route, track or waypoint"},
      {"<gpx><rte><rtept lon=\"2\"/></rte></gpx>", "rtept 1 has no valid lat and lon"},
      {"<gpx><rte><rtept lat=\"1e1\" lon=\"2\"/></rte></gpx>", "has no valid lat"},
      {"<gpx><rte><rtept lat=\"abc\" lon=\"2\"/></rte></gpx>", "has no valid lat"},
      {"<gpx><rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"90.5\" lon=\"2\"/></rte></gpx>",
       "rtept 2 lies outside"},
      {"<gpx><rte><rtept lat=\"1\" lon=\"-180.000001\"/></rte></gpx>", "lies outside"},
      {"<gpx><rte><rtept lat=\"1\" lon=\"99999999999999999999\"/></rte></gpx>", "no valid"},
      {"<gpx><rte><name>&bogus;</name></rte></gpx>", "unknown entity"},
      {"<gpx a=\"1\" a2=\"<\"/>", "'<' in an attribute"},
      {"<gpx><rte/></gpx><gpx/>", ""},  // after the root closes the rest is not read
      {"junk<gpx/>", "text outside the root"},
      {std::string(300, '<'), "name expected"},
  };
  const scenery::FacilityDatabase db;
  for (const auto& c : cases) {
    std::vector<GpxPoint> points;
    const FileResult result = Parse(c.text, points);
    if (*c.message == '\0') {
      EXPECT_TRUE(result) << c.text;
      continue;
    }
    EXPECT_FALSE(result) << c.text;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << c.text << " -> " << result.message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(result.message.rfind("in.gpx", 0), 0u) << result.message;
  }

  WaypointList list;
  list.InsertWaypoint(nullptr, nullptr, 1, 2, WaypointKind::kPosition, {});
  const std::string path = test_support::TempDir() + "/bad.gpx";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the import opens it.
  std::ofstream(path) << "<gpx><rte><rtept lat=\"1\" lon=\"2\">";
  EXPECT_FALSE(ImportGpx(path, db, list));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(ImportGpx(path + ".missing", db, list));
  EXPECT_EQ(list.Count(), 1);
}

// None of the 100000 elements is closed, so a parser without a depth limit would report an
// unexpected end of file, and one that recursed per level could exhaust the stack. The expected
// message proves that the limit acts first.
TEST(GpxImport, DeepNestingIsRefusedWithoutRecursion) {
  std::string text = "<gpx>";
  for (int i = 0; i < 100000; ++i) text += "<a>";
  std::vector<GpxPoint> points;
  const FileResult result = Parse(text, points);
  EXPECT_FALSE(result);
  EXPECT_NE(result.message.find("nested too deeply"), std::string::npos) << result.message;
}

TEST(GpxImport, DecimalDegreesTruncateToMillionths) {
  // Digits after the sixth decimal are cut off toward zero: -87.9056299 gives -87905629, where
  // rounding would give -87905630. A sign or a missing digit group on one side of the point is
  // accepted; exponents, hex and leading blanks are not.
  const struct { const char* text; bool ok; std::int64_t micro; } cases[] = {
      {"41.982228", true, 41'982'228}, {"-87.9056299", true, -87'905'629},
      {"+1", true, 1'000'000},         {".5", true, 500'000},
      {"-0.0000009", true, 0},         {"180.", true, 180'000'000},
      {"", false, 0},                  {"-", false, 0},
      {"1.2.3", false, 0},             {"1e3", false, 0},
      {" 1", false, 0},                {"0x10", false, 0}};
  for (const auto& c : cases) {
    // Starts at a value that no successful case expects, so a parse that reports success without
    // storing a result is noticed.
    std::int64_t micro = -1;
    EXPECT_EQ(ParseMicroDegrees(c.text, micro), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(micro, c.micro) << c.text;
    }
  }
}

TEST(GpxKind, WordsBothWays) {
  // Case is ignored but the whole word must match: VORX is not taken for a VOR. Unknown and empty
  // words fall back to a plain position.
  const struct { const char* word; WaypointKind kind; } cases[] = {
      {"Airport", WaypointKind::kAirport}, {"VOR", WaypointKind::kVor},
      {"vor-dme", WaypointKind::kVor},     {"VORTAC", WaypointKind::kVor},
      {"NDB", WaypointKind::kNdb},         {"LOM", WaypointKind::kLom},
      {"Position", WaypointKind::kPosition}, {"VORX", WaypointKind::kPosition},
      {"", WaypointKind::kPosition}};
  for (const auto& c : cases) EXPECT_EQ(KindFromWord(c.word), c.kind) << c.word;
}

// Points written by other programs link by their name when they stand on the facility.
TEST(GpxImport, NamesLinkToTheFacilityTheyStandOn) {
  scenery::FacilityDatabase db;
  const auto* ohare = test_db::AddAirport(db, "Chicago O'Hare Intl", "KORD", 41.9786, -87.9048, 200);
  // Two VORs share this identifier, 0.0025 degrees of latitude apart, so the name alone cannot
  // decide and distance has to.
  const auto* vor = test_db::AddVor(db, "ORD", 41.9875, -87.905);
  const auto* farVor = test_db::AddVor(db, "ORD", 41.9900, -87.905);
  const auto* sameAsAirport = test_db::AddVor(db, "KORD", 41.9786, -87.9048);
  const auto* ndb = test_db::AddNdb(db, "OR", 41.99, -87.80);
  const auto* lom = test_db::AddNdb(db, "LM", 42.1, -87.9, 15, 40000, true);
  (void)sameAsAirport;
  // The offsets bracket the permitted distance: 0.0166 degrees of latitude, about 0.996 nautical
  // miles, still links, while 0.0168, about 1.008, does not. Names are matched whole, after
  // trimming and without regard to case.
  const struct {
    const char* name;
    double lat, lon;
    WaypointKind kind;
    const void* facility;
  } cases[] = {
      {"KORD", 41.9786, -87.9048, WaypointKind::kAirport, ohare},  // before the VOR named KORD
      {" kord\t", 41.9786 + 0.0166, -87.9048, WaypointKind::kAirport, ohare},
      {"KORD", 41.9786 + 0.0168, -87.9048, WaypointKind::kPosition, nullptr},
      {"ord", 41.9880, -87.905, WaypointKind::kVor, vor},  // the nearer of two
      {"ORD", 41.9875 + 0.0166, -87.905, WaypointKind::kVor, farVor},
      {"OR", 41.99, -87.80, WaypointKind::kNdb, ndb},
      {"LM", 42.1, -87.9, WaypointKind::kLom, lom},
      {"ORD", 41.99, -87.80, WaypointKind::kPosition, nullptr},  // a name, but not there
      {"KORDX", 41.9786, -87.9048, WaypointKind::kPosition, nullptr},
      {"", 41.99, -87.80, WaypointKind::kPosition, nullptr},
  };
  for (const auto& c : cases) {
    const auto [kind, facility] =
        LinkByIdentifier(db, c.name, test_db::Micro(c.lat), test_db::Micro(c.lon));
    EXPECT_EQ(kind, c.kind) << "'" << c.name << "' at " << c.lat;
    // The facility is a variant of record pointers with an empty state. Reducing it to an untyped
    // address lets one table hold expected records of different types, with null for no link.
    const void* linked = std::visit(
        [](auto p) -> const void* {
          if constexpr (std::is_pointer_v<decltype(p)>) return p;
          return nullptr;
        },
        facility);
    EXPECT_EQ(linked, c.facility) << "'" << c.name << "' at " << c.lat;
  }
}

TEST(GpxImport, OurTypeIsTriedFirstAndWaypointListsAreTakenInOrder) {
  scenery::FacilityDatabase db;
  test_db::AddAirport(db, "Chicago O'Hare Intl", "KORD", 41.9786, -87.9048, 200);
  // Lies 0.0314 degrees, nearly two nautical miles, north of the airport, so a point here that
  // claims to be an airport finds none within reach.
  const auto* vor = test_db::AddVor(db, "ORD", 42.0100, -87.905);
  // Only 0.0014 degrees from the airport, so a point on the airport that is typed NDB can link to
  // this record although its name is the airport's.
  const auto* ndb = test_db::AddNdb(db, "OR", 41.9800, -87.9048);
  const std::string path = test_support::TempDir() + "/waypoints.gpx";
  std::ofstream(path) << kHead
                      << "<wpt lat=\"42.01\" lon=\"-87.905\"><name>ORD</name><type>Airport</type></wpt>"
                         "<wpt lat=\"41.9786\" lon=\"-87.9048\"><name>KORD</name><type>Position</type></wpt>"
                         "<wpt lat=\"41.9786\" lon=\"-87.9048\"><name>KORD</name><type>NDB</type></wpt>"
                         "<wpt lat=\"1\" lon=\"2\"><name>WP004</name><type>Fix</type></wpt></gpx>";
  WaypointList list;
  const FileResult result = ImportGpx(path, db, list);
  ASSERT_TRUE(result) << result.message;
  // Success can carry a message too: here it tells the user that loose waypoints were used as a
  // route.
  EXPECT_EQ(result.message, path + " holds no route or track: its 4 waypoints are taken in file order");
  ASSERT_EQ(list.Count(), 4);
  const Waypoint* w = list.Head();
  EXPECT_EQ(w->kind, WaypointKind::kVor);  // no airport there: the name links
  EXPECT_EQ(w->Vor(), vor);
  w = w->next;
  EXPECT_EQ(w->kind, WaypointKind::kPosition);  // our "Position" stays plain
  w = w->next;
  EXPECT_EQ(w->kind, WaypointKind::kNdb);  // the type links before the name would
  EXPECT_EQ(w->Ndb(), ndb);
  w = w->next;
  EXPECT_EQ(w->kind, WaypointKind::kPosition);
  EXPECT_EQ(w->latMicroDeg, 1'000'000);
}

}  // namespace
