#include "scenery/scenery_reader.h"

#include <cmath>
#include <cstdlib>

#include "scenery/airport_ids.h"
#include "scenery/association.h"
#include "scenery/record_decode.h"
#include "scenery/scenery_file.h"
#include "scenery/spatial_grid.h"

namespace scenery {

namespace {

constexpr double kDuplicateDeg2 = 0.000625;
constexpr double kDuplicateSameInitialDeg2 = 0.0025;

// Airports already in the database, by position, for the duplicate test.
class AirportIndex {
 public:
  explicit AirportIndex(const std::vector<AirportRecord*>& airports) : m_grid(0.1) {
    m_grid.Reserve(airports.size());
    for (AirportRecord* airport : airports) Add(airport);
  }

  void Add(AirportRecord* airport) {
    m_grid.Insert(airport->latMicroDeg, airport->lonMicroDeg,
                  static_cast<std::uint32_t>(m_airports.size()));
    m_airports.push_back(airport);
  }

  bool HasDuplicate(const AirportRecord& candidate, char initial) const {
    bool duplicate = false;
    m_grid.ForEachWithin(candidate.latMicroDeg, candidate.lonMicroDeg,
                         std::sqrt(kDuplicateSameInitialDeg2), [&](std::uint32_t i) {
                           if (!duplicate) duplicate = IsDuplicate(*m_airports[i], candidate, initial);
                         });
    return duplicate;
  }

  static bool IsDuplicate(const AirportRecord& existing, const AirportRecord& candidate,
                          char initial) {
    if (std::abs(static_cast<std::int64_t>(existing.elevationDm) - candidate.elevationDm) > 30) {
      return false;
    }
    const double d2 = association::SquaredDegrees(existing, candidate);
    const char existingInitial = existing.name.empty() ? '\0' : existing.name.front();
    return d2 < kDuplicateDeg2 || (d2 <= kDuplicateSameInitialDeg2 && existingInitial == initial);
  }

 private:
  SpatialGrid m_grid;
  std::vector<AirportRecord*> m_airports;
};

void ReadVorIls(SceneryFile& file, FacilityDatabase& db, LoadFlags flags) {
  file.ForEachVorIls([&](const unsigned char* p, std::int32_t frequency) {
    if (p[0] == 4 && (flags & kLoadVor) != 0) {
      VorRecord* vor = db.vors.New();
      DecodeVor(p, frequency, *vor);
      db.vorList.push_back(vor);
      ++db.vorCount;
    } else if (p[0] == 5 && (flags & kLoadIls) != 0) {
      IlsRecord* ils = db.ilses.New();
      DecodeIls(p, frequency, *ils);
      db.ilsList.push_back(ils);
      ++db.ilsCount;
    }
  });
}

void ReadRunways(SceneryFile& file, FacilityDatabase& db, LoadFlags flags) {
  const bool skipUnnumbered = (flags & kSkipUnnumberedRunways) != 0;
  file.ScanRunways(false, [&](const unsigned char* p) {
    if (skipUnnumbered && (p[0x1B] & 0x3F) == 0) return false;
    RunwayRecord* runway = db.runways.New();
    DecodeRunway(p, *runway);
    db.runwayList.push_back(runway);
    ++db.runwayCount;
    return true;
  });
}

void ReadAirports(SceneryFile& file, FacilityDatabase& db, LoadFlags flags, AirportIndex& index) {
  file.ForEachAirport([&](const unsigned char* p, const std::string& rawName) {
    AirportRecord candidate;
    DecodeAirportPosition(p, candidate);
    const char initial = rawName.empty() ? '\0' : rawName.front();
    if (index.HasDuplicate(candidate, initial)) return;
    AirportRecord* airport = db.airports.New();
    airport->latMicroDeg = candidate.latMicroDeg;
    airport->lonMicroDeg = candidate.lonMicroDeg;
    airport->elevationDm = candidate.elevationDm;
    airport->loadOptions = flags & kAirportOptionMask;
    airport->labelAngle = 315;
    airport->name = rawName;
    CleanAirportName(airport->name, airport->ident);
    db.airportList.push_back(airport);
    ++db.airportCount;
    index.Add(airport);
  });
}

void ReadAtis(SceneryFile& file, FacilityDatabase& db) {
  file.ForEachAtis([&](const unsigned char* p) {
    AtisRecord* atis = db.atises.New();
    DecodeAtis(p, *atis);
    db.atisList.push_back(atis);
    ++db.atisCount;
  });
}

void ReadNdbs(SceneryFile& file, FacilityDatabase& db, LoadFlags flags) {
  file.ForEachNdb([&](const unsigned char* p) {
    const bool locator = IsLocatorName(FixedText(p + 0x12, 24));
    if (locator ? (flags & kLoadLom) == 0 : (flags & kLoadNdb) == 0) return;
    NdbRecord* ndb = db.ndbs.New();
    DecodeNdb(p, *ndb);
    if (locator) {
      db.lomList.push_back(ndb);
      ++db.lomCount;
    } else {
      db.ndbList.push_back(ndb);
      ++db.ndbCount;
    }
  });
}

void ReadMarkers(SceneryFile& file, FacilityDatabase& db) {
  file.ForEachMarker([&](const unsigned char* p) {
    MarkerRecord* marker = db.markers.New();
    DecodeMarker(p, *marker);
    db.markerList.push_back(marker);
    ++db.markerCount;
  });
}

int ReadOneFile(FacilityDatabase& db, const std::string& path, LoadFlags flags,
                AirportIndex& index) {
  SceneryFile file;
  if (!file.Open(path)) return 0;
  ReadVorIls(file, db, flags);
  if ((flags & kLoadRunways) != 0) ReadRunways(file, db, flags);
  if ((flags & kLoadAirports) != 0) ReadAirports(file, db, flags, index);
  if ((flags & kLoadAtis) != 0) ReadAtis(file, db);
  ReadNdbs(file, db, flags);
  if ((flags & kLoadMarkers) != 0) ReadMarkers(file, db);
  const std::int32_t variation = file.header().Offset(header::kVariation);
  if ((flags & kLoadVariation) != 0 && variation != 0) {
    db.variationFile = path;
    db.variationOffset = variation;
  }
  return 1;
}

}  // namespace

int ReadFile(FacilityDatabase& db, const std::string& path, LoadFlags flags) {
  AirportIndex index(db.airportList);
  return ReadOneFile(db, path, flags, index);
}

int FacilityDatabase::LoadFiles(const std::vector<std::string>& paths, LoadFlags flags,
                                const std::string& programDir) {
  if (onBusy) onBusy(true);
  AirportIndex index(airportList);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ReadOneFile(*this, paths[i], flags, index);
    if (onFileRead) onFileRead(i + 1, paths.size());
  }
  AssociatePending(*this);
  if ((flags & kAssignAirportIds) != 0) AssignAirportIds(*this, programDir);
  if (onBusy) onBusy(false);
  return 1;
}

}  // namespace scenery
