// The database's queries: nearest station, magnetic variation, runway labels, names, Clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "record_census.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;

// Stores a VOR at a position in degrees and returns the database's own record. The tests compare
// that address after adding more records, so it must not move. The variation is in tenths of a
// degree, west positive: 35 means 3.5 west.
const VorRecord* AddVor(FacilityDatabase& db, double lat, double lon,
                        std::int16_t variationTenths = 0) {
  VorRecord vor;
  // The cast cuts off what lies beyond a millionth of a degree; the coordinates used here are
  // whole micro-degrees.
  vor.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
  vor.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
  vor.variation = variationTenths;
  return &db.AddVor(vor);
}

TEST(Nearest, SmallestUnscaledDistanceWinsAndTheLaterRecordWinsATie) {
  FacilityDatabase db;
  // With no records the result is a null pointer and the largest double, so a caller can compare
  // distances without a special case but must check the record before using it.
  const Nearest<VorRecord> none = db.NearestVor(40, -90);
  EXPECT_EQ(none.record, nullptr);
  EXPECT_EQ(none.distanceDeg, std::numeric_limits<double>::max());

  // One degree of longitude away, and counted as a full degree. Scaled by the cosine of 40 degrees
  // it would be about 0.77 and would win; unscaled, all three stations tie at 1.0 and the last one
  // added is returned.
  AddVor(db, 40.0, -91.0);
  const VorRecord* north = AddVor(db, 41.0, -90.0);
  const VorRecord* south = AddVor(db, 39.0, -90.0);  // the same distance as `north`, later
  const Nearest<VorRecord> best = db.NearestVor(40.0, -90.0);
  EXPECT_EQ(best.record, south);
  EXPECT_NE(best.record, north);
  EXPECT_DOUBLE_EQ(best.distanceDeg, 1.0);
}

TEST(MagneticVariation, FallsBackToANearbyVorThenZero) {
  FacilityDatabase db;
  EXPECT_EQ(db.MagneticVariation(40, -90), 0.0);
  AddVor(db, 40.5, -90.0, 35);    // 3.5 west
  AddVor(db, 45.0, -100.0, 3550);  // 355.0 reads as 5 east
  EXPECT_DOUBLE_EQ(db.MagneticVariation(40.0, -90.0), 3.5);
  // Values above 180 are read as east: 355.0 minus 360 gives -5. The expected value is written as
  // the same subtraction.
  EXPECT_DOUBLE_EQ(db.MagneticVariation(45.2, -100.0), 355.0 - 360.0);
  // Both stations are about 5.5 degrees from this point, beyond the one-degree limit, so neither
  // is used.
  EXPECT_EQ(db.MagneticVariation(42.8, -95.0), 0.0);  // no VOR within one degree
  // Only the 0 is the database's own: asked for what it knows, it says it does not know.
  EXPECT_FALSE(db.KnownMagneticVariation(42.8, -95.0).has_value());
  EXPECT_EQ(db.KnownMagneticVariation(40.0, -90.0), std::optional<double>(3.5));
}

// A table with one value per longitude column: column c holds c / 10 degrees west.
std::string ColumnTable() {
  // The name is fixed, so a further call would overwrite the table; the scenery source refers to
  // the file by this path.
  const std::string path = test_support::TempDir() + "/columns.var";
  std::FILE* f = std::fopen(path.c_str(), "w");
  for (int lon = 0; lon < 360; ++lon) {
    // Each line holds the 181 latitudes of one longitude, from south to north. The extra 0.05 at
    // latitude 45 makes that row differ from its neighbours, so the test can tell which latitude
    // was read; two decimals are needed to keep it.
    for (int lat = -90; lat <= 90; ++lat) std::fprintf(f, "%.2f ", lon / 10.0 + (lat == 45 ? 0.05 : 0.0));
    std::fprintf(f, "\n");
  }
  std::fclose(f);
  return path;
}

TEST(MagneticVariation, TableColumnsRoundAndWrapAtThreeSixty) {
  // The table has to be on disk before the scenery is compiled, so ColumnTable runs while the
  // source text is being put together.
  const std::string file =
      test_support::WriteScenery("variation table=" + ColumnTable() + "\n", "table.bgl");
  FacilityDatabase db;
  // Loads only the variation data. No VOR is in the database, so the values below can come from
  // the table alone.
  db.LoadFiles({file}, kLoadVariation);
  ASSERT_EQ(db.variationFile, file);
  // A longitude is brought into 0 to 360, rounded and wrapped, and the column found is divided by
  // ten: 10.4 gives column 10 and 1.0, while 10.5 rounds up to column 11 and 1.1. Latitude 44.6
  // rounds to the marked row, 44.4 does not.
  const struct {
    double lat, lon, west;
  } cases[] = {
      {40.0, -0.3, 0.0},    // -0.3 + 360 rounds to 360, which is column 0
      {40.0, 359.6, 0.0},
      {40.0, 10.4, 1.0},
      {40.0, 10.5, 1.1},
      {40.0, -87.6, 27.2},  // 272.4 -> column 272
      {44.6, 100.0, 10.05},  // latitude rounds to 45
      {44.4, 100.0, 10.0},
  };
  for (const auto& c : cases) {
    // Table words hold 1/65536 of a turn.
    EXPECT_NEAR(db.MagneticVariation(c.lat, c.lon), c.west, 360.0 / 65536) << c.lat << " " << c.lon;
  }
}

TEST(MagneticVariation, ReadsTheTableOfTheLastFileThatHasOne) {
  const std::string first = test_support::WriteScenery("variation value=2\n", "v2.bgl");
  const std::string second = test_support::WriteScenery("variation value=-7\n", "v7.bgl");
  const std::string none = test_support::WriteScenery("airport name=\"X\" lat=1 lon=1\n", "none.bgl");
  FacilityDatabase db;
  // The third file has no variation data and must not displace the second, although it is read
  // last.
  db.LoadFiles({first, second, none}, kDefaultLoadFlags);
  EXPECT_EQ(db.variationFile, second);
  // Stored values are rounded to 1/65536 of a turn, about 0.0055 degrees, so the tolerance of 0.01
  // is just wide enough.
  EXPECT_NEAR(db.MagneticVariation(40, -90), -7.0, 0.01);
}

// A hold keeps the table's file open for all the lookups made while it lives; without one each
// lookup opens the file, so a table removed since the load gives way to the nearby VOR.
TEST(MagneticVariation, AHoldReadsTheFileItOpenedAndLetsGoOfIt) {
  const std::string file = test_support::WriteScenery("variation value=2\n", "held.bgl");
  FacilityDatabase db;
  db.LoadFiles({file}, kLoadVariation);
  AddVor(db, 40.0, -90.0, 50);  // 5 degrees west, the fallback
  {
    FacilityDatabase::VariationHold hold(db);
    EXPECT_NEAR(db.MagneticVariation(40, -90), 2.0, 0.01);
    ASSERT_EQ(std::remove(file.c_str()), 0);
    EXPECT_NEAR(db.MagneticVariation(40, -90), 2.0, 0.01);  // the file held open
    {
      FacilityDatabase::VariationHold inner(db);  // holds nest
    }
    EXPECT_NEAR(db.MagneticVariation(41, -90), 2.0, 0.01);
  }
  EXPECT_NEAR(db.MagneticVariation(40, -90), 5.0, 0.01);  // let go: the file is gone
}

TEST(RunwayEndLabels, NumbersLettersAndCalculatedIds) {
  FacilityDatabase db;
  // No table is loaded, so this station, which lies exactly at the runways, provides the variation
  // used by the calculated numbers.
  AddVor(db, 40.0, -90.0, 30);  // 3 degrees west at the runways
  // Headings are in tenths of a degree. The far end is 18 away from the near one, so 27 pairs with
  // 9, and an unnumbered end 0 pairs with 18. Left and right swap at the far end; centre stays
  // centre. Calculated numbers drop the last digit and do not round: 93 gives 9, and 8 gives 0,
  // shown as 36.
  const struct {
    std::int16_t number, heading;
    std::uint8_t designator;
    std::uint16_t options;
    int number1, number2;
    char letter1, letter2;
  } cases[] = {
      {9, 900, 1, 0, 9, 27, 'L', 'R'},
      {27, 2700, 2, 0, 27, 9, 'R', 'L'},
      {18, 1800, 3, 0, 18, 36, 'C', 'C'},
      {0, 900, 0, 0, 0, 18, '\0', '\0'},           // no number and no "Calculate ID"
      {0, 900, 0, kCalculateId, 9, 27, '\0', '\0'},  // 90 + 3 = 93 magnetic
      {0, 50, 0, kCalculateId, 36, 18, '\0', '\0'},  // 8 magnetic: 0 becomes 36
      {0, 3580, 0, kCalculateId, 36, 18, '\0', '\0'},  // 358 + 3 wraps to 1
  };
  for (const auto& c : cases) {
    RunwayRecord runway;
    runway.latMicroDeg = 40000000;
    runway.lonMicroDeg = -90000000;
    runway.number = c.number;
    runway.heading = c.heading;
    runway.designator = c.designator;
    // Asked of a record that was never added to the database, so the labels depend only on the
    // record's fields, the options and the variation at its position.
    const RunwayLabels labels = db.RunwayEndLabels(runway, c.options);
    EXPECT_EQ(labels.number1, c.number1) << c.heading;
    EXPECT_EQ(labels.number2, c.number2) << c.heading;
    EXPECT_EQ(labels.letter1, c.letter1);
    EXPECT_EQ(labels.letter2, c.letter2);
  }
}

TEST(RunwayEndLabels, ALoadStoresTheCalculatedNumbersSoLabellingOnlyReads) {
  // 2 degrees west: headings 87 and 358 true are 89 and 0 magnetic.
  const std::string path = test_support::WriteScenery(R"scn(
airport name="Strip" lat=40 lon=-90 elev=100
runway lat=40 lon=-90 elev=100 heading=87 length=2000 width=60 number=0
runway lat=40.001 lon=-90 elev=100 heading=358 length=2500 width=60 number=0
runway lat=40.002 lon=-90 elev=100 heading=100 length=2500 width=60 number=4
variation value=2
)scn",
                                                      "unnumbered.bgl");
  // Clears both bits that decide about runways without a number, so each case below names its own
  // choice and the default does not interfere.
  const LoadFlags base = kDefaultLoadFlags & ~(kSkipUnnumberedRunways | kCalculateId);
  // With Calculate ID, 87 + 2 = 89 gives 8, because the last digit is dropped, and 358 + 2 = 360
  // counts as 0 and becomes 36. The third runway keeps its given 4 although its heading would
  // yield 10. In the other two cases the zeros stay.
  const struct {
    LoadFlags flags;
    std::vector<int> numbers;
  } cases[] = {
      {static_cast<LoadFlags>(base | kCalculateId), {8, 36, 4}},
      {base, {0, 0, 4}},
      {static_cast<LoadFlags>(base | kNoLabel), {0, 0, 4}},
  };
  for (const auto& c : cases) {
    FacilityDatabase db;
    db.LoadFiles({path}, c.flags);
    // Stops this test if the airport is missing, since the next line takes the first entry without
    // a check.
    ASSERT_EQ(db.airportList.size(), 1u);
    const AirportRecord& airport = *db.airportList[0];
    std::vector<int> numbers;
    for (const RunwayRecord* runway : airport.runways) {
      numbers.push_back(runway->number);
      // Labelling has to agree with the number stored by the load in every case, which shows that
      // it has nothing left to work out or write back.
      EXPECT_EQ(db.RunwayEndLabels(*runway, airport.loadOptions).number1, runway->number);
    }
    EXPECT_EQ(numbers, c.numbers) << std::hex << c.flags;
  }
}

TEST(AirportNames, DisplayNameAddsTheIdentifierWhenKnown) {
  AirportRecord airport;
  airport.name = "Meigs";
  EXPECT_EQ(AirportDisplayName(airport), "Meigs");
  // An empty identifier adds nothing to the name; only once it is filled in do the brackets
  // appear.
  SetText(airport.ident, "KCGX");
  EXPECT_EQ(AirportDisplayName(airport), "Meigs (KCGX)");
}

TEST(AirportNames, SplitAtSeparatorOrBeforeACommonWord) {
  // A separator is tried first. Without one, a name of at least 20 characters is cut before the
  // earliest common word, so "Municipal Regional" stays together. The word must match in case,
  // must not open the name, and does not count inside a longer word.
  const struct {
    const char* name;
    const char* first;
    const char* second;  // nullptr: no split
  } cases[] = {
      {"Chicago / Meigs", "Chicago", "Meigs"},
      {"Lansing - Capital City", "Lansing", "Capital City"},
      {"Aurora/Sugar Grove-Municipal", "Aurora", "Sugar Grove-Municipal"},  // '/' before '-'
      {"Short Name Field", "Short Name Field", nullptr},                   // under 20 characters
      {"Greater Rockford Regional", "Greater Rockford", "Regional"},
      {"Kankakee Valley Municipal Regional", "Kankakee Valley", "Municipal Regional"},
      {"Regional Field of Somewhere", "Regional Field of Somewhere", nullptr},  // at the start
      {"Somewhere Quite Long Airfield", "Somewhere Quite Long Airfield", nullptr},
      {"Danville Vermilion regional", "Danville Vermilion regional", nullptr},  // case matters
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    // SplitAirportName shortens its argument to the first part and returns the rest, so it is
    // given a copy; c.name stays whole for the messages.
    const std::optional<std::string> second = SplitAirportName(name);
    EXPECT_EQ(name, c.first) << c.name;
    EXPECT_EQ(second.has_value(), c.second != nullptr) << c.name;
    // Reads the second part only when both the result and the expectation have one. A mismatch has
    // already been reported above, and dereferencing either would then be invalid.
    if (second && c.second) {
      EXPECT_EQ(*second, c.second);
    }
  }
}

TEST(FacilityDatabase, AddedRecordsAreCountedAndReplacedOnesLeaveTheCounts) {
  FacilityDatabase db;
  const auto counted = [&] { return test_support::Counters(db); };
  const auto census = [&] { return test_support::Census(db); };

  RunwayRecord stray;
  AirportRecord field;
  field.name = "Field";
  field.runways.push_back(&stray);  // links are not copied
  AirportRecord& airport = db.AddAirport(field);
  EXPECT_EQ(db.airportList.back(), &airport);
  EXPECT_TRUE(airport.runways.empty());
  EXPECT_EQ(airport.name, "Field");

  RunwayRecord strip;
  strip.number = 9;
  RunwayRecord& runway = db.AddRunway(airport, strip);
  EXPECT_EQ(airport.runways.back(), &runway);
  IlsRecord& first = db.AddIls(runway, 1, {});
  db.AddMarker(first, MarkerRecord{0, 0, 0, 4});
  db.AddMarker(first, MarkerRecord{0, 0, 0, 6});
  EXPECT_EQ(counted(), census());
  EXPECT_EQ(db.markerCount, 2);

  IlsRecord& second = db.AddIls(runway, 1, {});  // replaces the first with its markers
  EXPECT_EQ(runway.ils1, &second);
  db.AddMarker(second, MarkerRecord{1, 0, 0, 6});
  db.AddMarker(second, MarkerRecord{2, 0, 0, 6});  // the outer marker again: replaced
  EXPECT_EQ(second.outerMarker->latMicroDeg, 2);
  db.AddIls(runway, 2, {});
  db.AddAtis(airport, {});
  db.AddAtis(airport, AtisRecord{0, 0, 0, 11825, 0});
  EXPECT_EQ(airport.atis->frequency, 11825);
  db.AddVor({});
  db.AddNdb({});
  db.AddLom({});
  NdbRecord otherLom;
  otherLom.frequency = 170000;
  db.AddLom(otherLom);
  EXPECT_EQ(counted(), census());
  EXPECT_EQ(counted(), (RecordCounts{1, 2, 1, 2, 1, 1, 1, 1}));
  db.Clear();
  EXPECT_EQ(counted(), RecordCounts{});
}

TEST(FacilityDatabase, ClearClosesReferencingWindowsThenEmptiesEverything) {
  FacilityDatabase db;
  db.LoadFiles({test_support::WriteScenery(R"scn(
airport name="A" lat=40 lon=-90 elev=100
runway lat=40 lon=-90 elev=100 heading=90 length=4000 width=100 number=9
vor ident=V name=V lat=40 lon=-90 freq=113.0
variation value=1
)scn")},
               kDefaultLoadFlags);
  ASSERT_EQ(db.airportCount, 1);
  int closed = 0;
  std::size_t airportsWhenClosed = 0;
  // Records the size of the list at the moment of the call, because checking after Clear could not
  // show whether the hook ran before or after the records were removed.
  db.beforeClear = [&] {
    ++closed;
    airportsWhenClosed = db.airportList.size();
  };
  db.Clear();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(airportsWhenClosed, 1u);  // windows close while their records still exist
  EXPECT_TRUE(db.airportList.empty() && db.vorList.empty());
  EXPECT_EQ(db.airportCount + db.vorCount + db.runwayCount, 0);
  EXPECT_FALSE(db.variationFile.has_value());
  // Both sources must be gone for this to be zero: the table of the loaded file and the VOR at
  // this very position.
  EXPECT_EQ(db.MagneticVariation(40, -90), 0.0);
}

}  // namespace

namespace {

// An airport's runway list lives in its database's arena: copies must not share it, and a
// list far longer than a block must stay whole.
TEST(FacilityDatabase, RunwayListsOfCopiedAirportsOutliveTheDatabase) {
  // Held by a pointer so that the database can be destroyed in the middle of the test while the
  // copies live on.
  auto db = std::make_unique<FacilityDatabase>();
  // A reference into the database, used again after a thousand runways and a file load, so adding
  // records must not move an airport.
  AirportRecord& many = db->AddAirport(AirportRecord{});
  std::vector<const RunwayRecord*> added;
  for (int i = 0; i < 1000; ++i) {
    RunwayRecord runway;
    runway.length = static_cast<std::int16_t>(i);
    added.push_back(&db->AddRunway(many, runway));
  }
  ASSERT_EQ(many.runways.size(), added.size());
  // Compares addresses to show that growing the list kept every entry and its order. ASSERT ends
  // the test at the first difference instead of reporting up to a thousand.
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_EQ(many.runways[i], added[i]) << i;

  // Loading adds to what is there, so the airport from the file becomes the second entry and
  // `many` stays the first.
  db->LoadFiles(
      {test_support::WriteScenery(
          "airport name=\"Foo\" lat=41.5 lon=-87.5 elev=200\n"
          "runway lat=41.5 lon=-87.5 elev=201 heading=90 length=5000 width=150 number=9\n")},
      kDefaultLoadFlags);
  ASSERT_EQ(db->airportList.size(), 2u);
  const AirportRecord copyOfMany = many;
  AirportRecord copyOfLoaded = *db->airportList[1];
  ASSERT_EQ(copyOfLoaded.runways.size(), 1u);
  // Taken while the record still exists. After the reset this pointer and those in `added` are
  // only compared as addresses; following them would read freed memory.
  const RunwayRecord* loadedRunway = copyOfLoaded.runways[0];
  db.reset();  // the arena goes; the copies' lists must not have been in it
  EXPECT_EQ(copyOfMany.runways.size(), 1000u);
  EXPECT_EQ(copyOfMany.runways.back(), added.back());
  // Growing the copied list after the database is gone proves that it has storage of its own, and
  // the check below that its old entry survives the growth.
  copyOfLoaded.runways.push_back(nullptr);
  EXPECT_EQ(copyOfLoaded.runways.front(), loadedRunway);
}

}  // namespace
