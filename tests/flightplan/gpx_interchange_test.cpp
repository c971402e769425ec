// GPX interchange with GPSBabel (Debian's gpsbabel): it reads the routes we write, and we
// import the routes, tracks and waypoint lists it writes in GPX 1.0 and 1.1, linked by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/gpx.h"
#include "scenery_fixture.h"
#include "flightplan_db.h"

namespace {

using namespace flightplan;

// Millionths of a degree as the six-decimal text both programs write.
std::string Decimal(std::int32_t microDeg) {
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const long long magnitude = microDeg < 0 ? -static_cast<long long>(microDeg) : microDeg;
  char text[32];
  // The sign is printed separately because the whole part loses it: -500000 has the whole part 0
  // but must give "-0.500000". The zero padding turns -33000001 into "-33.000001".
  std::snprintf(text, sizeof text, "%s%lld.%06lld", microDeg < 0 ? "-" : "", magnitude / 1000000,
                magnitude % 1000000);
  return text;
}

// A shell that cannot find the program also returns a nonzero status, so a missing gpsbabel gives
// false.
bool HaveGpsbabel() { return std::system("gpsbabel -V > /dev/null 2>&1") == 0; }

// Runs gpsbabel; its messages are kept for the failure report.
::testing::AssertionResult Gpsbabel(const std::string& arguments) {
  const std::string log = test_support::TempDir() + "/gpsbabel.log";
  // The arguments reach the shell unquoted, so paths must not contain spaces. Both output streams
  // go to one log, which each run overwrites.
  const std::string command = "gpsbabel " + arguments + " > " + log + " 2>&1";
  if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return ::testing::AssertionFailure() << command << ": " << text.str();
}

// Holds a small database and pointers to its records, so tests can check that a waypoint links to
// that very record and not just to one with the same name.
struct GpxInterchangeTest : ::testing::Test {
  void SetUp() override {
    // Skipping returns from SetUp at once and the test body does not run, so the null pointers
    // below are never used.
    if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed (scripts/setup.sh installs it)";
    ohare = test_db::AddAirport(db, "Chicago O'Hare Intl", "KORD", 41.9786, -87.9048, 2010);
    midway = test_db::AddAirport(db, "Chicago Midway Intl", "KMDW", 41.7868, -87.7522, 1880);
    vor = test_db::AddVor(db, "ORD", 42.0100, -87.905, 130, 11360, 0x02);
    ndb = test_db::AddNdb(db, "OR", 41.9960, -87.7978);
  }
  scenery::FacilityDatabase db;
  scenery::AirportRecord* ohare = nullptr;
  scenery::AirportRecord* midway = nullptr;
  scenery::VorRecord* vor = nullptr;
  scenery::NdbRecord* ndb = nullptr;
};

TEST_F(GpxInterchangeTest, GpsbabelReadsOurRouteExactly) {
  WaypointList list;
  Waypoint* w = list.InsertWaypoint(nullptr, nullptr, 0, 0, WaypointKind::kAirport, ohare);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kVor, vor);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kNdb, ndb);
  // A plain point with a nonzero sixth decimal and a longitude just short of 180, to catch
  // rounding on the way out.
  list.InsertWaypoint(w, nullptr, -33'000'001, 179'999'999, WaypointKind::kPosition, {});
  const std::string gpx = test_support::TempDir() + "/ours.gpx";
  const std::string csv = test_support::TempDir() + "/ours.csv";
  ASSERT_TRUE(ExportGpx(gpx, list));
  // The -r switch makes gpsbabel handle routes, so the points must have been exported as a route
  // to appear in the table.
  ASSERT_TRUE(Gpsbabel("-r -i gpx -f " + gpx + " -o unicsv,utc=0 -F " + csv));

  std::ifstream in(csv);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // Only the first four columns are compared, here and in the rows; what follows them is left
  // open.
  EXPECT_EQ(line.substr(0, 27), "No,Latitude,Longitude,Name,");
  int number = 0;
  for (const Waypoint* p = list.Head(); p != nullptr; p = p->next) {
    // A facility goes out under its identifier, a plain point under a numbered name: the fourth is
    // "WP004". The number is raised only when the row is built below, hence the + 1, and the fixed
    // "WP00" suits routes of up to nine points.
    const std::string name = p->Airport() != nullptr ? scenery::ToString(p->Airport()->ident)
                             : p->Vor() != nullptr   ? scenery::ToString(p->Vor()->ident)
                             : p->Ndb() != nullptr   ? scenery::ToString(p->Ndb()->ident)
                                                     : "WP00" + std::to_string(number + 1);
    const std::string row = std::to_string(++number) + "," + Decimal(p->latMicroDeg) + "," +
                            Decimal(p->lonMicroDeg) + ",\"" + name + "\"";
    ASSERT_TRUE(std::getline(in, line)) << "missing " << row;
    EXPECT_EQ(line.substr(0, row.size()), row);
  }
  // No rows may follow the last waypoint.
  EXPECT_FALSE(std::getline(in, line)) << line;
}

// Points with names only, as another program keeps them: on O'Hare, on the VOR (in lower
// case), on the NDB, a plain fix, and two named after airports they do not stand on.
constexpr const char* kForeignPoints =
    "name,lat,lon\n"
    "KORD,41.978600,-87.904800\n"
    "ord,42.010000,-87.905000\n"
    "OR,41.996000,-87.797800\n"
    "BEND,42.500000,-88.250000\n"
    "KMDW,40.000000,-87.000000\n"
    "KORD,42.000000,-87.904800\n";

TEST_F(GpxInterchangeTest, ImportsGpsbabelRoutesTracksAndWaypointsByName) {
  const std::string csv = test_support::TempDir() + "/foreign.csv";
  std::ofstream(csv) << kForeignPoints;
  // The del option drops the original waypoints after the conversion, so the first two files hold
  // only a route or only a track.
  const struct {
    const char* label;
    const char* transform;  // how gpsbabel turns the points into a route or a track
    bool waypointsOnly;
  } shapes[] = {
      {"route", " -x transform,rte=wpt,del", false},
      {"track", " -x transform,trk=wpt,del", false},
      {"waypoints", "", true},
  };
  // Expected links in the order of the points. The last two bear airport names but stay plain: the
  // second KORD lies 0.0214 degrees, about 1.3 arc-minutes, north of O'Hare. Untyped pointers let
  // airports, VORs and NDBs share one table.
  const std::vector<std::pair<WaypointKind, const void*>> kinds = {
      {WaypointKind::kAirport, ohare}, {WaypointKind::kVor, vor},         {WaypointKind::kNdb, ndb},
      {WaypointKind::kPosition, nullptr}, {WaypointKind::kPosition, nullptr}, {WaypointKind::kPosition, nullptr}};
  const std::int32_t lats[] = {41'978'600, 42'010'000, 41'996'000, 42'500'000, 40'000'000, 42'000'000};
  // Two versions by three shapes make six imports, each from a file of its own.
  for (const char* version : {"1.0", "1.1"}) {
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::string("GPX ") + version + " " + shape.label);
      const std::string gpx = test_support::TempDir() + "/foreign_" + shape.label + version + ".gpx";
      ASSERT_TRUE(Gpsbabel("-i unicsv -f " + csv + shape.transform + " -o gpx,gpxver=" + version + " -F " + gpx));
      WaypointList list;
      const FileResult result = ImportGpx(gpx, db, list);
      ASSERT_TRUE(result) << result.message;
      // Checked both ways: a bare waypoint list is imported with a notice, while a route or track
      // must not bring that notice.
      EXPECT_EQ(result.message.find("holds no route or track") != std::string::npos, shape.waypointsOnly)
          << result.message;
      ASSERT_EQ(list.Count(), 6);
      std::size_t i = 0;
      for (const Waypoint* w = list.Head(); w != nullptr; w = w->next, ++i) {
        EXPECT_EQ(w->kind, kinds[i].first) << "point " << i + 1;
        // A plain position falls through to Ndb(), which must give null to match the table.
        const void* facility = w->Airport() != nullptr ? static_cast<const void*>(w->Airport())
                               : w->Vor() != nullptr   ? static_cast<const void*>(w->Vor())
                                                       : static_cast<const void*>(w->Ndb());
        EXPECT_EQ(facility, kinds[i].second) << "point " << i + 1;
        EXPECT_EQ(w->latMicroDeg, lats[i]) << "point " << i + 1;
      }
    }
  }
}

// Ours through GPSBabel's GPX 1.0 and 1.1 writers and back: every facility links again.
TEST_F(GpxInterchangeTest, OurRouteSurvivesAGpsbabelRoundTrip) {
  WaypointList list;
  Waypoint* w = list.InsertWaypoint(nullptr, nullptr, 0, 0, WaypointKind::kAirport, midway);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kNdb, ndb);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kVor, vor);
  // This point stands exactly on O'Hare but has no facility. It must come back as a plain
  // position, so closeness without a matching name is not enough to link.
  list.InsertWaypoint(w, nullptr, 41'978'600, -87'904'800, WaypointKind::kPosition, {});
  const std::string ours = test_support::TempDir() + "/trip.gpx";
  ASSERT_TRUE(ExportGpx(ours, list));
  for (const char* version : {"1.0", "1.1"}) {
    SCOPED_TRACE(std::string("GPX ") + version);
    const std::string back = test_support::TempDir() + "/trip_back" + version + ".gpx";
    // Exported once, then rewritten by gpsbabel in each version; the import reads its output, not
    // ours.
    ASSERT_TRUE(Gpsbabel("-r -i gpx -f " + ours + " -o gpx,gpxver=" + version + " -F " + back));
    WaypointList loaded;
    ASSERT_TRUE(ImportGpx(back, db, loaded));
    // Stops here if the counts differ, because the loop below tests only the first list's pointer
    // and would run off the end of a shorter second one.
    ASSERT_EQ(loaded.Count(), list.Count());
    for (const Waypoint *a = list.Head(), *b = loaded.Head(); a != nullptr; a = a->next, b = b->next) {
      EXPECT_EQ(b->kind, a->kind);
      // Both lists were linked against the same database, so equal means the same record, or no
      // facility on either side.
      EXPECT_EQ(b->facility, a->facility);
      EXPECT_EQ(b->latMicroDeg, a->latMicroDeg);
      EXPECT_EQ(b->lonMicroDeg, a->lonMicroDeg);
    }
  }
}

}  // namespace
