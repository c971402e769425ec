#include "scenery/association.h"

#include <algorithm>
#include <cmath>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/navigation.h"
#include "scenery/spatial_grid.h"

namespace scenery {
namespace association {

double SquaredDegrees(std::int32_t lat1, std::int32_t lon1, std::int32_t lat2,
                      std::int32_t lon2) {
  const double dLat = static_cast<double>(static_cast<std::int64_t>(lat1) - lat2) * 1e-6;
  const double dLon = static_cast<double>(static_cast<std::int64_t>(lon1) - lon2) * 1e-6;
  return dLat * dLat + dLon * dLon;
}

FirstPassTotals BeginFirstPass(const AirportRecord& airport) {
  return {airport.longestRunway * 100, airport.elevationDm};
}

bool FitsFirstPass(const AirportRecord& airport, const RunwayRecord& runway) {
  return std::abs(static_cast<std::int64_t>(runway.elevationDm) - airport.elevationDm) <=
             kElevationSlackDm &&
         SquaredDegrees(airport, runway) <= kRunwayNearDeg2;
}

void JoinFirstPass(AirportRecord& airport, RunwayRecord* runway, FirstPassTotals& totals) {
  airport.runways.push_back(runway);
  totals.largestLength = std::max<std::int32_t>(totals.largestLength, runway->length);
  totals.largestElevationDm = std::max(totals.largestElevationDm, runway->elevationDm);
  airport.lighting |= runway->lights;
}

namespace {
std::int16_t HundredsOfFeet(std::int32_t feet) {
  return static_cast<std::int16_t>(std::trunc(feet * 0.01 + 0.5));
}
}  // namespace

void EndFirstPass(AirportRecord& airport, const FirstPassTotals& totals) {
  airport.longestRunway = HundredsOfFeet(totals.largestLength);
  airport.elevationDm = totals.largestElevationDm;
}

void JoinSecondPass(AirportRecord& airport, RunwayRecord* runway) {
  if (airport.runways.empty()) {
    airport.elevationDm = runway->elevationDm;
    airport.longestRunway = HundredsOfFeet(runway->length);
  } else {
    airport.elevationDm = std::max(airport.elevationDm, runway->elevationDm);
    airport.longestRunway = std::max(airport.longestRunway, HundredsOfFeet(runway->length));
  }
  airport.runways.push_back(runway);
  airport.lighting |= runway->lights;
}

void CentreOnRunways(AirportRecord& airport) {
  if (airport.runways.empty()) return;
  std::int32_t minLat = airport.runways.front()->latMicroDeg, maxLat = minLat;
  std::int32_t minLon = airport.runways.front()->lonMicroDeg, maxLon = minLon;
  for (const RunwayRecord* runway : airport.runways) {
    minLat = std::min(minLat, runway->latMicroDeg);
    maxLat = std::max(maxLat, runway->latMicroDeg);
    minLon = std::min(minLon, runway->lonMicroDeg);
    maxLon = std::max(maxLon, runway->lonMicroDeg);
  }
  airport.latMicroDeg = static_cast<std::int32_t>(
      std::trunc(minLat + (static_cast<double>(maxLat) - minLat) * 0.5));
  airport.lonMicroDeg = static_cast<std::int32_t>(
      std::trunc(minLon + (static_cast<double>(maxLon) - minLon) * 0.5));
}

bool IlsFitsRunwayEnd(const RunwayRecord& runway, int end, double tolerance,
                      const IlsRecord& ils) {
  const double halfWidthFt = runway.width * 0.5 * tolerance;
  const double course = end == 1 ? runway.heading * 0.1
                                 : geo::NormalizeAngle(runway.heading * 0.1 + 180.0, 360.0);
  const int courseTenths = end == 1 ? runway.heading : static_cast<int>(std::trunc(course * 10));
  if (courseTenths < ils.localizerCourse - 50 || courseTenths > ils.localizerCourse + 50) {
    return false;
  }
  const geo::CourseDistance toIls =
      geo::RhumbCourseDistance(runway.latMicroDeg * 1e-6, runway.lonMicroDeg * 1e-6,
                               ils.latMicroDeg * 1e-6, ils.lonMicroDeg * 1e-6);
  const double distanceFt = toIls.distance * geo::kFeetPerNm;
  const double angle = geo::NormalizeAngle(90.0 - toIls.course, 360.0) * geo::kRadPerDeg;
  const double east = distanceFt * std::cos(angle);
  const double north = distanceFt * std::sin(angle);
  const double along = geo::NormalizeAngle(90.0 - course, 360.0) * geo::kRadPerDeg;
  const double cross = -east * std::sin(along) + north * std::cos(along);
  return cross >= -halfWidthFt && cross <= halfWidthFt;
}

MarkerBox MakeMarkerBox(const IlsRecord& ils, double sizeNm) {
  MarkerBox box;
  const bool glideSlope = (ils.flags & kFlagGlideSlope) != 0;
  box.refLat = (glideSlope ? ils.gsLatMicroDeg : ils.latMicroDeg) * 1e-6;
  box.refLon = (glideSlope ? ils.gsLonMicroDeg : ils.lonMicroDeg) * 1e-6;
  box.north = geo::RhumbDestination(box.refLat, box.refLon, 0.0, sizeNm).lat;
  box.east = geo::RhumbDestination(box.refLat, box.refLon, 90.0, sizeNm).lon;
  box.south = geo::RhumbDestination(box.refLat, box.refLon, 180.0, sizeNm).lat;
  box.west = geo::RhumbDestination(box.refLat, box.refLon, 270.0, sizeNm).lon;
  return box;
}

bool InsideBox(const MarkerBox& box, const MarkerRecord& marker) {
  const double lat = marker.latMicroDeg * 1e-6;
  const double lon = marker.lonMicroDeg * 1e-6;
  return lat > box.south && lat < box.north && lon > box.west && lon < box.east;
}

MarkerRecord** MarkerSlot(IlsRecord& ils, const MarkerRecord& marker, const MarkerBox& box,
                          double angleLimitDeg, std::int16_t runwayLengthFt) {
  const geo::CourseDistance toRef = geo::RhumbCourseDistance(
      marker.latMicroDeg * 1e-6, marker.lonMicroDeg * 1e-6, box.refLat, box.refLon);
  const double difference =
      std::fabs(geo::AngleDifference(ils.localizerCourse * 0.1, toRef.course));
  double distance = toRef.distance;
  if ((ils.flags & kFlagGlideSlope) == 0) {
    distance = std::max(0.0, distance - runwayLengthFt / geo::kFeetPerNm);
  }
  if (difference > angleLimitDeg) return nullptr;
  switch (marker.type) {
    case kInnerMarker:
      return ils.innerMarker == nullptr && distance < 0.5 ? &ils.innerMarker : nullptr;
    case kMiddleMarker:
      return ils.middleMarker == nullptr && distance < 1.0 ? &ils.middleMarker : nullptr;
    case kOuterMarker:
      return ils.outerMarker == nullptr ? &ils.outerMarker : nullptr;
    default:
      return nullptr;
  }
}

void StoreIls(LoadState& db, RunwayRecord& runway, int end, IlsRecord* ils) {
  IlsRecord*& slot = end == 1 ? runway.ils1 : runway.ils2;
  if (slot != nullptr) db.Free(slot);
  slot = ils;
}

namespace {
template <class T>
void FreeAll(LoadState& db, std::vector<T*>& pending) {
  for (T* record : pending) {
    if (record != nullptr) db.Free(record);
  }
  pending.clear();
}
}  // namespace

void FreeLeftovers(LoadState& db) {
  FreeAll(db, db.pendingRunways());
  FreeAll(db, db.pendingAtis());
  FreeAll(db, db.pendingIls());
  FreeAll(db, db.pendingMarkers());
}

}  // namespace association

namespace {

using namespace association;

constexpr double kCellDeg = 0.1;  // wider than every radius of the passes

template <class T>
SpatialGrid GridOf(const std::vector<T*>& records) {
  SpatialGrid grid(kCellDeg);
  grid.Reserve(records.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    if (records[i] != nullptr) grid.Insert(records[i]->latMicroDeg, records[i]->lonMicroDeg, i);
  }
  return grid;
}

// Indices of the pending records near a point that pass `fits`, in list order.
template <class T, class Fits>
void PendingNear(const SpatialGrid& grid, const std::vector<T*>& pending, std::int32_t lat,
                 std::int32_t lon, double radiusDeg, Fits fits, std::vector<std::uint32_t>& out) {
  out.clear();
  grid.ForEachWithin(lat, lon, radiusDeg, [&](std::uint32_t i) {
    if (pending[i] != nullptr && fits(*pending[i])) out.push_back(i);
  });
  std::sort(out.begin(), out.end());
}

void LinkRunways(LoadState& db) {
  std::vector<RunwayRecord*>& pending = db.pendingRunways();
  if (pending.empty()) return;
  const SpatialGrid runwayGrid = GridOf(pending);
  std::vector<std::uint32_t> near;
  for (AirportRecord* airport : db.airports()) {
    PendingNear(runwayGrid, pending, airport->latMicroDeg, airport->lonMicroDeg,
                std::sqrt(kRunwayNearDeg2),
                [&](const RunwayRecord& r) { return FitsFirstPass(*airport, r); }, near);
    FirstPassTotals totals = BeginFirstPass(*airport);
    for (std::uint32_t i : near) {
      JoinFirstPass(*airport, pending[i], totals);
      pending[i] = nullptr;
    }
    EndFirstPass(*airport, totals);
  }

  const std::vector<AirportRecord*>& airports = db.airports();
  const SpatialGrid airportGrid = GridOf(airports);
  for (RunwayRecord*& runway : pending) {
    if (runway == nullptr) continue;
    std::uint32_t best = 0;
    double bestDistance = kRunwayFallbackDeg2;
    bool found = false;
    airportGrid.ForEachWithin(
        runway->latMicroDeg, runway->lonMicroDeg, std::sqrt(kRunwayFallbackDeg2),
        [&](std::uint32_t i) {
          const double d2 = SquaredDegrees(*airports[i], *runway);
          if (d2 < bestDistance || (found && d2 == bestDistance && i < best)) {
            best = i;
            bestDistance = d2;
            found = true;
          }
        });
    if (!found) continue;
    JoinSecondPass(*airports[best], runway);
    runway = nullptr;
  }
}

void LinkAtis(LoadState& db) {
  std::vector<AtisRecord*>& pending = db.pendingAtis();
  if (pending.empty()) return;
  const SpatialGrid grid = GridOf(pending);
  std::vector<std::uint32_t> near;
  for (AirportRecord* airport : db.airports()) {
    PendingNear(grid, pending, airport->latMicroDeg, airport->lonMicroDeg,
                std::sqrt(kRunwayNearDeg2),
                [&](const AtisRecord& a) { return SquaredDegrees(*airport, a) <= kRunwayNearDeg2; },
                near);
    if (near.empty()) continue;
    if (airport->atis != nullptr) db.Free(airport->atis);
    airport->atis = pending[near.front()];
    pending[near.front()] = nullptr;
  }
}

// The first candidate that fits the end leaves the candidates for the runway.
bool MatchEnd(LoadState& db, RunwayRecord& runway, int end, double tolerance,
              std::vector<IlsRecord*>& candidates) {
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    if (!IlsFitsRunwayEnd(runway, end, tolerance, **it)) continue;
    StoreIls(db, runway, end, *it);
    candidates.erase(it);
    return true;
  }
  return false;
}

void LinkIls(LoadState& db, AirportRecord& airport, std::vector<IlsRecord*>& candidates) {
  // An end matched at the narrow tolerance keeps its ILS: the wide pass is for candidates
  // that fit no end narrowly, not for replacing a better fit.
  std::vector<bool> matched(airport.runways.size() * 2, false);
  for (std::size_t r = 0; r < airport.runways.size(); ++r) {
    for (int end = 1; end <= 2 && !candidates.empty(); ++end) {
      matched[r * 2 + (end - 1)] = MatchEnd(db, *airport.runways[r], end, 1.0, candidates);
    }
  }
  for (std::size_t r = 0; r < airport.runways.size() && !candidates.empty(); ++r) {
    for (int end = 1; end <= 2 && !candidates.empty(); ++end) {
      if (!matched[r * 2 + (end - 1)]) MatchEnd(db, *airport.runways[r], end, 2.0, candidates);
    }
  }
  for (IlsRecord* ils : candidates) db.Free(ils);
  candidates.clear();
}

void AttachMarkers(IlsRecord* ils, const RunwayRecord& runway, double boxNm, double angleDeg,
                   const SpatialGrid& grid, std::vector<MarkerRecord*>& pending,
                   std::vector<std::uint32_t>& near) {
  if (ils == nullptr) return;
  const MarkerBox box = MakeMarkerBox(*ils, boxNm);
  near.clear();
  grid.ForEachNear(box.south, box.north, box.west, box.east, [&](std::uint32_t i) {
    if (pending[i] != nullptr && InsideBox(box, *pending[i])) near.push_back(i);
  });
  std::sort(near.begin(), near.end());
  for (std::uint32_t i : near) {
    if (MarkerRecord** slot = MarkerSlot(*ils, *pending[i], box, angleDeg, runway.length)) {
      *slot = pending[i];
      pending[i] = nullptr;
    }
  }
}

void LinkIlsAndMarkers(LoadState& db) {
  std::vector<IlsRecord*>& pending = db.pendingIls();
  std::size_t left = 0;
  for (IlsRecord* ils : pending) left += ils != nullptr;
  if (left == 0) return;
  const SpatialGrid ilsGrid = GridOf(pending);
  const SpatialGrid markerGrid = GridOf(db.pendingMarkers());
  std::vector<std::uint32_t> near;
  std::vector<IlsRecord*> candidates;
  for (AirportRecord* airport : db.airports()) {
    if (left == 0) break;
    if (airport->runways.empty()) continue;
    PendingNear(ilsGrid, pending, airport->latMicroDeg, airport->lonMicroDeg,
                std::sqrt(kRunwayNearDeg2),
                [&](const IlsRecord& i) { return SquaredDegrees(*airport, i) <= kRunwayNearDeg2; },
                near);
    candidates.clear();
    for (std::uint32_t i : near) {
      candidates.push_back(pending[i]);
      pending[i] = nullptr;
    }
    left -= near.size();
    if (!candidates.empty()) LinkIls(db, *airport, candidates);
    for (const auto& [boxNm, angleDeg] : {std::pair{6.0, 3.0}, std::pair{10.0, 8.0}}) {
      for (RunwayRecord* runway : airport->runways) {
        AttachMarkers(runway->ils1, *runway, boxNm, angleDeg, markerGrid, db.pendingMarkers(),
                      near);
        AttachMarkers(runway->ils2, *runway, boxNm, angleDeg, markerGrid, db.pendingMarkers(),
                      near);
      }
    }
  }
}

}  // namespace

void AssociatePending(LoadState& db) {
  LinkRunways(db);
  for (AirportRecord* airport : db.airports()) CentreOnRunways(*airport);
  LinkAtis(db);
  LinkIlsAndMarkers(db);
  FreeLeftovers(db);
}

}  // namespace scenery
