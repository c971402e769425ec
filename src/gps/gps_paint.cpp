#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chartlook/chart_colours.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"
#include "gps/gps_view.h"

// The receiver's display: a small liquid-crystal panel, dark text on a light ground; inverted
// items are light on dark.
namespace gps {

namespace {

using platform::Point;
using platform::Surface;

// A single byte, the degree sign in Latin-1 and Windows-1252, so the texts built with it are not
// UTF-8.
constexpr char kDegree = static_cast<char>(0xB0);
constexpr int kDisplayFontHeight = 18;
constexpr int kLargeFontHeight = 30;
constexpr int kSmallFontHeight = 20;

platform::Font DisplayFont() { return platform::Font{"MS Sans Serif", kDisplayFontHeight, 400}; }
platform::Font BoldFont(int height) { return platform::Font{"MS Sans Serif", height, 700}; }
platform::Colour Ink() { return chartlook::ChartColour(chartlook::kBlack); }
platform::Colour Ground() { return chartlook::ChartColour(chartlook::kSilver); }

template <class... Args>
std::string Format(const char* format, Args... args) {
  // Longer results are cut to 63 characters. The arguments go through a C variable argument list,
  // so strings must be passed as const char* and numbers must match their format.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Indexed by modemBaud, which the buttons cycle through 0..6, so the order and the count here must
// stay in step with them.
constexpr const char* kBaudTexts[] = {"Standby", "300", "1200", "2400", "4800", "9600", "19200"};
// In the order of fields 1 to 3, which are also the three radii and the nearby categories; the
// index is the field less one.
constexpr const char* kCategoryTexts[] = {"Apt", "VOR", "NDB"};

}  // namespace

void CGPSView::MeasureDisplay(Surface& s) {
  platform::SelectionGuard guard(s);
  // Each measurement holds for the font selected at that moment: the digits and m_largeHeight
  // belong to the large font, the label widths below to the small one.
  guard.Font(BoldFont(kLargeFontHeight));
  m_largeHeight = s.GetTextMetrics().height;
  m_widestDigit = 0;
  for (char d = '0'; d <= '9'; ++d) m_widestDigit = std::max(m_widestDigit, s.GetTextExtent(std::string(1, d)).cx);
  m_averageDigit = s.GetTextExtent("0123456789").cx / 10;
  guard.Font(BoldFont(kSmallFontHeight));
  // The trailing space is measured too, so a value drawn at this offset stands clear of its label.
  m_brgWidth = s.GetTextExtent("Brg ").cx;
  m_hdgWidth = s.GetTextExtent("Hdg ").cx;
  m_bearingWidth = s.GetTextExtent("000  ").cx;
  m_dstWidth = s.GetTextExtent("Dst ").cx;
  m_gsWidth = s.GetTextExtent("GS ").cx;
  m_measured = true;
}

// Text at its top-left corner in the selected font; inverted text stands on an ink box.
void CGPSView::PaintText(Surface& s, Point at, const std::string& text, bool inverted) {
  if (inverted) {
    const platform::Size extent = s.GetTextExtent(text);
    platform::SelectionGuard guard(s);
    guard.Pen(platform::NullPen());
    guard.Brush(platform::SolidBrush(Ink()));
    s.Rectangle(at.x - 1, at.y, at.x + extent.cx + 2, at.y + extent.cy);
    s.SetTextColour(Ground());
    s.TextOut(at, text);
    // Goes back to ink rather than to the colour before the call, so callers must be drawing in
    // ink.
    s.SetTextColour(Ink());
    return;
  }
  s.TextOut(at, text);
}

void CGPSView::OnDraw(Surface& s, Point o) {
  // Measuring needs a surface, so it waits for the first drawing.
  if (!m_measured) MeasureDisplay(s);
  platform::SelectionGuard guard(s);
  guard.Pen(platform::SolidPen(0, Ink()));
  guard.Brush(platform::SolidBrush(Ground()));
  s.Rectangle(o.x, o.y, o.x + kDisplayWidth, o.y + kDisplayHeight);
  // A receiver that is off still shows its empty panel. Leaving here is possible because the text
  // state has not been changed yet.
  if (m_page == kPageOff) return;
  const std::uint16_t oldAlign = s.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  // An opaque background would paint over the ink boxes behind inverted text.
  const platform::BackgroundMode oldMode = s.SetBackgroundMode(platform::BackgroundMode::Transparent);
  const platform::Colour oldColour = s.SetTextColour(Ink());
  guard.Font(DisplayFont());
  switch (m_page) {
    case kPageStandby: PaintStandby(s, o); break;
    case kPageFixNotReceived:
    case kPageLocating:
    case kPageLocking: PaintProgress(s, o); break;
    case kPagePosition: PaintPosition(s, o); break;
    case kPageDestination: PaintDestination(s, o); break;
    case kPageWaypoints: PaintWaypoints(s, o); break;
    case kPageGoTo: PaintGoTo(s, o); break;
    case kPageStatus: PaintStatus(s, o); break;
    default: break;
  }
  s.SetTextColour(oldColour);
  s.SetBackgroundMode(oldMode);
  s.SetTextAlign(oldAlign);
}

void CGPSView::PaintStandby(Surface& s, Point o) {
  // The display font selected by OnDraw sets the row height here and in the list and status pages.
  const int row = s.GetTextMetrics().height;
  const int markWidth = s.GetTextExtent("> ").cx;
  const int left = o.x + kDisplayMargin;
  const int right = o.x + kDisplayWidth / 2 + kDisplayMargin;
  const int top = o.y + kDisplayMargin;
  for (int i = 0; i < 7; ++i) {
    // Two separate marks: the > stands at the stored setting in each group, while inversion shows
    // which group Up and Down will change.
    const bool chosen = i == m_settings.modemBaud;
    if (chosen) s.TextOut({left, top + i * row}, ">");
    PaintText(s, {left + markWidth, top + i * row}, kBaudTexts[i], chosen && m_standbyField == 1);
  }
  for (int port = 1; port <= 4; ++port) {
    const bool chosen = port == m_settings.modemPort;
    // Ports count from 1 and rows from 0.
    const int y = top + (port - 1) * row;
    if (chosen) s.TextOut({right, y}, ">");
    PaintText(s, {right + markWidth, y}, Format("COM%d", port), chosen && m_standbyField == 2);
  }
  constexpr const char* kFlowTexts[] = {"XON/XOFF", "RTS/CTS"};
  for (int flow = 0; flow < 2; ++flow) {
    const bool chosen = flow == m_settings.modemFlow;
    // Rows 5 and 6 put the flow choices level with the last two baud rates, with one blank row
    // below COM4.
    const int y = top + (5 + flow) * row;
    if (chosen) s.TextOut({right, y}, ">");
    PaintText(s, {right + markWidth, y}, kFlowTexts[flow], chosen && m_standbyField == 3);
  }
}

void CGPSView::PaintProgress(Surface& s, Point o) {
  const char* text = m_page == kPageFixNotReceived ? (m_signalLost ? "Signal Lost" : "Fix Not Received")
                     : m_page == kPageLocating     ? "Locating Satellites"
                                                   : "Locking on Satellites";
  const platform::Size extent = s.GetTextExtent(text);
  s.TextOut({o.x + (kDisplayWidth - extent.cx) / 2, o.y + (kDisplayHeight - extent.cy) / 2}, text);
}

void CGPSView::PaintPosition(Surface& s, Point o) {
  const int left = o.x + kDisplayMargin + 4;
  int y = o.y + kDisplayMargin;
  platform::SelectionGuard guard(s);
  guard.Font(BoldFont(kLargeFontHeight));
  const geo::Dms lat = geo::SplitDms(m_aircraft.latitudeDeg);
  const geo::Dms lon = geo::SplitDms(m_aircraft.longitudeDeg);
  // Seconds become a fraction of a minute: 27 minutes 30 seconds gives 27.5, shown as 27.500.
  const double latMinutes = lat.minutes + lat.seconds / 60.0;
  const double lonMinutes = lon.minutes + lon.seconds / 60.0;
  // The hemisphere letter comes from the signed angle, with zero counted as north, and likewise as
  // east below.
  s.TextOut({left, y}, (m_aircraft.latitudeDeg < 0 ? "S" : "N") + Format("%02d%c %06.3f'", lat.degrees, kDegree, latMinutes));
  y += m_largeHeight;
  s.TextOut({left, y}, (m_aircraft.longitudeDeg < 0 ? "W" : "E") + Format("%03d%c %06.3f'", lon.degrees, kDegree, lonMinutes));
  y += m_largeHeight;
  // The altitude is kept in metres and converted only for display.
  s.TextOut({left, y}, Format("A %7.1f ft", m_aircraft.altitudeM * geo::kFeetPerMetre));
  y += m_largeHeight + 4;
  guard.Font(BoldFont(kSmallFontHeight));
  s.TextOut({left, y}, Format("Hdg %03d%c", TrackDeg(), kDegree));
  s.TextOut({o.x + kDisplayWidth / 2 + kDisplayMargin, y}, Format("GS %d kt", GroundSpeedKt()));
}

void CGPSView::PaintDestination(Surface& s, Point o) {
  const int centreX = o.x + kDisplayWidth / 2;
  // Without a destination the coordinates in m_dest mean nothing, so no bearing or distance may be
  // worked out from them.
  if (m_dest.kind == kDestNone) {
    const int row = s.GetTextMetrics().height;
    const std::string lines[] = {"** No Destination **", "Select Wpt or GoTo"};
    for (int i = 0; i < 2; ++i) {
      const platform::Size extent = s.GetTextExtent(lines[i]);
      // The first line ends at the middle of the panel and the second begins there.
      s.TextOut({centreX - extent.cx / 2, o.y + kDisplayHeight / 2 - row + i * row}, lines[i]);
    }
    return;
  }
  platform::SelectionGuard guard(s);
  guard.Font(BoldFont(kSmallFontHeight));
  const int row = s.GetTextMetrics().height;
  // An airport stands without the "To: " prefix and is cut to 7 characters, as in the ident
  // DestinationLeg gives out.
  const std::string title = m_dest.kind == kDestAirport ? m_dest.name.substr(0, 7) : "To: " + m_dest.name;
  int y = o.y + kDisplayMargin;
  s.TextOut({centreX - s.GetTextExtent(title).cx / 2, y}, title);
  y += row + 2;
  const int bearing = BearingTo(m_dest.latitudeDeg, m_dest.longitudeDeg);
  const double distanceNm = DistanceTo(m_dest.latitudeDeg, m_dest.longitudeDeg);
  // Standing still would divide by zero, so the time is then shown as 0. Otherwise minutes per
  // mile times miles, cut to whole minutes: 45 nm at 120 kt is 0.5 * 45 = 22.5, shown as 22.
  const int arrivalMin = GroundSpeedKt() == 0 ? 0 : static_cast<int>(60.0 / GroundSpeedKt() * distanceNm);
  const int left = o.x + kDisplayMargin + 4;
  const int right = o.x + kDisplayWidth / 2 + kDisplayMargin + 4;
  s.TextOut({left, y}, "Brg");
  s.TextOut({left + m_brgWidth, y}, Format("%03d%c", bearing, kDegree));
  s.TextOut({right, y}, "Hdg");
  s.TextOut({right + m_hdgWidth, y}, Format("%03d%c", TrackDeg(), kDegree));
  y += row;
  s.TextOut({left, y}, "Dst");
  // Cut to whole miles, whereas the list rows round: 12.7 nm reads 12 here and 13 there.
  s.TextOut({left + m_dstWidth, y}, Format("%d nm", static_cast<int>(distanceNm)));
  s.TextOut({right, y}, "GS");
  s.TextOut({right + m_gsWidth, y}, Format("%d kt", GroundSpeedKt()));
  y += row;
  s.TextOut({left, y}, "Arr");
  // Uses the width of "Brg " so that the minutes line up under the bearing.
  s.TextOut({left + m_brgWidth, y}, Format("%d min", arrivalMin));

  // Course-deviation scale: 13 ticks, one spacing per 5 degrees off course.
  const int spacing = (kDisplayWidth - 2 * kDisplayMargin - 8) / 12;
  // Placing the ticks from the centre outwards keeps tick 6 exactly on centreX, even when the
  // division above leaves a remainder.
  const int first = centreX - 6 * spacing;
  const int baseY = o.y + kDisplayHeight - kDisplayMargin - 4;
  guard.Pen(platform::SolidPen(0, Ink()));
  for (int i = 0; i <= 12; ++i) {
    const int x = first + i * spacing;
    s.MoveTo({x, baseY});
    s.LineTo({x, baseY - (i == 6 ? 14 : 7)});
  }
  // A factor of 0.2 makes one spacing of 5 degrees, so 12 degrees off gives 2.4 spacings. Beyond
  // 30 degrees the bar stays at the last tick.
  const double bar = std::clamp(0.2 * geo::AngleDifference(TrackDeg(), bearing), -6.0, 6.0);
  const int end = centreX + static_cast<int>(bar * spacing);
  guard.Pen(platform::NullPen());
  guard.Brush(platform::SolidBrush(Ink()));
  // The bar can lie on either side of the centre, so min and max put its edges in order; the added
  // 1 keeps them apart when the deviation is zero.
  s.Rectangle(std::min(centreX, end), baseY - 22, std::max(centreX, end) + 1, baseY - 16);
}

// One row of the waypoint and GoTo lists: cursor mark, name, bearing, distance right-aligned.
void CGPSView::PaintListRow(Surface& s, Point o, int y, bool cursor, bool inverted, const std::string& name,
                            double latDeg, double lonDeg) {
  const int left = o.x + kDisplayMargin;
  const int markWidth = s.GetTextExtent("> ").cx;
  const int rightEdge = o.x + kDisplayWidth - kDisplayMargin - 2;
  if (inverted) {
    platform::SelectionGuard guard(s);
    guard.Pen(platform::NullPen());
    guard.Brush(platform::SolidBrush(Ink()));
    // The box begins to the right of the cursor mark, which therefore stays on the light ground.
    s.Rectangle(left + markWidth - 1, y, rightEdge + 1, y + s.GetTextMetrics().height);
    s.SetTextColour(Ground());
  }
  if (cursor) {
    // The mark lies outside the inverted box, where the ground colour would make it invisible.
    s.SetTextColour(Ink());
    s.TextOut({left, y}, ">");
    if (inverted) s.SetTextColour(Ground());
  }
  s.TextOut({left + markWidth, y}, name);
  s.TextOut({o.x + kDisplayWidth * 9 / 20, y}, Format("%03d%c", BearingTo(latDeg, lonDeg), kDegree));
  const std::string distance = Format("%.0f nm", DistanceTo(latDeg, lonDeg));
  // Measured in the selected font so that distances of different lengths end at the same edge.
  s.TextOut({rightEdge - s.GetTextExtent(distance).cx, y}, distance);
  // The next row expects ink, whether or not this one was inverted.
  s.SetTextColour(Ink());
}

void CGPSView::PaintWaypoints(Surface& s, Point o) {
  const int row = s.GetTextMetrics().height;
  if (m_waypoints.Empty()) {
    const std::string text = "** No Waypoints **";
    s.TextOut({o.x + (kDisplayWidth - s.GetTextExtent(text).cx) / 2, o.y + (kDisplayHeight - row) / 2}, text);
    return;
  }
  const flightplan::Waypoint* w = m_waypoints.Head();
  // The waypoints form a linked list, so the rows scrolled off the top have to be walked over
  // first.
  for (int i = 0; w != nullptr && i < m_wptFirstRow; ++i) w = w->next;
  for (int r = 0; w != nullptr && r < kWaypointRows; ++r, w = w->next) {
    // The cursor and the destination are kept as positions in the whole list, not as rows on the
    // screen.
    const int index = m_wptFirstRow + r;
    const bool isDest = m_dest.kind == kDestWaypoint && m_wptDestIndex == index;
    PaintListRow(s, o, o.y + kDisplayMargin + r * row, index == m_wptCursor, isDest, DisplayName(*w, index),
                 w->latMicroDeg * 1e-6, w->lonMicroDeg * 1e-6);
  }
}

void CGPSView::PaintGoTo(Surface& s, Point o) {
  const int row = s.GetTextMetrics().height;
  const int left = o.x + kDisplayMargin;
  const int top = o.y + kDisplayMargin;
  // The status page uses the same field number up to 8, so it is limited here before it indexes
  // the three-entry tables.
  const int category = std::clamp<int>(m_subField, 1, 3);
  // Before the search the page is a menu of categories with their radii; afterwards it lists what
  // was found.
  if (!m_gotoSearched) {
    s.TextOut({left, top}, "GoTo:");
    const int valueX = o.x + kDisplayWidth / 2;
    for (int i = 0; i < 3; ++i) {
      const int y = top + (i + 1) * row + 4;
      PaintText(s, {left + 16, y}, kCategoryTexts[i], i + 1 == category);
      s.TextOut({valueX, y}, Format("%d nm", m_radiusNm[static_cast<std::size_t>(i)]));
    }
    return;
  }
  // The star tells that the list was filled to its capacity, so further facilities may be in
  // range.
  s.TextOut({left, top}, Format("GoTo: %s%c", kCategoryTexts[category - 1], m_gotoFull ? '*' : ' '));
  if (m_gotoCount == 0) {
    constexpr const char* kNone[] = {"** No Airports **", "** No VOR **", "** No NDB ** "};
    const std::string text = kNone[category - 1];
    s.TextOut({o.x + (kDisplayWidth - s.GetTextExtent(text).cx) / 2, o.y + (kDisplayHeight - row) / 2}, text);
    return;
  }
  // The title takes the first row, so the entries start one row below it.
  for (int r = 0; r < kGoToRows && m_gotoFirstRow + r < m_gotoCount; ++r) {
    const int index = m_gotoFirstRow + r;
    const NearbyEntry& e = m_nearby[static_cast<std::size_t>(index)];
    PaintListRow(s, o, top + (r + 1) * row, index == m_gotoCursor, IsNearbyDestination(index), e.name,
                 e.latitudeDeg, e.longitudeDeg);
  }
}

void CGPSView::PaintStatus(Surface& s, Point o) {
  const int row = s.GetTextMetrics().height;
  const int left = o.x + kDisplayMargin + 4;
  const int valueX = o.x + kDisplayWidth * 2 / 5;
  const int unitX = o.x + kDisplayWidth * 3 / 5;
  const int top = o.y + kDisplayMargin;
  for (int i = 0; i < 3; ++i) {
    const int y = top + i * row;
    s.TextOut({left, y}, kCategoryTexts[i]);
    // The radii are fields 1 to 3 and the interval is field 4, the numbers StepStatus changes.
    PaintText(s, {valueX, y}, Format("%d", m_radiusNm[static_cast<std::size_t>(i)]), m_subField == i + 1);
    s.TextOut({unitX, y}, "nm");
  }
  s.TextOut({left, top + 3 * row}, "Hdg/kt");
  PaintText(s, {valueX, top + 3 * row}, Format("%d", IntervalSec()), m_subField == 4);
  s.TextOut({unitX, top + 3 * row}, "sec");
  if (!Simulated()) return;
  const struct {
    const char* label;
    double value;
    char positive, negative;
  } rows[] = {{"Lat", m_aircraft.latitudeDeg, 'N', 'S'}, {"Long", m_aircraft.longitudeDeg, 'E', 'W'}};
  for (int i = 0; i < 2; ++i) {
    const int y = top + (4 + i) * row + 4;
    const geo::Dms dms = geo::SplitDms(rows[i].value);
    s.TextOut({left, y}, rows[i].label);
    // Degrees are fields 5 and 7 and minutes 6 and 8, so latitude (i = 0) takes 5 and 6 and
    // longitude 7 and 8, matching StepStatus.
    PaintText(s, {valueX, y}, Format("%03d%c", dms.degrees, kDegree), m_subField == 5 + 2 * i);
    PaintText(s, {unitX, y}, Format("%02d'", dms.minutes), m_subField == 6 + 2 * i);
    // The sign shows only in this letter, taken from the value before it was split.
    s.TextOut({o.x + kDisplayWidth * 4 / 5, y}, std::string(1, rows[i].value < 0 ? rows[i].negative : rows[i].positive));
  }
}

}  // namespace gps
