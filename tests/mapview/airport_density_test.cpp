#include "mapview/airport_density.h"

#include <gtest/gtest.h>

#include "map_fixture.h"

namespace mapview_test {
namespace {

struct Kind {
  const char* name;
  const char* ident;
  bool atis;
  std::uint8_t surface;
  std::int16_t lengthFt;  // 0: no runway
  bool at2m, at500k, at250k;
};

TEST(AirportDensity, SmallScalesKeepTheAirportsAPilotChartsBy) {
  const Kind kinds[] = {
      {"ICAO identifier, grass", "KXYZ", false, 3, 1800, true, true, true},
      {"ICAO form in lower case is not one", "kxyz", false, 3, 1800, false, false, true},
      {"local identifier with ATIS", "3CK", true, 3, 1500, true, true, true},
      {"hard runway of 3000 ft", "C81", false, 2, 3000, true, true, true},
      {"hard runway just short", "C82", false, 1, 2999, false, true, true},
      {"turf strip of 2500 ft, four characters with digits", "IL12", false, 3, 2500, false, true, true},
      {"five letters are no ICAO identifier", "KXYZA", false, 3, 1500, false, false, true},
      {"short grass strip", "8IL7", false, 3, 1999, false, false, true},
      {"heliport without its pad", "5IL9", false, 0, 0, false, false, true},
      {"long dirt strip", "9IS1", false, 0, 4000, false, true, true},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    MapFixture f;
    scenery::AirportRecord& airport = f.AddAirport(41, -95);
    scenery::SetText(airport.ident, k.ident);
    if (k.atis) f.db.AddAtis(airport, scenery::AtisRecord{});
    if (k.lengthFt > 0) f.AddRunway(airport, 900, k.lengthFt).surface = k.surface;
    EXPECT_EQ(mapview::ShownAtScale(airport, 2000000), k.at2m);
    EXPECT_EQ(mapview::ShownAtScale(airport, 1000000), k.at2m);  // the bound belongs to the small side
    EXPECT_EQ(mapview::ShownAtScale(airport, 500000), k.at500k);
    EXPECT_EQ(mapview::ShownAtScale(airport, 400000), k.at500k);
    EXPECT_EQ(mapview::ShownAtScale(airport, 250000), k.at250k);
  }
}

// The painter asks the rule: a strip that a 1:250,000 chart draws is gone at 1:2,000,000,
// while an ICAO airport beside it stays.
TEST(AirportDensity, ThePainterDrawsOnlyTheAirportsTheRuleKeeps) {
  MapFixture f;
  scenery::SetText(f.AddAirport(40, -95).ident, "KBIG");
  f.AddRunway(f.AddAirport(40.05, -95.05), 900, 1500);
  const auto circles = [&](std::int32_t metresPerUnit) {
    f.Open().CentreOn(40000000, -95000000, metresPerUnit);
    return f.Paint()->CallsOf(Op::Ellipse).size();
  };
  EXPECT_EQ(circles(20), 1u);  // 1:2,000,000
  EXPECT_EQ(circles(2), 2u);   // 1:200,000
}

}  // namespace
}  // namespace mapview_test
