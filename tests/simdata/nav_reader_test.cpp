#include <gtest/gtest.h>

#include <cmath>

#include "data_text.h"
#include "geo/variation_grid.h"
#include "scenery/facility_database.h"
#include "simdata/nav_reader.h"

namespace {

using namespace scenery;
using simdata_test::AptText;
using simdata_test::Load;
using simdata_test::NavText;

// Runway 09L/27R on the equator at 10 E, its ILS for 09L: the localizer beyond the far end,
// the glide slope and its DME beside the threshold, the outer and middle markers on the
// approach; a VORTAC with its TACAN, a VOR alone, an NDB at the outer marker of another ILS
// and an NDB alone.
const char* const kApt =
    "1 1000 1 0 TEST Test Field\n"
    "100 45.72 1 0 0.25 1 3 1 09L 0.0 10.00 0 0 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0\n";

struct Version {
  int version;
  std::string rows;
};

std::string Rows810() {
  return "3 41.0 -87.0 600 11520 130 -3.0 ABC ALPHA VORTAC\n"
         "12 41.0001 -87.0 600 11520 130 0.0 ABC ALPHA VORTAC DME\n"
         "3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR\n"
         "2 41.2 -87.2 700 350 25 0.0 OR KNOTT NDB\n"
         "7 41.2001 -87.2 700 0 0 90.0 ---- KORD 27L OM\n"
         "2 42 -88 700 400.5 25 0.0 XY PLAIN NDB\n"
         "4 0.0 10.022 1000 10950 18 90.0 IABC TEST 09L ILS-cat-I\n"
         "6 0.001 10.003 1000 10950 10 300090.000 IABC TEST 09L GS\n"
         "12 0.001 10.003 1000 10950 18 0.0 IABC TEST 09L DME-ILS\n"
         "7 0.0 9.93 1000 0 0 90.0 ---- TEST 09L OM\n"
         "8 0.0 9.99 1000 0 0 90.0 ---- TEST 09L MM\n";
}

std::string Rows1150() {
  // The terminal area and region columns; the localizer's magnetic course x 360 in front.
  return "3 41.0 -87.0 600 11520 130 -3.0 ABC ENRT K5 ALPHA VORTAC\n"
         "12 41.0001 -87.0 600 11520 130 0.0 ABC ENRT K5 ALPHA VORTAC DME\n"
         "3 41.5 -87.5 600 11300 100 2.0 DEF ENRT K5 DELTA VOR\n"
         "2 41.2 -87.2 700 350 25 0.0 OR ENRT K5 KNOTT NDB\n"
         "7 41.2001 -87.2 700 0 0 90.0 ---- KORD K5 27L OM\n"
         "2 42 -88 700 400.5 25 0.0 XY ENRT K5 PLAIN NDB\n"
         "4 0.0 10.022 1000 10950 18 32490.0 IABC TEST GG 09L ILS-cat-I\n"
         "6 0.001 10.003 1000 10950 10 300090.000 IABC TEST GG 09L GS\n"
         "12 0.001 10.003 1000 10950 18 0.0 IABC TEST GG 09L DME-ILS\n"
         "7 0.0 9.93 1000 0 0 90.0 ---- TEST GG 09L OM\n"
         "8 0.0 9.99 1000 0 0 90.0 ---- TEST GG 09L MM\n";
}

TEST(NavReader, EveryRowCodeInEveryVersion) {
  const geo::VariationGrid grid = *geo::VariationGrid::Read(simdata_test::VariationFile());
  for (const Version& v : {Version{810, Rows810()}, Version{1100, Rows1150()}, Version{1150, Rows1150()},
                           Version{1200, Rows1150()}}) {
    SCOPED_TRACE(v.version);
    test_support::TempFolder dir;
    test_support::WriteBytes(dir.File("apt.dat"), AptText(1000, kApt));
    test_support::WriteBytes(dir.File("nav.dat"), NavText(v.version, v.rows));
    FacilityDatabase db;
    const LoadReport report = Load(db, {dir.File("apt.dat"), dir.File("nav.dat")});
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_TRUE(report.files[1].notes.empty()) << report.files[1].notes.at(0);

    ASSERT_EQ(db.vorCount, 2);
    const VorRecord& alpha = *db.vorList[0];
    EXPECT_EQ(ToString(alpha.ident), "ABC");
    EXPECT_EQ(ToString(alpha.name), "ALPHA");
    EXPECT_EQ(alpha.frequency, 11520);
    EXPECT_EQ(alpha.range, 130 * 1852);
    EXPECT_EQ(alpha.elevationDm, 1829);
    EXPECT_EQ(alpha.variation, 30);  // 3.0 west: the data's -3.0 is east-positive
    EXPECT_EQ(alpha.flags, kFlagDme | kFlagVortac);
    const VorRecord& delta = *db.vorList[1];
    EXPECT_EQ(delta.variation, 3580);
    EXPECT_EQ(delta.flags, 0);

    ASSERT_EQ(db.ndbCount, 1);
    EXPECT_EQ(ToString(db.ndbList[0]->name), "PLAIN");
    EXPECT_EQ(db.ndbList[0]->frequency, 40050);
    ASSERT_EQ(db.lomCount, 1);
    EXPECT_EQ(ToString(db.lomList[0]->name), "KNOTT (LOM)");
    EXPECT_EQ(db.lomList[0]->frequency, 35000);

    ASSERT_EQ(db.airportCount, 1);
    const RunwayRecord& r = *db.airportList[0]->runways.at(0);
    ASSERT_NE(r.ils1, nullptr);
    EXPECT_EQ(r.ils2, nullptr);
    const IlsRecord& ils = *r.ils1;
    EXPECT_EQ(ToString(ils.ident), "IABC");
    EXPECT_EQ(ToString(ils.name), "TEST FIELD ILS 09L");  // the airport's name, once it is found
    EXPECT_EQ(ils.frequency, 10950);
    EXPECT_EQ(ils.localizerCourse, 900);
    EXPECT_EQ(ils.flags, kFlagLocalizer | kFlagGlideSlope | kFlagDme | kFlagDmeAtGlideSlope);
    EXPECT_EQ(ils.gsLatMicroDeg, 1000);
    EXPECT_EQ(ils.gsLonMicroDeg, 10003000);
    EXPECT_EQ(ils.gsAngle, 6860);  // 3 degrees
    const double west = *grid.At(0.0, 10.022);
    EXPECT_EQ(ils.variation, static_cast<int>(std::lround(west * 10) + 3600) % 3600);
    ASSERT_NE(ils.outerMarker, nullptr);
    ASSERT_NE(ils.middleMarker, nullptr);
    EXPECT_EQ(ils.innerMarker, nullptr);
    EXPECT_EQ(ils.outerMarker->type, kOuterMarker);
    EXPECT_EQ(ils.outerMarker->lonMicroDeg, 9930000);
    EXPECT_EQ(db.ilsCount, 1);
    // The marker of the ILS that is not in the data has nothing to join and goes.
    EXPECT_EQ(db.markerCount, 2);
  }
}

TEST(NavReader, IlsNamesFitTheRecord) {
  struct Case {
    std::string place, kind, name;
  } cases[] = {
      {"CHICAGO OHARE INTL", " ILS 27L", "CHICAGO OHARE ILS 27L"},
      {"GENERAL MITCHELL INTERNATIONAL", " ILS 01L", "GENERAL MITCHELL ILS 01L"},
      {"JOLIET RGNL", " LOC 30", "JOLIET RGNL LOC 30"},  // room enough: the kind word stays
      {"A VERY LONG PLACE NAME WITHOUT KIND", " LOC 09", "A VERY LONG PLACE LOC 09"},
      {"SUPERCALIFRAGILISTICEXPIALIDOCIOUS", " ILS 09", "SUPERCALIFRAGILIS ILS 09"},
      {"", " ILS 09", "ILS 09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(simdata::IlsName(c.place, c.kind), c.name) << c.place;
    EXPECT_LE(simdata::IlsName(c.place, c.kind).size(), 24u);
  }
}

TEST(NavReader, LoadFlagsChooseWhatIsKept) {
  struct Case {
    LoadFlags flags;
    int vor, ndb, lom, ils;
  } cases[] = {
      {kDefaultLoadFlags, 2, 1, 1, 1},
      {static_cast<LoadFlags>(kDefaultLoadFlags & ~kLoadVor), 0, 1, 1, 1},
      {static_cast<LoadFlags>(kDefaultLoadFlags & ~kLoadLom), 2, 1, 0, 1},
      {static_cast<LoadFlags>(kDefaultLoadFlags & ~kLoadNdb), 2, 0, 1, 1},
      {static_cast<LoadFlags>(kDefaultLoadFlags & ~kLoadIls), 2, 1, 1, 0},
  };
  test_support::TempFolder dir;
  test_support::WriteBytes(dir.File("apt"), AptText(1000, kApt));
  test_support::WriteBytes(dir.File("nav"), NavText(810, Rows810()));
  for (const Case& c : cases) {
    FacilityDatabase db;
    Load(db, {dir.File("apt"), dir.File("nav")}, c.flags);
    EXPECT_EQ(db.vorCount, c.vor) << c.flags;
    EXPECT_EQ(db.ndbCount, c.ndb) << c.flags;
    EXPECT_EQ(db.lomCount, c.lom) << c.flags;
    EXPECT_EQ(db.ilsCount, c.ils) << c.flags;
  }
}

TEST(NavReader, BadRowsAreNotedWithTheirLine) {
  struct Case {
    std::string row, note;
  } cases[] = {
      {"3 41.0 -87.0 600 11520 130", "3: navaid row with 6 of 9 fields, skipped"},
      {"3 41.0 -87.0 high 11520 130 0 ABC ALPHA VOR", "3: navaid row: field 4 \"high\" is not a number, skipped"},
      {"3 999 -87.0 600 11520 130 0 ABC ALPHA VOR", "3: navaid ABC with a position, elevation or range out of range, skipped"},
      {"3 41 -87.0 600 11520 1e12 0 ABC ALPHA VOR", "out of range, skipped"},
      {"3 41 -87.0 600 99999 130 0 ABC ALPHA VOR", "3: navaid ABC frequency off its band, skipped"},
      {"2 41 -87.0 600 350 25 0 TOOLONG ALPHA NDB", "3: navaid identifier \"TOOLONG\" longer than 5, skipped"},
      {"4 0.0 10.022 1000 10950 18 90.0 IABC TEST", "3: navaid row with 9 of 11 fields, skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    test_support::TempFolder dir;
    test_support::WriteBytes(dir.File("nav"), NavText(810, c.row + "\n3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR"));
    FacilityDatabase db;
    const LoadReport report = Load(db, {dir.File("nav")});
    ASSERT_EQ(report.files.at(0).notes.size(), 1u);
    EXPECT_NE(report.files[0].notes[0].find(c.note), std::string::npos) << report.files[0].notes[0];
    EXPECT_EQ(db.vorCount, 1);
  }
}

}  // namespace
