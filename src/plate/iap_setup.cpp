// Approach plate set-up: facilities, fixes and altitudes, scales and cached page points.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geo/angles.h"
#include "geo/constants.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"

namespace plate {

namespace {

// In microdegrees, 8333.3 is half a minute of arc: about half a nautical mile along a meridian.
constexpr double kLocatorMatchMicroDeg = 8333.3;

// Plain distance on the latitude-longitude grid: a step in longitude counts as much as the same
// step in latitude, wherever it lies.
double MicroDegDistance(std::int32_t lat1, std::int32_t lon1, std::int32_t lat2, std::int32_t lon2) {
  const double dLat = static_cast<double>(lat1) - lat2, dLon = static_cast<double>(lon1) - lon2;
  return std::sqrt(dLat * dLat + dLon * dLon);
}

// A null marker matches nothing, so callers pass the ILS's optional markers without testing them
// first.
bool Near(const scenery::NdbRecord& ndb, const scenery::MarkerRecord* marker) {
  return marker != nullptr &&
         MicroDegDistance(ndb.latMicroDeg, ndb.lonMicroDeg, marker->latMicroDeg, marker->lonMicroDeg) <
             kLocatorMatchMicroDeg;
}

geo::LatLon Degrees(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) {
  return {latMicroDeg * 1e-6, lonMicroDeg * 1e-6};
}

geo::LatLon Position(const scenery::MarkerRecord& m) { return Degrees(m.latMicroDeg, m.lonMicroDeg); }

// Height (feet above the field) of the glide path `distanceNm` from its reference.
double GlidePathFeet(double gammaRad, double distanceNm) {
  // Slant length (distance over cosine) times the sine, which is distance times tangent: 3 degrees
  // at 5 nm gives about 1592 ft.
  return std::sin(gammaRad) * (geo::kFeetPerNm * distanceNm / std::cos(gammaRad));
}

}  // namespace

// By Pythagoras, the height at which a line tangent to the sphere stands above it after this
// distance. It grows with the square: about 22 ft at 5 nm and 88 ft at 10 nm.
double Curvature(double distanceNm) {
  const double metres = geo::kMetresPerNm * distanceNm;
  return (std::sqrt(metres * metres + geo::kEquatorialRadiusM * geo::kEquatorialRadiusM) -
          geo::kEquatorialRadiusM) *
         geo::kFeetPerMetre;
}

// Both arguments are kept as references, so the window and the database must outlive the view.
CIAPView::CIAPView(platform::Window& window, const scenery::FacilityDatabase& database)
    : m_window(window), m_database(database) {}

// Must run on a surface before anything is measured on it, since text extents and device
// conversions depend on the map mode.
void CIAPView::OnPrepareSurface(platform::Surface& surface) const {
  surface.SetMapMode(platform::MapMode::HighEnglish);
}

// Usable only once the plan centre, scale and origin are set (step 13). The origin's y is stored
// positive but subtracted, so the plan centre lands at (4000, -4000) on the page.
platform::Point CIAPView::PlanPoint(double latDeg, double lonDeg) const {
  const geo::CourseDistance cd = geo::RhumbCourseDistance(m_planCenter.lat, m_planCenter.lon, latDeg, lonDeg);
  // Turns a course, clockwise from north, into an angle counter-clockwise from east: course 90
  // becomes 0 and points right, course 0 becomes 90 and points up.
  const double a = geo::NormalizeAngle(90.0 - cd.course) * geo::kRadPerDeg;
  const double r = m_planUnitsPerNm * cd.distance;
  return {Trunc(m_planOrigin.x + r * std::cos(a)), Trunc(r * std::sin(a) - m_planOrigin.y)};
}

std::string CIAPView::ApproachTitle() const {
  if (m_pAirport == nullptr) return {};
  std::string field = scenery::ToString(m_pAirport->ident);
  if (field.empty()) field = m_pAirport->name;
  std::string end = std::to_string(m_approachNumber);
  if (m_approachSide != '\0') end += m_approachSide;
  return field + " ILS RWY " + end;
}

bool CIAPView::CanOpen(const PlateSubject& subject) {
  return subject.airport != nullptr && subject.runway != nullptr && subject.ils != nullptr;
}

bool CIAPView::OnInitialUpdate(const PlateSubject& subject) {
  if (!CanOpen(subject)) return false;
  // 1.
  m_printing = 0;
  m_holdShown = false;
  m_lastPointer = {0, 0};
  m_pAirport = subject.airport;
  m_pRunway = subject.runway;
  m_pIls = subject.ils;
  m_bEnd1 = subject.end1 ? 1 : 0;
  const scenery::RunwayRecord& runway = *m_pRunway;
  const scenery::IlsRecord& ils = *m_pIls;

  // 2.
  const scenery::RunwayLabels labels = m_database.RunwayEndLabels(*m_pRunway, m_pAirport->loadOptions);
  m_approachNumber = m_bEnd1 ? labels.number1 : labels.number2;
  m_approachSide = m_bEnd1 ? labels.letter1 : labels.letter2;

  // 3.
  m_course = ils.localizerCourse * 0.1;
  m_gsAngle = ils.gsAngle == 0 ? 3.0 : ils.gsAngle * 3.0 / 6860.0;

  // 4.
  const double centreLat = runway.latMicroDeg * 1e-6, centreLon = runway.lonMicroDeg * 1e-6;
  const double reciprocal = geo::NormalizeAngle(m_course + 180.0);
  const double halfLengthFt = runway.length / 2.0;
  m_runwayEnd =
      geo::RhumbDestination(centreLat, centreLon, reciprocal, halfLengthFt / geo::kFeetPerNm);
  m_endVariation = m_database.MagneticVariation(m_runwayEnd.lat, m_runwayEnd.lon);
  m_dh = 200.0;
  m_fieldElevationFt = runway.elevationDm * 0.1 * geo::kFeetPerMetre;
  m_fafAltitude = std::trunc(runway.elevationDm * 0.000656168) * 500.0 + 1500.0;

  // 5.
  const double endDisplacedFt = m_bEnd1 ? runway.displaced1 : runway.displaced2;
  const bool hasGlideSlope = (ils.flags & scenery::kFlagGlideSlope) != 0;
  m_gsRef = hasGlideSlope
                ? Degrees(ils.gsLatMicroDeg, ils.gsLonMicroDeg)
                : geo::RhumbDestination(centreLat, centreLon, reciprocal,
                                        (halfLengthFt - endDisplacedFt) / geo::kFeetPerNm);

  // 6. and 7.
  FindLocator();
  m_pApproachNdb = nullptr;
  if (m_pLocator == nullptr) FindApproachNdb();

  // 8. and 9.
  m_fix = ils.outerMarker ? Position(*ils.outerMarker) : Degrees(m_pAirport->latMicroDeg, m_pAirport->lonMicroDeg);
  m_planRadius = 10.0;
  FindVors();

  // 10.
  double minLat = m_fix.lat, maxLat = m_fix.lat, minLon = m_fix.lon, maxLon = m_fix.lon;
  auto widen = [&](geo::LatLon p) {
    minLat = std::min(minLat, p.lat);
    maxLat = std::max(maxLat, p.lat);
    minLon = std::min(minLon, p.lon);
    maxLon = std::max(maxLon, p.lon);
  };
  for (double bearing : {0.0, 90.0, 180.0, 270.0})
    widen(geo::RhumbDestination(m_fix.lat, m_fix.lon, bearing, m_planRadius));

  // 11.
  m_displacement = endDisplacedFt;
  double thresholdNm = (halfLengthFt - m_displacement) / geo::kFeetPerNm;
  if (hasGlideSlope &&
      thresholdNm < geo::RhumbCourseDistance(centreLat, centreLon, m_gsRef.lat, m_gsRef.lon).distance) {
    m_displacement = 0.0;
    thresholdNm = halfLengthFt / geo::kFeetPerNm;
  }
  m_threshold = geo::RhumbDestination(centreLat, centreLon, reciprocal, thresholdNm);

  // 12.
  m_legNm = 1.0;
  m_mapRef = ils.innerMarker ? Position(*ils.innerMarker)
             : ils.middleMarker ? Position(*ils.middleMarker)
                                : m_threshold;
  widen(geo::RhumbDestination(m_mapRef.lat, m_mapRef.lon, reciprocal, m_legNm));

  // 13.
  m_planCenter = {(minLat + maxLat) / 2.0, (minLon + maxLon) / 2.0};
  const double dx = geo::RhumbCourseDistance(minLat, minLon, minLat, maxLon).distance;
  const double dy = geo::RhumbCourseDistance(minLat, minLon, maxLat, minLon).distance;
  const double extentNm = std::max(dx, dy);
  // Hundreds of feet per inch, the extent spanning five inches; never zero.
  const double hundredsPerInch =
      std::max(1.0, std::trunc(extentNm * 0.01 * 0.2 * geo::kFeetPerNm + 0.5));
  m_planUnitsPerFoot = 1000.0 / (hundredsPerInch * 100.0);
  m_planUnitsPerNm = m_planUnitsPerFoot * geo::kFeetPerNm;
  m_planOrigin = {4000, 4000};

  // 14. and 15.
  double outerMarkerGsFt = 0.0;
  m_fafComputed = 0;
  if (ils.outerMarker) {
    const geo::LatLon om = Position(*ils.outerMarker);
    const double d = geo::GreatCircleCourseDistance(m_gsRef.lat, m_gsRef.lon, om.lat, om.lon).distance;
    outerMarkerGsFt =
        GlidePathFeet(m_gsAngle * geo::kRadPerDeg, d) + m_fieldElevationFt + Curvature(d);
  }
  if (m_fafAltitude - 100.0 > outerMarkerGsFt) FindFaf();

  // 16.
  m_courseEscapement = geo::TextEscapement(m_course);
  m_courseFont = platform::Font{"Courier New", -166, 600, m_courseEscapement, m_courseEscapement, false};
  {
    std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
    OnPrepareSurface(*client);
    const platform::Font previous = client->SelectFont(m_courseFont);
    m_courseTextSize = client->GetTextExtent(" 000*");
    client->SelectFont(previous);
  }

  // 17.
  m_mapRefPoint = PlanPoint(m_mapRef.lat, m_mapRef.lon);
  m_legEndPoint = Along(m_mapRefPoint, (m_legNm - 1.0) * m_planUnitsPerNm, PageAngleRad(reciprocal));
  m_holdSide = m_course < 180.0 ? 90.0 : -90.0;
  // The roses first: the course numbers keep off them.
  m_vorSymbolSize = Trunc(2.0 * m_planUnitsPerNm);
  for (int i = 0; i < m_vorCount; ++i) {
    const scenery::VorRecord& vor = *m_vors[static_cast<std::size_t>(i)];
    m_vorPoints[static_cast<std::size_t>(i)] = PlanPoint(vor.latMicroDeg * 1e-6, vor.lonMicroDeg * 1e-6);
  }
  ComputeProcedurePoints();
  ComputeHoldingGeometry();
  m_markerRadius = 2.4 * m_planUnitsPerNm;
  m_markerHalfAngle = 30.0;
  m_markerChordOffset = m_markerRadius * std::cos(m_markerHalfAngle * geo::kRadPerDeg);
  if (const scenery::NdbRecord* ndb = m_pLocator ? m_pLocator : m_pApproachNdb)
    m_ndbPoint = PlanPoint(ndb->latMicroDeg * 1e-6, ndb->lonMicroDeg * 1e-6);
  m_localizerPoint = PlanPoint(ils.latMicroDeg * 1e-6, ils.lonMicroDeg * 1e-6);
  m_locLabelAngle = geo::NormalizeAngle(135.0 - m_course);
  PlaceLocalizerLabel();

  // 18.
  m_scrollX = m_scrollY = 0;
  m_client = m_window.ClientSize();
  MeasurePage();
  UpdateScrollBars();
  ShowStatus();
  return true;
}

// Searches all of lomList before ndbList and keeps the first beacon near the outer or middle
// marker, so a match in lomList wins over any in ndbList.
void CIAPView::FindLocator() {
  const scenery::IlsRecord& ils = *m_pIls;
  m_pLocator = nullptr;
  m_locatorKind = 0;
  for (const std::vector<scenery::NdbRecord*>* list : {&m_database.lomList, &m_database.ndbList}) {
    for (const scenery::NdbRecord* ndb : *list) {
      if (Near(*ndb, ils.outerMarker) || Near(*ndb, ils.middleMarker)) {
        m_pLocator = ndb;
        break;
      }
    }
    if (m_pLocator) break;
  }
  if (m_pLocator == nullptr) return;
  if (Near(*m_pLocator, ils.outerMarker)) m_locatorKind = 6;
  // Tested second on purpose of order: a beacon near both markers ends up as kind 5, not 6.
  if (Near(*m_pLocator, ils.middleMarker)) m_locatorKind = 5;
}

// Takes the first beacon strictly inside a box reaching 8 nm each way from the runway centre that
// also lines up with the localizer course. Without a match the member is left as it was, so the
// caller clears it first.
void CIAPView::FindApproachNdb() {
  const double lat = m_pRunway->latMicroDeg * 1e-6, lon = m_pRunway->lonMicroDeg * 1e-6;
  const double north = geo::RhumbDestination(lat, lon, 0.0, 8.0).lat;
  const double east = geo::RhumbDestination(lat, lon, 90.0, 8.0).lon;
  const double south = geo::RhumbDestination(lat, lon, 180.0, 8.0).lat;
  const double west = geo::RhumbDestination(lat, lon, 270.0, 8.0).lon;
  for (const scenery::NdbRecord* ndb : m_database.ndbList) {
    const double nLat = ndb->latMicroDeg * 1e-6, nLon = ndb->lonMicroDeg * 1e-6;
    if (!(nLat > south && nLat < north && nLon > west && nLon < east)) continue;
    // Measured from the beacon to the runway, so a beacon out on the approach side gives about the
    // inbound course, while one beyond the field gives about its reciprocal and fails.
    const double bearing = geo::RhumbCourseDistance(nLat, nLon, lat, lon).course;
    if (std::abs(bearing - m_course) < 5.0) {
      m_pApproachNdb = ndb;
      return;
    }
  }
}

// Collects stations from a box reaching 12 nm each way from m_fix, in list order, which therefore
// decides who is kept when more than five qualify.
void CIAPView::FindVors() {
  auto micro = [](double deg) { return static_cast<std::int32_t>(std::trunc(deg * 1e6)); };
  const std::int32_t north = micro(geo::RhumbDestination(m_fix.lat, m_fix.lon, 0.0, 12.0).lat);
  const std::int32_t east = micro(geo::RhumbDestination(m_fix.lat, m_fix.lon, 90.0, 12.0).lon);
  const std::int32_t south = micro(geo::RhumbDestination(m_fix.lat, m_fix.lon, 180.0, 12.0).lat);
  const std::int32_t west = micro(geo::RhumbDestination(m_fix.lat, m_fix.lon, 270.0, 12.0).lon);
  const double airportLat = m_pAirport->latMicroDeg * 1e-6, airportLon = m_pAirport->lonMicroDeg * 1e-6;
  m_vors.fill(nullptr);
  m_vorCount = 0;
  m_pAirportVor = nullptr;
  for (const scenery::VorRecord* vor : m_database.vorList) {
    // Five is the size of m_vors and m_vorPoints; going on would write past their ends.
    if (m_vorCount == 5) break;
    if (vor->latMicroDeg < south || vor->latMicroDeg > north || vor->lonMicroDeg < west || vor->lonMicroDeg > east)
      continue;
    const geo::CourseDistance cd =
        geo::RhumbCourseDistance(airportLat, airportLon, vor->latMicroDeg * 1e-6, vor->lonMicroDeg * 1e-6);
    // Approach side: at least 90 degrees off the inbound course as seen from the airport.
    if (cd.distance > 1.0 && std::abs(geo::AngleDifference(cd.course, m_course)) < 90.0) continue;
    m_vors[static_cast<std::size_t>(m_vorCount++)] = vor;
    if (cd.distance < 1.0) m_pAirportVor = vor;
  }
}

// Searches outward along the approach for the point where the glide path, corrected for curvature
// and field elevation, reaches m_fafAltitude. Needs the glide slope reference, angle, course,
// altitude and elevation already set.
void CIAPView::FindFaf() {
  const double gamma = m_gsAngle * geo::kRadPerDeg;
  const geo::LatLon far =
      geo::RhumbDestination(m_gsRef.lat, m_gsRef.lon, geo::NormalizeAngle(m_course + 180.0), 50.0);
  // First guess from the flat triangle alone, without elevation or curvature: 2000 ft at 3 degrees
  // gives about 6.3 nm.
  double d = std::cos(gamma) * (m_fafAltitude / std::sin(gamma)) / geo::kFeetPerNm;
  double step = 0.1;
  int lastMove = 0;  // +1 forward, -1 back
  // Dividing by 60 turns nautical miles into degrees of arc, one mile being taken as one minute.
  geo::LatLon point = geo::GreatCirclePoint(m_gsRef.lat, m_gsRef.lon, far.lat, far.lon, d / 60.0);
  // The cap ends a search that never settles; the last point tried is then used.
  for (int i = 0; i < 500; ++i) {
    const double h = GlidePathFeet(gamma, d) + 0.5 + Curvature(d) + m_fieldElevationFt;
    // With the 0.5 added above, equal whole feet mean that the path is within half a foot of the
    // altitude.
    if (std::trunc(h) == m_fafAltitude) break;
    if (h < m_fafAltitude) {
      // The step shrinks tenfold only when the direction reverses, so the search walks in 0.1 nm
      // steps to the crossing and then closes in on it.
      if (lastMove < 0) step *= 0.1;
      d += step;
      lastMove = 1;
    } else {
      if (lastMove > 0) step *= 0.1;
      d -= step;
      lastMove = -1;
    }
    point = geo::GreatCirclePoint(m_gsRef.lat, m_gsRef.lon, far.lat, far.lon, d / 60.0);
    // Measured back from the point itself, so the next height belongs to the position that would
    // be stored.
    d = geo::GreatCircleCourseDistance(m_gsRef.lat, m_gsRef.lon, point.lat, point.lon).distance;
  }
  m_faf.lat = std::trunc(point.lat * 1e6) * 1e-6;
  m_faf.lon = std::trunc(point.lon * 1e6) * 1e-6;
  m_fafComputed = 1;
  if (const scenery::MarkerRecord* om = m_pIls->outerMarker) {
    const geo::LatLon omPos = Position(*om);
    // A fix within 0.1 nm of the outer marker counts as the marker: the flag is cleared, though
    // m_faf keeps its position.
    if (geo::GreatCircleCourseDistance(m_faf.lat, m_faf.lon, omPos.lat, omPos.lon).distance < 0.1)
      m_fafComputed = 0;
  }
}

void CIAPView::ComputeProcedurePoints() {
  const double uAngle = PageAngleRad(m_course + 180.0);
  const platform::Point m = m_mapRefPoint;
  double dist = 1000.0;
  double gapWidth = 0.0;
  if (const scenery::MarkerRecord* om = m_pIls->outerMarker) {
    const double g = m_pLocator ? 0.5 * m_planUnitsPerNm : 100.0;
    const platform::Point o = PlanPoint(om->latMicroDeg * 1e-6, om->lonMicroDeg * 1e-6);
    dist = std::hypot(o.x - g * std::cos(uAngle) - m.x, o.y - g * std::sin(uAngle) - m.y);
    gapWidth = 2.0 * g;
  } else if (m_fafComputed) {
    const platform::Point phi = PlanPoint(m_faf.lat, m_faf.lon);
    dist = std::hypot(phi.x - m.x, phi.y - m.y);
  }
  ProcedurePoints& p = m_procedure;
  p.a = Along(m, dist, uAngle);
  p.b = Along(p.a, gapWidth, uAngle);
  p.c = Along(p.b, 200.0, uAngle);
  p.d = Along(p.c, m_courseTextSize.cx, uAngle);
  p.e = Along(m_legEndPoint, -200.0, uAngle);
  p.f = Along(p.e, -static_cast<double>(m_courseTextSize.cx), uAngle);
  KeepCourseNumbersOffRoses();
}

// Pane 0 takes the scale and pane 3 is emptied; panes 1 and 2 are left to the pointer readout.
void CIAPView::ShowStatus() {
  m_window.SetStatusText(0, StatusScale());
  m_window.SetStatusText(3, "");
}

std::string CIAPView::StatusScale() const {
  char text[32];
  // The second number is feet per inch, rounded to the nearest whole: 243 hundreds of feet per
  // inch reads "1:24300".
  std::snprintf(text, sizeof text, "1:%ld", static_cast<long>(std::trunc(1000.0 / m_planUnitsPerFoot + 0.5)));
  return text;
}

}  // namespace plate
