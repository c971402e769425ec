// CMapView facility layers: NDB and locator discs, VOR roses, airports with runways, the
// user's markers and the aircraft.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "chartlook/vor_symbol.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "mapview/airport_density.h"
#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

// Draws the point symbols of the map and repaints the aircraft as it moves. The NDB, VOR and
// airport layers size their symbol from m_metresPerUnit, drop records outside the cull area,
// convert the rest to logical coordinates and test them against the clip before drawing. Each
// layer puts back the pens and brushes it replaced. Roses and runways also turn by the local grid
// convergence. Markers are drawn with an inverting raster operation, and the aircraft's drawn
// position is kept so that RefreshAircraft can repaint the place it left.
constexpr int kLimit16 = 32767;
constexpr std::int32_t kRoseRadiusM =
    static_cast<std::int32_t>(10.0 * geo::kMetresPerNm);  // ten miles

// True when the symbol's box would pass 32767 in either direction: x = 32000 with radius 1000 is
// rejected.
bool Beyond16(platform::Point p, int radius) {
  return std::abs(p.y) + radius > kLimit16 || std::abs(p.x) + radius > kLimit16;
}

platform::Pen Solid1(chartlook::ChartColourIndex colour) { return platform::SolidPen(1, chartlook::ChartColour(colour)); }

}  // namespace

// Angle in degrees between the plane's north and the meridian at this point, positive where the
// meridian leans east. It projects the point and another a sixth of a degree north of it, then
// takes the direction between them: 1000 east and 1000 north would give 45. Without a valid
// projection it is 0.
double CMapView::GridConvergenceDeg(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  if (!m_projector.Valid()) return 0.0;
  std::array<projection::RunPoint, 2> points = {{{latMicroDeg, lonMicroDeg}, {latMicroDeg + 166666, lonMicroDeg}}};
  m_projector.Forward(2, points.data());
  return std::atan2(static_cast<double>(points[1].second - points[0].second),
                    static_cast<double>(points[1].first - points[0].first)) /
         geo::kRadPerDeg;
}

void CMapView::DrawNdbLayer(platform::Surface& surface, const PaintFrame& frame,
                            const std::vector<scenery::NdbRecord*>& list) {
  surface.SetTextColour(chartlook::ChartColour(look::kNdb));
  const int radius = std::max(3704 / m_metresPerUnit, 50 / m_scaleStep);
  // Decluttering places every label of the page, not only those of the part being painted.
  const bool defer = Decluttering();
  for (const scenery::NdbRecord* ndb : list)
    if (InCull(ndb->latMicroDeg, ndb->lonMicroDeg) || (defer && IsVisible(ndb->latMicroDeg, ndb->lonMicroDeg)))
      DrawNdbSymbol(surface, frame, *ndb, radius);
}

void CMapView::DrawNdbSymbol(platform::Surface& surface, const PaintFrame& frame, const scenery::NdbRecord& ndb,
                             int rN) {
  const platform::Point c = FacilityToLogical(ndb.latMicroDeg, ndb.lonMicroDeg, {frame.originX, frame.originY});
  if (Beyond16(c, rN)) return;
  const bool labelled = m_metresPerUnit < 30 * m_scaleStep;
  if (labelled && Decluttering()) DeferLabelBox(surface, ndb, c.x, c.y, 5 * (rN / 2));
  if (!ReachesClip(frame, c, frame.reach.ndb)) return;
  const platform::Pen previousPen = surface.SelectPen(frame.ndbNullPen);
  const platform::Brush previousBrush = surface.SelectBrush(frame.ndbFill);
  surface.Ellipse(c.x - rN, c.y + rN, c.x + rN, c.y - rN);
  surface.SelectBrush(platform::DefaultBrush());
  surface.SelectPen(frame.ndbThickPen);
  const int inner = rN / 2;
  surface.Ellipse(c.x - inner, c.y + inner, c.x + inner, c.y - inner);
  if (labelled && !Decluttering()) {
    surface.SelectPen(frame.ndbThinPen);
    DrawLabelBox(surface, frame, ndb, c.x, c.y, 5 * (rN / 2));
  }
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
}

void CMapView::DrawVorLayer(platform::Surface& surface, const PaintFrame& frame) {
  const int R = kRoseRadiusM / m_metresPerUnit;
  const platform::Pen previous = surface.SelectPen(Solid1(look::kVor));
  surface.SetTextColour(chartlook::ChartColour(look::kVor));
  const bool detailed = m_metresPerUnit <= 30 * m_scaleStep;
  const bool numbers = m_metresPerUnit <= 10 * m_scaleStep;
  const bool defer = Decluttering();
  for (const scenery::VorRecord* vor : m_context.database.vorList) {
    if (!InCull(vor->latMicroDeg, vor->lonMicroDeg) && !(defer && IsVisible(vor->latMicroDeg, vor->lonMicroDeg)))
      continue;
    const platform::Point c = FacilityToLogical(vor->latMicroDeg, vor->lonMicroDeg, {frame.originX, frame.originY});
    if (Beyond16(c, R)) continue;
    if (detailed && defer) DeferLabelBox(surface, *vor, c.x, c.y, static_cast<int>(std::trunc(R * 0.75)));
    if (!ReachesClip(frame, c, frame.reach.vor)) continue;
    const double gamma = GridConvergenceDeg(vor->latMicroDeg, vor->lonMicroDeg);
    const double theta =
        geo::NormalizeAngle(vor->variation * 0.1 - gamma + 90, 360) * geo::kRadPerDeg;
    chartlook::DrawVorSymbol(surface, *vor, c.x, c.y, R, static_cast<int>(std::trunc(R * 0.05)), theta, detailed);
    if (numbers)
      for (int k = 0; k < 12; ++k) DrawRoseNumber(surface, 3 * k, theta - k * 0.5235987755982988, c.x, c.y, R);
    if (detailed && !defer) DrawLabelBox(surface, frame, *vor, c.x, c.y, static_cast<int>(std::trunc(R * 0.75)));
  }
  surface.SelectPen(previous);
}

void CMapView::DrawAirportLayer(platform::Surface& surface, const PaintFrame& frame) {
  const int rA = std::max(1389 / m_metresPerUnit, 50 / m_scaleStep);
  const platform::Pen runwayPen =
      platform::SolidPen((m_printing ? 40 : 30) / m_scaleStep, chartlook::ChartColour(look::kRunway));
  const platform::Pen navyPen = Solid1(look::kAirport);
  const platform::Pen previousPen = surface.SelectPen(navyPen);
  const platform::Brush previousBrush = surface.SelectBrush(platform::SolidBrush(chartlook::ChartColour(look::kAirport)));
  surface.SetTextColour(chartlook::ChartColour(look::kAirport));
  const bool labels = m_metresPerUnit <= 30 * m_scaleStep;
  const bool runways = m_metresPerUnit <= 10 * m_scaleStep && m_context.settings.chartRunways != 0;
  const bool defer = Decluttering();
  const double scale = static_cast<double>(m_metresPerUnit) * m_unitsPerMetre;
  for (const scenery::AirportRecord* airport : m_context.database.airportList) {
    const bool inCull = InCull(airport->latMicroDeg, airport->lonMicroDeg);
    if ((!inCull && !(defer && IsVisible(airport->latMicroDeg, airport->lonMicroDeg))) || AirportHidden(*airport))
      continue;
    if (!ShownAtScale(*airport, scale)) continue;
    const platform::Point c =
        FacilityToLogical(airport->latMicroDeg, airport->lonMicroDeg, {frame.originX, frame.originY});
    if (labels && defer) DeferAirportLabel(surface, *airport, c.x, c.y);
    if (!inCull) continue;
    // The runways lie apart from the airport's point: each is tried on its own.
    if (ReachesClip(frame, c, frame.reach.airport)) {
      surface.Ellipse(c.x - rA, c.y + rA, c.x + rA, c.y - rA);
      if (labels && !defer) DrawAirportLabel(surface, frame, *airport, c.x, c.y);
    }
    if (runways) DrawRunways(surface, frame, *airport, runwayPen, navyPen);
  }
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
}

// Draws each runway as a thick line centred on its own position. On return either the caller's pen
// is untouched or navyPen is selected, so callers should have navyPen selected beforehand.
void CMapView::DrawRunways(platform::Surface& surface, const PaintFrame& frame, const scenery::AirportRecord& airport,
                           const platform::Pen& runwayPen, const platform::Pen& navyPen) {
  // One convergence, taken at the airport's point, serves all its runways.
  const double gamma = GridConvergenceDeg(airport.latMicroDeg, airport.lonMicroDeg);
  for (const scenery::RunwayRecord* runway : airport.runways) {
    if (runway->number == 0 && airport.loadOptions != 0) continue;
    const platform::Point c = FacilityToLogical(runway->latMicroDeg, runway->lonMicroDeg, {frame.originX, frame.originY});
    // Headings are tenths of a degree and run clockwise, hence the minus: 900 with no convergence
    // gives -90 + 90 = 0, pointing right along the x axis.
    const double phi =
        geo::NormalizeAngle(runway->heading * -0.1 - gamma + 90, 360) * geo::kRadPerDeg;
    const double phiOpposite = geo::NormalizeAngle(phi + std::numbers::pi, 2 * std::numbers::pi);
    // Half the length, from feet to metres to logical units: 10000 feet at 10 metres per unit
    // gives about 152.
    const double G = runway->length * 0.3047999902464003 * 0.5 / m_metresPerUnit;
    const platform::Point from{static_cast<int>(std::trunc(c.x - std::cos(phi) * G)),
                               static_cast<int>(std::trunc(c.y - std::sin(phi) * G))};
    const platform::Point to{static_cast<int>(std::trunc(c.x - std::cos(phiOpposite) * G)),
                             static_cast<int>(std::trunc(c.y - std::sin(phiOpposite) * G))};
    // The line's box with the pen and a few pixels about it.
    const int reach = runwayPen.width + frame.reach.pixels;
    // Halving before adding keeps the sum from overflowing, but can lose a unit: 3 and 5 give 1 +
    // 2 = 3. The + 1 in the half sizes below covers that.
    const platform::Point mid{from.x / 2 + to.x / 2, from.y / 2 + to.y / 2};
    const SymbolReach half{std::abs(from.x - to.x) / 2 + 1 + reach, std::abs(from.y - to.y) / 2 + 1 + reach};
    if (!ReachesClip(frame, mid, half)) continue;
    surface.SelectPen(runwayPen);
    surface.MoveTo(from);
    surface.LineTo(to);
    surface.SelectPen(navyPen);
  }
}

void CMapView::DrawMarkerLayer(platform::Surface& surface) {
  for (int i = 0; i < m_markerCount; ++i) DrawMarker(&surface, m_markers[static_cast<std::size_t>(i)], i);
}

// Draws one marker, either on the given surface or, when target is null, straight onto the window.
// It takes its origin from ScrollOrigin, so it needs no PaintFrame.
void CMapView::DrawMarker(platform::Surface* target, const MapMarker& marker, int index) {
  std::unique_ptr<platform::Surface> client;
  if (target == nullptr) {
    client = m_window.ClientSurface();
    OnPrepareSurface(*client);
    target = client.get();
  }
  platform::Surface& surface = *target;
  const platform::Pen pen = Solid1(look::kMarker);
  const platform::Brush brush = platform::SolidBrush(chartlook::ChartColour(look::kMarker));
  // This operation undoes itself: drawing the same marker again at the same place restores the
  // pixels beneath.
  const platform::RasterOp previousOp = surface.SetRasterOp(platform::RasterOp::NotXorPen);
  const platform::Size mm = surface.PhysicalSizeMm();
  // Surface size in logical units: 300 mm at 10000 units per metre gives 3000. H is negative
  // because y falls towards the bottom of the page.
  const int W = m_unitsPerMetre * mm.cx / 1000, H = (m_unitsPerMetre * -mm.cy) / 1000;
  const platform::Point origin = ScrollOrigin();
  const platform::Point end1 = ShiftedToLogical(marker.north1, marker.east1, origin);
  const platform::Point end2 = ShiftedToLogical(marker.north2, marker.east2, origin);
  // End diamonds appear on the current marker only, and not in print.
  const bool diamonds = index == m_currentMarker && !m_printing;
  auto onPage = [&](platform::Point p) { return p.x >= 0 && p.x <= W && p.y >= H && p.y <= 0; };
  if (diamonds && onPage(end1)) DrawWaypointDiamond(surface, end1.x, end1.y, pen, brush);
  // The segment call must come first in the condition: it draws the line for every marker, and its
  // result then decides whether the second end gets a diamond.
  if (DrawClippedSegment(surface, pen, end1, end2, W, H) && diamonds)
    DrawWaypointDiamond(surface, end2.x, end2.y, pen, brush);
  surface.SetRasterOp(previousOp);
}

}  // namespace mapview
