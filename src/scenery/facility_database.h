#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "geo/variation_grid.h"
#include "scenery/identical_records.h"
#include "scenery/load_flags.h"
#include "scenery/load_report.h"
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
  const T* record = nullptr;
  double distanceDeg = std::numeric_limits<double>::max();
};

// How many records of each kind the database holds (pending ones included while a load runs).
struct RecordCounts {
  std::int32_t vor = 0, ils = 0, ndb = 0, lom = 0, marker = 0, airport = 0, atis = 0, runway = 0;
  bool operator==(const RecordCounts&) const = default;
};

class LoadState;

// Reads files of another kind in the same load as scenery files. The loader asks it first
// about every file, by content; the linking passes then run once over everything read.
class OtherFileReader {
 public:
  virtual ~OtherFileReader() = default;
  // The file's report when it is of the reader's kind (read or skipped), else nothing.
  virtual std::optional<FileReport> Read(LoadState& db, const std::string& path,
                                         LoadFlags flags) = 0;
  // After every file is read, before the linking passes.
  virtual void BeforeLinking(LoadState& db) { (void)db; }
  // After the linking passes of the load.
  virtual void Finish(LoadState& db) { (void)db; }
};

// The single in-memory store of facilities taken from scenery files. Lists keep load order;
// a later load appends. Records join the lists only through a load or the Add operations,
// which keep the counters true; views and dialogs read the lists and counters.
class FacilityDatabase {
 public:
  FacilityDatabase() = default;
  ~FacilityDatabase();
  FacilityDatabase(const FacilityDatabase&) = delete;
  FacilityDatabase& operator=(const FacilityDatabase&) = delete;

  // Reads the files in order with `flags`, then links runways, ATIS, ILS and markers to their
  // airports and works out the runway numbers "Calculate ID" asks for. `programDir` is
  // searched for "arpt_ids.txt" when kAssignAirportIds is set. A file that cannot be read is
  // skipped; the report tells which and why.
  // `other`, when given, reads the files that are not scenery files.
  LoadReport LoadFiles(const std::vector<std::string>& paths, LoadFlags flags,
                       const std::string& programDir = {}, OtherFileReader* other = nullptr);

  // Closes the windows that hold references (through beforeClear), then frees every record.
  void Clear();

  Nearest<VorRecord> NearestVor(double latDeg, double lonDeg) const;
  Nearest<NdbRecord> NearestNdb(double latDeg, double lonDeg) const;
  Nearest<NdbRecord> NearestLom(double latDeg, double lonDeg) const;

  // Degrees, positive west (magnetic = true + variation): from the loaded variation table,
  // else from the bundled grid a load of simulator data files set, else from a VOR within
  // one degree, else 0.
  double MagneticVariation(double latDeg, double lonDeg) const;
  // The same without the final 0: nothing when the scenery does not know the variation there.
  std::optional<double> KnownMagneticVariation(double latDeg, double lonDeg) const;

  // While one lives, the variation table's file stays open and lookups read from it: a long
  // listing or route opens the file once rather than once per waypoint. Without one every
  // lookup opens the file afresh, so a table gone missing since the load is noticed.
  class VariationHold {
   public:
    explicit VariationHold(const FacilityDatabase& db);
    ~VariationHold();
    VariationHold(const VariationHold&) = delete;
    VariationHold& operator=(const VariationHold&) = delete;

   private:
    const FacilityDatabase& m_db;
  };

  // A load stores the numbers "Calculate ID" gives; for a runway that was never loaded the
  // number is worked out here and not kept.
  RunwayLabels RunwayEndLabels(const RunwayRecord& runway, std::uint16_t loadOptions) const;

  // Records made outside a scenery file (tools, tests): copied in, counted, and returned as
  // stored. Links are not copied: runways, ATIS, ILS and markers join with their own call.
  // A runway identical to one of its airport's, and a VOR, NDB or locator identical to one
  // of its list, is not stored again: the stored one is returned.
  AirportRecord& AddAirport(const AirportRecord& airport);
  RunwayRecord& AddRunway(AirportRecord& airport, const RunwayRecord& runway);
  AtisRecord& AddAtis(AirportRecord& airport, const AtisRecord& atis);  // replaces an earlier one
  IlsRecord& AddIls(RunwayRecord& runway, int end, const IlsRecord& ils);  // end 1 or 2; replaces
  // Into the slot its `type` names (4 inner, 5 middle, 6 outer), replacing an earlier one.
  MarkerRecord& AddMarker(IlsRecord& ils, const MarkerRecord& marker);
  VorRecord& AddVor(const VorRecord& vor);
  NdbRecord& AddNdb(const NdbRecord& ndb);
  NdbRecord& AddLom(const NdbRecord& lom);

  // Called first by Clear: closes every airport diagram and approach plate.
  std::function<void()> beforeClear;
  // Called with true when a load starts and false when it ends (the wait cursor).
  std::function<void(bool busy)> onBusy;
  // Called after each file of a load with the files read so far and the number of files.
  std::function<void(std::size_t filesRead, std::size_t fileCount)> onFileRead;

 private:
  friend class LoadState;

  // Frees an ILS with its markers.
  void FreeIls(IlsRecord* ils);
  // A new airport record whose runway list lives in the database's arena.
  AirportRecord* NewAirportRecord();
  // Numbers the runways of a "Calculate ID" airport that came without one.
  void NumberRunways(AirportRecord& airport);

  std::vector<AirportRecord*> m_airportList;
  std::vector<VorRecord*> m_vorList;
  std::vector<NdbRecord*> m_ndbList;
  std::vector<NdbRecord*> m_lomList;

  // Pending while a load runs; emptied when it ends.
  std::vector<IlsRecord*> m_ilsList;
  std::vector<MarkerRecord*> m_markerList;
  std::vector<AtisRecord*> m_atisList;
  std::vector<RunwayRecord*> m_runwayList;

  RecordCounts m_counts;
  // The navaid lists by content, and the files loaded (as canonical paths).
  identical::ListIndex<VorRecord> m_vorIndex;
  identical::ListIndex<NdbRecord> m_ndbIndex;
  identical::ListIndex<NdbRecord> m_lomIndex;
  std::unordered_set<std::string> m_loadedFiles;
  std::optional<std::string> m_variationFile;
  std::int32_t m_variationOffset = 0;
  std::shared_ptr<const geo::VariationGrid> m_variationGrid;
  // The variation file held open while VariationHolds live (and the path it was opened as).
  mutable int m_variationHolds = 0;
  mutable std::FILE* m_heldVariation = nullptr;
  mutable std::string m_heldVariationPath;

  // Before the airports, so that it outlives the runway lists it holds.
  ListArena m_runwayLists;
  RecordStore<AirportRecord> m_airports;
  RecordStore<RunwayRecord> m_runways;
  RecordStore<VorRecord> m_vors;
  RecordStore<IlsRecord> m_ilses;
  RecordStore<NdbRecord> m_ndbs;
  RecordStore<MarkerRecord> m_markers;
  RecordStore<AtisRecord> m_atises;

 public:
  // Read-only views of the lists and counters.
  const std::vector<AirportRecord*>& airportList = m_airportList;
  const std::vector<VorRecord*>& vorList = m_vorList;
  const std::vector<NdbRecord*>& ndbList = m_ndbList;
  const std::vector<NdbRecord*>& lomList = m_lomList;

  const std::int32_t& vorCount = m_counts.vor;
  const std::int32_t& ilsCount = m_counts.ils;
  const std::int32_t& ndbCount = m_counts.ndb;
  const std::int32_t& lomCount = m_counts.lom;
  const std::int32_t& markerCount = m_counts.marker;
  const std::int32_t& airportCount = m_counts.airport;
  const std::int32_t& atisCount = m_counts.atis;
  const std::int32_t& runwayCount = m_counts.runway;

  // The most recently loaded magnetic-variation table: its file and section offset.
  const std::optional<std::string>& variationFile = m_variationFile;
  const std::int32_t& variationOffset = m_variationOffset;
};

// "%s (%s)" with name and identifier when there is one, else the name.
std::string AirportDisplayName(const AirportRecord& airport);

// Splits a long airport name in two lines; shortens `name` to the first line and returns the
// second, or nothing when the name stays whole.
std::optional<std::string> SplitAirportName(std::string& name);

}  // namespace scenery
