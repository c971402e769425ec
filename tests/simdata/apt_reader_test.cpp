#include <gtest/gtest.h>

#include <cmath>

#include "data_text.h"
#include "scenery/facility_database.h"

namespace {

using namespace scenery;
using simdata_test::AptText;
using simdata_test::Load;

// An east-west runway on the equator 0.02 degrees long: 2226.4 m (the equator's degree is
// 111319.49 m), 7304 ft, heading 90.
const char* const kAirport = "1 1000 1 0 TEST Test Field\n";
const char* const kRunway =
    "100 45.72 1 0 0.25 1 3 1 09L 0.0 10.00 100 50 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0\n";

struct Loaded {
  FacilityDatabase db;
  LoadReport report;
};

std::unique_ptr<Loaded> LoadApt(const std::string& text, LoadFlags flags = kDefaultLoadFlags) {
  static test_support::TempFolder dir;
  static int n = 0;
  const std::string path = dir.File("apt" + std::to_string(n++) + ".dat");
  test_support::WriteBytes(path, text);
  auto loaded = std::make_unique<Loaded>();
  loaded->report = Load(loaded->db, {path}, flags);
  return loaded;
}

TEST(AptReader, LandRunwayInEveryVersion) {
  for (int version : {850, 1000, 1100, 1200}) {
    SCOPED_TRACE(version);
    auto l = LoadApt(AptText(version, std::string(kAirport) + kRunway +
                                          "21 0.0001 10.0003 2 90.0 3.00 09L PAPI-2L\n"
                                          "110 2 0.25 0.00 Taxiway\n111 0.1 10.1\n113 0.1 10.2\n"));
    ASSERT_EQ(l->db.airportCount, 1);
    ASSERT_EQ(l->report.files.at(0).status, FileStatus::kRead);
    EXPECT_TRUE(l->report.files[0].notes.empty());
    const AirportRecord& a = *l->db.airportList[0];
    EXPECT_EQ(ToString(a.ident), "TEST");
    EXPECT_EQ(a.name, "Test Field");
    EXPECT_EQ(a.elevationDm, 3048);
    ASSERT_EQ(a.runways.size(), 1u);
    const RunwayRecord& r = *a.runways[0];
    EXPECT_NEAR(r.latMicroDeg, 0, 1);
    EXPECT_NEAR(r.lonMicroDeg, 10010000, 1);
    EXPECT_EQ(a.latMicroDeg, r.latMicroDeg);  // an airport without a datum stands on its runways
    EXPECT_EQ(r.heading, 900);
    EXPECT_NEAR(r.length, 7304, 1);
    EXPECT_EQ(r.width, 150);
    EXPECT_EQ(r.number, 9);
    EXPECT_EQ(r.designator, 1);  // L
    EXPECT_EQ(r.surface, 2);     // asphalt
    EXPECT_EQ(r.lights, 0x02 | 0x04);  // high-intensity edges, centre line
    EXPECT_EQ(r.markings, 119);  // the precision end's markings
    EXPECT_EQ(r.displaced1, 328);
    EXPECT_EQ(r.extension1, 164);
    EXPECT_EQ(r.displaced2, 0);
    EXPECT_EQ(r.approachLights1, 3);  // MALSR
    EXPECT_EQ(r.strobes1, 5);
    EXPECT_EQ(r.approachLights2, 6);  // ALSF-I
    EXPECT_EQ(r.strobes2, 15);
    EXPECT_EQ(r.thresholdLights1, 4);  // REIL
    EXPECT_EQ(r.thresholdLights2, 0);
    EXPECT_EQ(r.vasiType1, 3);  // a four-light PAPI
    EXPECT_EQ(r.vasiSlope1, 30);
    EXPECT_EQ(r.vasiData1[2], 30);
    EXPECT_LT(r.vasiData1[1], 0);  // toward end 1
    EXPECT_EQ(r.vasiType2, 0);
    EXPECT_EQ(r.elevationDm, a.elevationDm);
  }
}

TEST(AptReader, DesignatorsAndSurfaces) {
  struct Case {
    std::string id;
    int surface;
    int number, designator, recordSurface;
  } cases[] = {
      {"09L", 1, 9, 1, 2}, {"9", 2, 9, 0, 1},   {"36C", 3, 36, 3, 3}, {"01R", 4, 1, 2, 0},
      {"18", 5, 18, 0, 4}, {"27T", 12, 27, 0, 0}, {"04", 14, 4, 0, 4}, {"22", 15, 22, 0, 2},
      {"13", 21, 13, 0, 2}, {"31", 51, 31, 0, 1}, {"N", 1, 0, 0, 2},   {"07X", 1, 7, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string row = "100 30 " + std::to_string(c.surface) + " 0 0 0 0 0 " + c.id +
                            " 0.0 10.00 0 0 0 0 0 0 X 0.0 10.01 0 0 0 0 0 0\n";
    // Without "Calculate ID", which would number the unnumbered ones by their heading.
    auto l = LoadApt(AptText(1200, kAirport + row), kDefaultLoadFlags & ~(kSkipUnnumberedRunways | kCalculateId));
    ASSERT_EQ(l->db.runwayCount, 1);
    const RunwayRecord& r = *l->db.airportList[0]->runways[0];
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(r.designator, c.designator);
    EXPECT_EQ(r.surface, c.recordSurface);
  }
}

TEST(AptReader, AtisPrefersTheAtisOfSeveralFrequencies) {
  struct Case {
    std::string rows;
    int frequency;  // 10 kHz, 0 for none
  } cases[] = {
      {"50 12825 AWOS\n50 12345 ATIS\n", 12345},
      {"50 11805 ASOS\n54 11830 TWR\n", 11805},
      {"1050 126650 D-ATIS\n", 12665},
      {"50 99999 ATIS\n", 0},  // off the band: noted, none kept
      {"54 11830 TWR\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    auto l = LoadApt(AptText(1200, std::string(kAirport) + kRunway + c.rows));
    const AirportRecord& a = *l->db.airportList.at(0);
    if (c.frequency == 0) {
      EXPECT_EQ(a.atis, nullptr);
      continue;
    }
    ASSERT_NE(a.atis, nullptr);
    EXPECT_EQ(a.atis->frequency, c.frequency);
    EXPECT_EQ(a.atis->latMicroDeg, a.latMicroDeg);
  }
}

TEST(AptReader, DatumPositionOutlastsTheLinkingPasses) {
  auto l = LoadApt(AptText(1100, std::string(kAirport) + "1302 city Nowhere\n1302 datum_lat 0.004\n"
                                                        "1302 datum_lon 10.001\n" + kRunway));
  const AirportRecord& a = *l->db.airportList.at(0);
  EXPECT_EQ(a.latMicroDeg, 4000);
  EXPECT_EQ(a.lonMicroDeg, 10001000);
  EXPECT_EQ(a.runways.size(), 1u);
}

TEST(AptReader, SeaplaneBasesAndHeliports) {
  auto l = LoadApt(AptText(1000, "16 0 0 0 SEA1 Water Base\n101 100 0 36 0.60 30.0 18 0.62 30.0\n"
                                 "17 50 0 0 HEL1 Pad\n102 H1 0.5 20.5 45.0 30 20 2 0 0 0.25 1\n"),
                   kDefaultLoadFlags & ~(kSkipUnnumberedRunways | kCalculateId));
  ASSERT_EQ(l->db.airportCount, 2);
  const RunwayRecord& water = *l->db.airportList[0]->runways.at(0);
  EXPECT_EQ(water.number, 36);
  EXPECT_EQ(water.heading, 0);
  EXPECT_EQ(water.surface, 0);
  EXPECT_EQ(water.width, 328);
  const RunwayRecord& pad = *l->db.airportList[1]->runways.at(0);
  EXPECT_EQ(pad.number, 0);
  EXPECT_EQ(pad.heading, 450);
  EXPECT_EQ(pad.length, 98);
  EXPECT_EQ(pad.width, 66);
  EXPECT_EQ(pad.surface, 1);
  EXPECT_EQ(pad.lights, 1);
  EXPECT_EQ(l->db.airportList[1]->latMicroDeg, 500000);
  // "Don't load if ID equals 0" leaves the pad out.
  auto numbered = LoadApt(AptText(1000, "17 50 0 0 HEL1 Pad\n102 H1 0.5 20.5 45.0 30 20 2 0 0 0.25 1\n"));
  EXPECT_EQ(numbered->db.runwayCount, 0);
}

TEST(AptReader, BadRowsAreNotedWithTheirLineAndSkipped) {
  // The airport header is line 4; the row under test line 5; a sound runway follows on line 6.
  struct Case {
    std::string name, row, note;
    int airports, runways;
  } cases[] = {
      {"missing fields", "100 45 1", "5: runway row with 3 of 26 fields, skipped", 1, 1},
      {"word for a number", "100 wide 1 0 0.25 1 3 1 09L 0.0 10.00 0 0 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0",
       "5: runway row: field 2 \"wide\" is not a number, skipped", 1, 1},
      {"latitude 999", "100 45 1 0 0.25 1 3 1 09L 999 10.00 0 0 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0",
       "5: runway end outside -90..90, -180..180, skipped", 1, 1},
      {"billion feet", "100 45 1 0 0.25 1 3 1 09L -89 10.00 0 0 3 8 1 1 27R 89 10.02 0 0 2 1 0 0",
       "ft outside 1..20000 ft, skipped", 1, 1},
      {"no row code", "runway 09L", "5: row without a row code, skipped", 1, 1},
      {"bad frequency", "50 ATIS", "5: frequency row: field 2 \"ATIS\" is not a number, skipped", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = LoadApt(AptText(1000, std::string(kAirport) + c.row + "\n" + kRunway));
    const FileReport& f = l->report.files.at(0);
    EXPECT_EQ(f.status, FileStatus::kRead);
    ASSERT_EQ(f.notes.size(), 1u);
    EXPECT_NE(f.notes[0].find(c.note), std::string::npos) << f.notes[0];
    EXPECT_EQ(l->db.airportCount, c.airports);
    EXPECT_EQ(l->db.runwayCount, c.runways);
  }
}

TEST(AptReader, ExtraFieldsAreIgnored) {
  // Fields a later version may add after the ones read, and blanks and tabs of any width.
  auto l = LoadApt(AptText(1200, "1\t1000  1 0 TEST Test Field\n"
                                 "100 45.72 1 0 0.25 1 3 1 09L 0.0 10.00 100 50 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0 7 8 9\r\n"
                                 "50 12345 ATIS extra words\n"));
  ASSERT_EQ(l->db.runwayCount, 1);
  EXPECT_TRUE(l->report.files.at(0).notes.empty());
  EXPECT_EQ(l->db.airportList[0]->runways[0]->number, 9);
  EXPECT_EQ(l->db.airportList[0]->atis->frequency, 12345);
}

TEST(AptReader, BadAirportRowSkipsItsRowsButNotTheNext) {
  auto l = LoadApt(AptText(1000, std::string("1 high 0 0 KBAD Bad\n") + kRunway + "50 12345 ATIS\n" + kAirport +
                                     kRunway + "1 99999 0 0 KTOP Too High\n" + kRunway));
  EXPECT_EQ(l->db.airportCount, 1);
  EXPECT_EQ(l->db.runwayCount, 1);
  EXPECT_EQ(l->db.atisCount, 0);
  const FileReport& f = l->report.files.at(0);
  ASSERT_EQ(f.notes.size(), 2u);
  EXPECT_EQ(f.notes[0], "4: airport row: field 2 \"high\" is not a number, skipped with its rows");
  EXPECT_EQ(f.notes[1], "9: airport elevation outside -1500..30000 ft, skipped with its rows");
}

TEST(AptReader, ManyBadRowsCostABoundedReport) {
  std::string rows = kAirport;
  for (int i = 0; i < 5000; ++i) rows += "100 45 1\n";
  auto l = LoadApt(AptText(1000, rows + kRunway));
  const FileReport& f = l->report.files.at(0);
  EXPECT_EQ(f.notes.size(), 20u);
  EXPECT_EQ(f.moreNotes, 4980u);
  EXPECT_EQ(l->db.runwayCount, 1);
}

TEST(AptReader, HugeLinesAndPavementOnlyFiles) {
  const std::string huge(10 << 20, 'x');
  std::string other = kRunway;  // a second runway, not a copy of the first (copies are kept once)
  other.replace(other.find(" 09L 0.0 10.00 "), 15, " 09R 0.0 10.01 ");
  auto l = LoadApt(AptText(1000, "1 600 0 0 KBIG " + huge + "\n" + kRunway + "111 " + huge + "\n" + other));
  ASSERT_EQ(l->db.airportCount, 1);
  EXPECT_EQ(l->db.airportList[0]->name.size(), 200u);
  EXPECT_EQ(l->db.runwayCount, 2);
  std::string pavement;
  for (int i = 0; i < 1000; ++i) pavement += "110 1 0.25 0 Apron\n111 41.1 -87.1\n113 41.2 -87.2\n";
  auto p = LoadApt(AptText(1000, pavement));
  EXPECT_EQ(p->report.files.at(0).status, FileStatus::kRead);
  EXPECT_EQ(p->db.airportCount, 0);
  EXPECT_EQ(p->report.files[0].notes.size(), 0u);
  EXPECT_NE(p->report.files[0].kept.find("3000 rows of other kinds"), std::string::npos) << p->report.files[0].kept;
}

}  // namespace
