/*
 * Lays a chain of radio aids from the list's insertion point towards a target. AutoRouteTo repeats
 * one step: it takes the station at the current predecessor, works out where that coverage ends,
 * picks a point Q further along the great circle and asks FindRouteAid for an aid in the corridor
 * between the two. The aid found is inserted and becomes the predecessor of the next step, until
 * the coverages meet or no step is left. PlotWaypoint runs this chain first, then inserts the
 * plotted waypoint behind it. Nothing is kept between calls except the waypoint list itself.
 */
#include "flightplan/auto_route.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geo/angles.h"
#include "geo/navigation.h"

namespace flightplan {

namespace {

// One over 1852: station ranges are held in metres, so 74080 m becomes 40 nautical miles.
constexpr double kNmPerMetre = 0.0005399568034557236;
constexpr double kStationNearDeg = 0.05;
// Keeps the route stepping when the predecessor has no station, and so a range of 0, or when its
// range was halved for a retry.
constexpr double kMinStepNm = 15.0;
constexpr double kFallbackArcDeg = 1.0;  // 60 nm
constexpr double kFallbackNm = 60.0;
// A route never needs this many aids; the bound only guards against a stall the progress rule
// has missed.
constexpr int kMaxInsertions = 100000;

// The record is kept as a bare address because it is only compared, to keep the search from
// choosing the predecessor's own aid again. The default value means no station.
struct StationAt {
  double rangeNm = 0.0;
  const void* record = nullptr;
};

// The range at a point: its own VOR or NDB, else a VOR or else an NDB within 0.05 degree.
StationAt StationAtPoint(const scenery::FacilityDatabase& db, WaypointKind kind,
                         const FacilityRef& facility, Position p) {
  // Both the variant's alternative and the pointer inside it are tested, so a waypoint marked as a
  // VOR without a record falls through to the search by position.
  if (kind == WaypointKind::kVor) {
    if (const auto* const* vor = std::get_if<const scenery::VorRecord*>(&facility); vor && *vor) {
      return {(*vor)->range * kNmPerMetre, *vor};
    }
  }
  if (kind == WaypointKind::kNdb) {
    if (const auto* const* ndb = std::get_if<const scenery::NdbRecord*>(&facility); ndb && *ndb) {
      return {(*ndb)->range * kNmPerMetre, *ndb};
    }
  }
  // A VOR within the limit is taken even when an NDB stands closer.
  if (const auto vor = db.NearestVor(p.latDeg, p.lonDeg);
      vor.record != nullptr && vor.distanceDeg <= kStationNearDeg) {
    return {vor.record->range * kNmPerMetre, vor.record};
  }
  if (const auto ndb = db.NearestNdb(p.latDeg, p.lonDeg);
      ndb.record != nullptr && ndb.distanceDeg <= kStationNearDeg) {
    return {ndb.record->range * kNmPerMetre, ndb.record};
  }
  return {};
}

Position PositionOf(const Waypoint& w) { return {w.latMicroDeg * 1e-6, w.lonMicroDeg * 1e-6}; }

struct Box {
  std::int32_t minLat, minLon, maxLat, maxLon;  // millionths of a degree, inclusive
};

// Best station of `list` by perpendicular distance (degrees) to the line through Q and C.
template <class T>
const T* BestInCorridor(const std::vector<T*>& list, const Box& box, Position q, Position c,
                        double pct, const RouteProgress& progress, double& best) {
  // The line through Q and C in cross-product form. With C at (0, 0) and Q at (1, 0), k is 0 and
  // norm 1, so a station at longitude 0.2 gets d = 0.2.
  const double dLat = q.latDeg - c.latDeg;
  const double dLon = q.lonDeg - c.lonDeg;
  const double k = dLat * q.lonDeg - dLon * q.latDeg;
  const double norm = std::sqrt(dLat * dLat + dLon * dLon);
  const T* candidate = nullptr;
  for (const T* s : list) {
    if (s->latMicroDeg < box.minLat || s->latMicroDeg > box.maxLat ||
        s->lonMicroDeg < box.minLon || s->lonMicroDeg > box.maxLon) {
      continue;
    }
    if (s == progress.exclude) continue;
    const double sLat = s->latMicroDeg * 1e-6;
    const double sLon = s->lonMicroDeg * 1e-6;
    const double d = std::fabs(dLat * sLon - dLon * sLat - k) / norm;
    // Written as a negation so that a NaN, which arises when Q and C coincide and norm is 0,
    // rejects the station too.
    if (!(d < best)) continue;
    const double toC = geo::GreatCircleCourseDistance(sLat, sLon, c.latDeg, c.lonDeg).distance;
    // The usable share of the station's range must reach back to C, where the predecessor's
    // coverage ends. At 80 percent a range of 40 nm counts as 32, so a station 35 nm from C is
    // passed over.
    if (!(pct * s->range * kNmPerMetre >= toC)) continue;
    if (progress.towardsTarget) {
      const double toTarget = geo::GreatCircleCourseDistance(sLat, sLon, progress.target.latDeg,
                                                             progress.target.lonDeg)
                                  .distance;
      // The strict comparison makes the distance to the target fall with each aid inserted, which
      // prevents two stations from alternating for ever.
      if (!(toTarget < progress.predecessorToTargetNm)) continue;
    }
    candidate = s;
    best = d;
  }
  return candidate;
}

// Drops the fraction towards zero: 47.1234567 gives 47123456. The callers test for finite values
// first, since casting a NaN or an infinity to an integer is undefined.
std::int32_t TruncateMicroDeg(double degrees) {
  return static_cast<std::int32_t>(std::trunc(degrees * 1e6));
}

}  // namespace

std::int16_t ClampRouteOption(long value) {
  // Clamped while still a long: narrowing 70000 first would wrap to another number before the
  // limits applied.
  return static_cast<std::int16_t>(std::clamp(value, 0L, 100L));
}

RouteAid FindRouteAid(const scenery::FacilityDatabase& db, const AutoRouteOptions& options,
                      Position q, double carryNm, double backCourseDeg,
                      const RouteProgress& progress) {
  const double dev = options.deviationNm;
  const double pct = options.rangePercent * 0.01;
  const geo::LatLon c = geo::RhumbDestination(q.latDeg, q.lonDeg, backCourseDeg, carryNm);

  // The limits start inside out so that the first corner replaces them.
  double minLat = 90.0, minLon = 180.0, maxLat = -90.0, maxLon = -180.0;
  for (const geo::LatLon& from : {geo::LatLon{q.latDeg, q.lonDeg}, c}) {
    // Offsets both ends of the leg to either side at right angles. The upright box around those
    // four corners is wider than a slanted corridor; it serves as a cheap first filter.
    for (const double turn : {90.0, -90.0}) {
      const geo::LatLon corner = geo::RhumbDestination(
          from.lat, from.lon, geo::NormalizeAngle(backCourseDeg + turn, 360.0), dev);
      minLat = std::min(minLat, corner.lat);
      minLon = std::min(minLon, corner.lon);
      maxLat = std::max(maxLat, corner.lat);
      maxLon = std::max(maxLon, corner.lon);
    }
  }
  if (!std::isfinite(minLat) || !std::isfinite(minLon) || !std::isfinite(maxLat) ||
      !std::isfinite(maxLon)) {
    return {};
  }
  const Box box{TruncateMicroDeg(minLat), TruncateMicroDeg(minLon), TruncateMicroDeg(maxLat),
                TruncateMicroDeg(maxLon)};
  const Position cPos{c.lat, c.lon};

  double vorBest = dev;
  const scenery::VorRecord* vor = nullptr;
  if (options.toVor != 0) vor = BestInCorridor(db.vorList, box, q, cPos, pct, progress, vorBest);
  double ndbBest = dev;
  const scenery::NdbRecord* ndb = nullptr;
  if (options.toNdb != 0) ndb = BestInCorridor(db.ndbList, box, q, cPos, pct, progress, ndbBest);

  // The handicap makes an NDB beat a VOR only when its distance is smaller even after the
  // addition. With no VOR found, the NDB is returned whatever the sum.
  ndbBest += 0.2 * dev;
  if (vor != nullptr && !(ndbBest < vorBest)) return {vor, WaypointKind::kVor};
  if (ndb != nullptr) return {ndb, WaypointKind::kNdb};
  return {};
}

Waypoint* AutoRouteTo(WaypointList& list, const scenery::FacilityDatabase& db,
                      const AutoRouteOptions& options, Position target, WaypointKind targetKind,
                      FacilityRef targetFacility) {
  Waypoint* p = list.FindInsertionPoint();
  if (options.enabled == 0 || p == nullptr) return p;

  // Length of the leg searched beyond the predecessor's coverage. It is cut near the target and
  // never grows again within this call.
  double carry = 100.0;
  const double pct = options.rangePercent * 0.01;
  bool retried = false;
  StationAt atP = StationAtPoint(db, p->kind, p->facility, PositionOf(*p));
  double rP = atP.rangeNm;
  // The percentage is already applied here, whereas rP stays unscaled and is multiplied in each
  // step.
  const double rT = StationAtPoint(db, targetKind, targetFacility, target).rangeNm * pct;

  for (int inserted = 0; inserted < kMaxInsertions;) {
    const double step = std::max(pct * rP, kMinStepNm);
    double reach = step + carry;
    const Position from = PositionOf(*p);
    const geo::CourseDistance toTarget =
        geo::GreatCircleCourseDistance(from.latDeg, from.lonDeg, target.latDeg, target.lonDeg);
    const double dist = toTarget.distance;
    if (!std::isfinite(dist)) break;
    // With a step of 40 and 120 nm to go, reach is 140. If rT is 90, 130 exceeds 120 and the chain
    // is complete; if rT is 60, Q moves onto the target and carry becomes 80.
    if (reach > dist) {
      if (rT + step > dist) break;  // the two coverages meet
      reach = dist;
      carry = dist - step;
    }
    const geo::LatLon qLatLon =
        geo::GreatCirclePoint(from.latDeg, from.lonDeg, target.latDeg, target.lonDeg, reach / 60.0);
    const Position q{qLatLon.lat, qLatLon.lon};
    const double backCourse =
        geo::GreatCircleCourseDistance(q.latDeg, q.lonDeg, from.latDeg, from.lonDeg).course;

    const RouteProgress progress{atP.record, true, target, dist};
    RouteAid found = FindRouteAid(db, options, q, carry, backCourse, progress);
    // The first miss halves the predecessor's range and searches again from the same place, nearer
    // in. The flag allows this once per predecessor, so the loop cannot spin here without
    // inserting.
    if (found.kind == WaypointKind::kPosition && !retried) {
      rP *= 0.5;
      retried = true;
      continue;
    }
    std::int32_t latMicroDeg = 0;
    std::int32_t lonMicroDeg = 0;
    if (found.kind == WaypointKind::kPosition) {
      // A fallback never passes the target: within its 60 nm the target follows directly.
      if (dist <= kFallbackNm) break;
      const geo::LatLon fallback = geo::GreatCirclePoint(from.latDeg, from.lonDeg, target.latDeg,
                                                         target.lonDeg, kFallbackArcDeg);
      if (!std::isfinite(fallback.lat) || !std::isfinite(fallback.lon)) break;
      latMicroDeg = TruncateMicroDeg(fallback.lat);
      lonMicroDeg = TruncateMicroDeg(fallback.lon);
    }
    retried = false;
    // The search can find the very facility being plotted. It must not be inserted here, because
    // the caller adds it next.
    if (targetKind != WaypointKind::kPosition && found.aid == targetFacility) break;

    // Linking between p and its present successor keeps the chain in flying order and the rest of
    // the route behind it.
    p = list.InsertWaypoint(p, p->next, latMicroDeg, lonMicroDeg, found.kind, found.aid);
    ++inserted;
    atP = StationAtPoint(db, p->kind, p->facility, PositionOf(*p));
    if (p->kind == WaypointKind::kPosition) atP = {};  // a bare fallback has no range of its own
    // Replaces a range halved by a retry with the new predecessor's full one; a bare fallback
    // gives 0, so the next step is the 15 nm minimum.
    rP = atP.rangeNm;
  }
  return p;
}

Waypoint* PlotWaypoint(WaypointList& list, const scenery::FacilityDatabase& db,
                       const AutoRouteOptions& options, std::int32_t latMicroDeg,
                       std::int32_t lonMicroDeg, WaypointKind kind, FacilityRef facility) {
  // The route aims at the clicked position; the waypoint itself lands on the facility.
  const Position target{latMicroDeg * 1e-6, lonMicroDeg * 1e-6};
  Waypoint* predecessor = list.FindInsertionPoint();
  if (options.enabled != 0 && !list.Empty()) {
    predecessor = AutoRouteTo(list, db, options, target, kind, facility);
  }
  // Read after routing, since the predecessor may now be the last inserted aid. Without a
  // predecessor the waypoint goes ahead of the current head.
  Waypoint* successor = predecessor != nullptr ? predecessor->next : list.Head();
  Waypoint* inserted =
      list.InsertWaypoint(predecessor, successor, latMicroDeg, lonMicroDeg, kind, facility);
  list.NotifyModified();
  return inserted;
}

}  // namespace flightplan
