// Drawing helpers of the plate: arrowheads, label boxes and marker lenses.
#include "plate/plate_painters.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "chartlook/chart_colours.h"
#include "chartlook/frequency_line.h"
#include "geo/constants.h"
#include "plate/plate_geometry.h"

namespace plate {

namespace {

using chartlook::ChartColourOf;

}  // namespace

// The wings are placed backwards from the tip: with tip (0, 0), deltaRad 0, halfAngleDeg 20 and
// length 50 they land on (46, 17) and (46, -17). The brush is put back afterwards, while the
// outline uses whatever pen the caller has selected.
void DrawArrowhead(platform::Surface& surface, const platform::Brush& brush, platform::Point tip, double deltaRad,
                   double halfAngleDeg, int length) {
  const platform::Brush previous = surface.SelectBrush(brush);
  const double alpha = halfAngleDeg * geo::kRadPerDeg;
  const platform::Point triangle[3] = {tip, Along(tip, length, deltaRad + alpha), Along(tip, length, deltaRad - alpha)};
  surface.Polygon(triangle, 3);
  surface.SelectBrush(previous);
}

LogicalBox PlateLabelBox(platform::Point point, double angleDeg, int distance, int width) {
  constexpr int kHeight = 375;
  const platform::Point p = Along(point, distance, angleDeg * geo::kRadPerDeg);
  // Page y grows upward, so top is the larger y, and each quadrant extends the box away from the
  // point. From (0, 0) at 100 degrees, distance 1000 and width 1000, p is (-173, 984) and the box
  // runs from x -1173 to -173 and y 984 to 1359. The tests expect an angle in 0 to 360; a negative
  // one would take the first case.
  if (angleDeg < 90.0) return {p.x, p.y + kHeight, p.x + width, p.y};
  if (angleDeg < 180.0) return {p.x - width, p.y + kHeight, p.x, p.y};
  if (angleDeg < 270.0) return {p.x - width, p.y, p.x, p.y - kHeight};
  return {p.x, p.y, p.x + width, p.y - kHeight};
}

// The record that `kind` calls for must not be null, as it is read without a check; the other one
// is not touched.
void DrawPlateLabel(platform::Surface& surface, const platform::Font& font, const platform::Font& smallFont,
                    int colour, platform::Point point, double angleDeg, int distance, LabelKind kind,
                    const scenery::VorRecord* vor, const scenery::NdbRecord* ndb) {
  // This pen draws the box border and, for a localizer, also the leader line and the arrowhead's
  // outline.
  surface.SelectPen(platform::SolidPen(1, ChartColourOf(colour)));
  surface.SetTextColour(ChartColourOf(colour));
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SelectFont(font);
  // Measured while `font` is selected, because the second line is placed by this height.
  const int lineHeight = surface.GetTextMetrics().height;

  std::string first, second;
  switch (kind) {
    case LabelKind::Vor:
      first = scenery::ToString(vor->name);
      second = chartlook::NavaidFrequencyLine(vor->frequency, scenery::ToString(vor->ident));
      break;
    case LabelKind::Localizer:
      first = "Localizer";
      second = chartlook::NavaidFrequencyLine(vor->frequency, scenery::ToString(vor->ident));
      break;
    case LabelKind::Ndb: {
      first = scenery::ToString(ndb->name);
      char text[48];
      // The division drops the last two digits: a stored 34500 prints as 345.
      std::snprintf(text, sizeof text, "%ld %s", static_cast<long>(ndb->frequency / 100),
                    scenery::ToString(ndb->ident).c_str());
      second = text;
      break;
    }
  }
  int width = 1000;
  bool smallName = false;
  if (kind != LabelKind::Localizer) {
    const int nameWidth = surface.GetTextExtent(first).cx;
    // A name measuring 1300 in `font` widens the box to 1300 and is then drawn in `smallFont`; one
    // of exactly 1000 keeps the standard box and font.
    if (nameWidth > 1000) width = nameWidth, smallName = true;
  }
  const LogicalBox box = PlateLabelBox(point, angleDeg, distance, width);
  surface.RoundRect(box.left, box.top, box.right, box.bottom, 100, 100);
  const int centreX = box.left + width / 2;
  if (smallName) surface.SelectFont(smallFont);
  surface.TextOut({centreX, box.top}, first);
  if (smallName) surface.SelectFont(font);
  // Subtracting moves down the page, so this line sits under the name.
  surface.TextOut({centreX, box.top - lineHeight}, second);

  if (kind == LabelKind::Localizer) {
    // The same calculation as in PlateLabelBox, so the leader starts exactly at the box corner
    // facing the point.
    const platform::Point anchor = Along(point, distance, angleDeg * geo::kRadPerDeg);
    Line(surface, anchor, point);
    DrawArrowhead(surface, platform::SolidBrush(ChartColourOf(chartlook::kBlack)), point,
                  angleDeg * geo::kRadPerDeg, 20.0, 50);
  }
}

// The flat sides of both segments meet at `centre` when chordOffset equals radius times the cosine
// of halfAngleDeg and the two angles are opposite.
void DrawMarkerLens(platform::Surface& surface, platform::Point centre, int colour, double uAngleRad,
                    double vAngleRad, double radius, double chordOffset, double halfAngleDeg) {
  const double alpha = halfAngleDeg * geo::kRadPerDeg;
  const platform::Brush previousBrush = surface.SelectBrush(platform::SolidBrush(ChartColourOf(colour)));
  const platform::Pen previousPen = surface.SelectPen(platform::SolidPen(1, ChartColourOf(colour)));
  // Both circle centres are shifted along uAngleRad, only the sign differs. With uAngleRad 0,
  // vAngleRad pi, radius 100 and chordOffset 30, the centres lie at x -30 and 30 and the curves
  // reach x 70 and -70.
  for (const auto& [sign, angle] : {std::pair{-1.0, uAngleRad}, std::pair{1.0, vAngleRad}}) {
    // The circle's centre lies behind the chord, so the segment beyond it bulges toward `angle`.
    const platform::Point c = Along(centre, sign * chordOffset, uAngleRad);
    const int r = Trunc(radius);
    const platform::Point start = Along(c, radius, angle - alpha);
    const platform::Point end = Along(c, radius, angle + alpha);
    surface.SelectPen(platform::SolidPen(1, ChartColourOf(colour)));
    surface.Chord(c.x - r, c.y + r, c.x + r, c.y - r, start, end);
    // The default pen retraces just the curve, leaving the straight side in the fill colour.
    surface.SelectPen(platform::DefaultPen());
    surface.Arc(c.x - r, c.y + r, c.x + r, c.y - r, start, end);
  }
  surface.SelectPen(previousPen);
  surface.SelectBrush(previousBrush);
}

}  // namespace plate
