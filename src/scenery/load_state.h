#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenery/facility_database.h"

namespace scenery {

// The database as the loader fills it: the lists, the pending lists that wait for the
// association passes, and the record operations that keep the counters true. Only the
// scenery reader, its passes and their tests work through it; everyone else reads the
// database's views.
class LoadState {
 public:
  explicit LoadState(FacilityDatabase& db) : m_db(db) {}

  FacilityDatabase& database() { return m_db; }
  std::vector<AirportRecord*>& airports() { return m_db.m_airportList; }
  std::vector<RunwayRecord*>& pendingRunways() { return m_db.m_runwayList; }
  std::vector<AtisRecord*>& pendingAtis() { return m_db.m_atisList; }
  std::vector<IlsRecord*>& pendingIls() { return m_db.m_ilsList; }
  std::vector<MarkerRecord*>& pendingMarkers() { return m_db.m_markerList; }

  // New records, counted: kept ones join their list, the others the pending lists.
  VorRecord& NewVor();
  NdbRecord& NewNdb();
  NdbRecord& NewLom();
  AirportRecord& NewAirport();
  RunwayRecord& NewPendingRunway();
  AtisRecord& NewPendingAtis();
  IlsRecord& NewPendingIls();
  MarkerRecord& NewPendingMarker();

  // Freed records leave the counters; the caller has unlinked them.
  void Free(RunwayRecord* runway);
  void Free(AtisRecord* atis);
  void Free(IlsRecord* ils);  // with its markers
  void Free(MarkerRecord* marker);

  void SetVariation(const std::string& path, std::int32_t offset);
  // The grid that gives the variation where no scenery table does (simulator data files).
  void SetVariationGrid(std::shared_ptr<const geo::VariationGrid> grid) { m_db.m_variationGrid = std::move(grid); }

  // Where the navaid lists ended before a load: the records from there on are the load's.
  struct ListEnds {
    std::size_t vor = 0, ndb = 0, lom = 0;
  };
  ListEnds Ends() const;
  // Frees what the load read that repeats a record already there: VORs, NDBs and locators
  // from `ends` on identical to an earlier one of their list, and pending runways identical
  // to a runway of an airport or to an earlier pending one.
  void DropRepeats(const ListEnds& ends);

  // Whether `path` names a file a load has read since the database was last emptied;
  // MarkLoaded records it.
  bool Loaded(const std::string& path) const;
  void MarkLoaded(const std::string& path);
  // Numbers the runways of a "Calculate ID" airport that came without one.
  void NumberRunways(AirportRecord& airport) { m_db.NumberRunways(airport); }

 private:
  FacilityDatabase& m_db;
};

}  // namespace scenery
