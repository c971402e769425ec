#include <gtest/gtest.h>

#include <filesystem>

#include "data_text.h"
#include "geo/dms.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"
#include "simdata/data_details.h"

namespace {

using namespace scenery;
using simdata_test::AptText;
using simdata_test::Gzip;
using simdata_test::Load;
using simdata_test::NavText;

const char* const kAptRows =
    "1 1000 1 0 TEST Test Field\n"
    "100 45.72 1 0 0.25 1 3 1 09L 0.0 10.00 0 0 3 8 1 1 27R 0.0 10.02 0 0 2 1 0 0\n";
const char* const kScenery =
    "airport name=\"Far Field [KFAR]\" lat=41.0 lon=-87.0 elev=200\n"
    "runway lat=41.0 lon=-87.0 elev=200 heading=90 length=5000 width=100 number=9\n"
    "vor ident=FAR name=\"FAR\" lat=41.1 lon=-87.1 freq=113.0\n";

TEST(DataLoader, EachFileIsReadByItsContentNotItsName) {
  test_support::TempFolder dir;
  const std::string bgl = test_support::WriteScenery(kScenery, "scenery.bgl");
  const std::string bglAsApt = dir.File("apt.dat");
  std::filesystem::copy_file(bgl, bglAsApt);
  const std::string aptAsBgl = dir.File("world.bgl");
  test_support::WriteBytes(aptAsBgl, Gzip(AptText(1000, kAptRows)));
  const std::string nav = dir.File("nav.dat");
  test_support::WriteBytes(nav, NavText(810, "3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR"));

  FacilityDatabase db;
  const LoadReport report = Load(db, {bglAsApt, aptAsBgl, nav});
  ASSERT_EQ(report.ReadCount(), 3u);
  EXPECT_TRUE(report.files[0].kept.empty());  // read as a scenery file
  EXPECT_EQ(report.files[1].kept.substr(0, 20), "1 airport, 1 runway,");
  EXPECT_EQ(db.airportCount, 2);
  EXPECT_EQ(db.runwayCount, 2);
  EXPECT_EQ(db.vorCount, 2);
  // Both airports went through the same linking passes: each has its own runway.
  for (const AirportRecord* a : db.airportList) EXPECT_EQ(a->runways.size(), 1u) << a->name;
}

TEST(DataLoader, FilesThatCannotBeReadAreSkippedWithTheirReason) {
  test_support::TempFolder dir;
  const std::string good = dir.File("good.dat");
  test_support::WriteBytes(good, AptText(1000, kAptRows));
  const std::string packed = Gzip(AptText(1000, kAptRows));
  struct Case {
    std::string name, bytes;
    FileStatus status;
  } cases[] = {
      {"apt.dat.gz", packed.substr(0, packed.size() / 2), FileStatus::kDamaged},
      {"corrupt.gz", packed.substr(0, 12) + std::string(40, '\x7f'), FileStatus::kDamaged},
      {"apt.dat", AptText(900, kAptRows), FileStatus::kUnknownFormat},
      {"nav.dat", NavText(740, "3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR"), FileStatus::kUnknownFormat},
      {"other.gz", Gzip("just some text\n"), FileStatus::kUnknownFormat},
      {"short.bgl", "I\n", FileStatus::kNotScenery},  // not a data file: the scenery reader's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteBytes(dir.File(c.name), c.bytes);
    FacilityDatabase db;
    const LoadReport report = Load(db, {dir.File(c.name), good});
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].status, c.status);
    EXPECT_STRNE(SkipReason(c.status), "");
    EXPECT_EQ(report.files[1].status, FileStatus::kRead);
    EXPECT_EQ(db.airportCount, 1);  // the next file is read all the same
  }
  FacilityDatabase db;
  test_support::WriteBytes(dir.File("v900"), AptText(900, kAptRows));
  const LoadReport report = Load(db, {dir.File("v900")});
  ASSERT_EQ(report.files.at(0).notes.size(), 1u);
  EXPECT_EQ(report.files[0].notes[0], "2: airport data version 900 is not one Pelmar reads");
}

TEST(DataLoader, DetailsCountOneDataFile) {
  test_support::TempFolder dir;
  test_support::WriteBytes(dir.File("apt.dat.gz"),
                           Gzip(AptText(1000, std::string(kAptRows) + "50 12345 ATIS\n"
                                                                     "17 50 0 0 HEL1 Pad\n"
                                                                     "102 H1 0.5 20.5 45.0 30 20 2 0 0 0.25 1\n")));
  test_support::WriteBytes(dir.File("nav.dat"),
                           NavText(810, "4 0.0 10.022 1000 10950 18 90.0 IABC TEST 09L ILS-cat-I\n"
                                        "7 0.0 9.93 1000 0 0 90.0 ---- TEST 09L OM\n"
                                        "3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR"));
  const auto apt = simdata::CountDataDetails(dir.File("apt.dat.gz"));
  ASSERT_TRUE(apt && apt->opened);
  EXPECT_EQ(apt->counts.airport, 2);
  EXPECT_EQ(apt->counts.runway, 2);  // the pad counts: Details shows what the file holds
  EXPECT_EQ(apt->counts.atis, 1);
  EXPECT_EQ(apt->totalMemory, 2 * record_size::kAirport + 2 * record_size::kRunway + record_size::kAtis);
  // The box of what the file holds: the field on the equator, the pad at 0.5 N 20.5 E.
  EXPECT_EQ(apt->fromLat, geo::FormatDms(0.0, geo::DmsKind::Latitude));
  EXPECT_EQ(apt->toLat, geo::FormatDms(0.5, geo::DmsKind::Latitude));
  EXPECT_EQ(apt->toLon, geo::FormatDms(20.5, geo::DmsKind::Longitude));
  const auto nav = simdata::CountDataDetails(dir.File("nav.dat"));
  ASSERT_TRUE(nav && nav->opened);
  EXPECT_EQ(nav->counts.ils, 1);  // counted although no runway is there to take it
  EXPECT_EQ(nav->counts.marker, 1);
  EXPECT_EQ(nav->counts.vor, 1);
  EXPECT_FALSE(simdata::CountDataDetails(test_support::WriteScenery(kScenery, "details.bgl")));
}

}  // namespace

namespace {

TEST(DataLoader, VariationComesFromTheBundledGridWhereTheDataHasNone) {
  test_support::TempFolder dir;
  test_support::WriteBytes(dir.File("apt.dat"), AptText(1000, kAptRows));
  const geo::VariationGrid grid = *geo::VariationGrid::Read(simdata_test::VariationFile());
  FacilityDatabase db;
  EXPECT_FALSE(db.KnownMagneticVariation(48.0, -122.0));
  Load(db, {dir.File("apt.dat")});
  for (const auto& [lat, lon] : {std::pair{0.0, 10.0}, std::pair{48.0, -122.0}, std::pair{-33.9, 151.2}}) {
    ASSERT_TRUE(db.KnownMagneticVariation(lat, lon));
    EXPECT_DOUBLE_EQ(*db.KnownMagneticVariation(lat, lon), *grid.At(lat, lon));
  }
  // Seattle's variation is east, near 15 degrees: negative in the west-positive convention.
  EXPECT_LT(*db.KnownMagneticVariation(48.0, -122.0), -10.0);
  db.Clear();
  EXPECT_FALSE(db.KnownMagneticVariation(48.0, -122.0));
}

}  // namespace

namespace {

TEST(DataLoader, ReportTextsNameSkippedFilesAndRows) {
  test_support::TempFolder dir;
  test_support::WriteBytes(dir.File("apt.dat"), AptText(1000, std::string(kAptRows) + "100 45 1\n100 45 2\n"));
  test_support::WriteBytes(dir.File("nav.dat.gz"), Gzip(NavText(810, "3 1 2 3 11000 50 1 ABC X VOR")).substr(0, 25));
  FacilityDatabase db;
  const LoadReport report = Load(db, {dir.File("apt.dat"), dir.File("nav.dat.gz"), dir.File("gone")});
  // A file that cannot be opened is skipped without a word, as scenery files always were.
  EXPECT_EQ(SkippedFilesText(report), dir.File("nav.dat.gz") + ": damaged compressed data\n");
  EXPECT_EQ(SkippedRowsText(report), "2 rows skipped in apt.dat (line 6: runway row with 3 of 26 fields, skipped ...)\n");
}

}  // namespace
