// Airport diagram paint: title, scale bar, frame, north arrow, variation, information block and
// ILS transmitters; the runways are in runway_paint.cpp.
#include <cmath>
#include <cstdio>
#include <string>

#include "airport/airport_view.h"
#include "airport/diagram_look.h"
#include "geo/constants.h"
#include "geo/dms.h"

namespace airport {

namespace {

// A single byte, as Latin-1 and Windows-1252 encode the degree sign, so it can go through a %c
// conversion; UTF-8 would need two bytes.
constexpr char kDegree = '\xB0';

// The values pass through C varargs unconverted, so each must match its conversion in the format
// exactly.
std::string Format(const char* format, auto... values) {
  // Longer results are cut to 127 characters; snprintf still terminates them.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// "%3d%c %02d' %c": the minutes are rounded from the seconds and never carried into degrees.
std::string CoordinateText(double value, char positive, char negative) {
  const geo::Dms dms = geo::SplitDms(value);
  // Seconds become a whole minute from 30 upward: 14' 45" gives 14 + int(0.75 + 0.5) = 15, while
  // 14' 20" stays 14.
  const int minutes = dms.minutes + static_cast<int>(dms.seconds / 60.0 + 0.5);
  return Format("%3d%c %02d' %c", dms.degrees, kDegree, minutes, value >= 0.0 ? positive : negative);
}

}  // namespace

void CAirportView::OnDraw(platform::Surface& surface) {
  // The pointer is null until OnInitialUpdate has run, and the paint parts below dereference it
  // unchecked.
  if (m_pAirport == nullptr) return;
  DrawTitleAndFrame(surface);
  DrawNorthArrow(surface);
  // Passed by reference through every DrawRunway call, so the count carries on from one runway to
  // the next.
  int textLine = 0;
  for (const scenery::RunwayRecord* runway : m_pAirport->runways) DrawRunway(surface, *runway, textLine);
  DrawInformation(surface);
  // Drawn last, so the discs lie on top of the runways.
  if (m_showLocalizer || m_showGlideSlope) DrawTransmitters(surface);
}

void CAirportView::DrawTitleAndFrame(platform::Surface& surface) {
  platform::SelectionGuard guard(surface);
  guard.Font(look::TitleFont());
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  surface.TextOut({4000, -250}, scenery::AirportDisplayName(*m_pAirport));

  surface.SelectFont(look::SmallFont());
  const int h = surface.GetTextMetrics().height;
  // Chosen so that the caption fits exactly between the bar and the frame's bottom edge at -8250.
  // With h = 120 the bar spans -8030 to -8130 and the caption hangs from -8130 down to -8250.
  const int t = h - 8150;
  const platform::Brush black = platform::SolidBrush(look::Colour(look::kBlackIndex));
  // The brush that was selected before is kept to fill the middle segment, which makes the bar
  // alternate.
  const platform::Brush previous = surface.SelectBrush(black);
  surface.Rectangle(4500, t, 5500, t - 100);
  surface.SelectBrush(previous);
  surface.Rectangle(5500, t, 6500, t - 100);
  surface.SelectBrush(black);
  surface.Rectangle(6500, t, 7500, t - 100);
  surface.SelectBrush(previous);
  surface.TextOut({4500, t + h}, "0");
  // Each segment is 1000 units, one inch on the page, so its length in feet is the scale itself:
  // at 2500 the labels read 2500, 5000 and 7500.
  for (int k = 1; k <= 3; ++k) surface.TextOut({4500 + 1000 * k, t + h}, Format("%d", k * m_scale));
  surface.TextOut({6000, t - 100}, "Scale in feet");

  guard.Pen(platform::SolidPen(20, look::Colour(look::kBlackIndex)));
  // The first corner is repeated because a polyline does not close itself. The frame's centre is
  // (4000, -4500), matching the default origin.
  const Point frame[] = {{250, -750}, {7750, -750}, {7750, -8250}, {250, -8250}, {250, -750}};
  surface.Polyline(frame, 5);
}

void CAirportView::DrawNorthArrow(platform::Surface& surface) {
  platform::SelectionGuard guard(surface);
  surface.MoveTo({750, -1000});
  surface.LineTo({750, -2000});
  {
    platform::SelectionGuard tip(surface);
    tip.Brush(platform::SolidBrush(look::Colour(look::kBlackIndex)));
    // The head's sides run back from the tip at 250 and 290 degrees, 20 either side of straight
    // down, ending near (715, -1093) and (784, -1093).
    const double left = (270.0 - 20.0) * geo::kRadPerDeg, right = (270.0 + 20.0) * geo::kRadPerDeg;
    const Point triangle[] = {{750, -1000},
                              {static_cast<int>(750 + 100 * std::cos(left)), static_cast<int>(-1000 + 100 * std::sin(left))},
                              {static_cast<int>(750 + 100 * std::cos(right)), static_cast<int>(-1000 + 100 * std::sin(right))}};
    surface.Polygon(triangle, 3);
  }
  guard.Font(look::LabelFont());
  const int h1 = surface.GetTextMetrics().height;
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  // Text hangs from its top, so raising it by its own height rests the letter just above the arrow
  // tip.
  surface.TextOut({750, h1 - 1000}, "N");

  if (m_variation == 0.0) return;
  // Variation is positive west and angles grow anticlockwise from east, so adding 90 swings the
  // line left of north for west. 10 west gives 100 degrees, k = -130 and q = 738.
  const double p = (m_variation + 90.0) * geo::kRadPerDeg;
  const int k = static_cast<int>(750 * std::cos(p)), q = static_cast<int>(750 * std::sin(p));
  surface.MoveTo({750, -2000});
  surface.LineTo({750 + k, q - 2000});
  Point anchor;
  int escapement;
  char letter;
  // A west label is anchored at the far end of the line, 25 units to its left; an east label at
  // the foot, 25 units to the right. Escapement is in tenths of a degree: 10 west gives 800, 10
  // east gives 2800.
  if (m_variation >= 0.0) {
    letter = 'W';
    anchor = {k + 725, q - 2000};
    escapement = static_cast<int>((90.0 - m_variation) * 10.0);
  } else {
    letter = 'E';
    anchor = {775, -2000};
    escapement = static_cast<int>((270.0 - m_variation) * 10.0);
  }
  surface.SelectFont(look::RotatedFont(escapement));
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  // The letter already carries the sign, hence the absolute value.
  surface.TextOut(anchor, Format("VAR %.1f%c %c", std::fabs(m_variation), kDegree, letter));
}

void CAirportView::DrawInformation(platform::Surface& surface) {
  platform::SelectionGuard guard(surface);
  guard.Font(look::LabelFont());
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  const platform::TextMetrics metrics = surface.GetTextMetrics();
  const int x = metrics.averageCharWidth + 250;
  int y = -8500;
  // Each call moves y down one text height, so the order of the calls is the order on the page.
  auto line = [&](const std::string& text) {
    surface.TextOut({x, y}, text);
    y -= metrics.height;
  };
  // Elevation is stored in tenths of a metre: 1000 becomes 100 m, or 328 feet after rounding.
  const double factor = m_bMeters != 0 ? 1.0 : geo::kFeetPerMetre;
  line(Format("Elevation    %d%c", static_cast<int>(m_pAirport->elevationDm * 0.1 * factor + 0.5),
              m_bMeters != 0 ? 'm' : '\''));
  // With runways present this is the middle of their bounding box, not the airport record's own
  // position.
  line("Coordinates  " + CoordinateText(m_centerLat, 'N', 'S'));
  line("             " + CoordinateText(m_centerLon, 'E', 'W'));
  if (m_pAirport->atis != nullptr) line(Format("ATIS         %6.2f", m_pAirport->atis->frequency * 0.01));
  y -= metrics.height;

  std::string lights = "Lights       ";
  // The bits are merged over all runways, so a name here means at least one runway has that light.
  if (m_edgeLights & 1) lights += "MIRL ";
  if (m_edgeLights & 2) lights += "HIRL ";
  if (m_edgeLights & 4) lights += "RCLS ";
  if (m_thresholdLights & 4) lights += "REIL ";
  static const char* const kTypeNames[11] = {"",        "ODALS* ", "MALS ",  "MALSR ",      "SSALS ",     "SSALR ",
                                             "ALSF-1 ", "ALSF-2 ", "ODALS ", "ICAO III-1 ", "ICAO III-2 "};
  // Slot 0 stands for no lights and is skipped. Types 2 and 4 with flashers are not in this array;
  // they appear as MALSF and SSALF below.
  for (int type = 1; type <= 10; ++type)
    if (m_typePresent[type]) lights += kTypeNames[type];
  if (m_malsfPresent) lights += "MALSF ";
  if (m_ssalfPresent) lights += "SSALF ";
  if (m_vasiPresent) lights += "VASI ";
  line(lights);
}

void CAirportView::DrawTransmitters(platform::Surface& surface) {
  constexpr int kRadius = 40;
  auto disc = [&](Point c, look::ColourIndex colour) {
    platform::SelectionGuard guard(surface);
    guard.Brush(platform::SolidBrush(look::Colour(colour)));
    // Page y grows upward, so the top edge is y plus the radius.
    surface.Ellipse(c.x - kRadius, c.y + kRadius, c.x + kRadius, c.y - kRadius);
  };
  for (const scenery::RunwayRecord* runway : m_pAirport->runways) {
    // Either record may be absent, and one record can carry both flags, giving two discs at
    // separate positions.
    for (const scenery::IlsRecord* ils : {runway->ils1, runway->ils2}) {
      if (ils == nullptr) continue;
      if (m_showLocalizer && (ils->flags & scenery::kFlagLocalizer))
        disc(PositionToPage(ils->latMicroDeg * 1e-6, ils->lonMicroDeg * 1e-6), look::kLocalizerIndex);
      if (m_showGlideSlope && (ils->flags & scenery::kFlagGlideSlope))
        disc(PositionToPage(ils->gsLatMicroDeg * 1e-6, ils->gsLonMicroDeg * 1e-6), look::kGlideSlopeIndex);
    }
  }
}

}  // namespace airport
