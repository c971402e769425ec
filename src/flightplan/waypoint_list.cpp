/*
 * Keeps the route as a singly linked list that owns its elements, while the facility records they
 * point to belong to others. Insertion and deletion work on the link that leads to an element, so
 * the head needs no case of its own. Deleting and clearing call the application's callbacks, but
 * inserting and marking do not, so their callers must notify.
 */
#include "flightplan/waypoint_list.h"

namespace flightplan {

namespace {

template <class T>
const T* Get(const FacilityRef& facility) {
  const T* const* record = std::get_if<const T*>(&facility);
  return record != nullptr ? *record : nullptr;
}

// Position of the facility record, false when there is none.
bool FacilityPosition(const FacilityRef& facility, std::int32_t& latMicroDeg,
                      std::int32_t& lonMicroDeg) {
  // The lambda is compiled once for each alternative. The constexpr branch is needed because
  // monostate has no position fields, and a null record pointer counts as no facility.
  return std::visit(
      [&](const auto& record) {
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) {
          return false;
        } else {
          if (record == nullptr) return false;
          latMicroDeg = record->latMicroDeg;
          lonMicroDeg = record->lonMicroDeg;
          return true;
        }
      },
      facility);
}

}  // namespace

const scenery::AirportRecord* Waypoint::Airport() const {
  return kind == WaypointKind::kAirport ? Get<scenery::AirportRecord>(facility) : nullptr;
}

const scenery::VorRecord* Waypoint::Vor() const {
  return kind == WaypointKind::kVor ? Get<scenery::VorRecord>(facility) : nullptr;
}

const scenery::NdbRecord* Waypoint::Ndb() const {
  return kind == WaypointKind::kNdb || kind == WaypointKind::kLom
             ? Get<scenery::NdbRecord>(facility)
             : nullptr;
}

WaypointList::~WaypointList() { FreeAll(); }

void WaypointList::FreeAll() {
  // Iteratively: a route of millions of elements must not recurse.
  while (m_head != nullptr) {
    // Read before the delete, after which the element's fields are gone.
    Waypoint* next = m_head->next;
    delete m_head;
    m_head = next;
  }
  m_count = 0;
}

Waypoint* WaypointList::InsertWaypoint(Waypoint* predecessor, Waypoint* /*successor*/,
                                       std::int32_t latMicroDeg, std::int32_t lonMicroDeg,
                                       WaypointKind kind, FacilityRef facility) {
  auto* element = new Waypoint;
  // Without a record the `kind` argument is ignored and the element keeps its default, kPosition.
  if (FacilityPosition(facility, element->latMicroDeg, element->lonMicroDeg)) {
    element->kind = kind;
    element->facility = facility;
  } else {
    element->latMicroDeg = latMicroDeg;
    element->lonMicroDeg = lonMicroDeg;
  }
  // Refers to the pointer to be changed. Inserting B after A in A -> C first gives B the link to
  // C, then makes A point to B.
  Waypoint*& link = predecessor != nullptr ? predecessor->next : m_head;
  element->next = link;
  link = element;
  ++m_count;
  return element;
}

Waypoint* WaypointList::FindInsertionPoint() const {
  Waypoint* last = nullptr;
  for (Waypoint* w = m_head; w != nullptr; w = w->next) {
    if (w->marked != 0) return w;
    last = w;
  }
  return last;
}

void WaypointList::ToggleMark(Waypoint* element) {
  // Read before the loop clears the marks, so that toggling a marked element leaves none marked.
  const bool wasMarked = element != nullptr && element->marked != 0;
  for (Waypoint* w = m_head; w != nullptr; w = w->next) w->marked = 0;
  if (element != nullptr && !wasMarked) element->marked = 1;
}

int WaypointList::DeleteMarked() {
  for (Waypoint** link = &m_head; *link != nullptr; link = &(*link)->next) {
    if ((*link)->marked == 0) continue;
    Waypoint* doomed = *link;
    *link = doomed->next;
    delete doomed;
    --m_count;
    // Called after unlinking and counting, so the callbacks see a consistent list.
    NotifyModified();
    return 1;
  }
  return 0;
}

void WaypointList::ClearWaypoints() {
  FreeAll();
  // Only the refresh is called, so clearing does not flag the flight plan as modified.
  if (onRefresh) onRefresh();
}

void WaypointList::NotifyModified() const {
  // Calling an empty std::function throws, hence the tests.
  if (onModified) onModified();
  if (onRefresh) onRefresh();
}

}  // namespace flightplan
