// Airport diagram paint of one runway: polygon, overruns, threshold marks, VASI, approach
// lights, numbers, displaced thresholds and its line of the text block.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "airport/airport_view.h"
#include "airport/diagram_look.h"
#include "geo/angles.h"
#include "geo/constants.h"

namespace airport {

namespace {

// Paints one runway on the airport diagram and adds its line to the text block. DrawRunway works
// in feet from the runway's centre, along theta toward end 2 and phi toward end 1, and the helpers
// turn these distances into page units, where y grows upward. Pavement comes first, then overruns,
// lights, end numbers and displaced thresholds. Two running distances, one per end, collect what
// has been drawn beyond the pavement so that the numbers land outside it.
constexpr int kDotRadius = 12;  // 0.001 inch

std::string EndText(int number, char letter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d%c", number, letter);
  return buffer;  // a zero letter ends the text
}

}  // namespace

// The caller shares textLine between runways; it advances by one for each runway that writes a
// line.
void CAirportView::DrawRunway(platform::Surface& surface, const scenery::RunwayRecord& runway, int& textLine) {
  const Point c = PositionToPage(runway.latMicroDeg * 1e-6, runway.lonMicroDeg * 1e-6);
  const double theta = TowardEnd2(runway), phi = TowardEnd1(runway);
  const double hl = runway.length / 2.0, hw = runway.width / 2.0;
  // Feet used up beyond each end so far, starting with the overrun; the lights add to it and the
  // label goes after the sum.
  double acc1 = runway.extension1, acc2 = runway.extension2;

  {
    platform::SelectionGuard guard(surface);
    const platform::Colour colour = look::Colour(look::RunwaySurfaceIndex(runway.surface));
    guard.Pen(platform::SolidPen(1, colour));
    guard.Brush(platform::SolidBrush(colour));
    // The directions are opposite, so the same lateral sign falls on the other side at the other
    // end. This order therefore walks round the rectangle instead of crossing it.
    const Point corners[] = {RunwayLocal(c, theta, hl, hw), RunwayLocal(c, theta, hl, -hw), RunwayLocal(c, phi, hl, hw),
                             RunwayLocal(c, phi, hl, -hw)};
    surface.Polygon(corners, 4);
  }
  for (const auto& [direction, extension] : {std::pair{phi, runway.extension1}, std::pair{theta, runway.extension2}}) {
    if (extension == 0) continue;
    platform::SelectionGuard guard(surface);
    guard.Brush(platform::SolidBrush(look::Colour(look::kOverrunIndex)));
    const Point corners[] = {RunwayLocal(c, direction, hl, hw), RunwayLocal(c, direction, hl, -hw),
                             RunwayLocal(c, direction, hl + extension, -hw), RunwayLocal(c, direction, hl + extension, hw)};
    surface.Polygon(corners, 4);
  }

  // For an end with any lights, 70 feet are reserved for the threshold marks, whose centres lie 35
  // feet out. The label then moves outward only when these drawings are shown.
  if (m_showApproach) {
    if (runway.thresholdLights1 != 0 || runway.approachLights1 != 0 || runway.vasiType1 != 0) {
      acc1 += 70;
      DrawThresholdMarks(surface, c, phi, hl, hw);
    }
    if (runway.thresholdLights2 != 0 || runway.approachLights2 != 0 || runway.vasiType2 != 0) {
      acc2 += 70;
      DrawThresholdMarks(surface, c, theta, hl, hw);
    }
    // Both calls pass theta, because the stored offsets are signed distances from the centre along
    // a single axis; DrawVasi takes the side from their signs.
    if (runway.vasiType1 != 0) DrawVasi(surface, c, theta, runway.vasiType1, runway.vasiData1);
    if (runway.vasiType2 != 0) DrawVasi(surface, c, theta, runway.vasiType2, runway.vasiData2);
    const int halfWidth = runway.width / 2;
    acc1 += ApproachLightLength(runway.approachLights1, runway.strobes1);
    // The lights start at the outer edge of the overrun, not at the end of the pavement.
    DrawApproachLights(surface, c, phi, hl + runway.extension1, runway.approachLights1, runway.strobes1, halfWidth);
    acc2 += ApproachLightLength(runway.approachLights2, runway.strobes2);
    DrawApproachLights(surface, c, theta, hl + runway.extension2, runway.approachLights2, runway.strobes2, halfWidth);
  }

  // Leaving here also skips the displaced thresholds and the text line, and textLine stays put, so
  // the next runway leaves no gap.
  if (runway.number == 0 && (m_pAirport->loadOptions & kLoadNoLabel) != 0) return;

  const scenery::RunwayLabels labels = m_database.RunwayEndLabels(runway, m_pAirport->loadOptions);
  const double s = UnitsPerFoot();
  auto label = [&](double direction, double acc, const std::string& text) {
    // Whole degrees times ten, with the extra 0.5 for rounding: a direction of 90 degrees gives
    // 180.5, cut to 180, so 1800. A direction of 0 gives 2700.
    const int escapement =
        static_cast<int>(std::trunc(geo::NormalizeAngle(270.5 - direction * geo::kDegPerRad))) * 10;
    platform::SelectionGuard guard(surface);
    guard.Font(look::RotatedFont(escapement));
    surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
    // Ten feet of clearance past everything counted in acc.
    surface.TextOut(LocalOffset(c, direction, s * (10 + acc + hl), 0.0), text);
  };
  const std::string end1 = EndText(labels.number1, labels.letter1), end2 = EndText(labels.number2, labels.letter2);
  label(phi, acc1, end1);
  label(theta, acc2, end2);

  if (m_showDisplaced) {
    if (runway.displaced1 != 0) DrawDisplaced(surface, c, phi, hl, hw, runway.displaced1);
    if (runway.displaced2 != 0) DrawDisplaced(surface, c, theta, hl, hw, runway.displaced2);
  }

  std::string line = end1 + "/" + end2;
  // Pads short names to the width of "18R/36L" so that the lengths line up. The test matters, as
  // resize would cut a longer name.
  if (line.size() < 7) line.resize(7, ' ');
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " %5d' x %3d'", runway.length, runway.width);
  line += buffer;
  if (runway.ils1 != nullptr) {
    std::snprintf(buffer, sizeof buffer, " %6.2f", runway.ils1->frequency * 0.01);
    line += buffer;
  } else {
    // Seven spaces, as wide as " %6.2f", keep the second frequency in its column.
    line += "       ";
  }
  if (runway.ils2 != nullptr) {
    std::snprintf(buffer, sizeof buffer, "/%6.2f", runway.ils2->frequency * 0.01);
    line += buffer;
  }
  platform::SelectionGuard guard(surface);
  guard.Font(look::LabelFont());
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  surface.TextOut({4750, -8500 - textLine * surface.GetTextMetrics().height}, line);
  ++textLine;
}

// Draws six circles, three on each side of the centre line. The runway's half width scales with
// the diagram, but the 60 and 120 steps and the radius are page units, so the marks keep their
// size at any scale.
void CAirportView::DrawThresholdMarks(platform::Surface& surface, Point c, double direction, double hl, double hw) {
  constexpr int kRadius = 25;
  const double s = UnitsPerFoot();
  const double along = s * (hl + 35);
  for (const double lateral : {s * hw, s * hw + 60, s * hw + 120}) {
    for (const double side : {lateral, -lateral}) {
      const Point p = LocalOffset(c, direction, along, side);
      surface.Ellipse(p.x - kRadius, p.y + kRadius, p.x + kRadius, p.y - kRadius);
    }
  }
}

// data holds, in feet from the centre, the sideways offset, the offset along theta and the
// distance between bars. Each bar is two 60 by 20 foot boxes that meet at the point o, one filled
// with the VASI colour.
void CAirportView::DrawVasi(platform::Surface& surface, Point c, double theta, int barCount,
                            const std::array<std::int16_t, 3>& data) {
  const double s = UnitsPerFoot();
  const double ux = std::cos(theta), uy = std::sin(theta);
  const double vx = std::cos(theta - std::numbers::pi / 2), vy = std::sin(theta - std::numbers::pi / 2);
  const double x = data[0], spacing = data[2];
  double y = data[1];
  double bw = 60 * s, bh = 20 * s;
  // Negating both measures turns the bar by half a turn: it still extends away from the centre
  // line, and the coloured box moves to the other side of o.
  if (x < 0) {
    bw = -bw;
    bh = -bh;
  }
  auto step = [](Point p, double dx, double dy) { return Point{p.x + static_cast<int>(dx), p.y + static_cast<int>(dy)}; };
  // The bound is inclusive, so a stored type of 1 paints two bars.
  for (int bar = 0; bar <= barCount; ++bar) {
    const Point o{static_cast<int>(c.x + s * (x * vx + y * ux)), static_cast<int>(c.y + s * (x * vy + y * uy))};
    {
      platform::SelectionGuard guard(surface);
      guard.Brush(platform::SolidBrush(look::Colour(look::kVasiIndex)));
      const Point p1 = step(o, -bh * ux, -bh * uy), p2 = step(p1, bw * vx, bw * vy), p3 = step(p2, bh * ux, bh * uy);
      const Point red[] = {o, p1, p2, p3};
      surface.Polygon(red, 4);
    }
    const Point q1 = step(o, bh * ux, bh * uy), q2 = step(q1, bw * vx, bw * vy), q3 = step(q2, -bh * ux, -bh * uy);
    const Point white[] = {o, q1, q2, q3};
    // Painted after the guard has ended, so it uses the brush that was selected when DrawVasi was
    // called.
    surface.Polygon(white, 4);
    // Further bars go away from the runway's centre: starting at -1000 with a spacing of 700, the
    // next is at -1700.
    y += data[1] >= 0 ? spacing : -spacing;
  }
}

// d0 is the distance in feet from the runway's centre to where the lights begin. The type numbers
// are those of ApproachLightName.
void CAirportView::DrawApproachLights(platform::Surface& surface, Point c, double direction, double d0, int type,
                                      int flashers, int halfWidth) {
  platform::SelectionGuard guard(surface);
  guard.Brush(platform::SolidBrush(look::Colour(look::kBlackIndex)));
  auto dot = [&](double along) {
    const Point p = RunwayLocal(c, direction, along, 0.0);
    surface.Ellipse(p.x - kDotRadius, p.y + kDotRadius, p.x + kDotRadius, p.y - kDotRadius);
  };
  auto segment = [&](double along, double from, double to) {
    surface.MoveTo(RunwayLocal(c, direction, along, from));
    surface.LineTo(RunwayLocal(c, direction, along, to));
  };
  // Two segments, one on each side of the centre line.
  auto bar = [&](double along, double from, double to) {
    segment(along, from, to);
    segment(along, -from, -to);
  };

  // These two types consist of dots alone: type 1 has one per flasher, 100 feet apart, and type 8
  // has five, the last at 1500 feet.
  if (type == 1 || type == 8) {
    const int count = type == 1 ? flashers : 5;
    const int spacing = type == 1 ? 100 : 300;
    for (int k = 1; k <= count; ++k) dot(d0 + k * spacing);
    return;
  }
  // The crossbar 1000 feet out leaves the middle free for the centre bars; it is wider for types 6
  // and 7. Type 7 adds short side bars from 100 to 900 feet and an inner bar at 500.
  if (type >= 2 && type <= 7) {
    bar(d0 + 1000, 125, type <= 5 ? 275 : 400);
    if (type == 7) {
      for (int k = 1; k <= 9; ++k) bar(d0 + 100 * k, 350, 400);
      bar(d0 + 500, 150, 250);
    }
  }
  const bool sparse = type >= 2 && type <= 5;
  const int spacing = sparse ? 200 : 100;
  // m_barTable is read just for types 2 to 7; for the others flashers is the number of bars, and
  // zero draws none.
  const int count = type >= 2 && type <= 7 ? m_barTable[type] : flashers;
  // At scale values up to 2000 the bars match the runway's own width; above that they get a fixed
  // half width of 75 feet.
  const int w = m_scale <= 2000 ? halfWidth : 75;
  for (int k = 1; k <= count; ++k) segment(d0 + k * spacing, w, -w);
  // Three flashers at 1050, 1250 and 1450 feet, midway between the bars, which stand 200 feet
  // apart.
  if ((type == 2 || type == 4) && flashers != 0)
    for (int k = 1; k <= 3; ++k) dot(d0 + 1000 - 0.75 * 200 + 200 * k);
  // The flashers carry on from the last bar at 100 foot steps, so the start depends on the table's
  // bar count.
  if (type == 3 || type == 5)
    for (int k = 1; k <= flashers; ++k) dot(d0 + m_barTable[type] * 200 + 100 * k);
}

// Marks the threshold beside the pavement with two 50 foot dashes on each side, the nearest
// starting 10 feet from the edge. A runway of 8000 feet displaced by 1000 gets them 3000 feet from
// its centre.
void CAirportView::DrawDisplaced(platform::Surface& surface, Point c, double direction, double hl, double hw,
                                 int displacement) {
  const double along = hl - displacement;
  for (const double side : {1.0, -1.0}) {
    surface.MoveTo(RunwayLocal(c, direction, along, side * (hw + 120)));
    surface.LineTo(RunwayLocal(c, direction, along, side * (hw + 70)));
    surface.MoveTo(RunwayLocal(c, direction, along, side * (hw + 60)));
    surface.LineTo(RunwayLocal(c, direction, along, side * (hw + 10)));
  }
}

}  // namespace airport
