// Texts of the Navigation Aid, Airport, Region and Summary dialogs.
#include "airport/facility_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "airport/runway_dialog.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"

namespace airport {

namespace {

// Turns scenery records into finished strings, keyed by control id, for four dialogs. The dialogs
// built on records keep references or pointers to them, so the database and the records must
// outlive the dialog. OnInitDialog does the conversion and replaces m_controls as a whole; callers
// read the result through Controls(), so it has to run first. The airport dialog also remembers
// which runway stands behind each list line, which ListedRunway hands back.
constexpr char kDegree = '\xB0';

// The result is cut at 95 characters and ends at the first zero byte, so a "%c" given a zero
// letter adds nothing.
std::string Format(const char* format, auto... values) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Cuts the character at `index` when it is "0".
std::string CutZero(std::string text, std::size_t index) {
  if (text.size() > index && text[index] == '0') text.erase(index, 1);
  return text;
}

// Decimetres become metres, then feet when units is 0. Adding 0.5 before the cast rounds heights
// above zero to the nearest unit: 1006 dm in metres is 100.6 + 0.5, shown as 101.
long Altitude(std::int32_t elevationDm, int units) {
  return static_cast<long>(elevationDm * 0.1 * (units != 0 ? 1.0 : geo::kFeetPerMetre) + 0.5);
}

const char* AltitudeWord(int units) { return units != 0 ? "m" : "ft"; }

}  // namespace

std::string FrequencyText(std::int32_t hundredths) { return CutZero(Format("%6.2f", hundredths * 0.01), 5); }

CNavAidDlg::CNavAidDlg(const scenery::FacilityDatabase& database, const scenery::VorRecord& vor, int kind, int units)
    : m_database(database), m_vor(&vor), m_kind(kind), m_units(units) {}

CNavAidDlg::CNavAidDlg(const scenery::FacilityDatabase& database, const scenery::NdbRecord& ndb, int kind, int units)
    : m_database(database), m_ndb(&ndb), m_kind(kind), m_units(units) {}

// Exactly one of m_vor and m_ndb is set, by the constructor used, and that decides which record is
// read. Controls left without a text read as empty through DialogControls::Text.
void CNavAidDlg::OnInitDialog() {
  m_controls = {};
  m_controls.caption = "Navigation Aid";
  auto& t = m_controls.text;
  t[kNavDme] = "N/A";
  t[kNavApproachLabel] = "Approach";
  t[kNavApproach] = "N/A";
  std::int32_t lat = 0, lon = 0, elevation = 0, range = 0, frequency = 0;
  if (m_vor != nullptr) {
    t[kNavIdent] = scenery::ToString(m_vor->ident);
    t[kNavName] = scenery::ToString(m_vor->name);
    lat = m_vor->latMicroDeg;
    lon = m_vor->lonMicroDeg;
    elevation = m_vor->elevationDm;
    range = m_vor->range;
    frequency = m_vor->frequency;
  } else {
    t[kNavIdent] = scenery::ToString(m_ndb->ident);
    t[kNavName] = scenery::ToString(m_ndb->name);
    lat = m_ndb->latMicroDeg;
    lon = m_ndb->lonMicroDeg;
    elevation = m_ndb->elevationDm;
    range = m_ndb->range;
    frequency = m_ndb->frequency;
  }
  // The downcast relies on the caller passing a real IlsRecord with kinds 2 and 7; the kind is the
  // only thing checked here.
  const auto* ils = m_vor != nullptr && (m_kind == kNavaidLocalizer || m_kind == kNavaidGlideSlope)
                        ? static_cast<const scenery::IlsRecord*>(m_vor)
                        : nullptr;
  // A glide slope shows its own position and elevation, while ident, name, frequency and range
  // stay those of the shared record.
  if (ils != nullptr && m_kind == kNavaidGlideSlope) {
    lat = ils->gsLatMicroDeg;
    lon = ils->gsLonMicroDeg;
    elevation = ils->gsElevationDm;
  }
  t[kNavFrequency] = FrequencyText(frequency);
  t[kNavLatitude] = geo::FormatDms(lat * 1e-6, geo::DmsKind::Latitude);
  t[kNavLongitude] = geo::FormatDms(lon * 1e-6, geo::DmsKind::Longitude);
  if (m_kind != kNavaidLocator) t[kNavElevation] = Format("%ld %s", Altitude(elevation, m_units), AltitudeWord(m_units));
  // The range is stored in metres. 74080 gives 74 km (74.08 + 0.5, cut) or 40 nm; the 16-bit cast
  // wraps results above 65535.
  const double rangeUnits = range * (m_units != 0 ? 0.001 : 1.0 / geo::kMetresPerNm) + 0.5;
  t[kNavRange] = Format("%d %s", static_cast<int>(static_cast<std::uint16_t>(static_cast<long>(rangeUnits))),
                        m_units != 0 ? "km" : "nm");

  // An NDB record supplies no flags here, so the DME and approach texts keep their "N/A" defaults.
  const std::uint16_t flags = m_vor != nullptr ? m_vor->flags : 0;
  if (m_kind == kNavaidVor) {
    t[kNavDme] = flags & scenery::kFlagDme ? "yes" : "no";
  } else if (ils != nullptr && m_kind == kNavaidLocalizer) {
    // A DME placed at the glide slope is reported in the glide slope's dialog instead, so the
    // localizer says "yes" only when the second flag is clear.
    t[kNavDme] = (flags & scenery::kFlagDme) && !(flags & scenery::kFlagDmeAtGlideSlope) ? "yes" : "no";
    const double v = m_database.MagneticVariation(lat * 1e-6, lon * 1e-6);
    // The course is in tenths of a degree and the variation is added to it: 2700 with a variation
    // of -3.2 gives 267.3, shown as 267. Truncating before normalising lets a sum that rounds up
    // to 360 still go through the wrap.
    const int course = static_cast<int>(geo::NormalizeAngle(std::trunc(ils->localizerCourse * 0.1 + 0.5 + v)));
    t[kNavApproach] = Format("%03d%c Magnetic", course, kDegree);
  } else if (ils != nullptr && m_kind == kNavaidGlideSlope) {
    t[kNavDme] = flags & scenery::kFlagDmeAtGlideSlope ? "yes" : "no";
    t[kNavApproachLabel] = "Glideslope";
    t[kNavApproach] = Format("%.2f%c", ils->gsAngle * 0.0004373177836190703, kDegree);
  }
}

CAirportDlg::CAirportDlg(const scenery::FacilityDatabase& database, const scenery::AirportRecord& airport, int units)
    : m_database(database), m_airport(airport), m_units(units) {}

std::string CAirportDlg::RunwayLine(const scenery::FacilityDatabase& database, const scenery::RunwayRecord& runway,
                                    std::uint16_t loadOptions) {
  const scenery::RunwayLabels labels = database.RunwayEndLabels(runway, loadOptions);
  // Letters are added only when the runway has a designator: "9L/27R" against "9/27".
  std::string ends = runway.designator != 0 ? Format("%d%c", labels.number1, labels.letter1).c_str() +
                                                  std::string("/") + Format("%d%c", labels.number2, labels.letter2).c_str()
                                            : Format("%d/%d", labels.number1, labels.number2);
  // The length is given in feet whatever the dialog's units, as this static method doesn't receive
  // them.
  std::string line = Format("%s %5d ft %s  ", ends.c_str(), runway.length, SurfaceName(runway.surface));
  if (runway.ils1 != nullptr) line += FrequencyText(runway.ils1->frequency);
  // The slash marks the frequency as end 2's, even when end 1 has no ILS. It shifts the digits by
  // one, so the zero to cut is at index 6 here: "/110.30" becomes "/110.3".
  if (runway.ils2 != nullptr) line += CutZero(Format("/%6.2f", runway.ils2->frequency * 0.01), 6);
  return line;
}

void CAirportDlg::OnInitDialog() {
  m_controls = {};
  m_controls.caption = "Airport";
  auto& t = m_controls.text;
  t[kAptName] = m_airport.name;
  t[kAptIdent] = scenery::ToString(m_airport.ident);
  t[kAptLatitude] = geo::FormatDms(m_airport.latMicroDeg * 1e-6, geo::DmsKind::Latitude);
  t[kAptLongitude] = geo::FormatDms(m_airport.lonMicroDeg * 1e-6, geo::DmsKind::Longitude);
  t[kAptElevation] = Format("%ld %s", Altitude(m_airport.elevationDm, m_units), AltitudeWord(m_units));
  t[kAptAtis] = m_airport.atis != nullptr ? FrequencyText(m_airport.atis->frequency) : std::string{};
  t[kAptLighting] = m_airport.lighting == 0 ? "no" : "yes";
  std::vector<std::pair<std::string, const scenery::RunwayRecord*>> lines;
  for (const scenery::RunwayRecord* runway : m_airport.runways) {
    // A skipped runway is missing from m_listRunways too, so a list index is not an index into
    // m_airport.runways.
    if (runway->number == 0 && (m_airport.loadOptions & 0x0800) != 0) continue;
    lines.emplace_back(RunwayLine(m_database, *runway, m_airport.loadOptions), runway);
  }
  // The list box keeps its lines sorted; equal lines stay in the order they were added.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The lines and m_listRunways are filled in one loop and must stay parallel, since ListedRunway
  // maps a row to its runway by index alone. The sort compares text, so "10/28" comes before
  // "9/27".
  std::vector<std::string>& list = m_controls.lists[kAptRunways];
  m_listRunways.clear();
  for (const auto& [line, runway] : lines) {
    list.push_back(line);
    m_listRunways.push_back(runway);
  }
}

// A negative index, such as for no selection, gives null, as does a call before OnInitDialog. The
// pointer belongs to the airport's data, not to the caller.
const scenery::RunwayRecord* CAirportDlg::ListedRunway(int index) const {
  if (index < 0 || index >= static_cast<int>(m_listRunways.size())) return nullptr;
  return m_listRunways[static_cast<std::size_t>(index)];
}

// Returns true when the dialog should end, with the code kept for Result(). Other ids leave
// m_result as it was.
bool CAirportDlg::OnCommand(int id) {
  if (id != kIdOk && id != kIdCancel) return false;
  m_result = id;
  return true;
}

void CRegionDlg::OnInitDialog() {
  m_controls = {};
  m_controls.caption = "Region";
  m_controls.text[kRegionName] = m_name;
}

CSummaryDlg::CSummaryDlg(const scenery::FacilityDatabase& database, std::int32_t waypointCount, std::int32_t mapBytes)
    : m_database(database), m_waypointCount(waypointCount), m_mapBytes(mapBytes) {}

void CSummaryDlg::OnInitDialog() {
  namespace size = scenery::record_size;
  m_controls = {};
  m_controls.caption = "Summary";
  auto& t = m_controls.text;
  std::uint32_t total = 0;  // 32-bit products and sum, shown as they come out
  // Writes one line of the table and adds its bytes to the total. A countId of 0 means the line
  // has no count. Bytes are cut to 32 bits and shown signed, so 3000000000 appears as -1294967296;
  // the unsigned total wraps without overflow trouble.
  auto row = [&](int countId, std::int32_t count, int memoryId, std::int64_t bytes) {
    const auto memory = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes));
    if (countId != 0) t[countId] = Format("%ld", static_cast<long>(count));
    t[memoryId] = Format("%ld", static_cast<long>(memory));
    total += static_cast<std::uint32_t>(memory);
  };
  const scenery::FacilityDatabase& db = m_database;
  row(1029, db.vorCount, 1036, std::int64_t{db.vorCount} * size::kVor);
  row(1030, db.ilsCount, 1037, std::int64_t{db.ilsCount} * size::kIls);
  row(1031, db.ndbCount, 1038, std::int64_t{db.ndbCount} * size::kNdb);
  row(1032, db.lomCount, 1039, std::int64_t{db.lomCount} * size::kLom);
  row(1033, db.atisCount, 1040, std::int64_t{db.atisCount} * size::kAtis);
  row(1100, db.markerCount, 1101, std::int64_t{db.markerCount} * size::kMarker);
  row(1034, db.airportCount, 1041, std::int64_t{db.airportCount} * size::kAirport);
  row(1035, db.runwayCount, 1042, std::int64_t{db.runwayCount} * size::kRunway);
  // The memory figure is the length of the string held in variationFile plus its terminating zero:
  // 10 characters count as 11 bytes. It is not the size of a file's contents.
  row(1139, db.variationFile ? 1 : 0, 1138,
      db.variationFile ? static_cast<std::int64_t>(std::strlen(db.variationFile->c_str())) + 1 : 0);
  row(1191, m_waypointCount, 1192, std::int64_t{m_waypointCount} * size::kWaypoint);
  // The map has no count control, yet its bytes still go into the total.
  row(0, 0, 1054, m_mapBytes);
  // Has to come after the last row call, as each one adds to the total.
  t[1043] = Format("%ld", static_cast<long>(static_cast<std::int32_t>(total)));
}

}  // namespace airport
