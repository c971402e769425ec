#include "flightplan/listing.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "geo/dms.h"
#include "geo/navigation.h"

namespace flightplan {

namespace {

constexpr double kDefaultElevationDeg = 1.0;
constexpr double kCommentAidDeg = 0.05;
// Tenths of a metre, so 200 m.
constexpr std::int32_t kNdbElevationToleranceDm = 2000;
// The degree sign as a single Windows-1252 byte, not UTF-8.
constexpr char kDegreeSign = static_cast<char>(0xB0);

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  // Longer results are cut to 127 characters and still terminated.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string FormatPosition(double value, char positive, char negative) {
  const geo::Dms dms = geo::SplitDms(value);
  int degrees = dms.degrees;
  double minutes = dms.minutes + dms.seconds / 60.0;
  // Minutes that would print as 60.0 belong to the next degree.
  if (Format("%04.1f", minutes) == "60.0") {
    minutes = 0.0;
    ++degrees;
  }
  return Format("%c%3d%c %04.1f'", value < 0 ? negative : positive, degrees, kDegreeSign, minutes);
}

// An unknown elevation gives an empty cell, which keeps it distinct from a real 0.
std::string Elevation(std::optional<std::int32_t> elevationDm, Units units) {
  return elevationDm ? Format("%d", DisplayElevation(*elevationDm, units)) : std::string();
}

const char* VorKindWord(std::uint16_t flags) {
  if ((flags & scenery::kFlagVortac) != 0) return "VORTAC";
  if ((flags & scenery::kFlagDme) != 0) return "VOR-DME";
  return "VOR";
}

// The airport's comment: a VOR, else an NDB, within 0.05 degree.
std::string AidNearAirport(const scenery::FacilityDatabase& db, double latDeg, double lonDeg) {
  // The nearest station may still be far away, hence the distance test. The NDB is looked up only
  // when no VOR qualifies.
  if (const auto vor = db.NearestVor(latDeg, lonDeg);
      vor.record != nullptr && vor.distanceDeg <= kCommentAidDeg) {
    return Format("VOR %s %6.2f", scenery::ToString(vor.record->ident).c_str(),
                  vor.record->frequency * 0.01);
  }
  if (const auto ndb = db.NearestNdb(latDeg, lonDeg);
      ndb.record != nullptr && ndb.distanceDeg <= kCommentAidDeg) {
    return Format("NDB %s %d", scenery::ToString(ndb.record->ident).c_str(),
                  ndb.record->frequency / 100);
  }
  return {};
}

// Expects a fresh row, since it sets only the fields that apply to the waypoint's facility.
void Describe(const Waypoint& w, const scenery::FacilityDatabase& db, Units units,
              ListingRow& row) {
  const double latDeg = w.latMicroDeg * 1e-6;
  const double lonDeg = w.lonMicroDeg * 1e-6;
  std::optional<std::int32_t> defaultElevation;
  // Looked up for every waypoint: a plain position shows this value, an NDB may fall back to it,
  // and airports and VORs replace it with their own.
  if (const auto vor = db.NearestVor(latDeg, lonDeg);
      vor.record != nullptr && vor.distanceDeg <= kDefaultElevationDeg) {
    defaultElevation = vor.record->elevationDm;
  }

  std::optional<std::int32_t> elevation = defaultElevation;
  if (const scenery::AirportRecord* airport = w.Airport()) {
    if (airport->atis != nullptr) row.frequency = Format("%6.2f", airport->atis->frequency * 0.01);
    elevation = airport->elevationDm;
    row.name = airport->name;
    if (auto second = scenery::SplitAirportName(row.name)) row.name2 = *second;
    row.ident = scenery::ToString(airport->ident);
    row.comment = AidNearAirport(db, latDeg, lonDeg);
  } else if (const scenery::NdbRecord* ndb = w.Ndb()) {
    row.frequency = Format("%d", ndb->frequency / 100);
    row.ident = scenery::ToString(ndb->ident);
    row.name = scenery::ToString(ndb->name);
    row.name2 = w.kind == WaypointKind::kLom ? "LOM" : "NDB";
    // Scenery often leaves an NDB's elevation 0; a nearby VOR's is then the better guess.
    if (defaultElevation &&
        std::llabs(static_cast<long long>(ndb->elevationDm) - *defaultElevation) <
            kNdbElevationToleranceDm) {
      // With a VOR at 5000, an NDB at 4000 keeps its own value, while one at 0 differs by more
      // than the tolerance and shows 5000. With no VOR in range the cell stays empty.
      elevation = ndb->elevationDm;
    }
  } else if (const scenery::VorRecord* vor = w.Vor()) {
    row.frequency = Format("%6.2f", vor->frequency * 0.01);
    elevation = vor->elevationDm;
    row.ident = scenery::ToString(vor->ident);
    row.name = scenery::ToString(vor->name);
    row.name2 = VorKindWord(vor->flags);
  }
  row.elevation = Elevation(elevation, units);
  row.latitude = FormatListingLatitude(latDeg);
  row.longitude = FormatListingLongitude(lonDeg);
}

}  // namespace

std::string FormatListingLatitude(double latDeg) { return FormatPosition(latDeg, 'N', 'S'); }
std::string FormatListingLongitude(double lonDeg) { return FormatPosition(lonDeg, 'E', 'W'); }

ListingRows::ListingRows(const WaypointList& list, const scenery::FacilityDatabase& db, Units units)
    : ListingRows(list.Head(), true, 0.0, db, units) {}

ListingRows::ListingRows(const Waypoint* start, bool first, double totalNm, const scenery::FacilityDatabase& db,
                         Units units)
    : m_next(start), m_first(first), m_totalNm(totalNm), m_db(db), m_units(units), m_hold(db) {}

ListingRow ListingRows::Next() {
  const Waypoint* w = m_next;
  ListingRow row;
  row.kind = w->kind;
  row.latMicroDeg = w->latMicroDeg;
  row.lonMicroDeg = w->lonMicroDeg;
  Describe(*w, m_db, m_units, row);
  const char* unitName = DistanceUnitName(m_units);
  if (!m_first) row.total = Format("%7.1f %s", DisplayDistance(m_totalNm, m_units), unitName);
  if (w->next != nullptr) {
    const Leg leg = LegValues(m_db, *w, *w->next);
    row.trueCourse = Format("  %03dT", DisplayCourse(leg.trueCourseDeg));
    row.magneticCourse = Format("  %03dM", DisplayCourse(leg.magneticCourseDeg));
    row.distance = Format("%7.1f %s", DisplayDistance(leg.distanceNm, m_units), unitName);
    m_totalNm += leg.distanceNm;
  }
  m_next = w->next;
  m_first = false;
  return row;
}

void ListingRows::Skip() {
  const Waypoint* w = m_next;
  if (w->next != nullptr) {
    // The same distance LegValues gives, without the variation it also looks up.
    m_totalNm += geo::GreatCircleCourseDistance(w->latMicroDeg * 1e-6, w->lonMicroDeg * 1e-6,
                                                w->next->latMicroDeg * 1e-6, w->next->lonMicroDeg * 1e-6)
                     .distance;
  }
  m_next = w->next;
  m_first = false;
}

std::vector<ListingRow> BuildListing(const WaypointList& list, const scenery::FacilityDatabase& db,
                                     Units units) {
  std::vector<ListingRow> rows;
  for (ListingRows made(list, db, units); !made.Done();) rows.push_back(made.Next());
  return rows;
}

int ListingPageCount(std::int32_t waypointCount) {
  const std::int32_t count = std::max<std::int32_t>(waypointCount, 0);
  // Rounds up, so a partly filled last page counts and an exact multiple adds no extra one. An
  // empty list still has one page.
  return std::max(1, static_cast<int>((count + kWaypointsPerPage - 1) / kWaypointsPerPage));
}

std::int32_t FirstWaypointOfPage(int page) {
  // Pages count from 1 and waypoints from 0; a page below 1 is treated as the first.
  return static_cast<std::int32_t>(std::max(page - 1, 0)) * kWaypointsPerPage;
}

// The end is exclusive and is capped by the count on a short last page.
std::int32_t EndWaypointOfPage(int page, std::int32_t waypointCount) {
  return std::min(FirstWaypointOfPage(page) + kWaypointsPerPage, waypointCount);
}

}  // namespace flightplan
