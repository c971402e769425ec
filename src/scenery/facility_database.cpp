#include "scenery/facility_database.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace scenery {

std::string ToString(const Ident& ident) {
  // The arrays may be filled to the last character with no terminator, so the length is bounded by
  // the array size.
  return std::string(ident.data(), strnlen(ident.data(), ident.size()));
}

std::string ToString(const NavName& name) {
  return std::string(name.data(), strnlen(name.data(), name.size()));
}

FacilityDatabase::~FacilityDatabase() {
  if (m_heldVariation != nullptr) std::fclose(m_heldVariation);
}

FacilityDatabase::VariationHold::VariationHold(const FacilityDatabase& db) : m_db(db) { ++m_db.m_variationHolds; }

FacilityDatabase::VariationHold::~VariationHold() {
  if (--m_db.m_variationHolds == 0 && m_db.m_heldVariation != nullptr) {
    std::fclose(m_db.m_heldVariation);
    m_db.m_heldVariation = nullptr;
    m_db.m_heldVariationPath.clear();
  }
}

// Frees an ILS together with its markers. The markers go first because their pointers are held in
// the ILS record.
void FacilityDatabase::FreeIls(IlsRecord* ils) {
  for (MarkerRecord* marker : {ils->innerMarker, ils->middleMarker, ils->outerMarker}) {
    if (marker != nullptr) {
      m_markers.Free(marker);
      --m_counts.marker;
    }
  }
  m_ilses.Free(ils);
  --m_counts.ils;
}

void FacilityDatabase::Clear() {
  if (beforeClear) beforeClear();
  m_airportList.clear();
  m_vorList.clear();
  m_ndbList.clear();
  m_lomList.clear();
  m_ilsList.clear();
  m_markerList.clear();
  m_atisList.clear();
  m_runwayList.clear();
  m_airports.Clear();
  m_runwayLists.Clear();
  m_runways.Clear();
  m_vors.Clear();
  m_ilses.Clear();
  m_ndbs.Clear();
  m_markers.Clear();
  m_atises.Clear();
  m_variationFile.reset();
  m_variationOffset = 0;
  m_variationGrid.reset();
  m_counts = {};
  m_vorIndex.Clear();
  m_ndbIndex.Clear();
  m_lomIndex.Clear();
  m_loadedFiles.clear();
}

AirportRecord* FacilityDatabase::NewAirportRecord() {
  AirportRecord* airport = m_airports.New();
  // Binds the record's runway list to the shared list pool before anything is put into it.
  airport->runways = RunwayList(ListAllocator<RunwayRecord*>(&m_runwayLists));
  return airport;
}

AirportRecord& FacilityDatabase::AddAirport(const AirportRecord& airport) {
  AirportRecord* stored = NewAirportRecord();
  *stored = airport;
  // The copy brought the source's runway pointers and ATIS along; the stored airport must start
  // without them, or two airports would share children.
  stored->runways.clear();
  stored->atis = nullptr;
  m_airportList.push_back(stored);
  ++m_counts.airport;
  return *stored;
}

RunwayRecord& FacilityDatabase::AddRunway(AirportRecord& airport, const RunwayRecord& runway) {
  for (RunwayRecord* existing : airport.runways) {
    if (identical::Same(*existing, runway)) return *existing;
  }
  RunwayRecord* stored = m_runways.New();
  *stored = runway;
  stored->ils1 = stored->ils2 = nullptr;
  airport.runways.push_back(stored);
  ++m_counts.runway;
  return *stored;
}

AtisRecord& FacilityDatabase::AddAtis(AirportRecord& airport, const AtisRecord& atis) {
  // An airport holds one ATIS, so a second one replaces the first and the count stays the same.
  if (airport.atis != nullptr) {
    m_atises.Free(airport.atis);
    --m_counts.atis;
  }
  airport.atis = m_atises.New();
  *airport.atis = atis;
  ++m_counts.atis;
  return *airport.atis;
}

IlsRecord& FacilityDatabase::AddIls(RunwayRecord& runway, int end, const IlsRecord& ils) {
  // End 2 selects the second slot and any other value the first. An ILS already there is freed
  // with its markers before the new one is stored.
  IlsRecord*& slot = end == 2 ? runway.ils2 : runway.ils1;
  if (slot != nullptr) FreeIls(slot);
  slot = m_ilses.New();
  *slot = ils;
  slot->innerMarker = slot->middleMarker = slot->outerMarker = nullptr;
  ++m_counts.ils;
  return *slot;
}

MarkerRecord& FacilityDatabase::AddMarker(IlsRecord& ils, const MarkerRecord& marker) {
  // A type that is neither inner nor middle goes into the outer slot. A marker already in the
  // chosen slot is replaced.
  MarkerRecord*& slot = marker.type == kInnerMarker    ? ils.innerMarker
                        : marker.type == kMiddleMarker ? ils.middleMarker
                                                       : ils.outerMarker;
  if (slot != nullptr) {
    m_markers.Free(slot);
    --m_counts.marker;
  }
  slot = m_markers.New();
  *slot = marker;
  ++m_counts.marker;
  return *slot;
}

namespace {

// Appends a copy of `record` unless the list holds an identical one, which is returned.
template <class T>
T& AddOnce(RecordStore<T>& store, std::vector<T*>& list, identical::ListIndex<T>& index,
           std::int32_t& count, const T& record) {
  if (const T* same = index.Find(list, list.size(), record)) return *const_cast<T*>(same);
  T* stored = store.New();
  *stored = record;
  list.push_back(stored);
  index.Insert(list, list.size());
  ++count;
  return *stored;
}

}  // namespace

VorRecord& FacilityDatabase::AddVor(const VorRecord& vor) {
  return AddOnce(m_vors, m_vorList, m_vorIndex, m_counts.vor, vor);
}

NdbRecord& FacilityDatabase::AddNdb(const NdbRecord& ndb) {
  return AddOnce(m_ndbs, m_ndbList, m_ndbIndex, m_counts.ndb, ndb);
}

NdbRecord& FacilityDatabase::AddLom(const NdbRecord& lom) {
  return AddOnce(m_ndbs, m_lomList, m_lomIndex, m_counts.lom, lom);
}

namespace {

// Plain Euclidean distance in degrees, longitude unscaled; a later record wins a tie.
template <class T>
Nearest<T> NearestIn(const std::vector<T*>& list, double latDeg, double lonDeg) {
  Nearest<T> best;
  for (T* record : list) {
    // Positions are stored in millionths of a degree: 47500000 is 47.5.
    const double dLat = latDeg - record->latMicroDeg * 1e-6;
    const double dLon = lonDeg - record->lonMicroDeg * 1e-6;
    const double distance = std::sqrt(dLat * dLat + dLon * dLon);
    if (distance <= best.distanceDeg) {
      best.record = record;
      best.distanceDeg = distance;
    }
  }
  return best;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file offset of the variation table's word for (lat, lon), or nothing off the table.
std::optional<long long> VariationWordOffset(std::int32_t sectionOffset, double latDeg, double lonDeg) {
  if (!std::isfinite(latDeg) || !std::isfinite(lonDeg)) return std::nullopt;
  if (lonDeg < 0) lonDeg += 360.0;
  const double lonRounded = std::trunc(lonDeg + 0.5);
  const double latRounded = std::trunc(latDeg + 0.5);
  if (lonRounded < 0 || lonRounded > 360 || latRounded < -90 || latRounded > 90) {
    return std::nullopt;
  }
  int lonIndex = static_cast<int>(lonRounded);
  if (lonIndex == 360) lonIndex = 0;
  const int latIndex = static_cast<int>(latRounded);
  const long long offset = static_cast<long long>(sectionOffset) + 8 + lonIndex * 362LL +
                           (latIndex + 90) * 2LL;
  if (offset < 0) return std::nullopt;
  return offset;
}

std::optional<std::uint16_t> ReadWord(std::FILE* file, long long offset) {
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
  unsigned char bytes[2];
  if (std::fread(bytes, 1, 2, file) != 2) return std::nullopt;
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

Nearest<VorRecord> FacilityDatabase::NearestVor(double latDeg, double lonDeg) const {
  return NearestIn(m_vorList, latDeg, lonDeg);
}

Nearest<NdbRecord> FacilityDatabase::NearestNdb(double latDeg, double lonDeg) const {
  return NearestIn(m_ndbList, latDeg, lonDeg);
}

Nearest<NdbRecord> FacilityDatabase::NearestLom(double latDeg, double lonDeg) const {
  return NearestIn(m_lomList, latDeg, lonDeg);
}

// Callers that must tell a real zero from an unknown variation need KnownMagneticVariation
// instead.
double FacilityDatabase::MagneticVariation(double latDeg, double lonDeg) const {
  return KnownMagneticVariation(latDeg, lonDeg).value_or(0.0);
}

std::optional<double> FacilityDatabase::KnownMagneticVariation(double latDeg, double lonDeg) const {
  // A table that has gone missing since the load falls back to the nearby VOR rather than
  // reporting a made-up value.
  if (m_variationFile) {
    std::optional<std::uint16_t> word;
    if (const auto offset = VariationWordOffset(m_variationOffset, latDeg, lonDeg)) {
      if (m_variationHolds > 0 && m_heldVariation == nullptr) {
        m_heldVariation = std::fopen(m_variationFile->c_str(), "rb");
        m_heldVariationPath = *m_variationFile;
      }
      if (m_heldVariation != nullptr && m_heldVariationPath == *m_variationFile) {
        word = ReadWord(m_heldVariation, *offset);
      } else {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_variationFile->c_str(), "rb"));
        if (file) word = ReadWord(file.get(), *offset);
      }
    }
    if (word) {
      const double a = *word * 360.0 / 65536.0;
      return a > 180.0 ? 360.0 - a : -a;
    }
  }
  if (m_variationGrid) {
    if (auto value = m_variationGrid->At(latDeg, lonDeg)) return value;
  }
  const Nearest<VorRecord> vor = NearestVor(latDeg, lonDeg);
  if (vor.record != nullptr && vor.distanceDeg < 1.0) {
    const double v = vor.record->variation * 0.1;
    return v > 180.0 ? v - 360.0 : v;
  }
  return std::nullopt;
}

namespace {

// The number "Calculate ID" gives a runway: its magnetic heading in tens of degrees, 0 as 36.
std::int16_t CalculatedNumber(const FacilityDatabase& db, const RunwayRecord& runway) {
  const double variation =
      db.MagneticVariation(runway.latMicroDeg * 1e-6, runway.lonMicroDeg * 1e-6);
  // The heading is in tenths of a degree and variation is added to it. Heading 50 with variation
  // -12 gives 5 + 0.5 - 12 = -6.5, cut to -6, wrapped to 354 and numbered 35.
  int magnetic = static_cast<int>(std::trunc(runway.heading * 0.1 + 0.5 + variation));
  while (magnetic < 0) magnetic += 360;
  while (magnetic > 359) magnetic -= 360;
  const int number = magnetic / 10;
  return static_cast<std::int16_t>(number == 0 ? 36 : number);
}

}  // namespace

// Stores calculated numbers in runways that have none, when the airport's options ask for it. The
// result depends on the variation data present at the time of the call, and a number once set is
// not calculated again.
void FacilityDatabase::NumberRunways(AirportRecord& airport) {
  if ((airport.loadOptions & kCalculateId) == 0) return;
  for (RunwayRecord* runway : airport.runways) {
    if (runway->number == 0) runway->number = CalculatedNumber(*this, *runway);
  }
}

// Works out the labels of both ends without changing the record; a missing number is calculated
// for this call alone if the options ask for it.
RunwayLabels FacilityDatabase::RunwayEndLabels(const RunwayRecord& runway,
                                               std::uint16_t loadOptions) const {
  RunwayLabels labels;
  labels.number1 = runway.number;
  if (labels.number1 == 0 && (loadOptions & kCalculateId) != 0) {
    labels.number1 = CalculatedNumber(*this, runway);
  }
  labels.number2 = labels.number1 + 18;
  // Keeps the opposite end within 36: runway 9 pairs with 27, while 27 would give 45 and so
  // becomes 9.
  if (labels.number2 > 36) labels.number2 = labels.number1 - 18;
  static constexpr char kLetters[4] = {'\0', 'L', 'R', 'C'};
  // Left and right swap when seen from the other end, and centre stays centre. The mask keeps the
  // index inside the four entries.
  static constexpr char kReciprocal[4] = {'\0', 'R', 'L', 'C'};
  labels.letter1 = kLetters[runway.designator & 3];
  labels.letter2 = kReciprocal[runway.designator & 3];
  return labels;
}

std::string AirportDisplayName(const AirportRecord& airport) {
  const std::string ident = ToString(airport.ident);
  if (ident.empty()) return airport.name;
  return airport.name + " (" + ident + ")";
}

// Cuts a long or two-part name in two, leaving the first part in name and returning the second;
// nullopt means name is unchanged. A slash is preferred to a hyphen, and the spaces around the
// separator are dropped, so "North / South Field" gives "North" and "South Field".
std::optional<std::string> SplitAirportName(std::string& name) {
  std::size_t separator = name.find('/');
  if (separator == std::string::npos) separator = name.find('-');
  if (separator != std::string::npos) {
    std::size_t secondStart = separator + 1;
    while (secondStart < name.size() && name[secondStart] == ' ') ++secondStart;
    std::string second = name.substr(secondStart);
    std::size_t firstEnd = separator;
    while (firstEnd > 0 && name[firstEnd - 1] == ' ') --firstEnd;
    name.resize(firstEnd);
    return second;
  }
  if (name.size() < 20) return std::nullopt;
  for (const char* word : {"Community", "Municipal", "Regional", "Terminal"}) {
    // Searching from index 1 guarantees a character before the word, so at - 1 below cannot wrap
    // around. "Springfield Municipal Airport" matches at 12 and becomes "Springfield" and
    // "Municipal Airport".
    const std::size_t at = name.find(word, 1);
    if (at != std::string::npos) {
      std::string second = name.substr(at);
      name.resize(at - 1);
      return second;
    }
  }
  return std::nullopt;
}

}  // namespace scenery
