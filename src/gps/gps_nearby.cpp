#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "gps/gps_view.h"

// The nearby lists of the GoTo page and the choice of a destination.
namespace gps {

namespace {

constexpr double kMicro = 1e-6;

std::string WaypointName(const flightplan::Waypoint& w) {
  if (const scenery::AirportRecord* airport = w.Airport()) return scenery::ToString(airport->ident).substr(0, 7);
  if (const scenery::VorRecord* vor = w.Vor()) return scenery::ToString(vor->ident);
  if (const scenery::NdbRecord* ndb = w.Ndb()) return scenery::ToString(ndb->ident);
  return {};
}

// Airports and waypoints without a facility give 0.
std::int32_t WaypointFrequency(const flightplan::Waypoint& w) {
  if (const scenery::VorRecord* vor = w.Vor()) return vor->frequency;
  if (const scenery::NdbRecord* ndb = w.Ndb()) return ndb->frequency;
  return 0;
}

// Null when the index lies past the end of the linked list.
const flightplan::Waypoint* WaypointAt(const flightplan::WaypointList& list, int index) {
  const flightplan::Waypoint* w = list.Head();
  for (int i = 0; w != nullptr && i < index; ++i) w = w->next;
  return w;
}

}  // namespace

std::string DisplayName(const flightplan::Waypoint& waypoint, int index) {
  std::string name = WaypointName(waypoint);
  if (!name.empty()) return name;
  char numbered[16];
  // The index counts from 0 but the name from 1, so an unnamed first waypoint reads WP001.
  std::snprintf(numbered, sizeof numbered, "WP%03d", index + 1);
  return numbered;
}

std::optional<NmeaLeg> CGPSView::DestinationLeg() const {
  if (m_dest.kind == kDestNone) return std::nullopt;
  NmeaLeg leg;
  leg.toIdent = m_dest.kind == kDestAirport ? m_dest.name.substr(0, 7) : m_dest.name;
  // The leg starts where the aircraft was when the destination was chosen, so it stays put as the
  // aircraft moves.
  leg.fromLatDeg = m_legFromLatDeg;
  leg.fromLonDeg = m_legFromLonDeg;
  leg.toLatDeg = m_dest.latitudeDeg;
  leg.toLonDeg = m_dest.longitudeDeg;
  return leg;
}

void CGPSView::BuildNearbyList() {
  m_nearby.clear();
  m_gotoFull = false;
  const double radius = m_radiusNm[static_cast<std::size_t>(m_subField - 1)];
  // Everything within the radius by distance, ties in database order; the nearest 100 are
  // listed, and the list is full when it holds 100.
  struct Found {
    double distanceNm;
    std::size_t order;
  };
  std::vector<Found> found;
  auto within = [&](const auto& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const double d = DistanceTo(list[i]->latMicroDeg * kMicro, list[i]->lonMicroDeg * kMicro);
      if (d <= radius) found.push_back({d, i});
    }
    const std::size_t kept = std::min(found.size(), kNearbyCapacity);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                      [](const Found& a, const Found& b) {
                        return a.distanceNm < b.distanceNm || (a.distanceNm == b.distanceNm && a.order < b.order);
                      });
    found.resize(kept);
  };
  auto add = [&](std::int16_t kind, const auto& record, std::string name, std::int32_t frequency) {
    m_nearby.push_back({kind, record.latMicroDeg * kMicro, record.lonMicroDeg * kMicro, std::move(name), frequency});
  };
  if (m_subField == 1) {
    within(m_db.airportList);
    for (const Found& f : found) {
      const scenery::AirportRecord& a = *m_db.airportList[f.order];
      std::string ident = scenery::ToString(a.ident);
      add(5, a, ident.empty() ? a.name : ident, 0);
    }
  } else if (m_subField == 2) {
    within(m_db.vorList);
    for (const Found& f : found) {
      const scenery::VorRecord& v = *m_db.vorList[f.order];
      add(1, v, scenery::ToString(v.ident), v.frequency);
    }
  } else {
    within(m_db.ndbList);
    for (const Found& f : found) {
      const scenery::NdbRecord& n = *m_db.ndbList[f.order];
      add(3, n, scenery::ToString(n.ident), n.frequency);
    }
  }
  m_gotoFull = m_nearby.size() >= kNearbyCapacity;
  m_gotoCount = static_cast<int>(m_nearby.size());
  m_gotoSearched = true;
  m_gotoFirstRow = m_gotoCursor = 0;
}

void CGPSView::ChooseWaypoint() {
  const flightplan::Waypoint* w = WaypointAt(m_waypoints, m_wptCursor);
  if (w == nullptr) return;
  // The index alone is not enough, as it may be left over from before a nearby facility became the
  // destination.
  if (m_dest.kind == kDestWaypoint && m_wptDestIndex == m_wptCursor) {
    m_dest = Destination{};
    m_wptDestIndex = -1;
    return;
  }
  m_dest = Destination{kDestWaypoint, w->latMicroDeg * kMicro, w->lonMicroDeg * kMicro,
                       DisplayName(*w, m_wptCursor), WaypointFrequency(*w)};
  m_wptDestIndex = m_wptCursor;
  m_legFromLatDeg = m_aircraft.latitudeDeg;
  m_legFromLonDeg = m_aircraft.longitudeDeg;
}

bool CGPSView::IsNearbyDestination(int index) const {
  if (index < 0 || index >= m_gotoCount || m_dest.kind != m_subField || m_gotoDestIndex != index) return false;
  // A later search may have put another facility at that row.
  const NearbyEntry& e = m_nearby[static_cast<std::size_t>(index)];
  // Exact comparison of doubles works because m_dest was copied from an entry, and a new search
  // computes the same product from the same stored integers.
  return e.latitudeDeg == m_dest.latitudeDeg && e.longitudeDeg == m_dest.longitudeDeg && e.name == m_dest.name;
}

void CGPSView::ChooseNearby() {
  if (m_gotoCount == 0) return;
  if (IsNearbyDestination(m_gotoCursor)) {
    m_dest = Destination{};
    m_gotoDestIndex = -1;
    return;
  }
  const NearbyEntry& e = m_nearby[static_cast<std::size_t>(m_gotoCursor)];
  // The destination's kind is the category in m_subField, which IsNearbyDestination compares, and
  // not the kind number kept in the entry.
  m_dest = Destination{m_subField, e.latitudeDeg, e.longitudeDeg, e.name, e.frequency};
  m_gotoDestIndex = m_gotoCursor;
  m_legFromLatDeg = m_aircraft.latitudeDeg;
  m_legFromLonDeg = m_aircraft.longitudeDeg;
}

}  // namespace gps
