// CMapView labels: the boxed navaid labels, the airport text blocks and the VOR rose numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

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
DeferredLabel CMapView::LayOutLabelBox(platform::Surface& surface, const Facility& facility, int x, int y,
                                       int c) const {
  DeferredLabel label;
  label.kind = std::is_same_v<Facility, scenery::VorRecord> ? DeferredLabel::Kind::Vor : DeferredLabel::Kind::Ndb;
  label.x = x;
  label.y = y;
  label.offsetRadius = c;
  label.ownAngle = facility.labelAngle;
  label.lines[0] = scenery::ToString(facility.name);
  label.lines[1] = chartlook::NavaidFrequencyLine(facility.frequency, scenery::ToString(facility.ident));
  label.lineCount = 2;
  label.width = std::max(surface.GetTextExtent(label.lines[0]).cx, surface.GetTextExtent(label.lines[1]).cx);
  return label;
}

template DeferredLabel CMapView::LayOutLabelBox(platform::Surface&, const scenery::VorRecord&, int, int, int) const;
template DeferredLabel CMapView::LayOutLabelBox(platform::Surface&, const scenery::NdbRecord&, int, int, int) const;

DeferredLabel CMapView::LayOutAirportLabel(platform::Surface& surface, const scenery::AirportRecord& airport, int x,
                                           int y) const {
  DeferredLabel label;
  label.kind = DeferredLabel::Kind::Airport;
  label.x = x;
  label.y = y;
  label.ownAngle = airport.labelAngle;
  auto add = [&](std::string line) { label.lines[static_cast<std::size_t>(label.lineCount++)] = std::move(line); };
  std::string name = scenery::AirportDisplayName(airport);
  const std::optional<std::string> secondName = scenery::SplitAirportName(name);
  add(name);
  if (secondName) add(*secondName);
  char text[64];
  if (airport.atis != nullptr) {
    std::snprintf(text, sizeof text, "ATIS %6.2f", airport.atis->frequency * 0.01);
    add(text);
  }
  const double feetOrMetres = m_measurement == 0 ? geo::kFeetPerMetre : 1.0;
  std::snprintf(text, sizeof text, "%ld %c %d",
                static_cast<long>(std::trunc(airport.elevationDm * 0.1 * feetOrMetres + 0.5)),
                airport.lighting != 0 ? 'L' : ' ', static_cast<int>(airport.longestRunway));
  add(text);
  for (int i = 0; i < label.lineCount; ++i)
    label.width = std::max(label.width, surface.GetTextExtent(label.lines[static_cast<std::size_t>(i)]).cx);
  return label;
}

bool CMapView::LabelBoxAt(const PaintFrame& frame, const DeferredLabel& label, int angle, LabelRect& box) const {
  const int h = frame.textHeight, w = frame.charWidth, x = label.x, y = label.y;
  if (label.kind == DeferredLabel::Kind::Airport) {
    const int n = label.lineCount, J = label.width / 2;
    const int dN = 3704 / m_metresPerUnit;
    const int P = static_cast<int>(std::trunc(std::cos(angle * geo::kRadPerDeg) * dN));
    const int O = static_cast<int>(std::trunc(std::sin(angle * geo::kRadPerDeg) * dN));
    int x0 = x + P + J, y0 = y + O + n * h;
    if (angle == 45) y0 = y + O;
    if (angle == 135) x0 = x + P - J, y0 = y + O;
    if (angle == 225) x0 = x + P - J;
    box = {x0 - J, y0, x0 - J + label.width, y0 - n * h};
    return true;
  }
  const int g = label.width, c = label.offsetRadius;
  const int ox = static_cast<int>(std::trunc(std::cos(angle * geo::kRadPerDeg) * c * 0.75));
  int oy = static_cast<int>(std::trunc(c * std::sin(angle * geo::kRadPerDeg) * 0.75));
  if (x + ox + g + w / 2 > 32767 || y + oy - 2 * h - h / 4 < -32767) return false;
  int left = x + ox;
  if (angle == 135 || angle == 225) left = x + ox - g;
  if (angle != 45 && angle != 135) oy += 2 * h;
  const int top = y + oy;
  box = {left - w / 2, top + h / 4, left + g + w / 2, top - h / 4 - 2 * h};
  return true;
}

void CMapView::DrawLaidOutLabel(platform::Surface& surface, const PaintFrame& frame, const DeferredLabel& label,
                                int angle) const {
  LabelRect box;
  if (!LabelBoxAt(frame, label, angle, box)) return;
  const int h = frame.textHeight, w = frame.charWidth;
  const std::uint16_t previousAlign = surface.SetTextAlign(kCentreTop);
  if (label.kind == DeferredLabel::Kind::Airport) {
    const int x0 = box.left + label.width / 2;
    for (int i = 0; i < label.lineCount; ++i)
      surface.TextOut({x0, box.top - i * h}, label.lines[static_cast<std::size_t>(i)]);
  } else {
    const int left = box.left + w / 2, top = box.top - h / 4;
    surface.Rectangle(box.left, box.top, box.right, box.bottom);
    surface.TextOut({left + label.width / 2, top}, label.lines[0]);
    surface.TextOut({left + label.width / 2, top - h}, label.lines[1]);
  }
  surface.SetTextAlign(previousAlign);
}

template <class Facility>
void CMapView::DrawLabelBox(platform::Surface& surface, const PaintFrame& frame, const Facility& facility, int x,
                            int y, int c) {
  const DeferredLabel label = LayOutLabelBox(surface, facility, x, y, c);
  DrawLaidOutLabel(surface, frame, label, label.ownAngle);
}

// The template body lives in this source file, so the record types that other files draw must be
// instantiated here; a further type without its own line would fail to link.
template void CMapView::DrawLabelBox(platform::Surface&, const PaintFrame&, const scenery::VorRecord&, int, int, int);
template void CMapView::DrawLabelBox(platform::Surface&, const PaintFrame&, const scenery::NdbRecord&, int, int, int);

void CMapView::DrawAirportLabel(platform::Surface& surface, const PaintFrame& frame,
                                const scenery::AirportRecord& airport, int x, int y) {
  DrawLaidOutLabel(surface, frame, LayOutAirportLabel(surface, airport, x, y), airport.labelAngle);
}

}  // namespace mapview
