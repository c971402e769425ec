// The quick search's ranking over a small database, and what a choice does to the map.
#include "mapview/quick_search.h"

#include <gtest/gtest.h>

#include "chartlook/chart_colours.h"
#include "map_fixture.h"

namespace mapview_test {
namespace {

using mapview::SearchHit;

struct Fixture {
  scenery::FacilityDatabase db;
  Fixture() {
    Airport("KORD", "Chicago O'Hare Intl", 41.98, -87.90);
    Airport("KMDW", "Chicago Midway", 41.79, -87.75);
    Airport("KORDX", "Far Ordway Field", 30.0, -100.0);  // "ORD" inside another identifier
    Airport("", "Ordinary Strip", 41.5, -88.0);            // no identifier; "ORD" in its name
    Vor("ORD", "CHICAGO", 41.99, -87.91);
    Vor("BUU", "BURLINGTON", 42.69, -88.30);
    scenery::NdbRecord ndb;
    ndb.latMicroDeg = 42000000, ndb.lonMicroDeg = -88000000;
    scenery::SetText(ndb.ident, "OR");
    scenery::SetText(ndb.name, "ORCHARD");
    db.AddNdb(ndb);
    ndb.latMicroDeg = 41900000;
    scenery::SetText(ndb.ident, "RD");
    scenery::SetText(ndb.name, "ROMEO");
    db.AddLom(ndb);
  }
  void Airport(const char* ident, const char* name, double lat, double lon) {
    scenery::AirportRecord a;
    scenery::SetText(a.ident, ident);
    a.name = name;
    a.latMicroDeg = Micro(lat), a.lonMicroDeg = Micro(lon);
    db.AddAirport(a);
  }
  void Vor(const char* ident, const char* name, double lat, double lon) {
    scenery::VorRecord v;
    scenery::SetText(v.ident, ident);
    scenery::SetText(v.name, name);
    v.latMicroDeg = Micro(lat), v.lonMicroDeg = Micro(lon);
    db.AddVor(v);
  }
};

std::vector<std::string> Idents(const std::vector<SearchHit>& hits) {
  std::vector<std::string> out;
  for (const SearchHit& h : hits) out.push_back(h.ident.empty() ? h.name : h.ident);
  return out;
}

TEST(QuickSearch, ExactIdentifiersFirstThenNearestToTheCentre) {
  Fixture f;
  const struct {
    const char* text;
    double lat, lon;  // the view's centre
    std::vector<std::string> expected;
  } cases[] = {
      // Only the VOR's identifier is exactly ORD; then identifiers and names holding it, the
      // nearest to Chicago first.
      {"ord", 41.9, -87.9, {"ORD", "KORD", "Ordinary Strip", "KORDX"}},
      // From Texas the far field comes before Chicago's; the exact VOR stays first.
      {"ORD", 30.0, -100.0, {"ORD", "KORDX", "Ordinary Strip", "KORD"}},
      {"  kord  ", 0.0, 0.0, {"KORD", "KORDX"}},
      {"chicago", 41.8, -87.76, {"KMDW", "KORD", "ORD"}},
      {"Burl", 41.9, -87.9, {"BUU"}},
      {"ROMEO", 0.0, 0.0, {"RD"}},
      {"zzz", 0.0, 0.0, {}},
      {"   ", 0.0, 0.0, {}},
      {"", 0.0, 0.0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Idents(mapview::QuickSearch(f.db, c.text, c.lat, c.lon)), c.expected);
  }
}

TEST(QuickSearch, KeepsTheBestTwentyOfMany) {
  scenery::FacilityDatabase db;
  // Fifty VORs "V00".."V49" along a parallel, the first the farthest from the centre at 0 E.
  for (int i = 0; i < 50; ++i) {
    scenery::VorRecord v;
    char ident[8];
    std::snprintf(ident, sizeof ident, "V%02d", i);
    scenery::SetText(v.ident, ident);
    v.latMicroDeg = 0, v.lonMicroDeg = Micro(49 - i);
    db.AddVor(v);
  }
  const std::vector<SearchHit> hits = mapview::QuickSearch(db, "v", 0.0, 0.0);
  ASSERT_EQ(hits.size(), 20u);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "V%02zu", 49 - i);
    EXPECT_EQ(hits[i].ident, expected);
    EXPECT_EQ(hits[i].kind, SearchHit::Kind::Vor);
    if (i > 0) {
      EXPECT_GE(hits[i].distanceNm, hits[i - 1].distanceNm);
    }
  }
  // An exact identifier beats every nearer match.
  const std::vector<SearchHit> exact = mapview::QuickSearch(db, "V00", 0.0, 0.0, 3);
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_TRUE(exact[0].exactIdent);
  EXPECT_NEAR(exact[0].distanceNm, 49 * 60.0, 1.0);
}

TEST(QuickSearch, HitsPointAtTheirRecords) {
  Fixture f;
  for (const SearchHit& hit : mapview::QuickSearch(f.db, "r", 41.9, -87.9)) {
    SCOPED_TRACE(hit.ident);
    switch (hit.kind) {
      case SearchHit::Kind::Airport:
        ASSERT_NE(hit.airport, nullptr);
        EXPECT_EQ(hit.latMicroDeg, hit.airport->latMicroDeg);
        break;
      case SearchHit::Kind::Vor:
        ASSERT_NE(hit.vor, nullptr);
        EXPECT_EQ(hit.lonMicroDeg, hit.vor->lonMicroDeg);
        break;
      case SearchHit::Kind::Ndb:
      case SearchHit::Kind::Locator:
        ASSERT_NE(hit.ndb, nullptr);
        EXPECT_EQ(hit.latMicroDeg, hit.ndb->latMicroDeg);
        EXPECT_EQ(hit.kind == SearchHit::Kind::Locator, hit.ident == "RD");
        break;
    }
  }
}

TEST(QuickSearchChoice, CentresAt500000AsFindDoesAndRingsTheChoiceUntilItsTimer) {
  for (const platform::MapMode mode : {platform::MapMode::HighMetric, platform::MapMode::LowMetric}) {
    MapFixture map;
    scenery::VorRecord& vor = map.AddVor(40.0, -100.0, 11000, "TST");
    map.settings.chartVor = 0;
    mapview::CMapView& view = map.Open(mode);
    ASSERT_FALSE(view.Shown().vor);
    const std::vector<SearchHit> hits = mapview::QuickSearch(map.db, "tst", 40.0, -100.0);
    ASSERT_EQ(hits.size(), 1u);
    view.GoTo(hits[0]);
    EXPECT_TRUE(view.Shown().vor);
    EXPECT_EQ(std::int64_t{view.MetresPerUnit()} * view.UnitsPerMetre(), 500000);
    // The VOR sits in the middle of the window.
    const Point at = DeviceOf(view, 40.0, -100.0);
    EXPECT_NEAR(at.x, 400, 2);
    EXPECT_NEAR(at.y, 500, 2);
    EXPECT_TRUE(map.window.TimerRunning(mapview::CMapView::kChosenTimer));
    // A red ring around it on the screen, not on paper.
    auto rings = [&](bool printing) {
      int count = 0;
      for (const Call& call : map.Paint(printing)->CallsOf(Op::Ellipse))
        if (call.pen.colour == chartlook::ChartColour(chartlook::kRed)) ++count;
      return count;
    };
    EXPECT_EQ(rings(false), 1);
    EXPECT_EQ(rings(true), 0);
    const int paints = map.window.invalidateCount;
    view.OnTimer(mapview::CMapView::kChosenTimer);
    EXPECT_FALSE(view.ChosenShown());
    EXPECT_FALSE(map.window.TimerRunning(mapview::CMapView::kChosenTimer));
    EXPECT_EQ(map.window.invalidateCount, paints + 1);
    EXPECT_EQ(rings(false), 0);
    (void)vor;
  }
}

}  // namespace
}  // namespace mapview_test
