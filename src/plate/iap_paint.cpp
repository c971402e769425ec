// Approach plate paint: title block, frame and the plan view.
#include <cmath>
#include <cstdio>
#include <string>

#include "chartlook/chart_colours.h"
#include "chartlook/chart_page.h"
#include "chartlook/vor_symbol.h"
#include "geo/constants.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"
#include "plate/plate_painters.h"

namespace plate {

namespace {

using chartlook::ChartColour;

platform::Font CourierFont(int height, int weight = 400, int escapement = 0) {
  return platform::Font{chartlook::kLabelFace, height, weight, escapement, escapement, false};
}
const platform::Font kTitleFont = chartlook::PageTitleFont();
const platform::Font kLabelFont = chartlook::PageLabelFont();
const platform::Font kSmallFont = chartlook::PageSmallFont();

platform::Pen FramePen() { return platform::SolidPen(20, ChartColour(chartlook::kBlack)); }
platform::Brush BlackBrush() { return platform::SolidBrush(ChartColour(chartlook::kBlack)); }

// Page y grows upwards, so a box's top is its larger y. `strict` leaves out points on the edge.
bool Inside(platform::Point p, const LogicalBox& box, bool strict) {
  if (strict) return p.x > box.left && p.x < box.right && p.y < box.top && p.y > box.bottom;
  return p.x >= box.left && p.x <= box.right && p.y <= box.top && p.y >= box.bottom;
}

}  // namespace

void CIAPView::OnDraw(platform::Surface& surface) {
  if (m_pIls == nullptr) return;  // never set up
  platform::SelectionGuard guard(surface);
  guard.Pen(platform::DefaultPen());
  guard.Brush(platform::DefaultBrush());
  guard.Font(kTitleFont);
  PaintTitleBlock(surface);
  // What lies beyond the plan view's frame (a far VOR, a long holding) stays out of the title
  // block and the profile.
  surface.IntersectClip(PlanViewInside());
  PaintPlanView(surface);
  PaintCourse(surface);
  if (m_holdShown) DrawHolding(surface);
  PaintNavaidLabels(surface);
  surface.ClearClip();
  PaintProfile(surface);
}

platform::LogicalBox CIAPView::PlanViewInside() {
  // Inside the frame's 20-unit lines: from 250 to 7750 across, -1000 down to the separator at
  // -7000.
  return {260, -1010, 7740, -6990};
}

void CIAPView::PaintTitleBlock(platform::Surface& surface) {
  // Decimetres to feet, with 0.5 added so that truncation rounds: 1234 dm is 123.4 m or 404.86 ft,
  // and 405.36 prints as 405.
  const double fieldFt = m_pRunway->elevationDm * 0.1 * geo::kFeetPerMetre + 0.5;
  // 1. Title and airport.
  surface.SelectFont(kTitleFont);
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  platform::TextMetrics tm = surface.GetTextMetrics();
  const std::uint16_t flags = m_pIls->flags;
  // The glide slope is tested first, so an approach without one is "LOC" even when it has DME.
  const char* kind = !(flags & scenery::kFlagGlideSlope)                                ? "LOC"
                     : (flags & (scenery::kFlagDme | scenery::kFlagDmeAtGlideSlope)) ? "ILS/DME"
                                                                                      : "ILS";
  char text[64];
  std::snprintf(text, sizeof text, "%s Rwy %d%c", kind, m_approachNumber, m_approachSide);
  surface.TextOut({4000, -250}, text);
  surface.TextOut({4000, -tm.height - 250}, scenery::AirportDisplayName(*m_pAirport));

  // 2. Elevation, standing on the separator against the right frame.
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  std::snprintf(text, sizeof text, "Elev %d", Trunc(fieldFt));
  // One average character width is added to keep the text off the right frame at 7750.
  const int w = surface.GetTextExtent(text).cx + tm.averageCharWidth;
  surface.TextOut({7750 - w, tm.height - 7000}, text);
  // Kept as a member so that VorLabelAngle can steer VOR labels away from this text.
  m_elevationBox = {7750 - w, tm.height - 7000, 7750, -7000};

  // 3. Decision height on the bottom frame line.
  surface.SelectFont(kLabelFont);
  tm = surface.GetTextMetrics();
  // The decision height is stored above the field; the first figure adds the field elevation. With
  // 200 ft over a field of 405.36 this prints "DH 605 (200)".
  std::snprintf(text, sizeof text, "DH %d (%d)", Trunc(m_dh + fieldFt), Trunc(m_dh));
  surface.TextOut({tm.averageCharWidth + 250, tm.height - 10000}, text);

  // 4. Frame and separator.
  surface.SelectPen(FramePen());
  const platform::Point frame[5] = {{250, -1000}, {7750, -1000}, {7750, -10000}, {250, -10000}, {250, -1000}};
  surface.Polyline(frame, 5);
  Line(surface, {7750, -7000}, {250, -7000});
}

void CIAPView::PaintPlanView(platform::Surface& surface) {
  // 5. The 10-NM circle.
  surface.SelectPen(platform::DefaultPen());
  surface.SelectBrush(platform::DefaultBrush());
  const platform::Point fix = PlanPoint(m_fix.lat, m_fix.lon);
  const int rc = Trunc(m_planUnitsPerNm * m_planRadius);
  surface.Ellipse(fix.x - rc, fix.y + rc, fix.x + rc, fix.y - rc);

  // 6. VORs with their labels.
  for (int i = 0; i < m_vorCount; ++i) {
    const scenery::VorRecord& vor = *m_vors[static_cast<std::size_t>(i)];
    const platform::Point p = m_vorPoints[static_cast<std::size_t>(i)];
    surface.SelectPen(platform::SolidPen(1, ChartColour(chartlook::kBlue)));
    chartlook::DrawVorSymbol(
        surface, vor, p.x, p.y, m_vorSymbolSize, Trunc(m_vorSymbolSize * 0.075),
        geo::NormalizeAngle(vor.variation * 0.1 + 90.0) * geo::kRadPerDeg, true);
    DrawPlateLabel(surface, kLabelFont, kSmallFont, chartlook::kBlue, p, VorLabelAngle(vor, p), 500, LabelKind::Vor,
                   &vor, nullptr);
  }

  // 7. Runways: true length, 500 ft wide.
  surface.SelectPen(platform::DefaultPen());
  surface.SelectBrush(platform::DefaultBrush());
  for (const scenery::RunwayRecord* runway : m_pAirport->runways) {
    const platform::Point c = PlanPoint(runway->latMicroDeg * 1e-6, runway->lonMicroDeg * 1e-6);
    const double theta = PageAngleRad(0.1 * runway->heading);
    const double phi = geo::NormalizeAngle(theta + std::numbers::pi, 2 * std::numbers::pi);
    const double hl = runway->length / 2.0;
    const double diag = std::sqrt(hl * hl + 62500.0);
    const double beta = std::acos(hl / diag);
    const double d = m_planUnitsPerFoot * diag;
    const platform::Point corners[4] = {Along(c, d, theta + beta), Along(c, d, theta - beta), Along(c, d, phi + beta),
                                        Along(c, d, phi - beta)};
    surface.Polygon(corners, 4);
  }

  // 8. Localizer feather.
  const double uAngle = PageAngleRad(m_course + 180.0);
  const double featherNm = m_legNm * m_planUnitsPerNm;
  // P- turns 3 degrees counter-clockwise of u on the page, P+ clockwise.
  const platform::Point pMinus = Along(m_mapRefPoint, featherNm, uAngle + 3.0 * geo::kRadPerDeg);
  const platform::Point pPlus = Along(m_mapRefPoint, featherNm, uAngle - 3.0 * geo::kRadPerDeg);
  const platform::Point left[3] = {m_mapRefPoint, m_legEndPoint, pMinus};
  surface.Polygon(left, 3);
  surface.SelectBrush(platform::SolidBrush(ChartColour(chartlook::kSilver)));
  const platform::Point right[3] = {m_mapRefPoint, m_legEndPoint, pPlus};
  surface.Polygon(right, 3);

  // 9. Marker beacons.
  const double vAngle = PageAngleRad(m_course);
  const struct {
    const scenery::MarkerRecord* marker;
    int colour;
  } markers[] = {{m_pIls->outerMarker, chartlook::kNavy},
                 {m_pIls->middleMarker, chartlook::kYellow},
                 {m_pIls->innerMarker, chartlook::kWhite}};
  for (const auto& [marker, colour] : markers) {
    if (!marker) continue;
    DrawMarkerLens(surface, PlanPoint(marker->latMicroDeg * 1e-6, marker->lonMicroDeg * 1e-6), colour, uAngle, vAngle,
                   m_markerRadius, m_markerChordOffset, m_markerHalfAngle);
  }
}

void CIAPView::PaintCourse(platform::Surface& surface) {
  // 10. Course line with the gaps for the outer marker and the two course numbers.
  const ProcedurePoints& p = m_procedure;
  const double uAngle = PageAngleRad(m_course + 180.0);
  const double vAngle = PageAngleRad(m_course);
  surface.SelectPen(FramePen());
  // The gap from a to b is for the outer marker, those from c to d and from f to e for the
  // numbers. The piece from b to c is also part of the holding pattern's inner leg.
  Line(surface, m_mapRefPoint, p.a);
  Line(surface, p.b, p.c);
  Line(surface, p.d, p.f);
  Line(surface, p.e, m_legEndPoint);
  // The barbs trail along the given angle, so the first two heads point inbound and the one at the
  // leg's end points outbound.
  DrawArrowhead(surface, BlackBrush(), m_mapRefPoint, uAngle, 20.0, 100);
  DrawArrowhead(surface, BlackBrush(), p.b, uAngle, 20.0, 100);
  DrawArrowhead(surface, BlackBrush(), m_legEndPoint, vAngle, 20.0, 100);

  // 11. Course numbers, centred on the line in their gaps.
  surface.SelectFont(m_courseFont);
  // The VOR labels leave their blue behind; course numbers are black.
  surface.SetTextColour(ChartColour(chartlook::kBlack));
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  const int k1 = Trunc(geo::NormalizeAngle(m_course + m_endVariation + 0.5));
  // Derived from the rounded k1, so the two printed numbers are exactly 180 apart: 89.6 prints as
  // 090 and 270.
  const int k2 = Trunc(geo::NormalizeAngle(k1 + 180.0));
  // The text has to run from left to right. On a course below 180 the outer end of a gap is the
  // left one, so the text starts at d and e, otherwise at c and f. The sign moves the start half a
  // text height towards the top of the page, which centres the text on the line.
  const double sign = m_course < 180.0 ? -1.0 : 1.0;
  const double offsetAngle = uAngle + std::numbers::pi / 2;
  const double half = m_courseTextSize.cy / 2.0;
  const bool low = m_course < 180.0;
  char text[16];
  std::snprintf(text, sizeof text, " %03d%c", k1, kDegreeSign);
  surface.TextOut(Along(low ? p.d : p.c, sign * half, offsetAngle), text);
  std::snprintf(text, sizeof text, " %03d%c", k2, kDegreeSign);
  surface.TextOut(Along(low ? p.e : p.f, sign * half, offsetAngle), text);
}

void CIAPView::PaintNavaidLabels(platform::Surface& surface) {
  // 13. Locator or approach NDB.
  if (const scenery::NdbRecord* ndb = m_pLocator ? m_pLocator : m_pApproachNdb) {
    const int r = Trunc(m_planUnitsPerNm * 0.5);
    const platform::Point c = m_ndbPoint;
    surface.SelectPen(platform::NullPen());
    // The dot pattern is for the screen; a printout gets a solid fill.
    surface.SelectBrush(m_printing ? platform::SolidBrush(ChartColour(chartlook::kMagenta))
                                   : platform::PatternBrush(chartlook::NdbFillPattern(), ChartColour(chartlook::kMagenta)));
    surface.Ellipse(c.x - r, c.y + r, c.x + r, c.y - r);
    surface.SelectPen(platform::SolidPen(1, ChartColour(chartlook::kMagenta)));
    surface.SelectBrush(platform::DefaultBrush());
    surface.Ellipse(c.x - r / 2, c.y + r / 2, c.x + r / 2, c.y - r / 2);
    const double sideDeg = PageAngleDeg(geo::NormalizeAngle(m_course + 90.0));
    // r is half a nautical mile, so the label's anchor lies 1 NM from the beacon, to the right of
    // the course and clear of the course line.
    DrawPlateLabel(surface, kLabelFont, kSmallFont, chartlook::kMagenta,
                   Along(c, 2.0 * r, sideDeg * geo::kRadPerDeg), sideDeg, 100, LabelKind::Ndb,
                   nullptr, ndb);
  }

  // 14. "10 NM" on the circle, across from the course.
  surface.SelectFont(CourierFont(-138, 400, m_courseEscapement));
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  surface.SetTextColour(ChartColour(chartlook::kBlack));
  const int h = surface.GetTextMetrics().height;
  const double side = geo::NormalizeAngle(m_course + 90.0);
  // Keeps the text just inside the circle, a quarter of its height from the line. In the upper
  // half the top edge faces outwards and the text hangs inwards. In the lower half it faces the
  // centre, so the anchor moves in by one more text height: for a height of 140, q is 35 above and
  // 175 below.
  const int q = h / 4 + (side >= 90.0 && side <= 270.0 ? h : 0);
  const int rc = Trunc(m_planUnitsPerNm * m_planRadius);
  surface.TextOut(Along(PlanPoint(m_fix.lat, m_fix.lon), rc - q, PageAngleRad(side)), "10 NM");

  // 15. Localizer label.
  surface.SelectBrush(platform::DefaultBrush());
  DrawPlateLabel(surface, kLabelFont, kSmallFont, chartlook::kBlack, m_localizerPoint, m_locLabelAngle, 200,
                 LabelKind::Localizer, m_pIls, nullptr);
}

int CIAPView::VorLabelAngle(const scenery::VorRecord& vor, platform::Point vorPoint) const {
  // A label the frame would cut turns to the first other corner where it stands whole.
  const int usual = UsualVorLabelAngle(vor, vorPoint);
  auto inside = [](const LogicalBox& box) {
    const platform::LogicalBox frame = PlanViewInside();
    return box.left >= frame.left && box.right <= frame.right && box.top <= frame.top && box.bottom >= frame.bottom;
  };
  for (int turn : {0, 90, 270, 180}) {
    const int angle = (usual + turn) % 360;
    if (inside(PlateLabelBox(vorPoint, angle, 500, 1000))) return angle;
  }
  return usual;
}

int CIAPView::UsualVorLabelAngle(const scenery::VorRecord& vor, platform::Point vorPoint) const {
  const double b = geo::RhumbCourseDistance(m_fix.lat, m_fix.lon, vor.latMicroDeg * 1e-6, vor.lonMicroDeg * 1e-6).course;
  int a = b <= 90.0 ? 45 : b <= 180.0 ? 315 : b <= 270.0 ? 225 : 135;
  const LogicalBox vorBox = PlateLabelBox(vorPoint, a, 500, 1000);
  const platform::Point elevTopLeft{m_elevationBox.left, m_elevationBox.top};
  const platform::Point elevBottomRight{m_elevationBox.right, m_elevationBox.bottom};
  if (Inside(elevTopLeft, vorBox, true) || Inside(elevBottomRight, vorBox, true)) return 45;
  const LogicalBox loc = PlateLabelBox(m_localizerPoint, m_locLabelAngle, 200, 1000);
  const platform::Point corners[4] = {{loc.left, loc.top}, {loc.right, loc.top}, {loc.left, loc.bottom},
                                      {loc.right, loc.bottom}};
  for (const platform::Point& corner : corners)
    if (Inside(corner, vorBox, false)) return static_cast<int>(geo::NormalizeAngle(a + 90.0));
  return a;
}

}  // namespace plate
