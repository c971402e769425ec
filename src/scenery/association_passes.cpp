#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geo/navigation.h"
#include "scenery/association.h"
#include "scenery/cell_points.h"

// The linking passes of a load. Each pass finds its nearby pairs by walking both sides sorted
// by cell, then settles them in the order the passes are defined in: list order of the
// airports, of the pending records and of the runways.
namespace scenery {

namespace {

using namespace association;

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// How far apart in latitude or longitude (millionths of a degree) two points within the
// squared distance `deg2` can be, with a margin for rounding.
std::int32_t Reach(double deg2) {
  return static_cast<std::int32_t>(std::ceil(std::sqrt(deg2) * 1e6 * 1.001)) + 1;
}

// The records' positions with their elevations.
// Working space handed from pass to pass of a load: the sorts' buffer and the storage of the
// point sets a pass is done with, so that each pass writes into memory already touched
// instead of fresh pages.
class Scratch {
 public:
  std::vector<CellPoints::Point> sort;

  CellPoints NewPoints() {
    CellPoints points;
    if (!m_spare.empty()) {
      auto largest = std::max_element(m_spare.begin(), m_spare.end(),
                                      [](auto& a, auto& b) { return a.capacity() < b.capacity(); });
      points.Adopt(std::move(*largest));
      m_spare.erase(largest);
    }
    return points;
  }
  void Recycle(CellPoints& points) { m_spare.push_back(points.Release()); }

 private:
  std::vector<std::vector<CellPoints::Point>> m_spare;
};

template <class T>
CellPoints PointsOf(const std::vector<T*>& records, Scratch& scratch) {
  CellPoints points = scratch.NewPoints();
  points.Reserve(records.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const T* record = records[i];
    if (record == nullptr) continue;
    if constexpr (requires { record->elevationDm; }) {
      points.Add(record->latMicroDeg, record->lonMicroDeg, i, record->elevationDm);
    } else {
      points.Add(record->latMicroDeg, record->lonMicroDeg, i);
    }
  }
  points.Sort(scratch.sort);
  return points;
}

// Indices 0..count-1 grouped by owner[i] (kNone: none), each group in index order; the group
// of owner o is order[start[o]] .. order[start[o + 1] - 1].
struct Groups {
  std::vector<std::uint32_t> start;
  std::vector<std::uint32_t> order;
  std::size_t Size(std::size_t o) const { return start[o + 1] - start[o]; }
};

Groups GroupByOwner(const std::vector<std::uint32_t>& owner, std::size_t owners) {
  Groups g;
  g.start.assign(owners + 2, 0);
  for (std::uint32_t o : owner) {
    if (o != kNone) ++g.start[o + 2];
  }
  for (std::size_t o = 2; o < g.start.size(); ++o) g.start[o] += g.start[o - 1];
  g.order.resize(g.start.back());
  for (std::uint32_t i = 0; i < owner.size(); ++i) {
    if (owner[i] != kNone) g.order[g.start[owner[i] + 1]++] = i;
  }
  g.start.pop_back();
  return g;
}

// What the passes read of every airport, taken from the records in one walk.
struct Site {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
  bool hasRunways = false;
  bool negativeLongest = false;  // only AddAirport makes one; the first pass rounds it
};

std::vector<Site> SitesOf(const std::vector<AirportRecord*>& airports) {
  std::vector<Site> sites;
  sites.reserve(airports.size());
  for (const AirportRecord* airport : airports) {
    sites.push_back({airport->latMicroDeg, airport->lonMicroDeg, airport->elevationDm,
                     !airport->runways.empty(), airport->longestRunway < 0});
  }
  return sites;
}

// Airports with their elevations, or whether they have runways.
enum class SiteExtra { kElevation, kHasRunways };
CellPoints PointsOf(const std::vector<Site>& sites, SiteExtra extra, Scratch& scratch) {
  CellPoints points = scratch.NewPoints();
  points.Reserve(sites.size());
  for (std::uint32_t a = 0; a < sites.size(); ++a) {
    const Site& site = sites[a];
    points.Add(site.latMicroDeg, site.lonMicroDeg, a,
               extra == SiteExtra::kElevation ? site.elevationDm : site.hasRunways);
  }
  points.Sort(scratch.sort);
  return points;
}

// Where an airport's runways are final: its position, and the numbers "Calculate ID" gives.
void Settle(LoadState& db, AirportRecord& airport, Site& site) {
  db.NumberRunways(airport);
  CentreOnRunways(airport);
  site.latMicroDeg = airport.latMicroDeg;
  site.lonMicroDeg = airport.lonMicroDeg;
  site.hasRunways = !airport.runways.empty();
}

// Both runway passes from one walk over the pairs, then each airport settled while its
// records are at hand (runway numbers, position). A runway joins the first airport in list
// order that it fits: an airport changes only its own totals in the first pass, so what it
// takes does not depend on the airports before it. Failing that it joins the nearest airport
// close enough. Airports that came with this load (`firstNewAirport` on) and have no runway
// are left as they are; `sites` follows the airports.
// Returns the airports' points sorted as the pass found them, before they were centred.
CellPoints LinkRunwaysAndSettle(LoadState& db, std::vector<Site>& sites,
                                std::size_t firstNewAirport, Scratch& scratch) {
  std::vector<AirportRecord*>& airports = db.airports();
  std::vector<RunwayRecord*>& pending = db.pendingRunways();
  CellPoints airportPoints = PointsOf(sites, SiteExtra::kElevation, scratch);
  if (pending.empty()) {  // no pass runs; only the older airports have runways to centre on
    for (std::size_t a = 0; a < airports.size(); ++a) {
      if (a < firstNewAirport || sites[a].hasRunways) Settle(db, *airports[a], sites[a]);
    }
    return airportPoints;
  }
  std::vector<std::uint32_t> first(pending.size(), kNone);
  std::vector<std::uint32_t> nearest(pending.size(), kNone);
  struct Nearest {
    double deg2 = kRunwayFallbackDeg2;
    std::uint32_t airport = kNone;
  };
  using Point = CellPoints::Point;
  std::uint32_t best = kNone;
  Nearest close;
  CellPoints runwayPoints = PointsOf(pending, scratch);
  ForEachPairWithin(
      runwayPoints, airportPoints, Reach(kRunwayFallbackDeg2),
      [&](const Point& r, const Point& a) {
        const double d2 =
            SquaredDegrees(a.latMicroDeg, a.lonMicroDeg, r.latMicroDeg, r.lonMicroDeg);
        if (d2 <= kRunwayNearDeg2 && a.item < best && ElevationsAgree(r.extra, a.extra)) {
          best = a.item;
        }
        if (d2 < close.deg2 ||
            (close.airport != kNone && d2 == close.deg2 && a.item < close.airport)) {
          close = {d2, a.item};
        }
      },
      [&](const Point& r) {
        first[r.item] = best;
        nearest[r.item] = close.airport;
        best = kNone;
        close = Nearest{};
      });
  scratch.Recycle(runwayPoints);
  // Airports the second pass adds to are centred after it.
  std::vector<bool> late(airports.size(), false);
  for (std::size_t r = 0; r < pending.size(); ++r) {
    if (pending[r] != nullptr && first[r] == kNone && nearest[r] != kNone) {
      late[nearest[r]] = true;
    }
  }
  const Groups groups = GroupByOwner(first, airports.size());
  for (std::size_t a = 0; a < airports.size(); ++a) {
    const std::size_t size = groups.Size(a);
    if (size == 0 && a >= firstNewAirport && !sites[a].hasRunways && !sites[a].negativeLongest &&
        !late[a]) {
      continue;
    }
    AirportRecord& airport = *airports[a];
    FirstPassTotals totals = BeginFirstPass(airport);
    if (size > 0) airport.runways.reserve(airport.runways.size() + size);
    for (std::size_t k = groups.start[a]; k < groups.start[a + 1]; ++k) {
      RunwayRecord*& runway = pending[groups.order[k]];
      JoinFirstPass(airport, runway, totals);
      runway = nullptr;
    }
    EndFirstPass(airport, totals);
    if (!late[a]) Settle(db, airport, sites[a]);
  }
  for (std::size_t r = 0; r < pending.size(); ++r) {
    if (pending[r] == nullptr || nearest[r] == kNone) continue;
    JoinSecondPass(*airports[nearest[r]], pending[r]);
    pending[r] = nullptr;
  }
  for (std::size_t a = 0; a < airports.size(); ++a) {
    if (late[a]) Settle(db, *airports[a], sites[a]);
  }
  return airportPoints;
}

// `airportPoints` may lag the airports' positions by up to `slack` (see CellPoints::Move).
void LinkAtis(LoadState& db, const CellPoints& airportPoints, std::int32_t slack,
              Scratch& scratch) {
  std::vector<AtisRecord*>& pending = db.pendingAtis();
  if (pending.empty()) return;
  const CellPoints atisPoints = PointsOf(pending, scratch);
  // (airport, ATIS) pairs close enough; each airport takes its first ATIS still pending.
  std::vector<std::uint64_t> pairs;
  using Point = CellPoints::Point;
  ForEachPairWithin(
      atisPoints, airportPoints, Reach(kRunwayNearDeg2) + slack,
      [&](const Point& t, const Point& a) {
        if (SquaredDegrees(a.latMicroDeg, a.lonMicroDeg, t.latMicroDeg, t.lonMicroDeg) <=
            kRunwayNearDeg2) {
          pairs.push_back(std::uint64_t{a.item} << 32 | t.item);
        }
      });
  std::sort(pairs.begin(), pairs.end());
  std::vector<AirportRecord*>& airports = db.airports();
  for (std::size_t k = 0; k < pairs.size();) {
    const std::uint64_t a = pairs[k] >> 32;
    std::size_t end = k;
    while (end < pairs.size() && (pairs[end] >> 32) == a) ++end;
    for (; k < end; ++k) {
      AtisRecord*& atis = pending[pairs[k] & 0xFFFFFFFF];
      if (atis == nullptr) continue;
      AirportRecord& airport = *airports[a];
      if (airport.atis != nullptr) db.Free(airport.atis);
      airport.atis = atis;
      atis = nullptr;
      break;
    }
    k = end;
  }
}

// A pending ILS of the airport being linked, with its meridional parts worked out once.
struct Candidate {
  IlsRecord* ils;
  double parts;
};

// The first candidate that fits the end leaves the candidates for the runway.
bool MatchEnd(LoadState& db, RunwayRecord& runway, RunwayEndTest& test, int end, double tolerance,
              std::vector<Candidate>& candidates) {
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    if (!test.Fits(end, tolerance, *it->ils, it->parts)) continue;
    StoreIls(db, runway, end, it->ils);
    candidates.erase(it);
    return true;
  }
  return false;
}

// Working space of the ILS and marker pass, kept from airport to airport.
struct IlsScratch {
  std::vector<Candidate> candidates;
  std::vector<RunwayEndTest> tests;
  std::vector<bool> matched;
  std::vector<std::uint32_t> near, pool;
  struct End {
    IlsRecord* ils;
    const RunwayRecord* runway;
    MarkerBox wide;
    double refParts;
    bool shared;
    std::size_t from, to;  // the wide box's markers in `pool`
  };
  std::vector<End> ends;
};

void LinkIls(LoadState& db, AirportRecord& airport, IlsScratch& s) {
  s.tests.clear();
  for (const RunwayRecord* runway : airport.runways) s.tests.emplace_back(*runway);
  // An end matched at the narrow tolerance keeps its ILS: the wide pass is for candidates
  // that fit no end narrowly, not for replacing a better fit.
  s.matched.assign(airport.runways.size() * 2, false);
  for (std::size_t r = 0; r < s.tests.size(); ++r) {
    for (int end = 1; end <= 2 && !s.candidates.empty(); ++end) {
      s.matched[r * 2 + (end - 1)] =
          MatchEnd(db, *airport.runways[r], s.tests[r], end, 1.0, s.candidates);
    }
  }
  for (std::size_t r = 0; r < s.tests.size() && !s.candidates.empty(); ++r) {
    for (int end = 1; end <= 2 && !s.candidates.empty(); ++end) {
      if (!s.matched[r * 2 + (end - 1)]) {
        MatchEnd(db, *airport.runways[r], s.tests[r], end, 2.0, s.candidates);
      }
    }
  }
  for (const Candidate& c : s.candidates) db.Free(c.ils);
  s.candidates.clear();
}

void AttachMarkers(IlsRecord& ils, const RunwayRecord& runway, const MarkerBox& box,
                   double refParts, double angleDeg, const std::vector<std::uint32_t>& near,
                   std::vector<MarkerRecord*>& pending) {
  for (std::uint32_t i : near) {
    if (MarkerRecord** slot =
            MarkerSlot(ils, *pending[i], box, refParts, angleDeg, runway.length)) {
      *slot = pending[i];
      pending[i] = nullptr;
    }
  }
}

// The pending markers inside `box`, in list order.
void MarkersInside(const MarkerBox& box, const CellPoints& markerPoints,
                   const std::vector<MarkerRecord*>& pending, std::vector<std::uint32_t>& near) {
  near.clear();
  markerPoints.ForEachNear(
      box.south, box.north, box.west, box.east, [&](const CellPoints::Point& m) {
        if (InsideBox(box, m.latMicroDeg, m.lonMicroDeg) && pending[m.item] != nullptr) {
          near.push_back(m.item);
        }
      });
  std::sort(near.begin(), near.end());
}

// Both marker passes over the ILS of one airport's runways: the narrow box, then the wide one,
// each over the runways in order. The wide box holds the narrow one unless it wraps round the
// antimeridian, so one query of it serves both passes: markers only ever leave the pending
// list, so what the wide pass finds is what the first query found, still pending. Both boxes
// of an ILS share its reference point and so its meridional parts.
void AttachAirportMarkers(AirportRecord& airport, const CellPoints& markerPoints,
                          std::vector<MarkerRecord*>& pending, IlsScratch& s) {
  constexpr double kNarrowNm = 6.0, kNarrowDeg = 3.0, kWideNm = 10.0, kWideDeg = 8.0;
  std::vector<std::uint32_t>& near = s.near;
  std::vector<std::uint32_t>& pool = s.pool;
  s.ends.clear();
  pool.clear();
  for (const RunwayRecord* runway : airport.runways) {
    for (IlsRecord* ils : {runway->ils1, runway->ils2}) {
      if (ils == nullptr) continue;
      const MarkerBox narrow = MakeMarkerBox(*ils, kNarrowNm);
      const MarkerBox wide = MakeMarkerBox(*ils, kWideNm);
      const double refParts = geo::MeridionalParts(narrow.refLat);
      const bool shared = wide.south <= narrow.south && wide.north >= narrow.north &&
                          wide.west <= narrow.west && wide.east >= narrow.east;
      IlsScratch::End end{ils, runway, wide, refParts, shared, pool.size(), pool.size()};
      if (shared) {
        MarkersInside(wide, markerPoints, pending, near);
        pool.insert(pool.end(), near.begin(), near.end());
        end.to = pool.size();
        near.clear();
        for (std::size_t k = end.from; k < end.to; ++k) {
          const MarkerRecord& m = *pending[pool[k]];
          if (InsideBox(narrow, m.latMicroDeg, m.lonMicroDeg)) near.push_back(pool[k]);
        }
      } else {
        MarkersInside(narrow, markerPoints, pending, near);
      }
      AttachMarkers(*ils, *runway, narrow, refParts, kNarrowDeg, near, pending);
      s.ends.push_back(end);
    }
  }
  for (const IlsScratch::End& end : s.ends) {
    if (end.shared) {
      near.clear();
      for (std::size_t k = end.from; k < end.to; ++k) {
        if (pending[pool[k]] != nullptr) near.push_back(pool[k]);
      }
    } else {
      MarkersInside(end.wide, markerPoints, pending, near);
    }
    AttachMarkers(*end.ils, *end.runway, end.wide, end.refParts, kWideDeg, near, pending);
  }
}

// Airports from `firstNewAirport` on came with this load: their runways hold only the ILS this
// pass gives them, while older airports may keep those of earlier loads.
void LinkIlsAndMarkers(LoadState& db, const CellPoints& airportPoints, std::int32_t slack,
                       const std::vector<Site>& sites, std::size_t firstNewAirport,
                       Scratch& scratch) {
  std::vector<IlsRecord*>& pending = db.pendingIls();
  std::size_t left = 0;
  for (IlsRecord* ils : pending) left += ils != nullptr;
  if (left == 0) return;
  std::vector<AirportRecord*>& airports = db.airports();
  // Each ILS is a candidate of the first airport with runways close enough.
  std::vector<std::uint32_t> owner(pending.size(), kNone);
  std::uint32_t best = kNone;
  using Point = CellPoints::Point;
  ForEachPairWithin(
      PointsOf(pending, scratch), airportPoints, Reach(kRunwayNearDeg2) + slack,
      [&](const Point& i, const Point& a) {
        if (a.extra != 0 && a.item < best &&
            SquaredDegrees(a.latMicroDeg, a.lonMicroDeg, i.latMicroDeg, i.lonMicroDeg) <=
                kRunwayNearDeg2) {
          best = a.item;
        }
      },
      [&](const Point& i) {
        owner[i.item] = best;
        best = kNone;
      });
  const Groups groups = GroupByOwner(owner, airports.size());
  CellPoints markerPoints = PointsOf(db.pendingMarkers(), scratch);
  markerPoints.IndexRows();
  IlsScratch ilsScratch;
  // The airports to visit are few and far apart in memory: each is fetched a few visits
  // ahead, its runway list and then its runways as the fetches arrive.
  std::vector<std::uint32_t> visits;
  for (std::uint32_t a = 0; a < airports.size(); ++a) {
    if (sites[a].hasRunways && (groups.Size(a) > 0 || a < firstNewAirport)) visits.push_back(a);
  }
  for (std::size_t v = 0; v < visits.size() && left > 0; ++v) {
    if (v + 3 < visits.size()) __builtin_prefetch(airports[visits[v + 3]]);
    if (v + 2 < visits.size()) __builtin_prefetch(airports[visits[v + 2]]->runways.data());
    if (v + 1 < visits.size()) {
      for (const RunwayRecord* runway : airports[visits[v + 1]]->runways) {
        __builtin_prefetch(runway);
      }
    }
    const std::size_t a = visits[v];
    AirportRecord& airport = *airports[a];
    std::vector<Candidate>& candidates = ilsScratch.candidates;
    candidates.clear();
    for (std::size_t k = groups.start[a]; k < groups.start[a + 1]; ++k) {
      IlsRecord*& ils = pending[groups.order[k]];
      candidates.push_back({ils, geo::MeridionalParts(ils->latMicroDeg * 1e-6)});
      ils = nullptr;
    }
    left -= candidates.size();
    if (!candidates.empty()) LinkIls(db, airport, ilsScratch);
    AttachAirportMarkers(airport, markerPoints, db.pendingMarkers(), ilsScratch);
  }
}

}  // namespace

void AssociatePending(LoadState& db, std::size_t firstNewAirport) {
  Scratch scratch;
  std::vector<Site> sites = SitesOf(db.airports());
  CellPoints centred = LinkRunwaysAndSettle(db, sites, firstNewAirport, scratch);
  if (!db.pendingAtis().empty() || !db.pendingIls().empty()) {
    // Centring moves an airport by no more than its runways lie apart, mostly far less than
    // a cell: the order the runway pass sorted them in then still serves, with the distance
    // they moved added to the reach. Otherwise they are sorted afresh.
    const std::int64_t moved = centred.Move(
        [&](std::uint32_t a, std::int32_t& lat, std::int32_t& lon, std::int32_t& extra) {
          lat = sites[a].latMicroDeg;
          lon = sites[a].lonMicroDeg;
          extra = sites[a].hasRunways;
        });
    std::int32_t slack = static_cast<std::int32_t>(moved);
    if (moved + Reach(kRunwayNearDeg2) >= CellPoints::kCellMicroDeg) {
      scratch.Recycle(centred);
      centred = PointsOf(sites, SiteExtra::kHasRunways, scratch);
      slack = 0;
    }
    LinkAtis(db, centred, slack, scratch);
    LinkIlsAndMarkers(db, centred, slack, sites, firstNewAirport, scratch);
  }
  FreeLeftovers(db);
}

}  // namespace scenery
