// Facilities kept once: a file loaded again is skipped, and a record identical to one already
// held (from the same file under another name, or from a file of an overlapping area) is not
// stored twice, whichever way it comes in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record_census.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;
using test_support::WriteScenery;

constexpr const char* kField = R"scn(
airport name="Foo Field [KFOO]" lat=41.5 lon=-87.5 elev=200
runway lat=41.5 lon=-87.5 elev=201 heading=90 length=5000 width=150 number=9 surface=2
runway lat=41.505 lon=-87.5 elev=201 heading=0 length=4000 width=100 surface=2
vor ident=FOO name="FOO VORTAC" lat=41.6 lon=-87.6 elev=190 freq=108.30 range=130 var=3.5
ils ident=IFOO name="FOO RWY 9" lat=41.5 lon=-87.48 elev=200 freq=110.55 course=90 gs_lat=41.5 gs_lon=-87.52 gs_elev=199 gs_angle=3.0
ndb ident=FO name="FOOTS" lat=41.4 lon=-87.4 elev=180 freq=353.5 range=25
ndb ident=OF name="OFFAL (LOM)" lat=41.5 lon=-87.7 freq=1700 range=15
marker type=middle lat=41.5 lon=-87.535 elev=-40
atis lat=41.5 lon=-87.5 freq=118.25 range=30
)scn";

// A neighbour whose area overlaps: the same field with one runway more, the same VOR and one
// VOR of its own, and an NDB that differs from FOOTS in its frequency only.
constexpr const char* kNeighbour = R"scn(
airport name="Foo Field" lat=41.5 lon=-87.5 elev=200
runway lat=41.5 lon=-87.5 elev=201 heading=90 length=5000 width=150 number=9 surface=2
runway lat=41.505 lon=-87.5 elev=201 heading=0 length=4000 width=100 surface=2
runway lat=41.495 lon=-87.5 elev=201 heading=45 length=3000 width=75 number=4 surface=1
vor ident=FOO name="FOO VORTAC" lat=41.6 lon=-87.6 elev=190 freq=108.30 range=130 var=3.5
vor ident=BAR name="BAR" lat=42.0 lon=-87.0 elev=190 freq=112.00 range=130
ndb ident=FO name="FOOTS" lat=41.4 lon=-87.4 elev=180 freq=354.0 range=25
ndb ident=OF name="OFFAL (LOM)" lat=41.5 lon=-87.7 freq=1700 range=15
)scn";

// vor, ils, ndb, lom, marker, airport, atis, runway
const RecordCounts kFieldCounts{1, 1, 1, 1, 1, 1, 1, 2};
// Unnumbered runways are kept, so that "Calculate ID" numbers them.
constexpr LoadFlags kFlags = kDefaultLoadFlags & ~kSkipUnnumberedRunways;

TEST(IdenticalRecords, AFileLoadedAgainIsSkippedUntilTheDatabaseIsEmptied) {
  const std::string path = WriteScenery(kField, "field.bgl");
  const std::string sameFile =
      (std::filesystem::path(path).parent_path() / "." / "field.bgl").string();
  FacilityDatabase db;
  LoadReport first = db.LoadFiles({path, sameFile}, kFlags);
  ASSERT_EQ(first.files.size(), 2u);
  EXPECT_EQ(first.files[0].status, FileStatus::kRead);
  EXPECT_EQ(first.files[1].status, FileStatus::kAlreadyLoaded);  // the same file, named twice
  EXPECT_EQ(test_support::Census(db), kFieldCounts);

  LoadReport again = db.LoadFiles({path}, kFlags);
  ASSERT_EQ(again.files.size(), 1u);
  EXPECT_EQ(again.files[0].status, FileStatus::kAlreadyLoaded);
  EXPECT_STREQ(SkipReason(again.files[0].status), "already loaded");
  EXPECT_EQ(again.SkippedCount(), 1u);
  EXPECT_EQ(AlreadyLoadedText(again),
            "These files are loaded already and were not read again (Reload All Files reads "
            "every file afresh):\n" + path + "\n");
  EXPECT_EQ(AlreadyLoadedText(db.LoadFiles({}, kFlags)), "");
  EXPECT_EQ(test_support::Census(db), kFieldCounts);
  EXPECT_EQ(test_support::Counters(db), kFieldCounts);

  db.Clear();
  EXPECT_EQ(db.LoadFiles({path}, kFlags).files[0].status, FileStatus::kRead);
  EXPECT_EQ(test_support::Census(db), kFieldCounts);
}

TEST(IdenticalRecords, ACopyUnderAnotherNameAddsNothing) {
  const std::string path = WriteScenery(kField, "original.bgl");
  const std::string copy = WriteScenery(kField, "copy.bgl");
  for (bool oneLoad : {true, false}) {
    FacilityDatabase db;
    if (oneLoad) {
      db.LoadFiles({path, copy}, kFlags);
    } else {
      db.LoadFiles({path}, kFlags);
      db.LoadFiles({copy}, kFlags);
    }
    EXPECT_EQ(test_support::Census(db), kFieldCounts) << oneLoad;
    EXPECT_EQ(test_support::Counters(db), kFieldCounts) << oneLoad;
    // The runway without a number got one from "Calculate ID" in the first load; the copy's
    // unnumbered runway is still the same runway.
    ASSERT_EQ(db.airportList.size(), 1u);
    ASSERT_EQ(db.airportList[0]->runways.size(), 2u);
    EXPECT_EQ(db.airportList[0]->runways[1]->number, 36);
    // The ILS of the copy replaced the first on the same runway end; it is held once.
    EXPECT_NE(db.airportList[0]->runways[0]->ils1, nullptr);
  }
}

TEST(IdenticalRecords, OverlappingFilesKeepSharedRecordsOnceAndTheirOwnOnes) {
  const std::string field = WriteScenery(kField, "field.bgl");
  const std::string neighbour = WriteScenery(kNeighbour, "neighbour.bgl");
  FacilityDatabase db;
  db.LoadFiles({field, neighbour}, kFlags);
  ASSERT_EQ(db.airportList.size(), 1u);
  const AirportRecord& airport = *db.airportList[0];
  ASSERT_EQ(airport.runways.size(), 3u);
  EXPECT_EQ(airport.runways[0]->heading, 900);
  EXPECT_EQ(airport.runways[1]->heading, 0);
  EXPECT_EQ(airport.runways[2]->heading, 450);
  ASSERT_EQ(db.vorList.size(), 2u);
  EXPECT_EQ(ToString(db.vorList[0]->ident), "FOO");
  EXPECT_EQ(ToString(db.vorList[1]->ident), "BAR");
  ASSERT_EQ(db.ndbList.size(), 2u);  // another frequency: another record
  EXPECT_EQ(db.ndbList[1]->frequency, 35400);
  EXPECT_EQ(db.lomList.size(), 1u);
  EXPECT_EQ(test_support::Counters(db), test_support::Census(db));
}

// One field that differs makes another record; what the program sets after a load does not.
TEST(IdenticalRecords, AddKeepsAnIdenticalRecordOnce) {
  VorRecord vor;
  vor.latMicroDeg = 41600000;
  vor.lonMicroDeg = -87600000;
  vor.frequency = 11230;
  SetText(vor.ident, "FOO");
  struct Case {
    const char* what;
    void (*change)(VorRecord&);
    bool stored;
  } cases[] = {
      {"identical", [](VorRecord&) {}, false},
      {"label turned", [](VorRecord& v) { v.labelAngle = 45; }, false},
      {"latitude", [](VorRecord& v) { v.latMicroDeg += 1; }, true},
      {"frequency", [](VorRecord& v) { v.frequency += 5; }, true},
      {"identifier", [](VorRecord& v) { SetText(v.ident, "FOX"); }, true},
      {"name", [](VorRecord& v) { SetText(v.name, "FOO"); }, true},
      {"variation", [](VorRecord& v) { v.variation = 10; }, true},
      {"flags", [](VorRecord& v) { v.flags = kFlagDme; }, true},
  };
  for (const Case& c : cases) {
    FacilityDatabase db;
    VorRecord& first = db.AddVor(vor);
    VorRecord other = vor;
    c.change(other);
    VorRecord& second = db.AddVor(other);
    EXPECT_EQ(&second == &first, !c.stored) << c.what;
    EXPECT_EQ(db.vorCount, c.stored ? 2 : 1) << c.what;
    EXPECT_EQ(db.vorList.size(), c.stored ? 2u : 1u) << c.what;
  }

  // Beacons and locators are looked for in their own list only.
  FacilityDatabase db;
  NdbRecord beacon;
  beacon.frequency = 35350;
  NdbRecord& ndb = db.AddNdb(beacon);
  EXPECT_EQ(&db.AddNdb(beacon), &ndb);
  NdbRecord& lom = db.AddLom(beacon);
  EXPECT_NE(&lom, &ndb);
  EXPECT_EQ(&db.AddLom(beacon), &lom);
  EXPECT_EQ(db.ndbCount, 1);
  EXPECT_EQ(db.lomCount, 1);

  // Runways are kept once per airport; an unnumbered one matches a numbered one.
  AirportRecord& field = db.AddAirport({});
  AirportRecord& other = db.AddAirport({});
  RunwayRecord strip;
  strip.heading = 900;
  strip.length = 5000;
  strip.number = 9;
  RunwayRecord& runway = db.AddRunway(field, strip);
  RunwayRecord unnumbered = strip;
  unnumbered.number = 0;
  EXPECT_EQ(&db.AddRunway(field, unnumbered), &runway);
  RunwayRecord renumbered = strip;
  renumbered.number = 27;
  EXPECT_NE(&db.AddRunway(field, renumbered), &runway);
  EXPECT_NE(&db.AddRunway(other, strip), &runway);
  EXPECT_EQ(db.runwayCount, 3);
  EXPECT_EQ(test_support::Counters(db), test_support::Census(db));

  // Emptied, the database takes the record again.
  db.Clear();
  db.AddVor(vor);
  EXPECT_EQ(db.vorCount, 1);
}

}  // namespace
