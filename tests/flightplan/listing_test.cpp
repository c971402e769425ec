// The rows of the flight-plan listing and its pages.
#include <gtest/gtest.h>

#include "flightplan/listing.h"
#include "flightplan_db.h"

namespace {

using namespace flightplan;
using test_db::Micro;

// Checks the text of the flight-plan listing: one row of strings per waypoint, and the division of
// rows into pages. Tests fill a database and a list, have the rows built in a chosen unit and
// compare the strings with their padding. A row describes the leg to the next waypoint, while its
// total covers the route up to the row itself, so the last row has no leg and the first has no
// total. Other columns draw on the waypoint's own record or on a VOR or NDB nearby.
const std::string kDeg(1, static_cast<char>(0xB0));

template <class T>
Waypoint* Add(WaypointList& list, WaypointKind kind, const T* record) {
  // Null for an empty list and the last waypoint afterwards, as nothing is marked in these tests;
  // rows therefore come out in the order of the calls.
  Waypoint* last = list.FindInsertionPoint();
  return list.InsertWaypoint(last, nullptr, 0, 0, kind, record);
}

Waypoint* AddAt(WaypointList& list, double lat, double lon) {
  return list.InsertWaypoint(list.FindInsertionPoint(), nullptr, Micro(lat), Micro(lon),
                             WaypointKind::kPosition, {});
}

TEST(Listing, EquatorLegInNauticalMilesAndKilometres) {
  const scenery::FacilityDatabase db;
  WaypointList list;
  AddAt(list, 0, 0);
  AddAt(list, 0, 1);
  AddAt(list, 1, 1);
  const auto nm = BuildListing(list, db, Units::kNauticalMiles);
  ASSERT_EQ(nm.size(), 3u);
  EXPECT_EQ(nm[0].trueCourse, "  090T");
  // Without a VOR in the database there is no variation to apply, so the magnetic course equals
  // the true one.
  EXPECT_EQ(nm[0].magneticCourse, "  090M");
  EXPECT_EQ(nm[0].distance, "   60.0 nm");
  EXPECT_EQ(nm[0].total, "");
  EXPECT_EQ(nm[1].trueCourse, "  000T");
  EXPECT_EQ(nm[1].total, "   60.0 nm");
  EXPECT_EQ(nm[2].trueCourse, "");
  EXPECT_EQ(nm[2].distance, "");
  EXPECT_EQ(nm[2].total, "  120.0 nm");  // the last row holds the whole route
  const auto km = BuildListing(list, db, Units::kKilometres);
  // One degree is 60 nautical miles, or 111.12 km, shown with one decimal.
  EXPECT_EQ(km[0].distance, "  111.1 km");
  EXPECT_EQ(km[2].total, "  222.2 km");
}

TEST(Listing, ASingleWaypointHasNoCourseDistanceOrTotal) {
  const scenery::FacilityDatabase db;
  WaypointList list;
  AddAt(list, 41.5, -87.25);
  const auto rows = BuildListing(list, db, Units::kNauticalMiles);
  ASSERT_EQ(rows.size(), 1u);
  // Joining the strings checks several columns at once, since the result is empty only if every
  // part is.
  EXPECT_EQ(rows[0].trueCourse + rows[0].magneticCourse + rows[0].distance + rows[0].total, "");
  EXPECT_EQ(rows[0].name + rows[0].ident + rows[0].frequency + rows[0].elevation, "");
  EXPECT_EQ(rows[0].latitude, "N 41" + kDeg + " 30.0'");
  EXPECT_EQ(rows[0].longitude, "W 87" + kDeg + " 15.0'");
}

TEST(Listing, PositionForms) {
  // The degree sign is the single byte B0, not a UTF-8 pair. Degrees are padded to three places
  // for latitude as well, zero counts as north, and minutes are rounded to a tenth: 0.001 degrees
  // is 0.06 minutes and shows as 00.1.
  const struct { double value; bool latitude; std::string text; } cases[] = {
      {-33.94, true, "S 33" + kDeg + " 56.4'"},
      {151.175, false, "E151" + kDeg + " 10.5'"},
      {0.0, true, "N  0" + kDeg + " 00.0'"},
      {-122.999999, false, "W123" + kDeg + " 00.0'"},  // 59.99994' carries into the degree
      {7.001, true, "N  7" + kDeg + " 00.1'"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.latitude ? FormatListingLatitude(c.value) : FormatListingLongitude(c.value), c.text);
  }
}

TEST(Listing, AirportRowWithSplitNameAtisAndNearbyVor) {
  scenery::FacilityDatabase db;
  // The slash divides the name over the two name columns and is itself dropped.
  auto* airport = test_db::AddAirport(db, "Chicago/Midway Intl", "KMDW", 41.7868, -87.7522, 1880);
  scenery::AtisRecord atis;
  atis.frequency = 12595;
  airport->atis = &atis;
  test_db::AddVor(db, "MDW", 41.80, -87.76, 40, 11370);
  auto* plain = test_db::AddAirport(db, "Short Field", "", 45.0, -100.0, 100);
  // With no VOR near this field the comment falls back to the NDB. Its 40050 is shown as 400,
  // without the fraction.
  test_db::AddNdb(db, "SF", 45.01, -100.02, 25, 40050);
  WaypointList list;
  Add(list, WaypointKind::kAirport, static_cast<const scenery::AirportRecord*>(airport));
  Add(list, WaypointKind::kAirport, static_cast<const scenery::AirportRecord*>(plain));
  for (const Units units : {Units::kNauticalMiles, Units::kKilometres}) {
    const auto rows = BuildListing(list, db, units);
    EXPECT_EQ(rows[0].name, "Chicago");
    EXPECT_EQ(rows[0].name2, "Midway Intl");
    EXPECT_EQ(rows[0].ident, "KMDW");
    EXPECT_EQ(rows[0].frequency, "125.95");
    // 1880 decimetres are 188 m or 616.8 ft, which rounds to 617. The unit changes no other column
    // checked here.
    EXPECT_EQ(rows[0].elevation, units == Units::kNauticalMiles ? "617" : "188");
    EXPECT_EQ(rows[0].comment, "VOR MDW 113.70");
    EXPECT_EQ(rows[1].name, "Short Field");
    EXPECT_EQ(rows[1].name2, "");
    EXPECT_EQ(rows[1].frequency, "");
    EXPECT_EQ(rows[1].comment, "NDB SF 400");
  }
}

TEST(Listing, VorKindWordsFromTheFlags) {
  scenery::FacilityDatabase db;
  // Bit 0x02 decides for VORTAC whether or not 0x01 is set, 0x01 alone gives VOR-DME, and the bits
  // of 0xC0 have no effect on the word.
  const struct { std::uint16_t flags; const char* word; } cases[] = {
      {0x00, "VOR"}, {0x01, "VOR-DME"}, {0x02, "VORTAC"}, {0x03, "VORTAC"}, {0xC0, "VOR"}};
  WaypointList list;
  double lat = 30;
  for (const auto& c : cases) {
    const scenery::VorRecord* vor = test_db::AddVor(db, "V", lat++, -90, 40, 11000, c.flags);
    Add(list, WaypointKind::kVor, vor);
  }
  const auto rows = BuildListing(list, db, Units::kNauticalMiles);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rows[i].name2, cases[i].word);
    EXPECT_EQ(rows[i].frequency, "110.00");
    EXPECT_EQ(rows[i].name, "V VOR");
  }
}

// An NDB's own elevation is shown only when a nearby VOR makes it plausible: a difference of 100 m
// is accepted, while 300 m brings in the VOR's value. With no VOR in reach the column stays empty,
// even if the record holds an elevation.
TEST(Listing, NdbElevationItsOwnNearAVorElseTheVors) {
  scenery::FacilityDatabase db;
  test_db::AddVor(db, "VVV", 40.0, -90.0)->elevationDm = 3000;  // 300 m
  auto* high = test_db::AddNdb(db, "HI", 40.15, -90.0, 25, 35000);  // about 20 km away
  high->elevationDm = 4000;   // 100 m above the VOR
  auto* zero = test_db::AddNdb(db, "ZR", 40.1, -90.1, 25, 27500);
  zero->elevationDm = 0;      // 300 m below: the VOR's is taken
  auto* lone = test_db::AddNdb(db, "LN", 45.0, -80.0, 25, 27500);
  lone->elevationDm = 500;    // no VOR within a degree: none shown
  WaypointList list;
  for (const auto* ndb : {high, zero, lone}) Add(list, WaypointKind::kNdb, static_cast<const scenery::NdbRecord*>(ndb));
  AddAt(list, 40.5, -90.5);   // a position takes the nearby VOR's
  AddAt(list, 10.0, 10.0);
  const auto rows = BuildListing(list, db, Units::kNauticalMiles);
  // 400 m, the beacon's own height, is 1312 ft; the 984 in other rows is the VOR's 300 m.
  EXPECT_EQ(rows[0].elevation, "1312");
  EXPECT_EQ(rows[1].elevation, "984");
  EXPECT_EQ(rows[2].elevation, "");
  EXPECT_EQ(rows[3].elevation, "984");
  EXPECT_EQ(rows[4].elevation, "");
  EXPECT_EQ(rows[0].frequency, "350");
  EXPECT_EQ(rows[0].name2, "NDB");
  EXPECT_EQ(rows[0].ident, "HI");
}

TEST(Listing, MagneticCourseUsesTheVariationAtTheLegsStart) {
  scenery::FacilityDatabase db;
  // Counted westward in tenths, 3550 is 355 degrees west, which is 5 east, so the course drops
  // from 90 to 85.
  test_db::AddVor(db, "VVV", 0.1, 0.0)->variation = 3550;  // 5 east
  WaypointList list;
  AddAt(list, 0, 0);
  AddAt(list, 0, 1);
  const auto rows = BuildListing(list, db, Units::kNauticalMiles);
  EXPECT_EQ(rows[0].trueCourse, "  090T");
  EXPECT_EQ(rows[0].magneticCourse, "  085M");
}

TEST(Listing, PagesOfThirtyOneAtLeastOne) {
  // An empty list, or even a negative count, still yields one page so that the header can be
  // printed.
  const struct { std::int32_t count; int pages; } cases[] = {
      {0, 1}, {1, 1}, {31, 1}, {32, 2}, {62, 2}, {63, 3}, {-4, 1}};
  for (const auto& c : cases) EXPECT_EQ(ListingPageCount(c.count), c.pages) << c.count;
  // Indices count from zero and the end is exclusive: page 2 of 40 waypoints covers 31 up to but
  // not including 40, the end being cut from 62 to the count.
  EXPECT_EQ(FirstWaypointOfPage(2), 31);
  EXPECT_EQ(EndWaypointOfPage(2, 40), 40);
  EXPECT_EQ(EndWaypointOfPage(1, 40), 31);
  EXPECT_EQ(EndWaypointOfPage(1, 0), 0);
}

}  // namespace
