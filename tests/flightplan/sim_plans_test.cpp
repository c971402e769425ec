// FlightGear and X-Plane route files: round trips, the files' own lines, the AIRAC cycle, what a
// file is by its content, and bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "flightplan/fgfp.h"
#include "flightplan/fms.h"
#include "flightplan/plan_formats.h"
#include "flightplan_db.h"
#include "scenery_fixture.h"

namespace {

using namespace flightplan;

std::string WriteText(const std::string& name, const std::string& text) {
  const std::string path = test_support::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct SimPlanTest : ::testing::Test {
  SimPlanTest() {
    kord = test_db::AddAirport(db, "Chicago O'Hare Intl", "KORD", 41.978603, -87.904842, 2036);
    kmsn = test_db::AddAirport(db, "Dane Co Rgnl", "KMSN", 43.139858, -89.337514, 2655);
    buu = test_db::AddVor(db, "BUU", 42.590847, -88.073631);
    ndb = test_db::AddNdb(db, "RF", 42.234, -89.123);
    lom = test_db::AddNdb(db, "OR", 41.92, -87.79, 15, 40000, true);
    Waypoint* w = list.InsertWaypoint(nullptr, nullptr, 0, 0, WaypointKind::kAirport, kord);
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kLom, lom);
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kVor, buu);
    w = list.InsertWaypoint(w, nullptr, 42'500'000, -88'750'001, WaypointKind::kPosition, {});
    w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kNdb, ndb);
    list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kAirport, kmsn);
  }
  scenery::FacilityDatabase db;
  scenery::AirportRecord* kord;
  scenery::AirportRecord* kmsn;
  scenery::VorRecord* buu;
  scenery::NdbRecord* ndb;
  scenery::NdbRecord* lom;
  WaypointList list;
};

TEST_F(SimPlanTest, EachFormatRoundTripsKindsFacilitiesAndPositionsExactly) {
  for (const PlanFormat format : {PlanFormat::kFgfp, PlanFormat::kFms, PlanFormat::kGpx}) {
    const std::string path = test_support::TempDir() + "/round" + std::to_string(static_cast<int>(format));
    ASSERT_TRUE(ExportPlan(format, path, list));
    EXPECT_EQ(SniffPlanFile(path), format);
    WaypointList loaded;
    const FileResult result = ImportPlan(format, path, db, loaded);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result.message, "");
    ASSERT_EQ(loaded.Count(), list.Count()) << static_cast<int>(format);
    for (const Waypoint *a = list.Head(), *b = loaded.Head(); a != nullptr; a = a->next, b = b->next) {
      EXPECT_EQ(b->kind, a->kind) << static_cast<int>(format);
      EXPECT_EQ(b->facility, a->facility);
      EXPECT_EQ(b->latMicroDeg, a->latMicroDeg);
      EXPECT_EQ(b->lonMicroDeg, a->lonMicroDeg);
    }
  }
}

TEST_F(SimPlanTest, FmsNamesTheEndsAndEveryEntryInXPlanesColumns) {
  EXPECT_EQ(EncodeFms(list, "2613"),
            "I\n1100 Version\nCYCLE 2613\nADEP KORD\nADES KMSN\nNUMENR 6\n"
            "1 KORD ADEP 668.000000 41.978603 -87.904842\n"
            "2 OR DRCT 0.000000 41.920000 -87.790000\n"
            "3 BUU DRCT 0.000000 42.590847 -88.073631\n"
            "28 +42.500_-088.750 DRCT 0.000000 42.500000 -88.750001\n"
            "2 RF DRCT 0.000000 42.234000 -89.123000\n"
            "1 KMSN ADES 871.000000 43.139858 -89.337514\n");
}

TEST_F(SimPlanTest, FgfpIsAVersion2PropertyListWithTheEndsAsDepartureAndDestination) {
  const std::string xml = EncodeFgfp(list);
  for (const char* expected :
       {"<PropertyList>\n  <version type=\"int\">2</version>\n",
        "  <departure>\n    <airport type=\"string\">KORD</airport>\n  </departure>\n",
        "  <destination>\n    <airport type=\"string\">KMSN</airport>\n  </destination>\n",
        "    <wp n=\"0\">\n      <type type=\"string\">navaid</type>\n"
        "      <departure type=\"bool\">true</departure>\n      <ident type=\"string\">KORD</ident>\n",
        "    <wp n=\"2\">\n      <type type=\"string\">navaid</type>\n"
        "      <ident type=\"string\">BUU</ident>\n"
        "      <lon type=\"double\">-88.073631</lon>\n      <lat type=\"double\">42.590847</lat>\n",
        "    <wp n=\"3\">\n      <type type=\"string\">basic</type>\n"
        "      <ident type=\"string\">WP004</ident>\n",
        "      <approach type=\"bool\">true</approach>\n      <ident type=\"string\">KMSN</ident>\n",
        "<altitude-ft type=\"double\">871</altitude-ft>"}) {
    EXPECT_NE(xml.find(expected), std::string::npos) << expected;
  }
}

// A route FlightGear 2020.3 saved itself (the ends as flagged entries, more digits than ours).
TEST(ImportFgfp, ReadsARouteFlightGearWrote) {
  scenery::FacilityDatabase db;
  const auto* kord = test_db::AddAirport(db, "Chicago Ohare Intl", "KORD", 41.981667, -87.905);
  const auto* rfd = test_db::AddVor(db, "RFD", 42.225, -89.2);
  const auto* krfd = test_db::AddAirport(db, "Chicago Rockford Intl", "KRFD", 42.195, -89.096667);
  WaypointList list;
  const std::string path =
      std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/flightplan/fixtures/flightgear_saved.fgfp";
  EXPECT_EQ(SniffPlanFile(path), PlanFormat::kFgfp);
  const FileResult result = ImportFgfp(path, db, list);
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.message, "");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Head()->Airport(), kord);
  EXPECT_EQ(list.Head()->next->Vor(), rfd);
  EXPECT_EQ(list.Head()->next->next->Airport(), krfd);
}

TEST(AiracCycle, NumbersCyclesWithinTheirYear) {
  struct Case { int y, m, d; const char* cycle; };
  for (const Case& c : {Case{2016, 1, 6, "1513"}, Case{2016, 1, 7, "1601"},
                        Case{2017, 9, 13, "1709"}, Case{2017, 9, 14, "1710"},
                        Case{2020, 1, 1, "1913"}, Case{2020, 1, 2, "2001"},
                        Case{2020, 12, 31, "2014"}, Case{2021, 1, 28, "2101"}}) {
    EXPECT_EQ(AiracCycle(c.y, c.m, c.d), c.cycle) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(SniffPlanFormat, TellsEachFileByItsFirstBytes) {
  struct Case { std::string head; PlanFormat format; };
  const std::string fp("\x01\x00\x00\x00\x00\x00", 6);
  for (const Case& c : std::vector<Case>{
           {fp, PlanFormat::kFlightPlan},
           {"", PlanFormat::kFlightPlan},
           {"<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">", PlanFormat::kGpx},
           {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- a route -->\n<PropertyList>", PlanFormat::kFgfp},
           {"<!DOCTYPE x>\n<PropertyList/>", PlanFormat::kFgfp},
           {"<other/>", PlanFormat::kGpx},  // refused by the GPX reader with its message
           {"I\r\n1100 Version\r\n", PlanFormat::kFms},
           {"A\n3 version\n", PlanFormat::kFms},
           {"I\n1000 Version - data cycle\n", PlanFormat::kFms},  // apt.dat: the reader refuses it
           {"Idle text\n", PlanFormat::kFlightPlan}}) {
    EXPECT_EQ(SniffPlanFormat(c.head), c.format) << c.head;
  }
}

TEST(ParseFms, RefusesWhatIsNoVersion1100Plan) {
  const std::string head = "I\n1100 Version\nCYCLE 1710\nADEP KORD\n";
  struct Case { std::string text; const char* message; };
  for (const Case& c : std::vector<Case>{
           {"", "is not an X-Plane flight plan: its first line is not I or A"},
           {"I\nfoo\n", "its second line names no version"},
           {"I\n1000 Version\n", "version 1000, not a flight plan of version 1100"},
           {head, "has no NUMENR line"},
           {head + "NUMENR x\n", "line 5: NUMENR needs a count"},
           {head + "NUMENR 999999999\n", "more waypoints than a plan holds"},
           {head + "NUMENR 2\n1 KORD ADEP 0 41.9 -87.9\n", "NUMENR says 2 waypoints, the file has 1"},
           {head + "NUMENR 1\n1 KORD ADEP 0 41.9\n", "line 6: not a waypoint entry"},
           {head + "NUMENR 1\n1 KORD ADEP zero 41.9 -87.9\n", "not a waypoint entry"},
           {head + "NUMENR 1\n1 KORD ADEP 0 91 -87.9\n", "outside -90..90"},
           {head + "NUMENR 1\n1 KORD ADEP 0 nan -87.9\n", "not a waypoint entry"},
           {head + "NUMENR 0\n", "holds no waypoint"},
           {head + std::string(5000, 'x') + "\n", "line 5: the line is too long"}}) {
    std::istringstream in(c.text);
    std::vector<ImportedPoint> points;
    const FileResult result = ParseFms(in, "p.fms", points);
    EXPECT_FALSE(result) << c.text.substr(0, 80);
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_TRUE(points.empty());
  }
}

TEST_F(SimPlanTest, FmsEntriesLinkByTypeThenByNameAndLatLonStaysPlain) {
  // Written by X-Plane: CRLF, tabs, a fix that names our NDB, a lat/lon entry on BUU itself.
  const std::string path = WriteText(
      "xp.fms",
      "I\r\n1100 Version\r\nCYCLE 1710\r\nADEP KORD\r\nDEPRWY RW28R\r\nADES KMSN\r\nNUMENR 4\r\n"
      "1 KORD ADEP 668.000000 41.978603 -87.904842\r\n"
      "11\tRF\tDRCT\t0.000000\t42.234\t-89.123\r\n"
      "28 +42.591_-088.074 DRCT 0.000000 42.590847 -88.073631\r\n"
      "1 KMSN ADES 0 43.139858 -89.337514\r\n");
  WaypointList loaded;
  ASSERT_TRUE(ImportFms(path, db, loaded));
  ASSERT_EQ(loaded.Count(), 4);
  const Waypoint* w = loaded.Head();
  EXPECT_EQ(w->Airport(), kord);
  EXPECT_EQ(w->next->Ndb(), ndb);
  EXPECT_EQ(w->next->next->kind, WaypointKind::kPosition);
  EXPECT_EQ(w->next->next->next->Airport(), kmsn);
}

TEST_F(SimPlanTest, FgfpAddsTheNamedEndsFromTheSceneryAndTellsWhatItLeftOut) {
  const std::string path = WriteText(
      "fg.fgfp",
      "<?xml version=\"1.0\"?>\n<PropertyList>\n <version type=\"int\">2</version>\n"
      " <departure><airport type=\"string\">kord</airport><runway>28R</runway></departure>\n"
      " <destination><airport type=\"string\">KXXX</airport></destination>\n"
      " <route>\n"
      "  <wp><type>runway</type><departure type=\"bool\">true</departure>"
      "<ident>28R</ident><icao>KORD</icao></wp>\n"
      "  <wp n=\"1\"><type>navaid</type><ident>BUU</ident><lon>-88.073631</lon>"
      "<lat>4.2590847e1</lat></wp>\n"
      "  <wp n=\"2\"><type>hdgToAlt</type><heading-deg>270</heading-deg></wp>\n"
      "  <wp n=\"3\"><type>basic</type><ident>KMSN</ident><lon>-89.337514</lon>"
      "<lat>43.139858</lat></wp>\n"
      " </route>\n</PropertyList>\n");
  WaypointList loaded;
  const FileResult result = ImportFgfp(path, db, loaded);
  ASSERT_TRUE(result) << result.message;
  EXPECT_NE(result.message.find("left out, not in the loaded scenery: KXXX"), std::string::npos)
      << result.message;
  EXPECT_NE(result.message.find("1 entries without a position are left out"), std::string::npos);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.Head()->Airport(), kord);  // the departure runway's airport, once
  EXPECT_EQ(loaded.Head()->next->Vor(), buu);
  // "basic" stays a plain point, whatever its name.
  EXPECT_EQ(loaded.Head()->next->next->kind, WaypointKind::kPosition);
}

TEST(ParseFgfp, RefusesWhatIsNoRoute) {
  struct Case { std::string text; const char* message; };
  for (const Case& c : std::vector<Case>{
           {"<gpx/>", "is not a FlightGear route: its root is <gpx>"},
           {"<PropertyList><version>3</version></PropertyList>", "of version 3, which is not read"},
           {"<PropertyList><route><wp><type>basic</type><lat>x</lat><lon>1</lon></wp></route>"
            "</PropertyList>",
            "wp 1 has no valid lat and lon"},
           {"<PropertyList><route><wp><lat>45</lat><lon>200</lon></wp></route></PropertyList>",
            "wp 1 lies outside"},
           {"<PropertyList><route>", "fg.fgfp: "}}) {
    std::istringstream in(c.text);
    FgfpRoute route;
    const FileResult result = ParseFgfp(in, "fg.fgfp", route);
    EXPECT_FALSE(result) << c.text;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
  }
}

TEST_F(SimPlanTest, AFailedImportLeavesTheRouteAsItWas) {
  const std::string path = WriteText("bad.fgfp", "<PropertyList><route><wp><lat>1</lat></wp>");
  for (const PlanFormat format : {PlanFormat::kFgfp, PlanFormat::kFms}) {
    EXPECT_FALSE(ImportPlan(format, path, db, list));
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Head()->Airport(), kord);
  }
}

TEST(ExportFormatForName, ChoosesByExtensionOnly) {
  EXPECT_EQ(ExportFormatForName("/a/b.GPX"), PlanFormat::kGpx);
  EXPECT_EQ(ExportFormatForName("r.fgfp"), PlanFormat::kFgfp);
  EXPECT_EQ(ExportFormatForName("r.xml"), PlanFormat::kFgfp);
  EXPECT_EQ(ExportFormatForName("r.fms"), PlanFormat::kFms);
  EXPECT_EQ(ExportFormatForName("r.fp"), std::nullopt);
  EXPECT_EQ(ExportFormatForName("dir.fms/route"), std::nullopt);
}

}  // namespace
