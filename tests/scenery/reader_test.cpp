// Reading scenery sections into records: field decoding, load flags, the runway scan, the
// duplicate-airport test and name cleaning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "scenery/facility_database.h"
#include "scenery/load_state.h"
#include "scenery/record_decode.h"
#include "scenery/scenery_file.h"
#include "scenery/scenery_reader.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;
using test_support::WriteScenery;

constexpr const char* kOneOfEach = R"scn(
airport name="Foo Field [KFOO]" lat=41.5 lon=-87.5 elev=200
runway lat=41.5 lon=-87.5 elev=201 heading=90 length=5000 width=150 number=9 designator=L surface=2 markings=17 lights=3 threshold1=4 approach1=3 strobes2=1 vasi1=1 vasi_angle1=3.0 vasi_data1=10,-20,30 displaced2=300 extension1=200
vor ident=FOO name="FOO VORTAC" lat=41.6 lon=-87.6 elev=190 freq=108.30 range=130 var=3.5 vortac=1 dme=1
ils ident=IFOO name="FOO RWY 9" lat=41.5 lon=-87.48 elev=200 freq=110.55 course=90 gs_lat=41.5 gs_lon=-87.52 gs_elev=199 gs_angle=3.0 dme=1
ndb ident=FO name="FOOTS" lat=41.4 lon=-87.4 elev=180 freq=353.5 range=25
ndb ident=OF name="OFFAL (LOM)" lat=41.5 lon=-87.7 freq=1700 range=15
marker type=middle lat=41.5 lon=-87.535 elev=-40
atis lat=41.5 lon=-87.5 freq=118.25 range=30
variation value=3
)scn";

TEST(SceneryReader, DecodesEveryRecordKind) {
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(kOneOfEach)}, kDefaultLoadFlags);

  ASSERT_EQ(db.vorList.size(), 1u);
  const VorRecord& vor = *db.vorList[0];
  EXPECT_EQ(vor.frequency, 10830);  // channel 6 of the table at first channel 0
  EXPECT_EQ(vor.range, 130 * 1852);
  EXPECT_EQ(vor.elevationDm, 1900);
  EXPECT_EQ(vor.variation, 35);
  EXPECT_EQ(vor.flags, kFlagVortac | kFlagDme);
  EXPECT_EQ(vor.labelAngle, 225);
  EXPECT_EQ(ToString(vor.ident), "FOO");
  EXPECT_EQ(ToString(vor.name), "FOO VORTAC");
  EXPECT_NEAR(vor.latMicroDeg, 41600000, 20);
  EXPECT_NEAR(vor.lonMicroDeg, -87600000, 25);

  ASSERT_EQ(db.ndbList.size(), 1u);
  EXPECT_EQ(db.ndbList[0]->frequency, 35350);
  EXPECT_EQ(db.ndbList[0]->elevationDm, 1800);
  EXPECT_EQ(db.ndbList[0]->labelAngle, 135);
  ASSERT_EQ(db.lomList.size(), 1u);
  EXPECT_EQ(db.lomList[0]->frequency, 170000);

  ASSERT_EQ(db.airportList.size(), 1u);
  const AirportRecord& airport = *db.airportList[0];
  EXPECT_EQ(airport.name, "Foo Field");
  EXPECT_EQ(ToString(airport.ident), "KFOO");
  EXPECT_EQ(airport.elevationDm, 2010);  // the highest runway wins
  EXPECT_EQ(airport.longestRunway, 50);
  EXPECT_EQ(airport.lighting, 3);
  EXPECT_EQ(airport.labelAngle, 315);
  EXPECT_EQ(airport.loadOptions, kCalculateId);
  ASSERT_NE(airport.atis, nullptr);
  EXPECT_EQ(airport.atis->frequency, 11825);
  EXPECT_EQ(airport.atis->range, 30 * 1852);

  ASSERT_EQ(airport.runways.size(), 1u);
  const RunwayRecord& r = *airport.runways[0];
  EXPECT_EQ(r.heading, 900);
  EXPECT_EQ(r.length, 5000);
  EXPECT_EQ(r.width, 150);
  EXPECT_EQ(r.number, 9);
  EXPECT_EQ(r.designator, 1);
  EXPECT_EQ(r.surface, 2);
  EXPECT_EQ(r.markings, 17);
  EXPECT_EQ(r.elevationDm, 2010);
  EXPECT_EQ(r.thresholdLights1, 4);
  EXPECT_EQ(r.approachLights1, 3);
  EXPECT_EQ(r.strobes2, 1);
  EXPECT_EQ(r.vasiType1, 1);
  EXPECT_EQ(r.vasiSlope1, 30);
  EXPECT_EQ(r.vasiData1, (std::array<std::int16_t, 3>{10, -20, 30}));
  EXPECT_EQ(r.displaced2, 300);
  EXPECT_EQ(r.extension1, 200);

  // The ILS 0.02 degrees east sits on the extended centre line; its course matches end 1.
  ASSERT_NE(r.ils1, nullptr);
  EXPECT_EQ(r.ils2, nullptr);
  const IlsRecord& ils = *r.ils1;
  EXPECT_EQ(ils.frequency, 11055);
  EXPECT_EQ(ils.localizerCourse, 900);
  EXPECT_EQ(ils.flags, kFlagLocalizer | kFlagGlideSlope | kFlagDme);
  EXPECT_EQ(ils.gsElevationDm, 1990);
  EXPECT_NEAR(ils.gsAngle * 3.0 / 6860.0, 3.0, 0.001);
  ASSERT_NE(ils.middleMarker, nullptr);
  EXPECT_EQ(ils.middleMarker->elevationDm, -400);

  EXPECT_EQ(db.vorCount, 1);
  EXPECT_EQ(db.ilsCount, 1);
  EXPECT_EQ(db.ndbCount, 1);
  EXPECT_EQ(db.lomCount, 1);
  EXPECT_EQ(db.markerCount, 1);
  EXPECT_EQ(db.airportCount, 1);
  EXPECT_EQ(db.atisCount, 1);
  EXPECT_EQ(db.runwayCount, 1);
  ASSERT_TRUE(db.variationFile.has_value());
  EXPECT_GT(db.variationOffset, 0);
  LoadState state(db);
  EXPECT_TRUE(state.pendingIls().empty() && state.pendingMarkers().empty() &&
              state.pendingRunways().empty() && state.pendingAtis().empty());
}

struct FlagCase {
  LoadFlags flags;
  int vor, ils, ndb, lom, marker, airport, atis, runway;
  bool variation;
};

class LoadFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(LoadFlagsTest, EachItemIsReadOnlyWhenItsFlagIsSet) {
  const FlagCase& c = GetParam();
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(kOneOfEach)}, c.flags);
  EXPECT_EQ(db.vorCount, c.vor);
  EXPECT_EQ(db.ilsCount, c.ils);
  EXPECT_EQ(db.ndbCount, c.ndb);
  EXPECT_EQ(db.lomCount, c.lom);
  EXPECT_EQ(db.markerCount, c.marker);
  EXPECT_EQ(db.airportCount, c.airport);
  EXPECT_EQ(db.atisCount, c.atis);
  EXPECT_EQ(db.runwayCount, c.runway);
  EXPECT_EQ(db.variationFile.has_value(), c.variation);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LoadFlagsTest,
    ::testing::Values(
        // Nothing checked: nothing added.
        FlagCase{0x0000, 0, 0, 0, 0, 0, 0, 0, 0, false},
        FlagCase{kLoadVor, 1, 0, 0, 0, 0, 0, 0, 0, false},
        FlagCase{kLoadNdb, 0, 0, 1, 0, 0, 0, 0, 0, false},
        FlagCase{kLoadLom, 0, 0, 0, 1, 0, 0, 0, 0, false},
        FlagCase{kLoadVariation, 0, 0, 0, 0, 0, 0, 0, 0, true},
        // ILS, markers, ATIS and runways without airports have nothing to join and are dropped.
        FlagCase{kLoadIls | kLoadMarkers | kLoadAtis | kLoadRunways, 0, 0, 0, 0, 0, 0, 0, 0, false},
        FlagCase{kLoadAirports | kLoadRunways, 0, 0, 0, 0, 0, 1, 0, 1, false},
        // Without runways the ILS has no end to serve, and so its marker goes too.
        FlagCase{kLoadAirports | kLoadIls | kLoadMarkers | kLoadAtis, 0, 0, 0, 0, 0, 1, 1, 0, false},
        FlagCase{kLoadAirports | kLoadRunways | kLoadIls, 0, 1, 0, 0, 0, 1, 0, 1, false}));

TEST(SceneryReader, EmptyVorSectionOffsetGivesNoStations) {
  std::vector<std::uint8_t> bytes = test_support::CompileText(kOneOfEach);
  for (int i = 0; i < 4; ++i) bytes[0x12 + i] = 0;
  FacilityDatabase db;
  db.LoadFiles({test_support::WriteBytes(bytes, "novor.bgl")}, kDefaultLoadFlags);
  EXPECT_EQ(db.vorCount, 0);
  EXPECT_EQ(db.ilsCount, 0);
  EXPECT_EQ(db.ndbCount, 1);
}

TEST(SceneryReader, UnnumberedRunwaysAreSkippedOnlyWithTheFlag) {
  const std::string path = WriteScenery(R"scn(
airport name="Strip" lat=40 lon=-90 elev=100
runway lat=40 lon=-90 elev=100 heading=10 length=2000 width=60 number=0
runway lat=40.001 lon=-90 elev=100 heading=100 length=2500 width=60 number=10
)scn");
  for (const auto& [flags, expected] :
       {std::pair{kDefaultLoadFlags, 1}, std::pair{LoadFlags(kDefaultLoadFlags & ~kSkipUnnumberedRunways), 2}}) {
    FacilityDatabase db;
    db.LoadFiles({path}, flags);
    EXPECT_EQ(db.runwayCount, expected) << std::hex << flags;
  }
}

TEST(SceneryReader, RunwayScanFindsRecordsAmongOtherBytesAndStopsAtTheNextSection) {
  // The compiler puts filler with a false 0x44 opcode between runway records; swapped
  // dimensions still give length and width.
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(R"scn(
airport name="A" lat=40 lon=-90 elev=100
runway lat=40 lon=-90 elev=100 heading=10 length=150 width=5000 swap=1 number=1
runway lat=40.001 lon=-90 elev=100 heading=100 length=2500 width=60 number=10 surface=4
runway lat=40.002 lon=-90 elev=100 heading=100 length=20001 width=60 number=10
runway lat=40.003 lon=-90 elev=100 heading=100 length=2500 width=60 number=10 surface=5
)scn")},
               kDefaultLoadFlags);
  ASSERT_EQ(db.runwayCount, 2);
  const RunwayRecord& swapped = *db.airportList[0]->runways[0];
  EXPECT_EQ(swapped.length, 5000);
  EXPECT_EQ(swapped.width, 150);
}

// The scan tests the candidates of one buffer's worth of bytes at a time: records on either
// side of a refill, and one that straddles it, are all found, and none twice.
TEST(SceneryReader, RunwayScanFindsEveryRecordAcrossBufferRefills) {
  std::string text = "airport name=\"A\" lat=40 lon=-90 elev=100\n";
  constexpr int kRunways = 2500;  // some 200 KB of object section, past three refills
  for (int i = 0; i < kRunways; ++i) {
    text += "runway lat=" + std::to_string(40 + (i % 50) * 0.0005) +
            " lon=-90 elev=100 heading=" + std::to_string(i % 360) + " length=" +
            std::to_string(3000 + i) + " width=150 number=" + std::to_string(1 + i % 36) + "\n";
  }
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(text)}, kDefaultLoadFlags);
  ASSERT_EQ(db.airportList.size(), 1u);
  const auto& runways = db.airportList[0]->runways;
  ASSERT_EQ(runways.size(), static_cast<std::size_t>(kRunways));
  for (int i = 0; i < kRunways; ++i) EXPECT_EQ(runways[i]->number, 1 + i % 36) << i;
}

// A lone record among zeros, wherever it lies against the 64000-byte buffer: at the start of
// the section, and at every offset near the first two refills, so that some lie whole in a
// window, some straddle its end and some start the next; with the file ending right after
// the record or a little later.
TEST(SceneryReader, RunwayScanFindsALoneRecordWhereverItLiesAgainstTheBuffer) {
  std::vector<std::size_t> offsets = {128, 129};  // file offsets; the section starts at 128
  for (const std::size_t refill : {64000u, 128000u}) {
    for (std::size_t at = refill - 130; at <= refill + 70; ++at) offsets.push_back(at);
  }
  for (const std::size_t at : offsets) {
    for (const std::size_t tail : {0u, 200u}) {
      std::vector<std::uint8_t> bytes(at + 64 + tail, 0);
      bytes[0x3A] = 128;  // the scenery-object section starts after the header
      std::uint8_t* record = bytes.data() + at;
      record[0] = 0x44;
      record[0x16] = record[0x18] = 100;  // 100 by 100 ft
      record[0x1B] = 9;                   // runway 9
      FacilityDatabase database;
      LoadState db(database);
      ReadFile(db, test_support::WriteBytes(bytes, "lone.bgl"), kDefaultLoadFlags);
      ASSERT_EQ(db.pendingRunways().size(), 1u) << at << " " << tail;
      EXPECT_EQ(db.pendingRunways()[0]->number, 9);
    }
  }
}

// The scan tests positions on the raw values against limits found once; a record must be
// taken exactly when its decoded position is on the earth, also a step either side of the
// limits and at the ends of the 32-bit range.
TEST(SceneryReader, RunwayPositionLimitsAreThoseOfTheDecodedValues) {
  std::vector<std::int64_t> raws = {0, 1, -1, 2147483647, -2147483647 - 1};
  for (const std::int64_t edge : {10001750, 10001751, 10001749}) {  // 90 degrees in metres
    for (std::int64_t d = -3; d <= 3; ++d) raws.push_back(edge + d);
  }
  int taken = 0, refused = 0;
  for (const bool latitude : {true, false}) {
    for (const std::int64_t magnitude : raws) {
      for (const std::int64_t raw : {magnitude, -magnitude}) {
        if (raw < -2147483648LL || raw > 2147483647) continue;
        unsigned char record[64] = {0x44};
        const auto value = static_cast<std::uint32_t>(raw);
        for (int i = 0; i < 4; ++i) {
          record[(latitude ? 0x04 : 0x0A) + i] = static_cast<unsigned char>(value >> (8 * i));
        }
        record[0x16] = record[0x18] = 100;  // both dimensions 100 ft
        const double decoded = latitude ? DecodedRunwayLat(raw) : DecodedRunwayLon(raw);
        const bool onEarth = std::fabs(decoded) <= (latitude ? 90e6 : 180e6);
        EXPECT_EQ(IsRunwayRecord(record, false), onEarth) << latitude << " " << raw;
        ++(onEarth ? taken : refused);
      }
    }
  }
  EXPECT_GT(taken, 10);
  EXPECT_GT(refused, 10);
}

TEST(SceneryReader, DuplicateAirportsAreDroppedByDistanceElevationAndInitial) {
  struct Case {
    double dLat;
    double elev2;
    const char* name2;
    int airports;
  };
  const Case cases[] = {
      {0.02, 102, "Other", 1},   // d2 0.0004 < 0.000625, 2 m apart: a duplicate
      {0.02, 104, "Other", 2},   // 4 m apart: not
      {0.04, 102, "Other", 2},   // d2 0.0016: needs the same initial
      {0.04, 102, "Alpha 2", 1},
      {0.06, 100, "Alpha 2", 2},  // beyond 0.0025
  };
  for (const Case& c : cases) {
    const std::string text = "airport name=\"Alpha\" lat=40 lon=-90 elev=100\n"
                             "airport name=\"" + std::string(c.name2) + "\" lat=" +
                             std::to_string(40 + c.dLat) + " lon=-90 elev=" + std::to_string(c.elev2) + "\n";
    FacilityDatabase db;
    db.LoadFiles({WriteScenery(text)}, kDefaultLoadFlags);
    EXPECT_EQ(db.airportCount, c.airports) << c.dLat << " " << c.elev2 << " " << c.name2;
  }
}

TEST(SceneryReader, DuplicateTestSpansFilesAndLoads) {
  const std::string first = WriteScenery("airport name=\"Alpha\" lat=40 lon=-90 elev=100\n", "a.bgl");
  const std::string again = WriteScenery("airport name=\"Alpha\" lat=40.001 lon=-90 elev=100\n", "b.bgl");
  FacilityDatabase db;
  db.LoadFiles({first, again}, kDefaultLoadFlags);
  db.LoadFiles({again}, kDefaultLoadFlags);
  EXPECT_EQ(db.airportCount, 1);
}

TEST(AirportNames, CleaningDropsRunwayPartAndTakesBracketIdent) {
  const struct {
    const char* raw;
    const char* name;
    const char* ident;
  } cases[] = {
      {"Foo Field - Runway 9", "Foo Field", ""},
      {"Foo Field Rwy 9", "Foo Field", ""},
      {"Bar [KBAR]", "Bar", "KBAR"},
      {"Rwy Town", "Rwy Town", ""},             // an 'R' at the first character never cuts
      {"Riverside Rwy 27  ", "Riverside", ""},  // trailing blanks first, then the last 'R'
      {"Long Ident [ABCDEFG]", "Long Ident", "ABCDE"},
      {"Open [KOPN", "Open", "KOPN"},
      {"Rockford Regional", "Rockford Regional", ""},  // last 'R' starts neither word
      {"Some Runway Rd", "Some Runway Rd", ""},        // only the last 'R' is tried
      {"Foo Rwy 9 [KFOO]", "Foo", ""},                 // the bracket went with the runway part
      {"Foo [KRWY] Rwy 9", "Foo", "KRWY"},
      {"Bar [KBAR] - Runway 9", "Bar", "KBAR"},
      {"Airport - Rwy", "Airport", ""},
      {"Foo Field R", "Foo Field R", ""},  // an 'R' at the last character never cuts
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string name = c.raw;
    Ident ident{};
    CleanAirportName(name, ident);
    EXPECT_EQ(name, c.name) << c.raw;
    EXPECT_EQ(ToString(ident), c.ident) << c.raw;
  }
}

TEST(AirportNames, SurviveTheEdgesOfTheReadWindow) {
  // Thousands of records of varied lengths fill the airport section several times over the
  // read window, so that windows end inside records, names and multi-request names alike.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 8000; ++i) {
    std::string name =
        "Field" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
    if (i % 5 == 0) name += " [K" + std::to_string(i % 1000) + "]";
    text += "airport name=\"" + name + "\" lat=" + std::to_string(-60 + (i / 100) * 0.3) +
            " lon=" + std::to_string(-170 + (i % 100) * 0.3) + " elev=100\n";
    Ident ident{};
    CleanAirportName(name, ident);
    expected.push_back(name + "/" + ToString(ident));
  }
  FacilityDatabase db;
  db.LoadFiles({WriteScenery(text)}, kLoadAirports);
  ASSERT_EQ(db.airportList.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AirportRecord& airport = *db.airportList[i];
    ASSERT_EQ(airport.name + "/" + ToString(airport.ident), expected[i]) << i;
  }
}

TEST(SceneryReader, LocatorsAreTheNdbsNamedLomOrLmmAtTheirFirstParenthesis) {
  const struct {
    const char* name;
    bool locator;
  } cases[] = {{"KNOTT (LOM)", true}, {"KNOTT LOM", false}, {"KNOTT (LMM)", true},
               {"KNOTT (X) (LOM)", false}, {"(LOMAX)", true}, {"NONE", false}};
  for (const auto& c : cases) EXPECT_EQ(IsLocatorName(c.name), c.locator) << c.name;
}

std::vector<std::uint8_t> WithOffset(std::vector<std::uint8_t> bytes, int at,
                                     std::uint32_t offset) {
  for (int i = 0; i < 4; ++i)
    bytes[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(offset >> (8 * i));
  return bytes;
}

TEST(SceneryReader, ReportsEveryFileAndTheLoadGoesOnPastTheSkippedOnes) {
  const std::vector<std::uint8_t> sound = test_support::CompileText(kOneOfEach);
  const auto beyond = static_cast<std::uint32_t>(sound.size() + 100);
  const struct {
    std::string path;
    FileStatus status;
    std::vector<std::string> damaged;
    int readFile;  // what ReadFile answers
  } cases[] = {
      {test_support::TempDir() + "/missing.bgl", FileStatus::kCannotOpen, {}, 0},
      {test_support::TempDir(), FileStatus::kCannotOpen, {}, 0},  // a folder
      {test_support::WriteBytes({}, "empty.bgl"), FileStatus::kNotScenery, {}, 1},
      {test_support::WriteBytes(std::vector<std::uint8_t>(127, 0x44), "short.bgl"),
       FileStatus::kNotScenery,
       {},
       1},
      {test_support::WriteBytes(WithOffset(WithOffset(sound, 0x42, beyond), 0x4E, 0x10),
                                "damaged.bgl"),
       FileStatus::kRead,
       {"airports", "NDB"},
       1},
      {test_support::WriteBytes(WithOffset(sound, 0x6E, 0xFFFFFFF0u), "negative.bgl"),
       FileStatus::kRead,
       {"variation"},
       1},
      {WriteScenery(kOneOfEach), FileStatus::kRead, {}, 1},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) paths.push_back(c.path);
  FacilityDatabase db;
  const LoadReport report = db.LoadFiles(paths, kDefaultLoadFlags);
  ASSERT_EQ(report.files.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(report.files[i].path, c.path);
    EXPECT_EQ(report.files[i].status, c.status) << c.path;
    EXPECT_EQ(report.files[i].damagedSections, c.damaged) << c.path;
    FacilityDatabase alone;
    EXPECT_EQ(ReadFile(alone, c.path, kDefaultLoadFlags), c.readFile) << c.path;
  }
  EXPECT_EQ(report.ReadCount(), 3u);
  EXPECT_EQ(report.SkippedCount(), 4u);
  EXPECT_STREQ(SkipReason(FileStatus::kCannotOpen), "cannot open");
  EXPECT_STREQ(SkipReason(FileStatus::kNotScenery), "not a scenery file");
  EXPECT_EQ(db.vorCount, 1);  // the same VOR in each file read, kept once
  // A damaged file still gives what its sound sections hold: its VOR, not its airport.
  FacilityDatabase damaged;
  damaged.LoadFiles({cases[4].path}, kDefaultLoadFlags);
  EXPECT_EQ(damaged.vorCount, 1);
  EXPECT_EQ(damaged.airportCount, 0);
}

// Progress is per file, missing ones included, and ends before the linking that follows.
TEST(SceneryReader, EachFileOfALoadIsReportedInOrder) {
  FacilityDatabase db;
  std::vector<std::pair<std::size_t, std::size_t>> calls;
  std::vector<std::int32_t> airportsSeen;
  db.onFileRead = [&](std::size_t read, std::size_t count) {
    calls.emplace_back(read, count);
    airportsSeen.push_back(static_cast<std::int32_t>(db.airportList.size()));
  };
  const std::string file = WriteScenery(kOneOfEach);
  db.LoadFiles({file, test_support::TempDir() + "/missing.bgl", file}, kDefaultLoadFlags);
  using Call = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(calls, (std::vector<Call>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(airportsSeen, (std::vector<std::int32_t>{1, 1, 1}));  // the twin is a duplicate
  db.LoadFiles({}, kDefaultLoadFlags);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace

namespace {

// Enough airports that the section's index (8 bytes each) is longer than the read window, so
// the records lie further from their index entries than the window reaches: the walk reads the
// index once and the records once, a few windows each, not two windows per airport.
TEST(SceneryReader, AirportWalkReadsIndexAndRecordsOnceEach) {
  std::string text;
  constexpr int kAirports = 12000;
  for (int i = 0; i < kAirports; ++i) {
    text += "airport name=\"Field " + std::to_string(i) + "\" lat=" + std::to_string(-60 + (i / 100) * 1.0) +
            " lon=" + std::to_string(-170 + (i % 100) * 3.0) + " elev=100\n";
  }
  const std::string path = WriteScenery(text, "many_airports.bgl");
  SceneryFile file;
  ASSERT_TRUE(file.Open(path));
  const std::int64_t before = file.buffer().Reads();
  int seen = 0;
  file.ForEachAirport([&](const unsigned char*, std::string&) { ++seen; });
  EXPECT_EQ(seen, kAirports);
  const std::int64_t reads = file.buffer().Reads() - before;
  // The section's bytes over the window, with one read to spare for each pass's last window.
  const std::int64_t sectionBytes = file.FileSize() - file.header().Offset(header::kAirports);
  const std::int64_t windows = sectionBytes / static_cast<std::int64_t>(ReadBuffer::kSize) + 1;
  EXPECT_GT(kAirports * 8, static_cast<int>(ReadBuffer::kSize));  // the index alone outgrows the window
  EXPECT_LE(reads, 2 * windows + 2) << sectionBytes;
  FacilityDatabase db;
  db.LoadFiles({path}, kLoadAirports);
  EXPECT_EQ(db.airportCount, kAirports);
}

}  // namespace
