#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "scenery/load_flags.h"
#include "scenery/record_store.h"
#include "scenery/records.h"

namespace scenery {

struct RunwayLabels {
  int number1 = 0;
  int number2 = 0;
  char letter1 = '\0';  // '\0' when none
  char letter2 = '\0';
};

template <class T>
struct Nearest {
  T* record = nullptr;
  double distanceDeg = std::numeric_limits<double>::max();
};

// The single in-memory store of facilities taken from scenery files. Lists keep load order;
// a later load appends.
class FacilityDatabase {
 public:
  FacilityDatabase() = default;
  FacilityDatabase(const FacilityDatabase&) = delete;
  FacilityDatabase& operator=(const FacilityDatabase&) = delete;

  // Reads the files in order with `flags`, then links runways, ATIS, ILS and markers to their
  // airports. `programDir` is searched for "arpt_ids.txt" when kAssignAirportIds is set.
  // A file that cannot be opened is skipped. Returns 1.
  int LoadFiles(const std::vector<std::string>& paths, LoadFlags flags,
                const std::string& programDir = {});

  // Closes the windows that hold references (through beforeClear), then frees every record.
  void Clear();

  Nearest<VorRecord> NearestVor(double latDeg, double lonDeg) const;
  Nearest<NdbRecord> NearestNdb(double latDeg, double lonDeg) const;
  Nearest<NdbRecord> NearestLom(double latDeg, double lonDeg) const;

  // Degrees, positive west (magnetic = true + variation): from the loaded variation table,
  // else from a VOR within one degree, else 0.
  double MagneticVariation(double latDeg, double lonDeg) const;
  // The same without the final 0: nothing when the scenery does not know the variation there.
  std::optional<double> KnownMagneticVariation(double latDeg, double lonDeg) const;

  // May store a calculated number back into the runway ("Calculate ID").
  RunwayLabels RunwayEndLabels(RunwayRecord& runway, std::uint16_t loadOptions) const;

  // Called first by Clear: closes every airport diagram and approach plate.
  std::function<void()> beforeClear;
  // Called with true when a load starts and false when it ends (the wait cursor).
  std::function<void(bool busy)> onBusy;

  std::vector<AirportRecord*> airportList;
  std::vector<VorRecord*> vorList;
  std::vector<NdbRecord*> ndbList;
  std::vector<NdbRecord*> lomList;

  // Pending while a load runs; emptied when it ends.
  std::vector<IlsRecord*> ilsList;
  std::vector<MarkerRecord*> markerList;
  std::vector<AtisRecord*> atisList;
  std::vector<RunwayRecord*> runwayList;

  std::int32_t vorCount = 0;
  std::int32_t ilsCount = 0;
  std::int32_t ndbCount = 0;
  std::int32_t lomCount = 0;
  std::int32_t markerCount = 0;
  std::int32_t airportCount = 0;
  std::int32_t atisCount = 0;
  std::int32_t runwayCount = 0;

  std::optional<std::string> variationFile;
  std::int32_t variationOffset = 0;

  // Record storage; records are created and freed only through these.
  RecordStore<AirportRecord> airports;
  RecordStore<RunwayRecord> runways;
  RecordStore<VorRecord> vors;
  RecordStore<IlsRecord> ilses;
  RecordStore<NdbRecord> ndbs;
  RecordStore<MarkerRecord> markers;
  RecordStore<AtisRecord> atises;

  // Frees an ILS with its markers, keeping the counters true.
  void FreeIls(IlsRecord* ils);
};

// "%s (%s)" with name and identifier when there is one, else the name.
std::string AirportDisplayName(const AirportRecord& airport);

// Splits a long airport name in two lines; shortens `name` to the first line and returns the
// second, or nothing when the name stays whole.
std::optional<std::string> SplitAirportName(std::string& name);

}  // namespace scenery
