// Approach plate paint, lower part: profile, glide-slope block, fixes and the timing table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chartlook/chart_colours.h"
#include "chartlook/chart_page.h"
#include "geo/constants.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"
#include "plate/plate_painters.h"

namespace plate {

namespace {

using chartlook::ChartColour;
// Page y of the ground line. Heights in the profile are measured up from it, and the spacing
// figures stand below it.
constexpr int kGround = -9250;

const platform::Font kLabelFont = chartlook::PageLabelFont();
const platform::Font kSmallFont = chartlook::PageSmallFont();

platform::Brush BlackBrush() { return platform::SolidBrush(ChartColour(chartlook::kBlack)); }

// Rhumb distances place things along the profile, while great-circle distances give altitudes and
// DME readings.
double RhumbNm(geo::LatLon a, geo::LatLon b) { return geo::RhumbCourseDistance(a.lat, a.lon, b.lat, b.lon).distance; }
double GreatCircleNm(geo::LatLon a, geo::LatLon b) {
  return geo::GreatCircleCourseDistance(a.lat, a.lon, b.lat, b.lon).distance;
}
geo::LatLon Position(const scenery::MarkerRecord& m) { return {m.latMicroDeg * 1e-6, m.lonMicroDeg * 1e-6}; }

platform::Point Offset(platform::Point p, double dx, double dy) { return {p.x + Trunc(dx), p.y + Trunc(dy)}; }

}  // namespace

// Draws the side view of the approach. Horizontal distances are to scale, but the path is drawn at
// 15 degrees whatever the real angle, so a drawn height is not an altitude; printed altitudes are
// worked out separately in DrawProfileFix. The helpers called at the end share this function's
// ground line and direction.
void CIAPView::PaintProfile(platform::Surface& surface) {
  const double gamma = m_gsAngle * geo::kRadPerDeg;
  const double tan15 = std::sin(15.0 * geo::kRadPerDeg) / std::cos(15.0 * geo::kRadPerDeg);
  Line(surface, {7750, kGround}, {250, kGround});
  // Runways 18 and above are landed on from right to left, so the runway stands at the left and
  // the approach extends to the right. For the others everything is mirrored, and f multiplies
  // each horizontal distance accordingly.
  const int f = m_approachNumber >= 18 ? 1 : -1;
  const int runwayX = f == 1 ? 500 : 7000;
  surface.SelectBrush(BlackBrush());
  surface.Rectangle(runwayX, kGround, runwayX + 500, kGround - 50);
  // The approach end of the drawn runway, from which the fixes are measured: 1000 when the runway
  // is at the left, 7000 at the right.
  const int x0 = f == 1 ? runwayX + 500 : runwayX;
  // The glide-slope origin lies beyond the runway end, so its distance is taken against the
  // approach direction.
  const int xGs =
      x0 - f * Trunc(m_profileUnitsPerFoot * geo::kFeetPerNm * RhumbNm(m_runwayEnd, m_gsRef));
  const platform::Point antenna{xGs, kGround};

  // 1. Glide-slope wedge, drawn at 15 degrees whatever the angle.
  {
    const double a = (f == 1 ? 15.0 : 165.0) * geo::kRadPerDeg;
    const double spread = 2.5 * geo::kRadPerDeg;
    surface.SelectBrush(platform::SolidBrush(ChartColour(chartlook::kSilver)));
    const platform::Pen previous = surface.SelectPen(platform::NullPen());
    // The middle point is 250 units nearer than the outer two, which notches the open end of the
    // wedge.
    const platform::Point wedge[4] = {antenna, Along(antenna, 6000, a + spread), Along(antenna, 5750, a),
                                      Along(antenna, 6000, a - spread)};
    surface.Polygon(wedge, 4);
    surface.SelectPen(previous);
  }

  // 2. Course number along the path.
  surface.SelectFont(platform::Font{"Courier New", -166, 600, f == 1 ? 3450 : 150, f == 1 ? 3450 : 150, false});
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  surface.SetTextColour(ChartColour(chartlook::kBlack));
  surface.SelectPen(platform::SolidPen(20, ChartColour(chartlook::kBlack)));
  char text[64];
  std::snprintf(text, sizeof text, " %03d%c", Trunc(geo::NormalizeAngle(m_course + m_endVariation + 0.5)),
                kDegreeSign);
  const platform::Size textSize = surface.GetTextExtent(text);

  // 3. and 4. Decision-height point and the path from it.
  const double p = std::cos(gamma) * m_profileUnitsPerFoot * (m_dh / std::sin(gamma));
  const platform::Point dh{xGs + Trunc(f * p), kGround + Trunc(tan15 * p)};
  const double c15 = std::cos(15.0 * geo::kRadPerDeg), s15 = std::sin(15.0 * geo::kRadPerDeg);
  const double pathAngle = (f == 1 ? 15.0 : 165.0) * geo::kRadPerDeg;
  // Sits three quarters along the first 1000 units of path, with its barbs trailing up the path so
  // that it points down towards the runway.
  DrawArrowhead(surface, BlackBrush(), Offset(dh, 750 * f * c15, 750 * s15), pathAngle, 20.0, 100);
  platform::Point q = Offset(dh, 1000 * f * c15, 1000 * s15);
  Line(surface, dh, q);

  // 5. The number stands in a gap of the path.
  const double c105 = std::cos(105.0 * geo::kRadPerDeg), s105 = std::sin(105.0 * geo::kRadPerDeg);
  const double halfHeight = textSize.cy / 2.0;
  // Text starts at its left end. With the path rising to the right it starts at q, and q then
  // skips its width. With the path rising to the left, q skips the width first and the text starts
  // there, reading back towards the runway.
  if (f == 1) {
    surface.TextOut(Offset(q, halfHeight * c105, halfHeight * s105), text);
    q = Offset(q, textSize.cx * c15, textSize.cx * s15);
  } else {
    q = Offset(q, -textSize.cx * c15, textSize.cx * s15);
    surface.TextOut({q.x - Trunc(c105 * halfHeight), q.y + Trunc(s105 * halfHeight)}, text);
  }
  // Sets the pen past the number, ready for the LineTo that continues the path.
  surface.MoveTo(q);

  // 6. and 7. On to the final approach fix and its cross.
  const bool hasFix = m_fafComputed || m_pIls->outerMarker;
  if (hasFix) {
    const geo::LatLon fix = m_fafComputed ? geo::LatLon{m_faf.lat, m_faf.lon} : Position(*m_pIls->outerMarker);
    const double r = m_profileUnitsPerFoot * geo::kFeetPerNm * RhumbNm(m_gsRef, fix);
    // Stops 100 units short, measured horizontally, to leave room for the cross.
    surface.LineTo({xGs + Trunc((r - 100) * f), kGround + Trunc(tan15 * (r - 100))});
    const platform::Point cross{xGs + Trunc(f * r), kGround + Trunc(tan15 * r)};
    // Four narrow arrowheads with their tips together on the fix form the cross.
    for (double delta : {45.0, 135.0, 225.0, 315.0})
      DrawArrowhead(surface, BlackBrush(), cross, delta * geo::kRadPerDeg, 10.0, 66);
  }

  // 8. Missed-approach climb: ticks on an arc, then an arrowhead.
  const platform::Point k{dh.x, dh.y + 1000};
  // The climb continues in the direction of flight: ticks from 270 to 314 degrees curve up to the
  // right, those from 225 to 269 up to the left. Each tick is about 33 units long and centred on
  // the arc.
  const int firstTick = f == -1 ? 270 : 225;
  for (int angle = firstTick; angle < firstTick + 45; angle += 2) {
    const double rad = angle * geo::kRadPerDeg;
    Line(surface, Along(k, 983.33, rad), Along(k, 1016.67, rad));
  }
  if (f == -1) {
    // The arc ends at 315 degrees, where its tangent points to 45. The tip goes 100 units further
    // that way and the barbs trail back at 225. The other branch is the mirror image.
    const platform::Point tip =
        Along(Along(k, 1000, 315.0 * geo::kRadPerDeg), 100, 45.0 * geo::kRadPerDeg);
    DrawArrowhead(surface, BlackBrush(), tip, 225.0 * geo::kRadPerDeg, 20.0, 100);
  } else {
    const platform::Point tip =
        Along(Along(k, 1000, 225.0 * geo::kRadPerDeg), 100, 135.0 * geo::kRadPerDeg);
    DrawArrowhead(surface, BlackBrush(), tip, 315.0 * geo::kRadPerDeg, 20.0, 100);
  }

  if (m_pIls->flags & scenery::kFlagGlideSlope) PaintGlideSlopeBlock(surface, f);
  PaintFixes(surface, x0, f);
  PaintTimingTable(surface);
}

// Prints the glide-slope angle over the threshold crossing height, with a rule between them, at
// the end of the profile away from the runway.
void CIAPView::PaintGlideSlopeBlock(platform::Surface& surface, int f) {
  const double gamma = m_gsAngle * geo::kRadPerDeg;
  surface.SelectFont(kLabelFont);
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  const platform::TextMetrics tm = surface.GetTextMetrics();
  const int h = tm.height;
  char text[64];
  std::snprintf(text, sizeof text, "GS %4.2f%c", m_gsAngle, kDegreeSign);
  // Only the first seven characters, such as "GS 3.00", are measured, so the degree sign does not
  // widen the rule.
  const int wg = surface.GetTextExtent(std::string_view(text).substr(0, 7)).cx;
  const int x = f == -1 ? 500 : 7500 - wg;
  surface.TextOut({x + wg / 2, -8625}, text);
  const double d = RhumbNm(m_gsRef, m_threshold);
  // Height of the glide slope over the threshold, the tangent of the angle times the distance,
  // rounded: 0.16 NM at 3 degrees is 50.95 ft and prints as 51.
  const int tch = Trunc(std::sin(gamma) * geo::kFeetPerNm * (d / std::cos(gamma)) + 0.5);
  std::snprintf(text, sizeof text, m_displacement != 0.0 ? "TCH %d*" : "TCH %d", tch);
  surface.TextOut({x + wg / 2, -8625 - h}, text);
  Line(surface, {x, -8625 - h}, {x + wg, -8625 - h});
  // Explains the asterisk that the crossing height carries in the same case. The note stands on
  // the ground line, on the same side as the block.
  if (m_displacement != 0.0) {
    surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
    const char* note = "*Displaced Threshold";
    const int noteX = f == -1 ? tm.averageCharWidth + 250 : 7750 - tm.averageCharWidth - surface.GetTextExtent(note).cx;
    surface.TextOut({noteX, h + kGround}, note);
  }
}

// Picks the station for the DME readings in order of preference: the glide slope's own DME, then
// the localizer's, then that of the airport's VOR. Callers must check `present` before using the
// position or ident.
CIAPView::DmeSource CIAPView::FindDmeSource() const {
  const scenery::IlsRecord& ils = *m_pIls;
  if (ils.flags & scenery::kFlagDmeAtGlideSlope)
    return {true, {ils.gsLatMicroDeg * 1e-6, ils.gsLonMicroDeg * 1e-6}, scenery::ToString(ils.ident)};
  if (ils.flags & scenery::kFlagDme)
    return {true, {ils.latMicroDeg * 1e-6, ils.lonMicroDeg * 1e-6}, scenery::ToString(ils.ident)};
  if (m_pAirportVor && (m_pAirportVor->flags & scenery::kFlagDme))
    return {true, {m_pAirportVor->latMicroDeg * 1e-6, m_pAirportVor->lonMicroDeg * 1e-6},
            scenery::ToString(m_pAirportVor->ident)};
  return {};
}

// Kind 0 is the runway end itself and stands exactly at ground.x. Any other fix is placed by its
// distance from the runway end, on the approach side.
int CIAPView::ProfileFixX(platform::Point ground, const ProfileFix& fix, int direction) const {
  if (fix.kind == 0) return ground.x;
  return ground.x + Trunc(m_profileUnitsPerFoot * direction * geo::kFeetPerNm *
                          RhumbNm(m_runwayEnd, fix.position));
}

// Goes from the outermost fix in to the runway end, because DrawProfileFix prints the spacing to
// the fix drawn before it. `previous` points at these local variables, so they must live until the
// last call; that is why the markers are declared outside their `if` blocks.
void CIAPView::PaintFixes(platform::Surface& surface, int groundX, int direction) {
  surface.SelectFont(kSmallFont);
  const platform::Point ground{groundX, kGround};
  const ProfileFix* previous = nullptr;
  const ProfileFix computed{1, {m_faf.lat, m_faf.lon}};
  if (m_fafComputed) DrawProfileFix(surface, ground, computed, direction, 1750, previous);
  const scenery::IlsRecord& ils = *m_pIls;
  ProfileFix outer, middle, inner;
  if (ils.outerMarker) {
    outer = {6, Position(*ils.outerMarker)};
    // Lower when the computed fix is drawn as well, which keeps its labels below those of the line
    // at 1750.
    DrawProfileFix(surface, ground, outer, direction, m_fafComputed ? 1250 : 1500, previous);
  }
  if (ils.middleMarker) {
    middle = {5, Position(*ils.middleMarker)};
    DrawProfileFix(surface, ground, middle, direction, 750, previous);
  }
  if (ils.innerMarker) {
    inner = {4, Position(*ils.innerMarker)};
    DrawProfileFix(surface, ground, inner, direction, 500, previous);
  }
  const ProfileFix runwayEnd{0, m_runwayEnd};
  DrawProfileFix(surface, ground, runwayEnd, direction, 1250, previous);
}

// Draws one fix: its vertical line, the spacing to the previous fix, and its labels. It needs the
// small font already selected, and it moves `previous` on to this fix, so `fix` must outlive the
// next call.
void CIAPView::DrawProfileFix(platform::Surface& surface, platform::Point ground, const ProfileFix& fix, int direction,
                              int heightUnits, const ProfileFix*& previous) {
  const DmeSource dme = FindDmeSource();
  const platform::TextMetrics tm = surface.GetTextMetrics();
  const int h = tm.height, xAvg = tm.averageCharWidth;
  const int top = kGround + heightUnits;
  const int x = ProfileFixX(ground, fix, direction);
  const bool hasInner = m_pIls->innerMarker != nullptr;
  const platform::Pen dashPen{platform::PenStyle::Dash, 1, ChartColour(chartlook::kBlack)};
  if (fix.kind != 0) {
    // Only the computed fix has a dashed line; the markers are solid.
    const platform::Pen before = fix.kind == 1 ? surface.SelectPen(dashPen) : platform::Pen{};
    Line(surface, {x, -9400}, {x, top});
    if (fix.kind == 1) surface.SelectPen(before);
  } else {
    Line(surface, {x, -9400}, {x, kGround});
    // The runway end rises above the ground only when it carries a DME reading, and an inner
    // marker suppresses that reading. LineTo carries on from the end of the solid stub.
    if (dme.present && !hasInner) {
      const platform::Pen before = surface.SelectPen(dashPen);
      surface.LineTo({x, top});
      surface.SelectPen(before);
    }
  }

  // Spacing to the previous fix.
  char text[64];
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  if (previous) {
    const int px = ProfileFixX(ground, *previous, direction);
    const int lo = std::min(x, px), hi = std::max(x, px), wd = hi - lo;
    std::snprintf(text, sizeof text, "%.1f nm", RhumbNm(previous->position, fix.position));
    const int tw = surface.GetTextExtent(text).cx;
    const int y = -9325;
    // The text needs one average character of air and 100 units for the two arrowheads. With an
    // interval of 800, a character of 60 and a text of 400, 640 units are free, so it fits; each
    // line is then 170 long and leaves a gap of 460.
    if (wd - xAvg - 100 >= tw) {
      Line(surface, {lo, y}, {lo + (wd - xAvg - tw) / 2, y});
      DrawArrowhead(surface, BlackBrush(), {lo, y}, 0.0, 20.0, 50);
      Line(surface, {hi + (xAvg + tw - wd) / 2, y}, {hi, y});
      DrawArrowhead(surface, BlackBrush(), {hi, y}, std::numbers::pi, 20.0, 50);
      surface.TextOut({lo + wd / 2, y + h / 2}, text);
    } else {
      // Too narrow for arrows inside, so the unit is dropped and the arrows move outside the
      // interval.
      std::snprintf(text, sizeof text, "%.1f", RhumbNm(previous->position, fix.position));
      surface.TextOut({lo + wd / 2, y + h / 2}, text + 1);
      // Outward arrows at the computed fix or the runway end, pointing into the interval.
      auto outward = [&](int at, int other) {
        const int away = at >= other ? 1 : -1;
        Line(surface, {at, y}, {at + 250 * away, y});
        DrawArrowhead(surface, BlackBrush(), {at, y}, away == 1 ? 0.0 : std::numbers::pi, 20.0, 50);
      };
      // Only the computed fix and the runway end get outside arrows; an interval between two
      // markers shows just its number.
      if (previous->kind == 1) outward(px, x);
      if (fix.kind == 0) outward(x, px);
    }
  }
  previous = &fix;

  // Altitude and DME reading.
  const double gamma = m_gsAngle * geo::kRadPerDeg;
  const double fieldFt = m_pRunway->elevationDm * 0.1 * geo::kFeetPerMetre + 0.5;
  const double d = GreatCircleNm(fix.position, m_gsRef);
  // Altitude of the glide slope at the fix: tangent times distance, plus field elevation and a
  // curvature term. At 3 degrees and 5 NM the first part is about 1592 ft. The rounding half is
  // already inside fieldFt.
  const double altitude =
      std::sin(gamma) * (geo::kFeetPerNm * d / std::cos(gamma)) + fieldFt + Curvature(d);
  // DME measures slant range, so the ground distance is divided by the cosine of the glide angle.
  const double dmeNm = dme.present ? GreatCircleNm(fix.position, dme.position) / std::cos(gamma) : 0.0;
  // One extra text row when there is a DME reading: the altitude stands lowest, the reading above
  // it, and the name moves up from the second row to the third.
  const int s = dme.present ? 1 : 0;
  // A locator is named only at the marker it stands with, kind 6 for the outer and kind 5 for the
  // middle.
  const bool locatorHere = (m_locatorKind == 6 && fix.kind == 6) || (m_locatorKind == 5 && fix.kind == 5);
  if (locatorHere || fix.kind == 6 || fix.kind == 1) {
    if (locatorHere) {
      std::snprintf(text, sizeof text, "%s L%s", scenery::ToString(m_pLocator->ident).c_str(),
                    fix.kind == 6 ? "OM" : "MM");
      surface.TextOut({x, top + (s + 2) * h}, text);
    } else if (fix.kind == 6) {
      surface.TextOut({x, top + (s + 2) * h}, "OM");
    }
    if (s == 1) {
      std::snprintf(text, sizeof text, "%s %.1f DME", dme.ident.c_str(), dmeNm);
      surface.TextOut({x, top + 2 * h}, text);
    }
    std::snprintf(text, sizeof text, "%d", Trunc(altitude));
    surface.TextOut({x, top + h}, text);
  } else if (fix.kind == 4 || fix.kind == 5) {
    surface.TextOut({x, top + h}, fix.kind == 4 ? "IM" : "MM");
  } else if (fix.kind == 0 && dme.present && !hasInner) {
    surface.TextOut({x, top + 2 * h}, dme.ident);
    std::snprintf(text, sizeof text, "%.1f DME", dmeNm);
    surface.TextOut({x, top + h}, text);
  }
}

// Draws the table of times from the final approach fix to the runway end in the lower right corner
// of the frame. Its columns rely on a fixed-width font, because the rulings are placed by counting
// characters.
void CIAPView::PaintTimingTable(platform::Surface& surface) {
  surface.SelectFont(kSmallFont);
  const platform::TextMetrics tm = surface.GetTextMetrics();
  const int h = tm.height, xAvg = tm.averageCharWidth;
  geo::LatLon from = m_runwayEnd;
  // Same choice as in the profile, the computed fix before the outer marker. With neither, the
  // distance stays 0 and each time reads 0:00.
  if (m_fafComputed) from = {m_faf.lat, m_faf.lon};
  else if (m_pIls->outerMarker) from = Position(*m_pIls->outerMarker);
  // Rounded to a tenth before the times are worked out, so that they agree with the printed
  // distance: 5.26 becomes 5.3.
  const double d = std::trunc(10.0 * RhumbNm(from, m_runwayEnd) + 0.5) * 0.1;
  const char* knots = " Knots   60   90   120  150  180";
  const int wk = surface.GetTextExtent(knots).cx;
  const int x0 = 7730 - xAvg / 2 - wk;
  // Three rows of text end at -9980, just above the bottom frame line at -10000.
  const int y0 = 3 * h - 9980;
  char text[96];
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  std::snprintf(text, sizeof text, "FAF to MAP %.1f nm", d);
  surface.TextOut({x0 + wk / 2, y0}, text);
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  surface.TextOut({x0, y0 - h}, knots);
  std::string times = "Min:Sec";
  for (int v : {60, 90, 120, 150, 180}) {
    // Minutes at v knots: 5.3 nm at 90 knots takes 3.53 minutes.
    const double t = 60.0 * d / v;
    const int minutes = Trunc(t);
    const int seconds = Trunc((t - minutes) * 60.0 + 0.5);
    std::snprintf(text, sizeof text, " %01d:%02d", minutes, seconds);
    times += text;
  }
  surface.TextOut({x0, y0 - 2 * h}, times);
  const int left = x0 - xAvg;
  Line(surface, {left, y0}, {left, -10000});
  // The top edge and the two lines between the rows; the frame itself closes the table on the
  // right and below.
  for (int row = 0; row < 3; ++row) Line(surface, {left, y0 - row * h}, {7750, y0 - row * h});
  for (int k = 0; k < 5; ++k) {
    // "Min:Sec" takes seven characters and each time five, starting with a blank. The first
    // divider falls 7.5 characters after x0, in the middle of that blank, and the others follow
    // every five. They start below the first row, which spans the full width.
    const int x = left + 8 * xAvg + xAvg / 2 + 5 * xAvg * k;
    Line(surface, {x, y0 - h}, {x, -10000});
  }
}

}  // namespace plate
