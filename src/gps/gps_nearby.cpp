/*
 * Collects the facilities within the chosen radius of the aircraft and turns a waypoint or a
 * nearby entry into the destination m_dest. BuildNearbyList must run before ChooseNearby, which
 * reads the list it leaves in m_nearby. Choosing the current destination a second time clears it.
 * Each new choice also stores the aircraft's position as the start of the leg, which
 * DestinationLeg later hands out.
 */
#include <cstdio>
#include <string>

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
  // m_subField must be 1 to 3 here, since it picks both the radius and the database list.
  const double radius = m_radiusNm[static_cast<std::size_t>(m_subField - 1)];
  auto consider = [&](std::int16_t kind, std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                      std::string name, std::int32_t frequency) {
    const double lat = latMicroDeg * kMicro;
    const double lon = lonMicroDeg * kMicro;
    if (DistanceTo(lat, lon) > radius) return true;
    m_nearby.push_back({kind, lat, lon, std::move(name), frequency});
    // The result tells the loops below whether to go on. Entries keep database order, so a full
    // list holds the first matches found, not the nearest.
    if (m_nearby.size() < kNearbyCapacity) return true;
    m_gotoFull = true;
    return false;
  };
  if (m_subField == 1) {
    for (const scenery::AirportRecord* a : m_db.airportList) {
      std::string ident = scenery::ToString(a->ident);
      // An airport without an ident is listed under its name.
      if (!consider(5, a->latMicroDeg, a->lonMicroDeg, ident.empty() ? a->name : ident, 0)) break;
    }
  } else if (m_subField == 2) {
    for (const scenery::VorRecord* v : m_db.vorList)
      if (!consider(1, v->latMicroDeg, v->lonMicroDeg, scenery::ToString(v->ident), v->frequency)) break;
  } else {
    for (const scenery::NdbRecord* n : m_db.ndbList)
      if (!consider(3, n->latMicroDeg, n->lonMicroDeg, scenery::ToString(n->ident), n->frequency)) break;
  }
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
