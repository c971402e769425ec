// The bundled Chicago sample was made from FlightGear's data; loading the same region
// straight from that data must give the same facilities, field by field, within what the
// scenery encoding rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "data_text.h"
#include "scenery/facility_database.h"

namespace {

using namespace scenery;

constexpr double kNorth = 43.5, kSouth = 40.5, kEast = -86.0, kWest = -89.5;
// Positions: the scenery file keeps runways to the metre and navaids in 24-bit units (about
// 1.2 m); 30 millionths of a degree is about 3 m.
constexpr int kPositionMicroDeg = 30;
constexpr int kElevationDm = 6;  // whole metres in the sample, feet in the data
constexpr int kAngleTenths = 2;  // two decimals in the sample, 1/65536 turn in the file

std::string Fixture(const char* name) { return std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/simdata/fixtures/" + name; }

struct Loaded {
  FacilityDatabase sample, source;
  Loaded() {
    sample.LoadFiles({std::string(PELMAR_TEST_BINARY_DIR) + "/data/c/fltsim5/scenery/chicago.bgl"}, kDefaultLoadFlags);
    simdata_test::Load(source, {Fixture("chicago_apt.dat.gz"), Fixture("chicago_nav.dat.gz")});
  }
};

const Loaded& Both() {
  static const Loaded loaded;
  return loaded;
}

bool Inside(std::int32_t lat, std::int32_t lon, double margin = 0) {
  return lat * 1e-6 >= kSouth + margin && lat * 1e-6 <= kNorth - margin && lon * 1e-6 >= kWest + margin &&
         lon * 1e-6 <= kEast - margin;
}

template <class A, class B>
void ExpectSamePlace(const A& a, const B& b, const std::string& what) {
  EXPECT_NEAR(a.latMicroDeg, b.latMicroDeg, kPositionMicroDeg) << what;
  EXPECT_NEAR(a.lonMicroDeg, b.lonMicroDeg, kPositionMicroDeg) << what;
}

int AngleDifference(int a, int b) {
  const int d = std::abs(a - b) % 3600;
  return std::min(d, 3600 - d);
}

std::map<std::string, const AirportRecord*> ByIdent(const FacilityDatabase& db) {
  std::map<std::string, const AirportRecord*> map;
  for (const AirportRecord* a : db.airportList) map.emplace(ToString(a->ident), a);
  return map;
}

// Links the data names that the sample's file, linking by geometry, could not make: an ILS
// whose localizer stands off the runway's line, a marker outside the search box.
struct Added {
  int ils = 0, markers = 0;
};

void ExpectSameIls(const IlsRecord* s, const IlsRecord* d, const std::string& what, Added& added) {
  if (s == nullptr) {
    added.ils += d != nullptr;
    return;
  }
  ASSERT_NE(d, nullptr) << what;
  EXPECT_EQ(ToString(s->ident), ToString(d->ident)) << what;
  ExpectSamePlace(*s, *d, what);
  EXPECT_EQ(s->frequency, d->frequency) << what;
  EXPECT_EQ(s->flags, d->flags) << what;
  EXPECT_LE(AngleDifference(s->localizerCourse, d->localizerCourse), kAngleTenths) << what;
  EXPECT_NEAR(s->gsAngle, d->gsAngle, 1) << what;
  EXPECT_NEAR(s->gsLatMicroDeg, d->gsLatMicroDeg, kPositionMicroDeg) << what;
  EXPECT_NEAR(s->gsLonMicroDeg, d->gsLonMicroDeg, kPositionMicroDeg) << what;
  EXPECT_NEAR(s->elevationDm, d->elevationDm, kElevationDm + 10) << what;  // 16-bit metres x 10
  EXPECT_EQ(s->range, d->range) << what;
  // The sample's variation is the magnetic model's at the station; the reader interpolates
  // the bundled whole-degree grid made from the same model.
  EXPECT_LE(AngleDifference(s->variation, d->variation), 3) << what;
  for (auto slot : {&IlsRecord::innerMarker, &IlsRecord::middleMarker, &IlsRecord::outerMarker}) {
    if (s->*slot == nullptr) {
      added.markers += d->*slot != nullptr;
      continue;
    }
    ASSERT_NE(d->*slot, nullptr) << what;
    ExpectSamePlace(*(s->*slot), *(d->*slot), what + " marker");
  }
}

TEST(SampleEquivalence, AirportsRunwaysAtisAndIlsMatch) {
  const Loaded& l = Both();
  ASSERT_GT(l.sample.airportCount, 500);
  const auto source = ByIdent(l.source);
  int compared = 0, moved = 0;
  Added added;
  for (const AirportRecord* s : l.sample.airportList) {
    const std::string ident = ToString(s->ident);
    if (ident.empty()) continue;  // a name without an identifier cannot be matched
    SCOPED_TRACE(ident);
    const auto it = source.find(ident);
    ASSERT_NE(it, source.end());
    const AirportRecord& d = *it->second;
    ++compared;
    ASSERT_EQ(s->atis == nullptr, d.atis == nullptr);
    if (s->atis != nullptr) {
      EXPECT_EQ(s->atis->frequency, d.atis->frequency);
    }
    EXPECT_EQ(s->lighting, d.lighting);
    // The sample's scenery file cannot say which airport a runway is of: the reader joins it
    // to a near one, so that Grissom ARB takes the runway of Caldwell Field next door. A
    // runway on one side only must then be another airport's on the other.
    // Crossing runways may share their centre: a runway is known by its centre and heading.
    const auto samePlace = [](const RunwayRecord* x, const RunwayRecord* r) {
      return std::abs(x->latMicroDeg - r->latMicroDeg) <= kPositionMicroDeg &&
             std::abs(x->lonMicroDeg - r->lonMicroDeg) <= kPositionMicroDeg &&
             AngleDifference(x->heading, r->heading) <= kAngleTenths;
    };
    const auto heldElsewhere = [&](const FacilityDatabase& db, const AirportRecord* owner, const RunwayRecord* r) {
      return std::any_of(db.airportList.begin(), db.airportList.end(), [&](const AirportRecord* o) {
        return o != owner && std::any_of(o->runways.begin(), o->runways.end(),
                                         [&](const RunwayRecord* x) { return samePlace(x, r); });
      });
    };
    std::vector<std::pair<const RunwayRecord*, const RunwayRecord*>> pairs;
    for (const RunwayRecord* r : s->runways) {
      const auto match = std::find_if(d.runways.begin(), d.runways.end(), [&](auto* x) { return samePlace(x, r); });
      if (match != d.runways.end()) {
        pairs.emplace_back(r, *match);
      } else {
        EXPECT_TRUE(heldElsewhere(l.source, &d, r)) << "runway " << r->number << " of the sample only";
        ++moved;
      }
    }
    for (const RunwayRecord* r : d.runways) {
      if (std::none_of(s->runways.begin(), s->runways.end(), [&](auto* x) { return samePlace(x, r); })) {
        EXPECT_TRUE(heldElsewhere(l.sample, s, r)) << "runway " << r->number << " of the data only";
        ++moved;
      }
    }
    // The airport stands on its runways, and takes the elevation of the highest.
    if (pairs.size() == s->runways.size() && pairs.size() == d.runways.size()) {
      ExpectSamePlace(*s, d, ident);
      EXPECT_NEAR(s->elevationDm, d.elevationDm, kElevationDm);
      EXPECT_EQ(s->longestRunway, d.longestRunway);  // the labels' "L 130", hundreds of feet
    }
    for (const auto& [sa, sb] : pairs) {
      const RunwayRecord& a = *sa;
      const RunwayRecord& b = *sb;
      const std::string what = ident + " runway " + std::to_string(a.number);
      ExpectSamePlace(a, b, what);
      EXPECT_LE(AngleDifference(a.heading, b.heading), kAngleTenths) << what;
      EXPECT_NEAR(a.length, b.length, 1) << what;
      EXPECT_NEAR(a.width, b.width, 1) << what;
      EXPECT_EQ(a.number, b.number) << what;
      EXPECT_EQ(a.designator, b.designator) << what;
      EXPECT_EQ(a.surface, b.surface) << what;
      EXPECT_EQ(a.markings, b.markings) << what;
      EXPECT_EQ(a.lights, b.lights) << what;
      EXPECT_NEAR(a.displaced1, b.displaced1, 1) << what;
      EXPECT_NEAR(a.displaced2, b.displaced2, 1) << what;
      EXPECT_NEAR(a.extension1, b.extension1, 1) << what;
      EXPECT_NEAR(a.extension2, b.extension2, 1) << what;
      EXPECT_EQ(a.thresholdLights1, b.thresholdLights1) << what;
      EXPECT_EQ(a.thresholdLights2, b.thresholdLights2) << what;
      EXPECT_EQ(a.approachLights1, b.approachLights1) << what;
      EXPECT_EQ(a.approachLights2, b.approachLights2) << what;
      EXPECT_EQ(a.strobes1, b.strobes1) << what;
      EXPECT_EQ(a.strobes2, b.strobes2) << what;
      EXPECT_EQ(a.vasiType1, b.vasiType1) << what;
      EXPECT_EQ(a.vasiType2, b.vasiType2) << what;
      EXPECT_NEAR(a.vasiSlope1, b.vasiSlope1, 1) << what;
      EXPECT_NEAR(a.vasiSlope2, b.vasiSlope2, 1) << what;
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.vasiData1[i], b.vasiData1[i], 1) << what;
        EXPECT_NEAR(a.vasiData2[i], b.vasiData2[i], 1) << what;
      }
      ExpectSameIls(a.ils1, b.ils1, what + " ILS 1", added);
      ExpectSameIls(a.ils2, b.ils2, what + " ILS 2", added);
    }
  }
  EXPECT_GT(compared, 500);
  // Few of either kind. About one airport in ten of the sample holds a neighbour's runway
  // (each such runway counts on both sides here); two of its 52 ILS the data names are lost
  // to the geometric test, and a dozen markers to the search box.
  EXPECT_LT(moved, compared / 5);
  EXPECT_LE(added.ils * 10, l.sample.ilsCount);
  EXPECT_LE(added.markers * 4, l.sample.markerCount);
}

TEST(SampleEquivalence, EveryPavedAirportOfTheRegionIsInTheSample) {
  const Loaded& l = Both();
  const auto sample = ByIdent(l.sample);
  int checked = 0;
  for (const AirportRecord* d : l.source.airportList) {
    // Away from the edges, where the two sides may place an airport on either side.
    if (!Inside(d->latMicroDeg, d->lonMicroDeg, 0.01) || d->name.starts_with("[X]")) continue;
    const bool paved = std::any_of(d->runways.begin(), d->runways.end(),
                                   [](const RunwayRecord* r) { return r->surface == 1 || r->surface == 2; });
    if (!paved || ToString(d->ident).empty()) continue;
    ++checked;
    EXPECT_TRUE(sample.count(ToString(d->ident))) << ToString(d->ident) << " " << d->name;
  }
  EXPECT_GT(checked, 50);
}

template <class Record>
std::map<std::string, const Record*> Stations(const std::vector<Record*>& list) {
  std::map<std::string, const Record*> map;
  for (const Record* r : list) {
    if (Inside(r->latMicroDeg, r->lonMicroDeg)) map.emplace(ToString(r->ident) + " " + std::to_string(r->frequency), r);
  }
  return map;
}

TEST(SampleEquivalence, VorsNdbsAndLocatorsMatch) {
  const Loaded& l = Both();
  const auto compare = [](const auto& sample, const auto& source, const char* kind) {
    EXPECT_GT(sample.size(), 10u) << kind;
    EXPECT_EQ(sample.size(), source.size()) << kind;
    for (const auto& entry : sample) {
      const std::string& key = entry.first;
      const auto* s = entry.second;
      const auto it = source.find(key);
      ASSERT_NE(it, source.end()) << kind << " " << key;
      const auto& d = *it->second;
      ExpectSamePlace(*s, d, key);
      EXPECT_EQ(ToString(s->name), ToString(d.name)) << key;
      EXPECT_EQ(s->range, d.range) << key;
      EXPECT_NEAR(s->elevationDm, d.elevationDm, kElevationDm + 10) << key;
      if constexpr (requires { s->flags; }) {
        EXPECT_EQ(s->flags, d.flags) << key;
        EXPECT_LE(AngleDifference(s->variation, d.variation), 1) << key;
      }
    }
  };
  compare(Stations(l.sample.vorList), Stations(l.source.vorList), "VOR");
  compare(Stations(l.sample.ndbList), Stations(l.source.ndbList), "NDB");
  compare(Stations(l.sample.lomList), Stations(l.source.lomList), "LOM");
}

}  // namespace
