#include "flightplan/flight_plan_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "fileio/atomic_file.h"

namespace flightplan {

namespace {

// Airports are compared in millionths of a degree and navaids in degrees, so the same arc-minute
// appears in two units.
constexpr double kAirportLinkMicroDeg = 16666.666666666668;  // one arc-minute
constexpr double kNavaidLinkDeg = 0.016666666666666666;
constexpr std::int32_t kMaxLatMicroDeg = 90'000'000;
constexpr std::int32_t kMaxLonMicroDeg = 180'000'000;

// Shifting out the low byte first fixes the order whatever the processor: 1 in two bytes becomes
// 01 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLe(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  // Starts at the highest byte. A two-byte value comes back without sign extension, so callers
  // cast it to int16_t to recover a negative.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

struct RawWaypoint {
  std::int32_t latMicroDeg;
  std::int32_t lonMicroDeg;
  std::int16_t kind;
};

FileResult NotAFlightPlan(const std::string& name, const std::string& why) {
  return {false, name + " is not a flight plan: " + why};
}

}  // namespace

std::string EncodeFlightPlan(const WaypointList& list, std::int16_t units) {
  std::string out;
  out.reserve(kUnitsFieldSize + kRecordSize * static_cast<std::size_t>(list.Count()));
  PutLe(out, static_cast<std::uint16_t>(units), 2);
  // Each record takes 20 bytes, with latitude at offset 4, longitude at 8 and kind at 14.
  // ReadFlightPlan uses those offsets as literals, so the two must change together.
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) {
    PutLe(out, 0, 4);
    PutLe(out, static_cast<std::uint32_t>(w->latMicroDeg), 4);
    PutLe(out, static_cast<std::uint32_t>(w->lonMicroDeg), 4);
    PutLe(out, static_cast<std::uint16_t>(w->marked), 2);
    PutLe(out, static_cast<std::uint16_t>(w->kind), 2);
    PutLe(out, 0, 4);
  }
  return out;
}

std::pair<WaypointKind, FacilityRef> RelinkWaypoint(const scenery::FacilityDatabase& db,
                                                    std::int16_t kind, std::int32_t latMicroDeg,
                                                    std::int32_t lonMicroDeg) {
  const double latDeg = latMicroDeg * 1e-6;
  const double lonDeg = lonMicroDeg * 1e-6;
  switch (static_cast<WaypointKind>(kind)) {
    case WaypointKind::kAirport:
      // Takes the first airport in list order that lies within the arc-minute, not the nearest
      // one.
      for (const scenery::AirportRecord* airport : db.airportList) {
        // Worked in double because the squares outgrow 32 bits: a difference of 50000 already
        // gives 2.5 billion.
        const double dLat = static_cast<double>(latMicroDeg) - airport->latMicroDeg;
        const double dLon = static_cast<double>(lonMicroDeg) - airport->lonMicroDeg;
        if (std::sqrt(dLat * dLat + dLon * dLon) <= kAirportLinkMicroDeg) {
          return {WaypointKind::kAirport, airport};
        }
      }
      break;
    case WaypointKind::kVor:
      if (const auto vor = db.NearestVor(latDeg, lonDeg);
          vor.record != nullptr && vor.distanceDeg <= kNavaidLinkDeg) {
        return {WaypointKind::kVor, vor.record};
      }
      break;
    case WaypointKind::kNdb:
    // Both kinds use NDB records but are looked up separately, and the kind from the file is
    // returned so that a LOM does not turn into an NDB.
    case WaypointKind::kLom: {
      const bool lom = static_cast<WaypointKind>(kind) == WaypointKind::kLom;
      const auto ndb = lom ? db.NearestLom(latDeg, lonDeg) : db.NearestNdb(latDeg, lonDeg);
      if (ndb.record != nullptr && ndb.distanceDeg <= kNavaidLinkDeg) {
        return {static_cast<WaypointKind>(kind), ndb.record};
      }
      break;
    }
    default:
      break;
  }
  // A kind not handled above, or no facility close enough, leaves a plain position, so the
  // waypoint is kept where the file puts it.
  return {WaypointKind::kPosition, std::monostate{}};
}

namespace {

bool SameIdent(const scenery::Ident& ident, std::string_view name) {
  std::size_t i = 0;
  for (; i < name.size(); ++i) {
    if (i >= ident.size() || ident[i] == '\0') return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(ident[i]) != lower(name[i])) return false;
  }
  // The identifier must end where the name does; otherwise SE would match SEA.
  return i < ident.size() && ident[i] == '\0';
}

// The nearest record of `list` named `name` within kNavaidLinkDeg (planar degrees).
template <typename T>
const T* NearestNamed(const std::vector<T*>& list, std::string_view name, double latDeg, double lonDeg) {
  const T* best = nullptr;
  double bestDeg = kNavaidLinkDeg;
  for (const T* record : list) {
    if (!SameIdent(record->ident, name)) continue;
    const double dLat = latDeg - record->latMicroDeg * 1e-6;
    const double dLon = lonDeg - record->lonMicroDeg * 1e-6;
    const double distanceDeg = std::sqrt(dLat * dLat + dLon * dLon);
    // The limit itself counts as near enough, and of two records at equal distance the later one
    // wins.
    if (distanceDeg <= bestDeg) {
      best = record;
      bestDeg = distanceDeg;
    }
  }
  return best;
}

}  // namespace

std::pair<WaypointKind, FacilityRef> LinkByIdentifier(const scenery::FacilityDatabase& db,
                                                      const std::string& name,
                                                      std::int32_t latMicroDeg,
                                                      std::int32_t lonMicroDeg) {
  std::string_view ident(name);
  while (!ident.empty() && (ident.front() == ' ' || ident.front() == '\t')) ident.remove_prefix(1);
  while (!ident.empty() && (ident.back() == ' ' || ident.back() == '\t')) ident.remove_suffix(1);
  // A name that fills the whole array leaves no room for the closing zero that SameIdent requires,
  // so it could not match.
  if (ident.empty() || ident.size() >= sizeof(scenery::Ident)) return {WaypointKind::kPosition, std::monostate{}};
  // The kinds are tried in a fixed order, airport, VOR, NDB, LOM, and the first to match wins even
  // if a later kind has a nearer record of that name.
  for (const scenery::AirportRecord* airport : db.airportList) {
    if (!SameIdent(airport->ident, ident)) continue;
    const double dLat = static_cast<double>(latMicroDeg) - airport->latMicroDeg;
    const double dLon = static_cast<double>(lonMicroDeg) - airport->lonMicroDeg;
    if (std::sqrt(dLat * dLat + dLon * dLon) <= kAirportLinkMicroDeg) return {WaypointKind::kAirport, airport};
  }
  const double latDeg = latMicroDeg * 1e-6;
  const double lonDeg = lonMicroDeg * 1e-6;
  if (const scenery::VorRecord* vor = NearestNamed(db.vorList, ident, latDeg, lonDeg)) {
    return {WaypointKind::kVor, vor};
  }
  if (const scenery::NdbRecord* ndb = NearestNamed(db.ndbList, ident, latDeg, lonDeg)) {
    return {WaypointKind::kNdb, ndb};
  }
  if (const scenery::NdbRecord* lom = NearestNamed(db.lomList, ident, latDeg, lonDeg)) {
    return {WaypointKind::kLom, lom};
  }
  return {WaypointKind::kPosition, std::monostate{}};
}

FileResult ReadFlightPlan(std::istream& in, const std::string& name,
                          const scenery::FacilityDatabase& db, WaypointList& list,
                          std::int16_t& units) {
  // Zeroed beforehand, so an empty stream reads as units 0 with no waypoints.
  unsigned char head[kUnitsFieldSize] = {0, 0};
  in.read(reinterpret_cast<char*>(head), kUnitsFieldSize);
  const auto fileUnits = static_cast<std::int16_t>(GetLe(head, 2));
  if (fileUnits != 0 && fileUnits != 1) {
    return NotAFlightPlan(name, "its units word is " + std::to_string(fileUnits) +
                                    ", neither 0 nor 1");
  }

  // Decoded first and adopted only when the whole file reads, so a bad file leaves the route.
  std::vector<RawWaypoint> raw;
  unsigned char record[kRecordSize];
  // A last piece shorter than a record makes the read fail, which ends the loop and drops that
  // piece.
  while (in.read(reinterpret_cast<char*>(record), kRecordSize)) {
    const auto lat = static_cast<std::int32_t>(GetLe(record + 4, 4));
    const auto lon = static_cast<std::int32_t>(GetLe(record + 8, 4));
    if (lat < -kMaxLatMicroDeg || lat > kMaxLatMicroDeg || lon < -kMaxLonMicroDeg ||
        lon > kMaxLonMicroDeg) {
      // The count is taken before the record is added, hence the plus one: the first record is
      // reported as waypoint 1.
      return NotAFlightPlan(name, "waypoint " + std::to_string(raw.size() + 1) +
                                      " lies outside -90..90 / -180..180 degrees");
    }
    if (raw.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return {false, name + " holds more waypoints than a flight plan can"};
    }
    raw.push_back({lat, lon, static_cast<std::int16_t>(GetLe(record + 14, 2))});
  }
  // Reaching the end sets only the end and fail flags; bad means that the stream itself broke, and
  // the records read so far are then discarded.
  if (in.bad()) return {false, "cannot read " + name};

  // Nothing below returns a failure, so the old route is given up only once the new one is known.
  // Each insertion returns the new tail, which keeps the file's order.
  list.ClearWaypoints();
  Waypoint* tail = nullptr;
  for (const RawWaypoint& r : raw) {
    const auto [kind, facility] = RelinkWaypoint(db, r.kind, r.latMicroDeg, r.lonMicroDeg);
    tail = list.InsertWaypoint(tail, nullptr, r.latMicroDeg, r.lonMicroDeg, kind, facility);
  }
  units = fileUnits;
  return {};
}

FileResult OpenFlightPlan(const std::string& path, const scenery::FacilityDatabase& db,
                          WaypointList& list, std::int16_t& units) {
  std::ifstream in(path, std::ios::binary);
  // Tested before the list is touched, so a file that cannot be opened leaves the route and the
  // units as they were.
  if (!in) return {false, "cannot open " + path};
  return ReadFlightPlan(in, path, db, list, units);
}

FileResult SaveFlightPlan(const std::string& path, const WaypointList& list,
                          std::int16_t units) {
  if (int error = 0; !fileio::WriteFileAtomically(path, EncodeFlightPlan(list, units), &error)) {
    return {false, "cannot write " + path + ": " + fileio::FailureReason(error)};
  }
  return {};
}

void CFlightDoc::OnNewDocument(std::int16_t measurementPreference) {
  // Any preference other than 1 becomes 0, so the units word written later is one that
  // ReadFlightPlan accepts.
  m_units = measurementPreference == 1 ? 1 : 0;
  m_modified = false;
}

FileResult CFlightDoc::OnOpenDocument(const std::string& path,
                                      const scenery::FacilityDatabase& db, WaypointList& list) {
  // The units member is passed by reference and assigned only on success, so a failed open keeps
  // the document's units and modified flag.
  FileResult result = OpenFlightPlan(path, db, list, m_units);
  if (result) m_modified = false;
  return result;
}

FileResult CFlightDoc::OnSaveDocument(const std::string& path, const WaypointList& list) {
  FileResult result = SaveFlightPlan(path, list, m_units);
  // After a failed save the document still counts as modified, so the unsaved changes are not
  // forgotten.
  if (result) m_modified = false;
  return result;
}

FileResult SaveRouteFromPrompt(const std::string& path, const WaypointList& list) {
  FileResult result = SaveFlightPlan(path, list, 0);
  // The prompt's own text first, then which file and why.
  if (!result) result.message = std::string(kSaveRouteFailedText) + "\n" + result.message;
  return result;
}

}  // namespace flightplan
