// CMapView labels: the boxed navaid labels, the airport text blocks and the VOR rose numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "chartlook/frequency_line.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {
// Places text around map symbols: numbers along a VOR rose, a two-line box beside a navaid and a
// block of two to four lines beside an airport. For box and block, the record's label angle sets
// the direction of an offset point and picks which corner of the text stands on it. Logical y
// grows upward, so following lines are drawn at smaller y. Box and block are measured in the font
// already selected, while a rose number selects its own and puts the old one back.
constexpr std::uint16_t kCentreTop = platform::kAlignCenter | platform::kAlignTop;
}  // namespace

void CMapView::DrawRoseNumber(platform::Surface& surface, int n, double phi, int x, int y, int R) {
  const double a = geo::NormalizeAngle(phi / geo::kRadPerDeg, 360);
  const int base = n <= 9 ? 90 : n <= 26 ? 270 : 450;
  // Only a negative result needs a full turn added: base 90 with an angle of 100 gives -10, which
  // becomes 350. The font takes the rotation in tenths of a degree.
  int rotation = static_cast<int>(std::trunc(base - a));
  if (rotation < 0) rotation += 360;
  const int outward = (n <= 9 || n >= 27) ? 1 : 0;
  platform::Font font;
  font.face = chartlook::kLabelFace;
  font.height = m_labelHeightMedium;  // a cell height
  font.escapement = rotation * 10;
  font.orientation = 0;
  font.weight = 400;
  const platform::Font previousFont = surface.SelectFont(font);
  const int hPrime = surface.GetTextMetrics().height;
  // Text hangs from its top centre, so numbers up to 9 and from 27 on start one text height
  // further out than the rest: with R = 100 and a height of 12, at 112 instead of 100. The height
  // must be read after the font is selected.
  const double reach = R + outward * hPrime;
  const platform::Point at{x + static_cast<int>(std::trunc(std::cos(phi) * reach)),
                           y + static_cast<int>(std::trunc(std::sin(phi) * reach))};
  const std::uint16_t previousAlign = surface.SetTextAlign(kCentreTop);
  surface.TextOut(at, std::to_string(n));
  surface.SetTextAlign(previousAlign);
  surface.SelectFont(previousFont);
}

template <class Facility>
void CMapView::DrawLabelBox(platform::Surface& surface, const PaintFrame& frame, const Facility& facility, int x,
                            int y, int c) {
  const int h = frame.textHeight, w = frame.charWidth;
  const std::string first = scenery::ToString(facility.name);
  const std::string second = chartlook::NavaidFrequencyLine(facility.frequency, scenery::ToString(facility.ident));
  const int g = std::max(surface.GetTextExtent(first).cx, surface.GetTextExtent(second).cx);
  const int alpha = facility.labelAngle;
  const int ox = static_cast<int>(std::trunc(std::cos(alpha * geo::kRadPerDeg) * c * 0.75));
  int oy = static_cast<int>(std::trunc(c * std::sin(alpha * geo::kRadPerDeg) * 0.75));
  // Drops a label whose right or lower edge would pass the 16-bit coordinate limit. The test uses
  // the offsets before the corner adjustments below.
  if (x + ox + g + w / 2 > 32767 || y + oy - 2 * h - h / 4 < -32767) return;
  int left = x + ox;
  // The offset point is the right edge of the text at 135 and 225, otherwise the left; it is the
  // top at 45 and 135, otherwise the bottom. At 225 with g = 60 and h = 12 the text starts 60 left
  // of the point and 24 above it.
  if (alpha == 135 || alpha == 225) left = x + ox - g;
  if (alpha != 45 && alpha != 135) oy += 2 * h;
  const int top = y + oy;
  surface.Rectangle(left - w / 2, top + h / 4, left + g + w / 2, top - h / 4 - 2 * h);
  const std::uint16_t previousAlign = surface.SetTextAlign(kCentreTop);
  surface.TextOut({left + g / 2, top}, first);
  surface.TextOut({left + g / 2, top - h}, second);
  surface.SetTextAlign(previousAlign);
}

// The template body lives in this source file, so the record types that other files draw must be
// instantiated here; a further type without its own line would fail to link.
template void CMapView::DrawLabelBox(platform::Surface&, const PaintFrame&, const scenery::VorRecord&, int, int, int);
template void CMapView::DrawLabelBox(platform::Surface&, const PaintFrame&, const scenery::NdbRecord&, int, int, int);

void CMapView::DrawAirportLabel(platform::Surface& surface, const PaintFrame& frame,
                                const scenery::AirportRecord& airport, int x, int y) {
  const int h = frame.textHeight;
  std::vector<std::string> lines;
  std::string name = scenery::AirportDisplayName(airport);
  const std::optional<std::string> secondName = scenery::SplitAirportName(name);
  lines.push_back(name);
  if (secondName) lines.push_back(*secondName);
  char text[64];
  if (airport.atis != nullptr) {
    std::snprintf(text, sizeof text, "ATIS %6.2f", airport.atis->frequency * 0.01);
    lines.emplace_back(text);
  }
  // Elevation is stored in tenths of a metre. With feet chosen, 1234 is 123.4 m or about 404.86
  // ft, and the added half makes it print as 405.
  const double feetOrMetres = m_measurement == 0 ? geo::kFeetPerMetre : 1.0;
  std::snprintf(text, sizeof text, "%ld %c %d",
                static_cast<long>(std::trunc(airport.elevationDm * 0.1 * feetOrMetres + 0.5)),
                airport.lighting != 0 ? 'L' : ' ', static_cast<int>(airport.longestRunway));
  lines.emplace_back(text);

  const int n = static_cast<int>(lines.size());
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, surface.GetTextExtent(line).cx);
  const int J = widest / 2;
  const int beta = airport.labelAngle;
  // Two nautical miles in whole logical units: 37 at 100 metres per unit, and 0 beyond 3704, where
  // the offset vanishes.
  const int dN = 3704 / m_metresPerUnit;
  const int P = static_cast<int>(std::trunc(std::cos(beta * geo::kRadPerDeg) * dN));
  const int O = static_cast<int>(std::trunc(std::sin(beta * geo::kRadPerDeg) * dN));
  // x0 is the centre of the lines, hence the half width J, and y0 the top of the first line. Three
  // lines of height 12 start 36 above the offset point unless the angle is 45 or 135.
  int x0 = x + P + J, y0 = y + O + n * h;
  if (beta == 45) y0 = y + O;
  if (beta == 135) x0 = x + P - J, y0 = y + O;
  if (beta == 225) x0 = x + P - J;
  const std::uint16_t previousAlign = surface.SetTextAlign(kCentreTop);
  for (int i = 0; i < n; ++i) surface.TextOut({x0, y0 - i * h}, lines[static_cast<std::size_t>(i)]);
  surface.SetTextAlign(previousAlign);
}

}  // namespace mapview
