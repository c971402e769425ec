// The loader links records through sweeps over cell-sorted points; this test loads randomized
// sceneries once through FacilityDatabase::LoadFiles and once through the per-file reader
// followed by the passes as plain quadratic list walks, and requires identical database dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bglc/description.h"
#include "cli/database_json.h"
#include "geo/constants.h"
#include "geo/navigation.h"
#include "ids_file.h"
#include "random_draws.h"
#include "record_census.h"
#include "scenery/association.h"
#include "scenery/facility_database.h"
#include "scenery/load_state.h"
#include "scenery/record_decode.h"
#include "scenery/scenery_file.h"
#include "scenery/scenery_reader.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;
using namespace scenery::association;

// What the reference passes did, summed over all loads, so that the comparison is known to
// have covered every branch worth covering.
struct PassCounts {
  int duplicatesDropped = 0;
  int runwaysFirstPass = 0;
  int runwaysSecondPass = 0;
  // Runways with two or more airports at exactly the least distance, where the order of the
  // airport list decides.
  int secondPassTies = 0;
  int runwaysUnlinked = 0;
  int atisLinked = 0;
  // Airports that already had an ATIS when a load brought another one.
  int atisReplaced = 0;
  int ilsNarrow = 0;
  int ilsWide = 0;
  int ilsReplaced = 0;
  int wideFitAtNarrowEnd = 0;  // a wide fit refused because the end matched narrowly
  int ilsUnmatched = 0;
  int markersSmallBox = 0;
  int markersLargeBox = 0;
  int markersUnlinked = 0;
  int markersAfterIlsRanOut = 0;  // inside a box of an ILS the marker passes never reached
  int idsAssigned = 0;
  // Counted per block, so one airport can add more than one when several skipped blocks hold a
  // near entry.
  int idsMissedByBlockOrder = 0;
};

// ---- Reference: the duplicate test, the passes and the identifier list as list walks ----

bool RefIsDuplicate(const AirportRecord& existing, const AirportRecord& candidate, char initial) {
  // `existing` carries its name as cleaned at loading, while `initial` comes from the candidate's
  // raw name. The two must not be mixed up, because cleaning may change the first letter.
  if (std::llabs(static_cast<long long>(existing.elevationDm) - candidate.elevationDm) >
      kElevationSlackDm) {
    return false;
  }
  const double d2 = SquaredDegrees(existing, candidate);
  const char existingInitial = existing.name.empty() ? '\0' : existing.name[0];
  return d2 < 0.000625 || (d2 <= 0.0025 && existingInitial == initial);
}

// Reads one file into `db`, replacing only the loader's airport section with a walk over the list.
// Records of the other kinds reach the pending lists through the same code on both sides, so a
// difference in the dumps points to the duplicate test or the passes.
void RefReadFile(LoadState& db, const std::string& path, LoadFlags flags, PassCounts& counts) {
  // Everything but the airports goes through the loader's own reader; airports only ever
  // land in airportList, so the order of the sections does not matter.
  ReadFile(db, path, static_cast<LoadFlags>(flags & ~kLoadAirports));
  if ((flags & kLoadAirports) == 0) return;
  SceneryFile file;
  if (!file.Open(path)) return;
  file.ForEachAirport([&](const unsigned char* p, const std::string& rawName) {
    AirportRecord candidate;
    DecodeAirportPosition(p, candidate);
    const char initial = rawName.empty() ? '\0' : rawName[0];
    // The list holds the airports of earlier files and earlier loads too, so the first one stored
    // stays and later ones near it are dropped.
    for (const AirportRecord* existing : db.airports()) {
      if (RefIsDuplicate(*existing, candidate, initial)) {
        ++counts.duplicatesDropped;
        // Leaves the lambda only: this airport is skipped and the file's next one is still read.
        return;
      }
    }
    // Made only after the duplicate test, so a dropped candidate leaves no record behind and is
    // not compared with itself.
    AirportRecord* airport = &db.NewAirport();
    airport->latMicroDeg = candidate.latMicroDeg;
    airport->lonMicroDeg = candidate.lonMicroDeg;
    airport->elevationDm = candidate.elevationDm;
    // The options stay with the airport, since a later load onto the same database can have other
    // flags; RefNumberRunways reads them again.
    airport->loadOptions = flags & kAirportOptionMask;
    airport->name = rawName;
    CleanAirportName(airport->name, airport->ident);
  });
}

// Hands out the pending runways in two passes. In the first, each airport in list order takes
// every runway that fits it, so an earlier airport wins over a nearer later one. In the second,
// each remaining runway goes to the nearest airport within the fallback distance.
void RefLinkRunways(LoadState& db, PassCounts& counts) {
  for (AirportRecord* airport : db.airports()) {
    FirstPassTotals totals = BeginFirstPass(*airport);
    // A reference to the list's own pointer: setting it to null marks the runway as taken, and
    // every later walk skips it.
    for (RunwayRecord*& runway : db.pendingRunways()) {
      if (runway == nullptr || !FitsFirstPass(*airport, *runway)) continue;
      JoinFirstPass(*airport, runway, totals);
      runway = nullptr;
      ++counts.runwaysFirstPass;
    }
    // The totals belong to one airport, so they are begun before its first join and closed before
    // the next airport starts.
    EndFirstPass(*airport, totals);
  }
  for (RunwayRecord*& runway : db.pendingRunways()) {
    if (runway == nullptr) continue;
    AirportRecord* best = nullptr;
    double bestDeg2 = 0.0;
    int atBest = 0;
    for (AirportRecord* airport : db.airports()) {
      const double d2 = SquaredDegrees(*airport, *runway);
      if (!(d2 < kRunwayFallbackDeg2)) continue;
      // Strictly less keeps the first airport of the list on a tie. The sweep in the loader has to
      // give the same answer although it may meet the airports in another order.
      if (best == nullptr || d2 < bestDeg2) {
        best = airport;
        bestDeg2 = d2;
        atBest = 1;
      } else if (d2 == bestDeg2) {
        // Exact equality is meant: airports at the same coordinates give bit-identical distances.
        ++atBest;
      }
    }
    // Out of reach of every airport: the runway stays in the pending list, where RefLoadFiles
    // counts it as unlinked.
    if (best == nullptr) continue;
    counts.secondPassTies += atBest > 1;
    JoinSecondPass(*best, runway);
    runway = nullptr;
    ++counts.runwaysSecondPass;
  }
}

// Each airport takes the first pending ATIS within reach, in list order rather than by distance,
// and then stops. A second one nearby is left for a later airport.
void RefLinkAtis(LoadState& db, PassCounts& counts) {
  for (AirportRecord* airport : db.airports()) {
    for (AtisRecord*& atis : db.pendingAtis()) {
      if (atis == nullptr || SquaredDegrees(*airport, *atis) > kRunwayNearDeg2) continue;
      if (airport->atis != nullptr) {
        // The old ATIS came from an earlier load, as an airport takes at most one in this pass. It
        // is freed before the pointer to it is overwritten.
        db.Free(airport->atis);
        ++counts.atisReplaced;
      }
      airport->atis = atis;
      atis = nullptr;
      ++counts.atisLinked;
      break;
    }
  }
}

// Gives one runway end the first candidate that fits at this tolerance, not the best one, so the
// order of `candidates` is part of the result. Returns whether the end got an ILS.
bool RefMatchEnd(LoadState& db, RunwayRecord& runway, int end, double tolerance,
                 std::vector<IlsRecord*>& candidates, PassCounts& counts) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!IlsFitsRunwayEnd(runway, end, tolerance, *candidates[i])) continue;
    // Counted before StoreIls, while the slot still shows whether the end had an ILS from before.
    counts.ilsReplaced += (end == 1 ? runway.ils1 : runway.ils2) != nullptr;
    ++(tolerance == 1.0 ? counts.ilsNarrow : counts.ilsWide);
    StoreIls(db, runway, end, candidates[i]);
    // The runway has the ILS now. Left in the list it could be given to a second end, or be freed
    // with the unmatched ones. Erasing keeps the order of the rest.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

// Offers every pending marker to one ILS. A marker must lie inside the box and also be given a
// slot; one that is refused stays pending for the next ILS or for the larger box.
void RefAttachMarkers(LoadState& db, IlsRecord* ils, const RunwayRecord& runway, double boxNm,
                      double angleDeg, int& attached) {
  if (ils == nullptr) return;
  const MarkerBox box = MakeMarkerBox(*ils, boxNm);
  for (MarkerRecord*& marker : db.pendingMarkers()) {
    if (marker == nullptr || !InsideBox(box, *marker)) continue;
    // MarkerSlot answers with the address of the ILS's pointer to fill, or null when the marker is
    // not accepted.
    if (MarkerRecord** slot = MarkerSlot(*ils, *marker, box, angleDeg, runway.length)) {
      *slot = marker;
      marker = nullptr;
      ++attached;
    }
  }
}

// Pending markers inside the large box of an ILS of `from` or a later airport.
int MarkersNearIlsFrom(LoadState& db, const AirportRecord* from) {
  // Counts pairs of marker and ILS, so a marker inside the boxes of two ILS counts twice. The
  // callers only need to know that such cases occurred.
  int near = 0;
  const auto first = std::find(db.airports().begin(), db.airports().end(), from);
  for (auto it = first; it != db.airports().end(); ++it) {
    for (const RunwayRecord* runway : (*it)->runways) {
      for (const IlsRecord* ils : {runway->ils1, runway->ils2}) {
        if (ils == nullptr) continue;
        const MarkerBox box = MakeMarkerBox(*ils, 10.0);
        for (const MarkerRecord* marker : db.pendingMarkers()) {
          near += marker != nullptr && InsideBox(box, *marker);
        }
      }
    }
  }
  return near;
}

// Works airport by airport: collect the ILS within reach, match them to runway ends narrowly and
// then widely, free the rest, then attach markers. Airports earlier in the list therefore have
// first claim on both ILS and markers.
void RefLinkIlsAndMarkers(LoadState& db, PassCounts& counts) {
  for (AirportRecord* airport : db.airports()) {
    // The walk ends as soon as no ILS is pending. Later airports then get no markers either, even
    // for ILS they hold from earlier loads, and the indexed loader must stop at the same point.
    if (std::none_of(db.pendingIls().begin(), db.pendingIls().end(),
                     [](const IlsRecord* ils) { return ils != nullptr; })) {
      counts.markersAfterIlsRanOut += MarkersNearIlsFrom(db, airport);
      break;
    }
    // An airport without runways takes no ILS, which leaves those around it to later airports.
    if (airport->runways.empty()) continue;
    std::vector<IlsRecord*> candidates;
    for (IlsRecord*& ils : db.pendingIls()) {
      if (ils == nullptr || SquaredDegrees(*airport, *ils) > kRunwayNearDeg2) continue;
      candidates.push_back(ils);
      // Taken out of the pending list before any match is tried, so a later airport cannot have it
      // even if no runway here fits.
      ils = nullptr;
    }
    std::set<std::pair<const RunwayRecord*, int>> narrow;
    // The narrow round covers all runways before the wide one starts. Otherwise a runway could
    // take by a wide fit the ILS that fits its parallel neighbour narrowly.
    for (RunwayRecord* runway : airport->runways) {
      for (int end = 1; end <= 2; ++end) {
        if (RefMatchEnd(db, *runway, end, 1.0, candidates, counts)) narrow.insert({runway, end});
      }
    }
    for (RunwayRecord* runway : airport->runways) {
      for (int end = 1; end <= 2; ++end) {
        // Only ends without a narrow match in this load get a wide try. An ILS left from an
        // earlier load does not protect an end, so a wide fit can still replace it.
        if (narrow.count({runway, end}) == 0) {
          RefMatchEnd(db, *runway, end, 2.0, candidates, counts);
          continue;
        }
        counts.wideFitAtNarrowEnd += std::any_of(
            candidates.begin(), candidates.end(),
            [&](const IlsRecord* ils) { return IlsFitsRunwayEnd(*runway, end, 2.0, *ils); });
      }
    }
    // Ends that took an ILS have erased it from the list, so these are the unmatched ones and
    // belong to nobody else. The size read below is unaffected by freeing what the pointers lead
    // to.
    for (IlsRecord* ils : candidates) db.Free(ils);
    counts.ilsUnmatched += static_cast<int>(candidates.size());
    // All ILS of the airport try the small box before any tries the large one, so a marker close
    // to one ILS is not lost to a neighbour's wider reach.
    for (RunwayRecord* runway : airport->runways) {
      RefAttachMarkers(db, runway->ils1, *runway, 6.0, 3.0, counts.markersSmallBox);
      RefAttachMarkers(db, runway->ils2, *runway, 6.0, 3.0, counts.markersSmallBox);
    }
    for (RunwayRecord* runway : airport->runways) {
      RefAttachMarkers(db, runway->ils1, *runway, 10.0, 8.0, counts.markersLargeBox);
      RefAttachMarkers(db, runway->ils2, *runway, 10.0, 8.0, counts.markersLargeBox);
    }
  }
}

// Blocks of 2700 entries; a block is searched only when its last entry reaches the airport's
// latitude, and the first entry within one minute of arc wins.
void RefAssignIds(LoadState& db, const std::string& programDir, PassCounts& counts) {
  std::FILE* file = std::fopen((programDir + "/arpt_ids.txt").c_str(), "r");
  if (file == nullptr) return;
  struct Entry {
    double lat = 0, lon = 0;
    char ident[64] = {};
  };
  std::vector<std::vector<Entry>> blocks;
  // Reading stops at the first entry that does not parse. %63s leaves the last byte of the 64 for
  // the terminator.
  for (Entry e; std::fscanf(file, " %lf %lf %63s", &e.lat, &e.lon, e.ident) == 3;) {
    if (blocks.empty() || blocks.back().size() == 2700) {
      // At most 100 blocks, or 270000 entries; whatever follows is ignored.
      if (blocks.size() == 100) break;
      blocks.emplace_back();
    }
    blocks.back().push_back(e);
  }
  std::fclose(file);
  const auto near = [](double lat, double lon, const Entry& e) {
    // The limit is (1/60)², or 1/3600, in square degrees. Longitude is not scaled by latitude.
    return (lon - e.lon) * (lon - e.lon) + (lat - e.lat) * (lat - e.lat) <= 0.000277778;
  };
  for (AirportRecord* airport : db.airports()) {
    // An identifier found in the airport's name, or assigned by an earlier load, is kept.
    if (airport->ident[0] != '\0') continue;
    const double lat = airport->latMicroDeg * 1e-6;
    const double lon = airport->lonMicroDeg * 1e-6;
    const Entry* found = nullptr;
    for (const std::vector<Entry>& block : blocks) {
      // Only the last entry is tested, which suits a list sorted by latitude. If a block ends at
      // 10.0, an airport at 10.015 searches it and one at 10.03 does not, even if an entry out of
      // order lies right beside it.
      if (block.empty() || !(block.back().lat + 0.02 >= lat)) continue;
      for (const Entry& e : block) {
        if (near(lat, lon, e)) {
          found = &e;
          break;
        }
      }
      if (found != nullptr) break;
    }
    if (found != nullptr) {
      SetText(airport->ident, found->ident);
      ++counts.idsAssigned;
      continue;
    }
    // Reached only by airports that got no identifier. A near entry found now must be in a block
    // that the latitude test skipped.
    for (const std::vector<Entry>& block : blocks) {
      counts.idsMissedByBlockOrder += std::any_of(
          block.begin(), block.end(), [&](const Entry& e) { return near(lat, lon, e); });
    }
  }
}

// Runways that came without a number get the one "Calculate ID" gives when labelled.
void RefNumberRunways(LoadState& db) {
  for (const AirportRecord* airport : db.airports()) {
    for (RunwayRecord* runway : airport->runways) {
      if (runway->number != 0) continue;
      runway->number = static_cast<std::int16_t>(
          db.database().RunwayEndLabels(*runway, airport->loadOptions).number1);
    }
  }
}

// The order is part of the result. Runways come first because ILS are matched to an airport's
// runways, and centring comes before the ATIS and ILS passes because they measure from the
// airport's position. `database` may hold earlier loads, whose records take part again.
void RefLoadFiles(FacilityDatabase& database, const std::vector<std::string>& paths,
                  LoadFlags flags, const std::string& programDir, PassCounts& counts) {
  LoadState db(database);
  for (const std::string& path : paths) RefReadFile(db, path, flags, counts);
  RefLinkRunways(db, counts);
  for (AirportRecord* airport : db.airports()) CentreOnRunways(*airport);
  RefLinkAtis(db, counts);
  RefLinkIlsAndMarkers(db, counts);
  if ((flags & kAssignAirportIds) != 0) RefAssignIds(db, programDir, counts);
  // Counted before FreeLeftovers, while the pending lists still hold what no pass took.
  for (const RunwayRecord* runway : db.pendingRunways())
    counts.runwaysUnlinked += runway != nullptr;
  for (const MarkerRecord* marker : db.pendingMarkers())
    counts.markersUnlinked += marker != nullptr;
  FreeLeftovers(db);
  RefNumberRunways(db);
}

// ---- Randomized sceneries: clusters of close airports with their navaids ----

struct RunwayPlan {
  double lat = 0, lon = 0, headingDeg = 0;
  int lengthFt = 0, widthFt = 0;
};

// What the generator remembers of a place between loads: a later load uses the point, elevation
// and runway plans to add records that compete with the stored ones.
struct Site {
  double lat = 0, lon = 0, elevM = 0;
  std::string name;
  std::vector<RunwayPlan> runways;
};

double Normalized(double deg) {
  // fmod keeps the sign of its argument, so -90 stays -90 and needs a turn added to become 270;
  // 725 becomes 5.
  const double d = std::fmod(deg, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// Every choice comes from one seeded stream, so a seed gives the same sceneries again. Adding,
// removing or reordering a single draw changes everything generated after it, and with it the
// cases each seed covers.
class SceneryGenerator : private test_support::RandomDraws {
 public:
  explicit SceneryGenerator(std::uint32_t seed) : RandomDraws(seed) {}

  // One load: new regions of sites, and additions around the sites of earlier loads (more
  // airports, ILS for their runways, ATIS) so that a later load replaces and extends.
  std::vector<bglc::Description> MakeLoad(int regions, int fileCount) {
    std::vector<bglc::Description> files(static_cast<std::size_t>(fileCount));
    m_files = &files;
    // Taken before new sites are added, so only sites of earlier loads are extended.
    const std::size_t earlier = m_sites.size();
    for (std::size_t i = 0; i < earlier; ++i) {
      if (Chance(0.6)) ExtendSite(i);
    }
    for (int r = 0; r < regions; ++r) {
      const double lat = Uniform(-55, 65), lon = Uniform(-175, 175);
      const std::size_t first = m_sites.size();
      for (int s = Int(3, 6); s > 0; --s) {
        const double siteLat = lat + Uniform(-0.12, 0.12), siteLon = lon + Uniform(-0.12, 0.12);
        AddSite(siteLat, siteLon);
      }
      for (std::size_t a = first; a < m_sites.size(); ++a) {
        for (std::size_t b = a + 1; b < m_sites.size(); ++b) {
          const double dLat = m_sites[a].lat - m_sites[b].lat,
                       dLon = m_sites[a].lon - m_sites[b].lon;
          // Sites closer than 0.09 degrees get an ATIS halfway, less than 0.045 from each, so that
          // two airports compete for it and the list order shows.
          if (dLat * dLat + dLon * dLon < 0.09 * 0.09 && Chance(0.5)) {
            AddAtis((m_sites[a].lat + m_sites[b].lat) / 2, (m_sites[a].lon + m_sites[b].lon) / 2);
          }
        }
      }
    }
    // AddVor and AddNdb place their stations around a random site, so they need at least one site
    // to exist.
    for (int n = Int(3, 6); n > 0; --n) AddVor();
    for (int n = Int(2, 5); n > 0; --n) AddNdb();
    m_files = nullptr;
    return files;
  }

  // ILS (with their markers) for runways of the first airports of `db`, all near enough to
  // be taken there so that the pending ILS run out early, and markers for the ILS of the
  // later airports, which the marker passes then never see.
  std::vector<bglc::Description> MakeLateLoad(const FacilityDatabase& db, int fileCount) {
    std::vector<bglc::Description> files(static_cast<std::size_t>(fileCount));
    m_files = &files;
    // The first quarter of the list gets the new ILS, and the remaining airports get only markers.
    // As the passes go in list order, the ILS are used up before the later airports are reached.
    const std::size_t early = db.airportList.size() / 4;
    for (std::size_t i = 0; i < db.airportList.size(); ++i) {
      const AirportRecord& airport = *db.airportList[i];
      for (const RunwayRecord* runway : airport.runways) {
        // Converts stored units back to those of a plan: microdegrees to degrees and tenths of a
        // degree to degrees.
        const RunwayPlan plan{runway->latMicroDeg * 1e-6, runway->lonMicroDeg * 1e-6,
                              runway->heading * 0.1, runway->length, runway->width};
        if (i < early) {
          if (Chance(0.5)) AddIls(plan, Int(1, 2), &airport);
          continue;
        }
        for (const IlsRecord* ils : {runway->ils1, runway->ils2}) {
          if (ils == nullptr || !Chance(0.5)) continue;
          const bool glideSlope = (ils->flags & kFlagGlideSlope) != 0;
          // Placed on the approach side, opposite to the localizer's course. The runway length is
          // added to the 4 miles; a 12000 ft runway adds about 2.
          const geo::LatLon p = geo::RhumbDestination(
              (glideSlope ? ils->gsLatMicroDeg : ils->latMicroDeg) * 1e-6,
              (glideSlope ? ils->gsLonMicroDeg : ils->lonMicroDeg) * 1e-6,
              Normalized(ils->localizerCourse * 0.1 + 180), 4 + runway->length / geo::kFeetPerNm);
          File().markers.push_back({6, p.lat, p.lon, 0});
        }
      }
    }
    m_files = nullptr;
    return files;
  }

  // "lat lon ident" lines near many sites, filler across the world, sorted by latitude, and a
  // few entries put first where the block test cannot find them.
  std::string IdsFileText() {
    test_support::IdsEntries entries, misplaced;
    for (const Site& site : m_sites) {
      for (double p : {0.6, 0.25}) {
        // Offsets reach 0.02 degrees on each axis, more than the 1/60 that still matches, so some
        // entries are near misses.
        if (Chance(p)) entries.push_back(Entry(site.lat, site.lon, 0.02));
      }
      if (Chance(0.15)) misplaced.push_back(Entry(site.lat, site.lon, 0.005));
    }
    // 6000 entries fill more than two blocks of 2700, so the block test has something to skip.
    for (int n = 0; n < 6000; ++n) {
      const double lat = Uniform(-80, 80), lon = Uniform(-180, 180);
      entries.emplace_back(lat, lon, Ident());
    }
    std::sort(entries.begin(), entries.end());
    // Put in front after sorting, they fall into the first block, which ends far south. Airports
    // north of that end skip the block and miss an entry only about 0.007 degrees or less from
    // their site.
    entries.insert(entries.begin(), misplaced.begin(), misplaced.end());
    return test_support::IdsFileLines(entries, 6);
  }

 private:
  // lo..hi with a random sign.
  double Signed(double lo, double hi) {
    const double sign = Chance(0.5) ? 1 : -1;
    return sign * Uniform(lo, hi);
  }
  bglc::Description& File() {
    // A random file for each record, so an airport and its runways or ILS are often split across
    // files and must be linked across them.
    return (*m_files)[static_cast<std::size_t>(Int(0, static_cast<int>(m_files->size()) - 1))];
  }

  std::string Ident() { return Letters(Chance(0.1) ? Int(6, 7) : Int(3, 4)); }
  // An identifier-list entry within `spreadDeg` of a point.
  std::tuple<double, double, std::string> Entry(double lat, double lon, double spreadDeg) {
    const double entryLat = lat + Uniform(-spreadDeg, spreadDeg);
    const double entryLon = lon + Uniform(-spreadDeg, spreadDeg);
    return {entryLat, entryLon, Ident()};
  }
  std::string NameWithInitial(char initial) {
    static const char* const kKinds[] = {"Field",  "Municipal", "Regional",
                                         "County", "Intl",      "Airpark"};
    std::string name = std::string(1, initial) + Letters(Int(3, 7), 'a');
    name = name + " " + kKinds[Int(0, 5)];
    // Three of the seven cases add a runway or a bracketed identifier to the name, which gives
    // CleanAirportName work; the rest stay plain.
    switch (Int(0, 6)) {
      case 0:
        return name + " - Runway " + std::to_string(Int(1, 36));
      case 1:
        return name + " Rwy " + std::to_string(Int(1, 36)) + "L";
      case 2:
        return name + " [K" + Letters(3) + "]";
      default:
        return name;
    }
  }
  std::string Name() { return NameWithInitial(static_cast<char>('A' + Int(0, 25))); }
  std::string OtherInitial(const std::string& name) {
    // The shift runs from 1 to 25 in an alphabet of 26, so it cannot return to the same letter.
    // 'Y' shifted by 5 gives (24 + 5) % 26 = 3, which is 'D'.
    return NameWithInitial(static_cast<char>('A' + (name[0] - 'A' + Int(1, 25)) % 26));
  }

  geo::LatLon Scatter(double lat, double lon, double minDeg, double maxDeg) {
    const double angle = Uniform(0, 2 * 3.141592653589793), d = Uniform(minDeg, maxDeg);
    // The distance is in plain degrees on both axes, without scaling longitude, so that it can be
    // set against limits given in degrees.
    return {lat + d * std::cos(angle), lon + d * std::sin(angle)};
  }
  // Within a few metres of `radiusDeg`: both sides of a pass's limit, and of the grids' reach.
  geo::LatLon OnEdge(double lat, double lon, double radiusDeg) {
    const double d = radiusDeg + Uniform(-4e-5, 4e-5);
    return Scatter(lat, lon, d, d);
  }
  static geo::LatLon Move(double lat, double lon, double courseDeg, double feet) {
    return geo::RhumbDestination(lat, lon, Normalized(courseDeg), feet / geo::kFeetPerNm);
  }

  void AddAirport(double lat, double lon, double elevM, const std::string& name) {
    File().airports.push_back({name, lat, lon, elevM});
  }
  // An airport named by `name` (called after the elevation offset is drawn).
  template <class MakeName>
  void AddAirportNear(const geo::LatLon& at, double elevM, MakeName name) {
    AddAirport(at.lat, at.lon, elevM, name());
  }
  void AddAtis(double lat, double lon) {
    File().atises.push_back({lat, lon, 118.0 + 0.05 * Int(0, 300), 25});
  }
  void AddMarker(int type, double lat, double lon) {
    File().markers.push_back({Chance(0.15) ? Int(4, 6) : type, lat, lon, 0});
  }

  void AddSite(double lat, double lon) {
    Site site{lat, lon, static_cast<double>(Int(0, 1600)), Name(), {}};
    AddAirport(lat, lon, site.elevM, site.name);
    if (Chance(0.25)) {  // a duplicate however it is named
      // Stays under the 0.025 degrees within which names do not matter, and 3 m is just inside the
      // elevation slack.
      const geo::LatLon p = Scatter(lat, lon, 0.002, 0.024);
      AddAirportNear(p, site.elevM + Int(-3, 3), [&] { return Name(); });
    }
    if (Chance(0.25)) {  // a duplicate by its initial when the elevations agree
      // Between 0.025 and 0.05 degrees, where the initial decides. A draw of 4 m up or down
      // exceeds the slack and keeps the airport.
      const geo::LatLon p = Scatter(lat, lon, 0.026, 0.049);
      AddAirportNear(p, site.elevM + Int(-4, 4), [&] { return NameWithInitial(site.name[0]); });
    }
    if (Chance(0.2)) {  // a close neighbour that is kept
      const geo::LatLon p = Scatter(lat, lon, 0.026, 0.049);
      AddAirportNear(p, site.elevM + Int(-3, 3), [&] { return OtherInitial(site.name); });
    }
    if (Chance(0.12)) {  // same place, another elevation: ties in the second runway pass
      // 5 to 9 m is beyond the slack, so both airports can be stored at one point and lie equally
      // far from any runway.
      AddAirportNear({lat, lon}, site.elevM + Int(5, 9), [&] { return Name(); });
    }
    if (Chance(0.15)) {
      const geo::LatLon p = OnEdge(lat, lon, Chance(0.5) ? 0.025 : 0.05);
      AddAirportNear(p, site.elevM + Int(-3, 3),
                     [&] { return Chance(0.5) ? Name() : NameWithInitial(site.name[0]); });
    }
    for (int n = Int(1, 3); n > 0; --n) AddRunwayNear(site);
    for (double p : {0.6, 0.25}) {
      if (!Chance(p)) continue;
      // Up to two ATIS per site, so an airport can leave one over for a neighbour. One in five
      // sits on the edge of reach.
      const geo::LatLon at = Chance(0.2) ? OnEdge(lat, lon, 0.05) : Scatter(lat, lon, 0, 0.045);
      AddAtis(at.lat, at.lon);
    }
    for (int n = Int(0, 2); n > 0; --n) {
      const geo::LatLon p = Scatter(lat, lon, 0, 0.15);
      AddMarker(Int(4, 6), p.lat, p.lon);
    }
    // Stored last, when the runways added above are already in its plan list.
    m_sites.push_back(std::move(site));
  }

  void ExtendSite(std::size_t index) {
    const Site site = m_sites[index];
    if (Chance(0.3))
      AddAirportNear({site.lat, site.lon}, site.elevM + Int(-2, 2), [&] { return Name(); });
    for (const RunwayPlan& plan : site.runways) {
      // These runways may have an ILS from an earlier load, which is how replacement comes about.
      if (Chance(0.35)) AddIls(plan, Int(1, 2));
    }
    if (Chance(0.4)) {
      const geo::LatLon p = Scatter(site.lat, site.lon, 0, 0.04);
      AddAtis(p.lat, p.lon);
    }
    // Passes the stored site, not the copy, so that the new runway's plan is kept for later loads.
    if (Chance(0.25)) AddRunwayNear(m_sites[index]);
  }

  void AddRunwayNear(Site& site) {
    // 70% lie within 0.035 degrees, 18% out to 0.07 and 12% out to 0.1, so that runways fall to
    // the first pass, the second pass or neither.
    const double r = Chance(0.7)   ? Uniform(0, 0.035)
                     : Chance(0.6) ? Uniform(0.035, 0.07)
                                   : Uniform(0.07, 0.1);
    const geo::LatLon centre = Chance(0.15)
                                   ? OnEdge(site.lat, site.lon, Chance(0.5) ? 0.05 : 0.0836110)
                                   : Scatter(site.lat, site.lon, r, r);
    // Braces evaluate from left to right, which fixes the order of these draws; function arguments
    // would not. One heading in ten is within 3 degrees of north, where it wraps at 360.
    RunwayPlan plan{centre.lat, centre.lon,
                    Chance(0.1) ? Normalized(Uniform(-3, 3)) : Uniform(0, 360), Int(2000, 12000),
                    Int(60, 200)};
    const double elevM = site.elevM + Int(-5, 5);
    AddRunway(site, plan, elevM);
    if (Chance(0.3)) {  // a parallel runway, sometimes close enough to share an ILS
      const double side = Chance(0.5) ? 90 : -90;
      const geo::LatLon p = Move(plan.lat, plan.lon, plan.headingDeg + side, Uniform(150, 900));
      AddRunway(site, {p.lat, p.lon, plan.headingDeg, Int(2000, 12000), plan.widthFt}, elevM);
    }
  }

  void AddRunway(Site& site, const RunwayPlan& plan, double elevM) {
    bglc::Runway r;
    r.lat = plan.lat;
    r.lon = plan.lon;
    r.elevM = elevM;
    r.headingDeg = plan.headingDeg;
    r.lengthFt = plan.lengthFt;
    r.widthFt = plan.widthFt;
    r.swapDimensions = Chance(0.3);
    const int number = static_cast<int>(std::lround(plan.headingDeg / 10.0)) % 36;
    // Headings that round to north become 36: 357 gives 36 % 36 = 0, and so does 3. One in ten
    // keeps a 0 on purpose, for RefNumberRunways and its counterpart to fill in.
    r.number = Chance(0.1) ? 0 : number == 0 ? 36 : number;
    r.designator = Int(0, 3);
    r.surface = Int(0, 4);
    r.lights = Int(0, 7);
    r.markings = Int(0, 127);
    File().runways.push_back(r);
    site.runways.push_back(plan);
    for (int end = 1; end <= 2; ++end) {
      if (Chance(0.45)) AddIls(plan, end);
      // A second ILS for the same end at times, so that two candidates compete and one may stay
      // unmatched.
      if (Chance(0.12)) AddIls(plan, end);
    }
  }

  // A localizer beyond the far end of `end`'s approach, off the centreline by a fraction of
  // the width that fits the narrow, only the wide, or no tolerance; its markers along the
  // approach at distances and angles on both sides of the two boxes.
  void AddIls(const RunwayPlan& plan, int end, const AirportRecord* within = nullptr) {
    const double course = end == 1 ? plan.headingDeg : Normalized(plan.headingDeg + 180);
    // For a 100 ft wide runway the localizer is up to 45 ft off the centreline in half the cases,
    // 55 to 95 ft in 30%, and 110 to 300 ft in the rest. The gaps keep it clear of the limits
    // themselves.
    const double u = Chance(0.5)   ? Uniform(0, 0.45)
                     : Chance(0.6) ? Uniform(0.55, 0.95)
                                   : Uniform(1.1, 3);
    geo::LatLon loc = Move(plan.lat, plan.lon, course, plan.lengthFt * 0.5 + Uniform(600, 1500));
    loc = Move(loc.lat, loc.lon, course + (Chance(0.5) ? 90 : -90), plan.widthFt * u);
    // With `within` given, an ILS more than 0.04 degrees from that airport is dropped, because it
    // could stay pending and keep the marker passes from ending early.
    if (within != nullptr &&
        SquaredDegrees(within->latMicroDeg, within->lonMicroDeg,
                       static_cast<std::int32_t>(loc.lat * 1e6),
                       static_cast<std::int32_t>(loc.lon * 1e6)) > 0.04 * 0.04) {
      return;
    }
    bglc::Ils ils;
    ils.ident = "I" + Letters(3);
    ils.name = "ILS " + Letters(4);
    ils.lat = loc.lat;
    ils.lon = loc.lon;
    ils.freqMHz = 108.0 + 0.05 * Int(2, 79);
    ils.rangeNm = 18;
    ils.courseDeg = Normalized(course + (Chance(0.75) ? Uniform(-4.5, 4.5) : Signed(5.5, 9)));
    ils.flags = kFlagLocalizer;
    geo::LatLon ref = loc;
    // Marker distances are meant from the approach end. The localizer stands beyond the other end,
    // so the runway length is added when measuring from it, and not when the glide slope gives the
    // reference.
    double extraNm = plan.lengthFt / geo::kFeetPerNm;
    if (Chance(0.6)) {
      // Back from the centre towards the approach end but 700 to 1200 ft short of it, then 400 ft
      // to the side.
      ref = Move(plan.lat, plan.lon, course + 180, plan.lengthFt * 0.5 - Uniform(700, 1200));
      ref = Move(ref.lat, ref.lon, course + 90, 400);
      ils.gsLat = ref.lat;
      ils.gsLon = ref.lon;
      ils.flags |= kFlagGlideSlope;
      extraNm = 0;
    }
    File().ilses.push_back(ils);
    const auto marker = [&](int type, double distanceNm) {
      const double a = Uniform(0, 1);
      // Set around the 3 and 8 degree limits of the two marker rounds: half within 2.5, 30%
      // between 3.5 and 7.5, and 20% from 9 up, which is outside both.
      const double deviation = a < 0.5   ? Signed(0, 2.5)
                               : a < 0.8 ? Signed(3.5, 7.5)
                                         : Signed(9, 20);
      const geo::LatLon p = geo::RhumbDestination(
          ref.lat, ref.lon, Normalized(ils.courseDeg + 180 + deviation), distanceNm);
      AddMarker(type, p.lat, p.lon);
    };
    // 3 to 9 miles lies on both sides of the small round's 6 mile box.
    if (Chance(0.7)) marker(6, Uniform(3, 9) + extraNm);
    if (Chance(0.6)) marker(5, Uniform(0.3, 1.3) + extraNm);
    if (Chance(0.4)) marker(4, Uniform(0.05, 0.7) + extraNm);
  }

  // The reference passes do not touch VORs or NDBs. They are there to show that linking leaves the
  // other records of a load alone.
  void AddVor() {
    const Site& site =
        m_sites[static_cast<std::size_t>(Int(0, static_cast<int>(m_sites.size()) - 1))];
    bglc::Vor vor;
    vor.ident = Letters(3);
    vor.name = "VOR " + Letters(5);
    vor.lat = site.lat + Uniform(-0.3, 0.3);
    vor.lon = site.lon + Uniform(-0.3, 0.3);
    vor.freqMHz = 112.0 + 0.05 * Int(0, 100);
    vor.varDeg = Uniform(-20, 20);
    vor.flags = static_cast<std::uint8_t>(Int(0, 3));
    File().vors.push_back(vor);
  }

  void AddNdb() {
    const Site& site =
        m_sites[static_cast<std::size_t>(Int(0, static_cast<int>(m_sites.size()) - 1))];
    bglc::Ndb ndb;
    ndb.ident = Letters(2);
    ndb.name = Letters(5);
    if (Chance(0.4)) ndb.name += " (LOM)";
    ndb.lat = site.lat + Uniform(-0.3, 0.3);
    ndb.lon = site.lon + Uniform(-0.3, 0.3);
    ndb.freqKHz = 200 + Int(0, 2000) * 0.1;
    File().ndbs.push_back(ndb);
  }

  // Borrowed from the MakeLoad or MakeLateLoad that is running and null otherwise, so File() may
  // be called only from within those two.
  std::vector<bglc::Description>* m_files = nullptr;
  std::vector<Site> m_sites;
};

// Path and both values at the first place where two dumps differ; empty when they agree.
std::string FirstDifference(const cli::Json& a, const cli::Json& b, const std::string& path) {
  const auto both = [&](const std::string& at, const cli::Json& x, const cli::Json& y) {
    return (at.empty() ? "/" : at) + ": plain " + x.dump().substr(0, 400) + "\n   indexed " +
           y.dump().substr(0, 400);
  };
  // Compared first, so that the branches below may treat `b` as the same kind of value as `a`.
  if (a.type() != b.type()) return both(path, a, b);
  if (a.is_object()) {
    for (const auto& item : a.items()) {
      if (!b.contains(item.key())) return path + "/" + item.key() + ": missing in indexed";
      std::string d = FirstDifference(item.value(), b.at(item.key()), path + "/" + item.key());
      if (!d.empty()) return d;
    }
    // Every key of `a` was found in `b` above, so equal sizes mean equal key sets.
    return a.size() == b.size() ? "" : path + ": indexed has more keys";
  }
  if (a.is_array()) {
    // The common part is compared before the lengths, so a record missing in the middle is
    // reported at its place rather than as a bare count.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      std::string d = FirstDifference(a[i], b[i], path + "/" + std::to_string(i));
      if (!d.empty()) return d;
    }
    if (a.size() != b.size()) {
      return path + ": plain has " + std::to_string(a.size()) + " items, indexed " +
             std::to_string(b.size());
    }
    return "";
  }
  return a == b ? "" : both(path, a, b);
}

TEST(AssociationEquivalence, IndexedLoadsMatchPlainListWalks) {
  // Three loads per seed, each appended onto the ones before; the third is placed from what
  // the first two left. Flag sets vary what is read.
  constexpr LoadFlags kFlags[][3] = {{0x17FF, 0x17FF, 0x07FF},
                                     {0x15FF, 0x17FF, 0x17FF},
                                     {0x1FFF, 0x07FF, 0x15FF},
                                     {0x17FF, 0x15FF, 0x07FF}};
  PassCounts counts;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SceneryGenerator generator(seed);
    // A braced list is evaluated in order, so the second load is made when the sites of the first
    // exist. The identifier file below is written after both and covers all their sites.
    std::vector<std::vector<bglc::Description>> loads = {
        generator.MakeLoad(5, 2 + static_cast<int>(seed % 2)), generator.MakeLoad(4, 3)};
    const std::filesystem::path programDir =
        std::filesystem::path(test_support::TempDir()) / ("equivalence-" + std::to_string(seed));
    std::filesystem::create_directories(programDir);
    std::ofstream(programDir / "arpt_ids.txt") << generator.IdsFileText();

    FacilityDatabase indexed, plain;
    for (std::size_t load = 0; load < 3; ++load) {
      // Made only now because it reads the runways and ILS that the first two loads left in
      // `plain`; the assertion below has shown both databases equal up to here.
      if (load == 2) loads.push_back(generator.MakeLateLoad(plain, 2));
      std::vector<std::string> paths;
      for (std::size_t f = 0; f < loads[load].size(); ++f) {
        const std::string name = "equivalence-" + std::to_string(seed) + "-" +
                                 std::to_string(load) + "-" + std::to_string(f) + ".bgl";
        paths.push_back(test_support::WriteBytes(bglc::Compile(loads[load][f]), name));
      }
      // Seeds 1 to 8 use each row of flags twice; seed 5, for example, takes row 1.
      const LoadFlags flags = kFlags[seed % 4][load];
      indexed.LoadFiles(paths, flags, programDir.string());
      RefLoadFiles(plain, paths, flags, programDir.string(), counts);
      LoadState state(indexed);
      // The loader must have linked or freed everything itself, since a leftover would take part
      // in the next load.
      ASSERT_TRUE(state.pendingRunways().empty() && state.pendingIls().empty() &&
                  state.pendingMarkers().empty() && state.pendingAtis().empty());
      const std::string difference =
          FirstDifference(cli::DatabaseJson(plain), cli::DatabaseJson(indexed), "");
      // Stops at the first difference, as later loads build on these databases and would only
      // repeat it.
      ASSERT_EQ(difference, "") << "load " << load << " with flags " << flags;
      EXPECT_EQ(test_support::Counters(indexed), test_support::Census(indexed)) << "load " << load;
    }
  }
  // Prints the coverage, so a change to the generator that makes a case rare shows before its
  // count reaches zero.
  std::cout << "duplicates " << counts.duplicatesDropped << ", runways " << counts.runwaysFirstPass
            << " + " << counts.runwaysSecondPass << " (ties " << counts.secondPassTies
            << ", unlinked " << counts.runwaysUnlinked << "), ATIS " << counts.atisLinked
            << " (replaced " << counts.atisReplaced << "), ILS " << counts.ilsNarrow << " + "
            << counts.ilsWide << " (replaced " << counts.ilsReplaced << ", wide fits refused "
            << counts.wideFitAtNarrowEnd << ", unmatched " << counts.ilsUnmatched << "), markers "
            << counts.markersSmallBox << " + " << counts.markersLargeBox << " (unlinked "
            << counts.markersUnlinked << ", never offered " << counts.markersAfterIlsRanOut
            << "), ids " << counts.idsAssigned << " (missed by block order "
            << counts.idsMissedByBlockOrder << ")\n";
  // Equal dumps prove nothing about a branch that did not run, so each kind of event must have
  // occurred at least once over all seeds. After a change to the draws, a failure here means lost
  // coverage, not a wrong loader.
  EXPECT_GT(counts.duplicatesDropped, 0);
  EXPECT_GT(counts.runwaysFirstPass, 0);
  EXPECT_GT(counts.runwaysSecondPass, 0);
  EXPECT_GT(counts.secondPassTies, 0);
  EXPECT_GT(counts.runwaysUnlinked, 0);
  EXPECT_GT(counts.atisLinked, 0);
  EXPECT_GT(counts.atisReplaced, 0);
  EXPECT_GT(counts.ilsNarrow, 0);
  EXPECT_GT(counts.ilsWide, 0);
  EXPECT_GT(counts.ilsReplaced, 0);
  EXPECT_GT(counts.wideFitAtNarrowEnd, 0);
  EXPECT_GT(counts.ilsUnmatched, 0);
  EXPECT_GT(counts.markersSmallBox, 0);
  EXPECT_GT(counts.markersLargeBox, 0);
  EXPECT_GT(counts.markersUnlinked, 0);
  EXPECT_GT(counts.markersAfterIlsRanOut, 0);
  EXPECT_GT(counts.idsAssigned, 0);
  EXPECT_GT(counts.idsMissedByBlockOrder, 0);
}

}  // namespace
