/*
 * Creates and frees records for the loader so that stores, lists and counters stay in step.
 * Creation takes a record from its store, lists it and counts it in one call. Freeing does not
 * touch the lists, so callers must drop their pointers themselves.
 */
#include "scenery/load_state.h"

namespace scenery {

namespace {

template <class T>
T& Append(RecordStore<T>& store, std::vector<T*>& list, std::int32_t& count) {
  T* record = store.New();
  list.push_back(record);
  ++count;
  return *record;
}

}  // namespace

VorRecord& LoadState::NewVor() { return Append(m_db.m_vors, m_db.m_vorList, m_db.m_counts.vor); }
NdbRecord& LoadState::NewNdb() { return Append(m_db.m_ndbs, m_db.m_ndbList, m_db.m_counts.ndb); }
// Shares the NDB store; only the list and the counter set a LOM apart.
NdbRecord& LoadState::NewLom() { return Append(m_db.m_ndbs, m_db.m_lomList, m_db.m_counts.lom); }

AirportRecord& LoadState::NewAirport() {
  // Airports bypass Append because their runway list has to be tied to the database's arena.
  AirportRecord* airport = m_db.NewAirportRecord();
  m_db.m_airportList.push_back(airport);
  ++m_db.m_counts.airport;
  return *airport;
}

RunwayRecord& LoadState::NewPendingRunway() {
  return Append(m_db.m_runways, m_db.m_runwayList, m_db.m_counts.runway);
}

AtisRecord& LoadState::NewPendingAtis() {
  return Append(m_db.m_atises, m_db.m_atisList, m_db.m_counts.atis);
}

IlsRecord& LoadState::NewPendingIls() {
  return Append(m_db.m_ilses, m_db.m_ilsList, m_db.m_counts.ils);
}

MarkerRecord& LoadState::NewPendingMarker() {
  return Append(m_db.m_markers, m_db.m_markerList, m_db.m_counts.marker);
}

// The pending list is not searched, so a pointer still in it would dangle after this call.
void LoadState::Free(RunwayRecord* runway) {
  m_db.m_runways.Free(runway);
  --m_db.m_counts.runway;
}

void LoadState::Free(AtisRecord* atis) {
  m_db.m_atises.Free(atis);
  --m_db.m_counts.atis;
}

void LoadState::Free(IlsRecord* ils) { m_db.FreeIls(ils); }

void LoadState::Free(MarkerRecord* marker) {
  m_db.m_markers.Free(marker);
  --m_db.m_counts.marker;
}

// A later call replaces both values, so the last table set in a load wins.
void LoadState::SetVariation(const std::string& path, std::int32_t offset) {
  m_db.m_variationFile = path;
  m_db.m_variationOffset = offset;
}

}  // namespace scenery
