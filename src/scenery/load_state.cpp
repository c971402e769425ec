#include "scenery/load_state.h"

#include <filesystem>
#include <system_error>

#include "scenery/identical_records.h"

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

LoadState::ListEnds LoadState::Ends() const {
  return {m_db.m_vorList.size(), m_db.m_ndbList.size(), m_db.m_lomList.size()};
}

void LoadState::DropRepeats(const ListEnds& ends) {
  auto dropVor = [this](VorRecord* vor) {
    m_db.m_vors.Free(vor);
    --m_db.m_counts.vor;
  };
  auto dropNdb = [this](std::int32_t& count) {
    return [this, &count](NdbRecord* ndb) {
      m_db.m_ndbs.Free(ndb);
      --count;
    };
  };
  identical::DropRepeats(m_db.m_vorList, ends.vor, m_db.m_vorIndex, dropVor);
  identical::DropRepeats(m_db.m_ndbList, ends.ndb, m_db.m_ndbIndex, dropNdb(m_db.m_counts.ndb));
  identical::DropRepeats(m_db.m_lomList, ends.lom, m_db.m_lomIndex, dropNdb(m_db.m_counts.lom));

  std::vector<RunwayRecord*>& pending = m_db.m_runwayList;
  if (pending.empty()) return;
  // Runways of the airports are known only per airport; the table of all of them lives for
  // this check alone, built in one walk (none when every runway counted is pending).
  std::vector<const RunwayRecord*> runways;
  if (static_cast<std::size_t>(m_db.m_counts.runway) != pending.size()) {
    for (const AirportRecord* airport : m_db.m_airportList) {
      runways.insert(runways.end(), airport->runways.begin(), airport->runways.end());
    }
  }
  using Table = identical::ContentTable<RunwayRecord>;
  Table table;
  table.Reserve(runways.size() + pending.size());
  for (std::size_t i = 0; i < runways.size(); ++i) {
    table.Insert(identical::Hash32(*runways[i]), static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint32_t> hashes(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i] != nullptr) hashes[i] = identical::Hash32(*pending[i]);
  }
  constexpr std::size_t kAhead = 16;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (i + kAhead < pending.size()) table.Prefetch(hashes[i + kAhead]);
    RunwayRecord* runway = pending[i];
    if (runway == nullptr) continue;
    if (table.Find(runways, *runway, hashes[i]) != Table::kEmpty) {
      Free(runway);
      continue;
    }
    table.Insert(hashes[i], static_cast<std::uint32_t>(runways.size()));
    runways.push_back(runway);
    pending[kept++] = runway;
  }
  pending.resize(kept);
}

namespace {

// One name per file however it was named: the canonical path, or the path as given when
// the file system cannot say.
std::string FileKey(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

bool LoadState::Loaded(const std::string& path) const {
  return m_db.m_loadedFiles.count(FileKey(path)) != 0;
}

void LoadState::MarkLoaded(const std::string& path) { m_db.m_loadedFiles.insert(FileKey(path)); }

}  // namespace scenery
