// Airport diagram set-up: presence flags, bounding box, full-page scale, and the position mapping.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "airport/airport_view.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/navigation.h"

namespace airport {

namespace {

// The fixed bar table, indexed by approach light type.
constexpr std::array<std::int16_t, 11> kBars = {0, 0, 7, 7, 7, 7, 24, 24, 0, 0, 0};

}  // namespace

// The three arguments are kept as references, so they must outlive the view. No airport is set
// until OnInitialUpdate.
CAirportView::CAirportView(platform::Window& window, const scenery::FacilityDatabase& database,
                           const prefs::AppSettings& settings)
    : m_window(window), m_database(database), m_settings(settings) {}

// Returns feet, reading the bar table that OnInitialUpdate fills; before that its entries are all
// zero. Types 2 and 4 ignore the flashers, types 3 and 5 add 100 feet for each: type 3 with 5
// flashers gives 7 * 200 + 500 = 1900.
int CAirportView::ApproachLightLength(int type, int flashers) const {
  // Keeps the index inside the 11-entry table; an unknown type adds no length.
  if (type < 0 || type > 10) return 0;
  const int bars = m_barTable[type];
  switch (type) {
    case 1: return (flashers + bars) * 100;
    case 2:
    case 4: return bars * 200;
    case 3:
    case 5: return bars * 200 + flashers * 100;
    case 8: return 1500;
    // Types 6 and 7 come to 2400 feet; 0, 9 and 10 have no bars and come to 0.
    default: return bars * 100;
  }
}

void CAirportView::OnPrepareSurface(platform::Surface& surface) const {
  // One logical unit is 0.001 inch with y growing upward, which all page coordinates rely on.
  surface.SetMapMode(platform::MapMode::HighEnglish);
}

void CAirportView::OnInitialUpdate(const scenery::AirportRecord& airportRecord, int units) {
  // The presence flags are only ever switched on in the runway loop, so they must start cleared.
  m_edgeLights = m_thresholdLights = 0;
  m_typePresent.fill(false);
  m_malsfPresent = m_ssalfPresent = m_vasiPresent = false;
  m_hasApproachItems = m_hasDisplaced = m_hasLocalizer = m_hasGlideSlope = false;
  m_showApproach = m_showDisplaced = m_showLocalizer = m_showGlideSlope = false;
  // Must be filled before the runway loop, which calls ApproachLightLength.
  m_barTable = kBars;
  m_scale = m_fullScale = 2500;
  m_pAirport = &airportRecord;
  m_bMeters = static_cast<std::int16_t>(units != 0 ? 1 : 0);
  m_centerLat = airportRecord.latMicroDeg * 1e-6;
  m_centerLon = airportRecord.lonMicroDeg * 1e-6;
  // Looked up at the airport's own position, before the centre moves to the middle of the runways.
  m_variation = m_database.MagneticVariation(m_centerLat, m_centerLon);
  m_originX = 4000;
  m_originY = 4500;

  m_window.SetScrollRange(platform::ScrollBar::Horizontal, 0, kPageWidth);
  m_window.SetScrollRange(platform::ScrollBar::Vertical, 0, kPageHeight);
  // Without a client surface the page's device size keeps its earlier value. The mapping mode must
  // be set before the conversion, or the units would not be thousandths of an inch.
  if (std::unique_ptr<platform::Surface> client = m_window.ClientSurface()) {
    OnPrepareSurface(*client);
    m_pageDevice = client->LogicalToDevice({kPageWidth, -kPageHeight});
  }

  // An airport without runways keeps its own position as the centre and the 2500 scale; the
  // bounding box below would have no points.
  if (airportRecord.runways.empty()) {
    ShowScale();
    return;
  }

  // The limits start inverted so that the first point replaces all four.
  double minLat = 90.0, minLon = 180.0, maxLat = -90.0, maxLon = -180.0;
  for (const scenery::RunwayRecord* runway : airportRecord.runways) {
    // The runway position is its midpoint, so each end lies half the length away. A 6000-foot
    // runway with a 200-foot extension and 1900 feet of lights reaches 3000 + 200 + 1900 = 5100
    // feet.
    const double hl = runway->length / 2.0;
    const double far2 = hl + runway->extension2 + ApproachLightLength(runway->approachLights2, runway->strobes2);
    const double far1 = hl + runway->extension1 + ApproachLightLength(runway->approachLights1, runway->strobes1);
    const double lat = runway->latMicroDeg * 1e-6, lon = runway->lonMicroDeg * 1e-6;
    const double heading = runway->heading * 0.1;
    // End 2 lies along the heading and end 1 opposite it. Distances are converted from feet to
    // nautical miles for the rhumb calculation.
    for (const geo::LatLon p :
         {geo::RhumbDestination(lat, lon, heading, far2 / geo::kFeetPerNm),
          geo::RhumbDestination(lat, lon, geo::NormalizeAngle(heading + 180.0),
                                far1 / geo::kFeetPerNm)}) {
      minLat = std::min(minLat, p.lat);
      maxLat = std::max(maxLat, p.lat);
      minLon = std::min(minLon, p.lon);
      maxLon = std::max(maxLon, p.lon);
    }
    for (const scenery::IlsRecord* ils : {runway->ils1, runway->ils2}) {
      if (ils == nullptr) continue;
      if (ils->flags & scenery::kFlagLocalizer) m_hasLocalizer = true;
      if (ils->flags & scenery::kFlagGlideSlope) m_hasGlideSlope = true;
    }
    if (runway->displaced1 != 0 || runway->displaced2 != 0) m_hasDisplaced = true;
    // The bitwise OR yields an int, hence the cast back to the 8-bit field.
    m_edgeLights = static_cast<std::uint8_t>(m_edgeLights | runway->lights);
    m_thresholdLights = static_cast<std::uint8_t>(m_thresholdLights | runway->thresholdLights1 | runway->thresholdLights2);
    for (const auto& [type, flashers] : {std::pair{runway->approachLights1, runway->strobes1},
                                        std::pair{runway->approachLights2, runway->strobes2}}) {
      if (type < 1 || type > 10) continue;
      // MALS and SSALS with flashers get flags of their own, so the information block can name
      // them separately from the plain kind.
      if (type == 2 && flashers != 0) m_malsfPresent = true;
      else if (type == 4 && flashers != 0) m_ssalfPresent = true;
      else m_typePresent[type] = true;
    }
    if (runway->vasiType1 != 0 || runway->vasiType2 != 0) m_vasiPresent = true;
  }
  m_hasApproachItems = m_thresholdLights != 0 || m_vasiPresent ||
                       std::any_of(m_typePresent.begin() + 1, m_typePresent.end(), [](bool b) { return b; });

  m_centerLat = minLat + (maxLat - minLat) / 2.0;
  m_centerLon = minLon + (maxLon - minLon) / 2.0;

  // The box's width is measured along its southern edge and its height along its western edge,
  // both in nautical miles.
  const double dx = geo::RhumbCourseDistance(minLat, minLon, minLat, maxLon).distance;
  const double dy = geo::RhumbCourseDistance(minLat, minLon, maxLat, minLon).distance;
  const double e = std::max(dx, dy);
  // Fits the longer side into about 6.5 inches of the 7.5-inch frame, rounded to the nearest 100
  // feet per inch. Two nautical miles are about 12152 feet; divided by 6.5 and 100 that is 18.7,
  // which rounds to 19, a scale of 1900.
  const double hundreds = std::trunc(e * 0.01 * (1.0 / 6.5) * geo::kFeetPerNm + 0.5);
  // A field of zero-length runways would give scale 0 (a division by zero in every mapping);
  // one spread beyond 16 bits would wrap negative and mirror the chart.
  m_fullScale = m_scale = static_cast<std::int16_t>(std::clamp(hundreds * 100.0, double{kMinScale}, double{kMaxScale}));

  m_showApproach = m_hasApproachItems && m_settings.diagramApproach != 0;
  m_showDisplaced = m_hasDisplaced && m_settings.diagramDisplaced != 0;
  // One ILS setting governs both the localizer and the glide slope layers.
  m_showLocalizer = m_hasLocalizer && m_settings.diagramIls != 0;
  m_showGlideSlope = m_hasGlideSlope && m_settings.diagramIls != 0;
  ShowScale();
}

// A layer the airport has nothing for stays off whatever is asked, so the has-flags from
// OnInitialUpdate must be set first.
void CAirportView::SetLayers(const Layers& layers) {
  m_showApproach = layers.approach && m_hasApproachItems;
  m_showDisplaced = layers.displaced && m_hasDisplaced;
  m_showLocalizer = layers.localizer && m_hasLocalizer;
  m_showGlideSlope = layers.glideSlope && m_hasGlideSlope;
}

void CAirportView::SetScale(int feetPerInch) {
  // The lower bound keeps UnitsPerFoot from dividing by zero, the upper one fits 16 bits. The
  // full-page scale is left alone, and nothing is redrawn here.
  m_scale = static_cast<std::int16_t>(std::clamp(feetPerInch, 1, 32767));
}

Point CAirportView::PositionToPage(double latDeg, double lonDeg) const {
  const geo::CourseDistance cd = geo::RhumbCourseDistance(m_centerLat, m_centerLon, latDeg, lonDeg);
  // Courses run clockwise from north, page angles anticlockwise from east: course 90 becomes 0 and
  // course 0 becomes 90.
  const double a = geo::NormalizeAngle(90.0 - cd.course) * geo::kRadPerDeg;
  // At scale 2500 a foot is 0.4 units, so one nautical mile is about 2430 units.
  const double r = UnitsPerFoot() * geo::kFeetPerNm * cd.distance;
  // The origin's y is stored as a positive distance below the page top, hence the subtraction: the
  // chart centre lands at (4000, -4500) by default.
  return {static_cast<int>(m_originX + r * std::cos(a)), static_cast<int>(r * std::sin(a) - m_originY)};
}

double CAirportView::TowardEnd2(const scenery::RunwayRecord& runway) {
  // Headings are in tenths of a degree: 900 is due east and gives angle 0.
  return geo::NormalizeAngle(90.0 - 0.1 * runway.heading) * geo::kRadPerDeg;
}

double CAirportView::TowardEnd1(const scenery::RunwayRecord& runway) {
  // The angle is already in radians, so the full turn is passed as 2 pi.
  return geo::NormalizeAngle(TowardEnd2(runway) + std::numbers::pi, 2.0 * std::numbers::pi);
}

// r(cos(d + b), sin(d + b)) with r = sqrt(L^2 + W^2) and b = acos(L / r), written as the
// rotation it is: exact where the polar form loses the last unit to rounding, and defined at r = 0.
Point CAirportView::LocalOffset(Point centre, double directionRad, double along, double lateral) {
  const double c = std::cos(directionRad), s = std::sin(directionRad);
  // At direction 0 this adds along to x and lateral to y, so positive lateral is to the left. The
  // casts drop the fraction toward zero.
  return {static_cast<int>(centre.x + along * c - lateral * s), static_cast<int>(centre.y + along * s + lateral * c)};
}

Point CAirportView::RunwayLocal(Point centre, double directionRad, double alongFt, double lateralFt) const {
  // Only the distances are scaled; the centre is already a page point. At scale 2500, 1000 feet
  // become 400 units.
  const double s = UnitsPerFoot();
  return LocalOffset(centre, directionRad, s * alongFt, s * lateralFt);
}

}  // namespace airport
