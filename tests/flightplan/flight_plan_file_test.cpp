// The flight-plan file: layout, round trip, re-linking, bad input and the atomic save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flightplan/flight_plan_file.h"
#include "flightplan_db.h"
#include "scenery_fixture.h"

namespace {

using namespace flightplan;

// Exercises the flight-plan file format in memory and on disk, then the document calls built on
// it. A plan is a two-byte units word followed by 20-byte records, low byte first. Most reading
// tests assemble such bytes with Record and pass them through Read, which needs no disk, while the
// saving tests look at the resulting bytes and at what is left in the folder. Loading also depends
// on the facility database, since a record stores a kind and a position but no name, and is linked
// again by being close to a facility.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds one record by hand: link at byte 0, latitude at 4, longitude at 8, mark at 12, kind at
// 14, and the rest zero. Keeping this apart from EncodeFlightPlan lets the reader be tested
// without trusting the writer.
std::string Record(std::int32_t lat, std::int32_t lon, std::int16_t kind, std::int16_t marked = 0) {
  std::string r(20, '\0');
  for (int i = 0; i < 4; ++i) {
    // The unsigned cast makes the shift well behaved for negative positions; 2000 (0x7D0) becomes
    // D0 07 00 00.
    r[4 + i] = static_cast<char>((static_cast<std::uint32_t>(lat) >> (8 * i)) & 0xFF);
    r[8 + i] = static_cast<char>((static_cast<std::uint32_t>(lon) >> (8 * i)) & 0xFF);
    r[i] = static_cast<char>(0xAB);  // junk link: ignored
  }
  r[12] = static_cast<char>(marked);
  r[14] = static_cast<char>(kind & 0xFF);
  r[15] = static_cast<char>((kind >> 8) & 0xFF);
  return r;
}

// The name "test.fp" is only a label for messages; the refusal test looks for it there.
FileResult Read(const std::string& bytes, const scenery::FacilityDatabase& db, WaypointList& list,
                std::int16_t& units) {
  std::istringstream in(bytes);
  return ReadFlightPlan(in, "test.fp", db, list, units);
}

TEST(FlightPlanFile, EmptyIsTwoBytesAndThreeWaypointsSixtyTwo) {
  WaypointList list;
  // The explicit length is needed because the zero byte would otherwise end the string.
  EXPECT_EQ(EncodeFlightPlan(list, 1), std::string("\x01\x00", 2));
  Waypoint* tail = nullptr;
  for (int i = 0; i < 3; ++i) {
    // Each waypoint goes in after the previous tail; a null tail starts the list. The latitudes
    // are 0, -1000 and -2000.
    tail = list.InsertWaypoint(tail, nullptr, -i * 1000, 2000, WaypointKind::kPosition, {});
  }
  const std::string bytes = EncodeFlightPlan(list, 0);
  // 2 + 3 * 20 = 62.
  ASSERT_EQ(bytes.size(), 62u);
  EXPECT_EQ(bytes.substr(2, 20), std::string(4, '\0') + std::string("\x00\x00\x00\x00", 4) +
                                     std::string("\xD0\x07\x00\x00", 4) + std::string(8, '\0'));
  // The second record starts at 2 + 20 = 22, and its latitude lies 4 bytes further on.
  EXPECT_EQ(bytes.substr(26, 4), std::string("\x18\xFC\xFF\xFF", 4));  // -1000
}

TEST(FlightPlanFile, RoundTripKeepsPositionsKindsAndUnits) {
  scenery::FacilityDatabase db;
  const auto* vor = test_db::AddVor(db, "VVV", 41.0, -87.0);
  const auto* ndb = test_db::AddNdb(db, "NN", 41.5, -87.5);
  // The final true makes this beacon a LOM, which is still an NDB record and so is read back
  // through Ndb().
  const auto* lom = test_db::AddNdb(db, "LL", 41.7, -87.7, 15, 40000, true);
  const auto* airport = test_db::AddAirport(db, "Foo Field", "KFOO", 42.0, -88.0);
  WaypointList list;
  // The zero coordinates must be replaced by the facility's own position, or the saved record
  // would lie too far away to link on loading.
  Waypoint* w = list.InsertWaypoint(nullptr, nullptr, 0, 0, WaypointKind::kAirport, airport);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kVor, vor);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kNdb, ndb);
  w = list.InsertWaypoint(w, nullptr, 0, 0, WaypointKind::kLom, lom);
  w = list.InsertWaypoint(w, nullptr, -33'123'456, 151'654'321, WaypointKind::kPosition, {});
  list.ToggleMark(list.Head());

  const std::string path = test_support::TempDir() + "/round.fp";
  ASSERT_TRUE(SaveFlightPlan(path, list, 1));
  WaypointList loaded;
  // No valid plan yields -1, so the later check proves that loading set the units.
  std::int16_t units = -1;
  ASSERT_TRUE(OpenFlightPlan(path, db, loaded, units));
  EXPECT_EQ(units, 1);
  ASSERT_EQ(loaded.Count(), 5);
  const Waypoint* l = loaded.Head();
  EXPECT_EQ(l->Airport(), airport);
  EXPECT_EQ(l->marked, 0);  // marks are not kept
  // Each of these checks also steps to the next waypoint, so removing or reordering one shifts
  // those after it.
  EXPECT_EQ((l = l->next)->Vor(), vor);
  EXPECT_EQ((l = l->next)->Ndb(), ndb);
  EXPECT_EQ((l = l->next)->Ndb(), lom);
  EXPECT_EQ((l = l->next)->kind, WaypointKind::kPosition);
  EXPECT_EQ(l->latMicroDeg, -33'123'456);
  EXPECT_EQ(l->lonMicroDeg, 151'654'321);
  EXPECT_EQ(l->next, nullptr);
  // Starting at 22 skips the units word and the first record, whose waypoint is marked in one list
  // and not in the other.
  EXPECT_EQ(EncodeFlightPlan(loaded, 1).substr(22), EncodeFlightPlan(list, 1).substr(22));
}

TEST(FlightPlanFile, AirportsLinkWithinOneArcMinuteInListOrder) {
  scenery::FacilityDatabase db;
  const auto* first = test_db::AddAirport(db, "First", "", 40.0, -90.0);
  test_db::AddAirport(db, "Second", "", 40.0, -90.0 + 0.4 / 60);
  // Offsets are from the first airport. The -1.2 case shows that longitude is not shrunk by
  // latitude: at 40 degrees north it is only about 0.92 nautical miles, yet it does not link.
  const struct { double dLatMinutes, dLonMinutes; const scenery::AirportRecord* linked; } cases[] = {
      {0.5, 0, first}, {0.99, 0, first},
      {0, 0.35, first},  // nearer the second, but the first in the list qualifies
      {1.5, 0, nullptr}, {0, -1.2, nullptr}};
  for (const auto& c : cases) {
    WaypointList list;
    std::int16_t units = 0;
    const std::int32_t lat = test_db::Micro(40.0 + c.dLatMinutes / 60);
    const std::int32_t lon = test_db::Micro(-90.0 + c.dLonMinutes / 60);
    ASSERT_TRUE(Read(std::string(2, '\0') + Record(lat, lon, 5), db, list, units));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Head()->Airport(), c.linked) << c.dLatMinutes << " " << c.dLonMinutes;
    EXPECT_EQ(list.Head()->kind, c.linked ? WaypointKind::kAirport : WaypointKind::kPosition);
    // A linked waypoint snaps to the airport's position; an unlinked one keeps the position from
    // the file and turns into a plain position.
    EXPECT_EQ(list.Head()->latMicroDeg, c.linked ? c.linked->latMicroDeg : lat);
    EXPECT_EQ(list.Head()->lonMicroDeg, c.linked ? c.linked->lonMicroDeg : lon);
  }
}

TEST(FlightPlanFile, NavaidsLinkToTheNearestAndTheLaterWinsATie) {
  scenery::FacilityDatabase db;
  test_db::AddVor(db, "ONE", 40.005, -90.0);
  const auto* later = test_db::AddVor(db, "TWO", 40.005, -90.0);  // the same distance
  test_db::AddNdb(db, "N1", 40.0, -90.02);  // 1.2 arc-minutes away: too far
  WaypointList list;
  std::int16_t units = 0;
  // Three records share one point, with kinds VOR, NDB and LOM, so only the database decides which
  // of them link.
  ASSERT_TRUE(Read(std::string(2, '\0') + Record(40'000'000, -90'000'000, 1) +
                       Record(40'000'000, -90'000'000, 3) + Record(40'000'000, -90'000'000, 4),
                   db, list, units));
  ASSERT_EQ(list.Count(), 3);
  // Here the later of two equals wins, whereas for airports the first in the list that is close
  // enough is taken.
  EXPECT_EQ(list.Head()->Vor(), later);
  EXPECT_EQ(list.Head()->next->kind, WaypointKind::kPosition);
  EXPECT_EQ(list.Head()->next->next->kind, WaypointKind::kPosition);  // no LOM loaded
}

TEST(FlightPlanFile, KindsOutsideTheTableBecomePositions) {
  scenery::FacilityDatabase db;
  test_db::AddVor(db, "VVV", 40.0, -90.0);
  // The VOR stands exactly on the point, so a kind wrongly taken for a VOR would link and show up.
  for (const int kind : {2, 6, 8, 9, -1, 32767}) {
    WaypointList list;
    std::int16_t units = 0;
    ASSERT_TRUE(Read(std::string(2, '\0') + Record(40'000'000, -90'000'000, static_cast<std::int16_t>(kind)), db, list, units));
    EXPECT_EQ(list.Head()->kind, WaypointKind::kPosition) << kind;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(list.Head()->facility));
  }
}

TEST(FlightPlanFile, EmptyUnitsOnlyAndTrailingFragments) {
  const scenery::FacilityDatabase db;
  // Each case gives the bytes, then the expected count and units. A lone 01 reads as units 1, as
  // if the high byte were zero, and an incomplete record at the end is dropped without an error.
  const struct { std::string bytes; std::int32_t count; std::int16_t units; } cases[] = {
      {"", 0, 0},
      {std::string("\x01", 1), 0, 1},
      {std::string("\x01\x00", 2), 0, 1},
      {std::string(2, '\0') + Record(1, 2, 0), 1, 0},
      {std::string(2, '\0') + Record(1, 2, 0) + Record(3, 4, 0).substr(0, 19), 1, 0},
      {std::string(2, '\0') + std::string(7, '\x55'), 0, 0}};
  for (const auto& c : cases) {
    WaypointList list;
    // Starting from -1 shows that even an empty file sets the units to 0.
    std::int16_t units = -1;
    ASSERT_TRUE(Read(c.bytes, db, list, units)) << c.bytes.size();
    EXPECT_EQ(list.Count(), c.count) << c.bytes.size();
    EXPECT_EQ(units, c.units);
  }
}

TEST(FlightPlanFile, NotAFlightPlanIsRefusedAndLeavesTheRoute) {
  const scenery::FacilityDatabase db;
  // The GIF's first two letters read as units 0x4947, and 2 is also refused. The positions are one
  // millionth of a degree past 90 and 180, and waypoints are counted from 1 in the message.
  const struct { std::string bytes; const char* why; } cases[] = {
      {"GIF89a" + std::string(40, 'x'), "units word"},
      {std::string("\x02\x00", 2), "units word"},
      {std::string(2, '\0') + Record(90'000'001, 0, 0), "waypoint 1 lies outside"},
      {std::string(2, '\0') + Record(0, 0, 0) + Record(0, -180'000'001, 0), "waypoint 2 lies outside"}};
  for (const auto& c : cases) {
    WaypointList list;
    list.InsertWaypoint(nullptr, nullptr, 5, 6, WaypointKind::kPosition, {});
    std::int16_t units = 1;
    const FileResult result = Read(c.bytes, db, list, units);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("test.fp is not a flight plan"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.why), std::string::npos) << result.message;
    // In the last case the first record is good, so this also shows that nothing is added before
    // the whole file has been accepted.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(units, 1);
  }
}

TEST(FlightPlanFile, ManyRecordsReadInFull) {
  const scenery::FacilityDatabase db;
  std::string bytes(2, '\0');
  // The index doubles as the latitude, which lets the loop below check the order. The database is
  // empty, so kinds 0 to 6 cannot link and move a point.
  for (int i = 0; i < 200000; ++i) bytes += Record(i, -i, static_cast<std::int16_t>(i % 7));
  WaypointList list;
  std::int16_t units = 0;
  ASSERT_TRUE(Read(bytes, db, list, units));
  EXPECT_EQ(list.Count(), 200000);
  std::int32_t n = 0;
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next, ++n) {
    ASSERT_EQ(w->latMicroDeg, n);
  }
  EXPECT_EQ(n, 200000);
}

TEST(FlightPlanFile, AFailedSaveKeepsTheOldFile) {
  WaypointList list;
  list.InsertWaypoint(nullptr, nullptr, 1, 2, WaypointKind::kPosition, {});
  const std::string dir = test_support::TempDir() + "/failing";
  std::filesystem::create_directories(dir);
  // A name so long that no temporary beside it can be created, whoever runs the test.
  const std::string path = dir + "/" + std::string(250, 'r') + ".fp";
  // Written directly, since SaveFlightPlan cannot save under this name. The temporary stream
  // closes at the end of the statement, so the bytes are on disk before they are read back.
  ASSERT_TRUE(std::ofstream(path, std::ios::binary) << EncodeFlightPlan(list, 1));
  const std::string before = ReadAll(path);
  ASSERT_EQ(before.size(), 22u);

  // The route and the units now both differ from the file, so a partial overwrite would be
  // noticed.
  list.InsertWaypoint(list.Head(), nullptr, 3, 4, WaypointKind::kPosition, {});
  const FileResult failed = SaveFlightPlan(path, list, 0);
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.message.find("cannot write"), std::string::npos);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left
}

TEST(FlightPlanFile, SaveReplacesAndLeavesNoTemporary) {
  WaypointList list;
  const std::string dir = test_support::TempDir() + "/replace";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/route.fp";
  ASSERT_TRUE(SaveFlightPlan(path, list, 0));
  list.InsertWaypoint(nullptr, nullptr, 1, 2, WaypointKind::kPosition, {});
  // The second save goes over the 2-byte file of the empty route and leaves 2 + 20 = 22 bytes.
  ASSERT_TRUE(SaveFlightPlan(path, list, 0));
  EXPECT_EQ(ReadAll(path).size(), 22u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // Missing folders are not created; the save fails instead.
  EXPECT_FALSE(SaveFlightPlan(dir + "/no/such/folder/route.fp", list, 0));
}

TEST(FlightDoc, UnitsFromThePreferenceTheFileAndZeroFromThePrompt) {
  const scenery::FacilityDatabase db;
  WaypointList list;
  list.InsertWaypoint(nullptr, nullptr, 1, 2, WaypointKind::kPosition, {});
  CFlightDoc doc;
  doc.OnNewDocument(1);
  EXPECT_EQ(doc.m_units, 1);
  doc.SetModifiedFlag();
  const std::string path = test_support::TempDir() + "/doc.fp";
  ASSERT_TRUE(doc.OnSaveDocument(path, list));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(ReadAll(path).substr(0, 2), std::string("\x01\x00", 2));

  ASSERT_TRUE(SaveRouteFromPrompt(path, list));
  EXPECT_EQ(ReadAll(path).substr(0, 2), std::string("\x00\x00", 2));
  CFlightDoc opened;
  opened.m_units = 1;
  ASSERT_TRUE(opened.OnOpenDocument(path, db, list));
  EXPECT_EQ(opened.m_units, 0);

  const FileResult failed = SaveRouteFromPrompt(path + "/not/a/folder.fp", list);
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.message,
            "Save Route?\ncannot write " + path + "/not/a/folder.fp: Not a directory");
}

}  // namespace
