// CFlightView drawing: the header band with its titles, two text lines per waypoint, the rules
// and the frame of the table.
#include <array>
#include <climits>

#include "chartlook/chart_colours.h"
#include "flightview/flight_view.h"

namespace flightview {

namespace {

using flightplan::ListingColumns;

const platform::Colour kInk = chartlook::ChartColour(chartlook::kBlack);
const platform::Colour kBand = chartlook::ChartColour(chartlook::kSilver);
constexpr int kRuleWidthTwips = 10;   // 1/144 inch
constexpr int kFrameWidthTwips = 30;  // 1/48 inch
constexpr int kSelectionWidthTwips = 30;

// The column boundaries that carry a rule, in average character widths.
constexpr std::array<int, 6> kBoundaries = {ListingColumns::kId,     ListingColumns::kElev,
                                            ListingColumns::kPosition, ListingColumns::kCourse,
                                            ListingColumns::kDistance, ListingColumns::kComments};

void Line(platform::Surface& surface, platform::Point from, platform::Point to) {
  surface.MoveTo(from);
  surface.LineTo(to);
}

}  // namespace

void CFlightView::OnDraw(platform::Surface& surface) {
  const platform::Font previousFont = surface.SelectFont(ListingFont());
  const platform::TextMetrics metrics = surface.GetTextMetrics();
  const ListingLayout layout{metrics.height, metrics.averageCharWidth};
  const std::uint16_t previousAlign = surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  const platform::BackgroundMode previousMode = surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  const platform::Colour previousColour = surface.SetTextColour(kInk);

  const platform::Point origin = m_printing ? platform::Point{kPrintOffsetTwips, -kPrintOffsetTwips}
                                            : platform::Point{0, 0};
  // Rows are made as they are drawn: a printed page makes only its own.
  const flightplan::Units units = m_units == 1 ? flightplan::Units::kKilometres : flightplan::Units::kNauticalMiles;
  const PageStart start = m_printing ? StartOfPage(m_page) : PageStart{m_list.Head(), true, 0.0};
  const int most = m_printing ? flightplan::kWaypointsPerPage : INT32_MAX;

  DrawHeader(surface, layout, origin);
  int drawn = 0;
  for (flightplan::ListingRows rows(start.waypoint, start.first, start.totalNm, m_db, units);
       !rows.Done() && drawn < most;)
    DrawRow(surface, layout, origin, drawn++, rows.Next());
  DrawRulesAndFrame(surface, layout, origin, drawn);
  if (!m_printing) DrawSelection(surface, layout, drawn);

  surface.SetTextColour(previousColour);
  surface.SetBackgroundMode(previousMode);
  surface.SetTextAlign(previousAlign);
  surface.SelectFont(previousFont);
}

void CFlightView::DrawHeader(platform::Surface& surface, const ListingLayout& l, platform::Point o) const {
  using C = ListingColumns;
  {
    // The inner block ends this guard's life before the titles and rules are drawn, so the band's
    // pen and brush serve the rectangle alone. The null pen leaves the band without an outline.
    platform::SelectionGuard guard(surface);
    guard.Pen(platform::NullPen());
    guard.Brush(platform::SolidBrush(kBand));
    surface.Rectangle(o.x, o.y + l.BandTop(), o.x + m_pageWidth, o.y + l.BandBottom());
  }
  // With a font height of 200 the band runs from -100 to -500 below the origin and the title lines
  // start at -100 and -300, so two lines fill it exactly.
  const int line1 = o.y + l.BandTop(), line2 = line1 - l.h;
  surface.TextOut({o.x + l.Column(C::kWaypoint), line1}, "Waypoint");
  surface.TextOut({o.x + l.Column(C::kId), line1}, "ID");
  surface.TextOut({o.x + l.Column(C::kElev), line1}, "Elev");
  surface.TextOut({o.x + l.Column(C::kPosition), line1}, "Position");
  // "To Next Waypoint" spans the Course and Distance columns.
  const int groupLeft = l.Boundary(C::kCourse), groupRight = l.Boundary(C::kComments);
  // With centre alignment the x passed to TextOut is the middle of the text, hence the midpoint of
  // the two boundaries. Left alignment must return afterwards, since the remaining titles and
  // DrawRow give left edges.
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  surface.TextOut({o.x + (groupLeft + groupRight) / 2, line1}, "To Next Waypoint");
  surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
  surface.TextOut({o.x + l.Column(C::kId), line2}, "Freq");
  surface.TextOut({o.x + l.Column(C::kCourse), line2}, "Course");
  surface.TextOut({o.x + l.Column(C::kDistance), line2}, "Distance");
  surface.TextOut({o.x + l.Column(C::kComments), line2}, "Comments");

  platform::SelectionGuard guard(surface);
  guard.Pen(platform::SolidPen(kRuleWidthTwips, kInk));
  for (int chars : kBoundaries) {
    // Course and Distance share the first title line.
    const int top = chars == C::kDistance ? line2 : line1;
    Line(surface, {o.x + l.Boundary(chars), top}, {o.x + l.Boundary(chars), o.y + l.BandBottom()});
  }
  // Separates the group title from Course and Distance below it; the Distance rule starts at this
  // same height, so it does not cut through the title.
  Line(surface, {o.x + groupLeft, line2}, {o.x + groupRight, line2});
}

// Relies on the font, alignment and transparent background that OnDraw has set. The index counts
// from the top of the page: with a font height of 200, index 2 puts the text lines at -1400 and
// -1600 and the closing rule at -1800, which is the top of index 3.
void CFlightView::DrawRow(platform::Surface& surface, const ListingLayout& l, platform::Point o, int index,
                          const flightplan::ListingRow& row) const {
  using C = ListingColumns;
  const int line1 = o.y + l.RowTop(index), line2 = line1 - l.h;
  // Empty fields are skipped, so a missing value leaves its cell blank without a drawing call.
  auto text = [&](double column, int y, const std::string& value) {
    if (!value.empty()) surface.TextOut({o.x + l.Column(column), y}, value);
  };
  text(C::kWaypoint, line1, row.name);
  text(C::kWaypoint, line2, row.name2);
  text(C::kId, line1, row.ident);
  text(C::kId, line2, row.frequency);
  text(C::kElev, line1, row.elevation);
  text(C::kPosition, line1, row.latitude);
  text(C::kPosition, line2, row.longitude);
  text(C::kCourse, line1, row.trueCourse);
  text(C::kCourse, line2, row.magneticCourse);
  text(C::kDistance, line1, row.distance);
  text(C::kDistance, line2, row.total);
  text(C::kComments, line1, row.comment);

  platform::SelectionGuard guard(surface);
  guard.Pen(platform::SolidPen(kRuleWidthTwips, kInk));
  // Under the identifier, between it and the frequency.
  Line(surface, {o.x + l.Boundary(C::kId), line2}, {o.x + l.Boundary(C::kElev), line2});
  // Spans the full table width at the top of the next row. Under the last row it falls on the
  // frame's bottom edge, which is drawn later with a wider pen.
  Line(surface, {o.x, line1 - 2 * l.h}, {o.x + m_pageWidth, line1 - 2 * l.h});
}

void CFlightView::DrawRulesAndFrame(platform::Surface& surface, const ListingLayout& l, platform::Point o,
                                    int rowCount) const {
  // The top of the row after the last one, which is the table's lower edge. With no rows it equals
  // the header's bottom, so the frame encloses the header alone.
  const int bottom = o.y + l.RowTop(rowCount);
  platform::SelectionGuard guard(surface);
  guard.Pen(platform::SolidPen(kRuleWidthTwips, kInk));
  // DrawHeader has already ruled the columns inside the band, so these lines carry on from its
  // lower edge.
  if (rowCount > 0)
    for (int chars : kBoundaries)
      Line(surface, {o.x + l.Boundary(chars), o.y + l.BandBottom()}, {o.x + l.Boundary(chars), bottom});
  // The frame comes last so that its wider line covers the ends of the thin rules.
  guard.Pen(platform::SolidPen(kFrameWidthTwips, kInk));
  // Polyline does not close a figure by itself, so the first corner is repeated as the fifth
  // point.
  const std::array<platform::Point, 5> frame = {
      {{o.x, o.y}, {o.x + m_pageWidth, o.y}, {o.x + m_pageWidth, bottom}, {o.x, bottom}, {o.x, o.y}}};
  surface.Polyline(frame.data(), static_cast<int>(frame.size()));
}

void CFlightView::DrawSelection(platform::Surface& surface, const ListingLayout& l, int rowCount) const {
  if (m_selected < 0 || m_selected >= rowCount) return;
  const platform::Pen previousPen =
      surface.SelectPen(platform::SolidPen(kSelectionWidthTwips, chartlook::ChartColour(chartlook::kBlue)));
  const platform::Brush previousBrush = surface.SelectBrush(platform::NullBrush());
  const int top = l.RowTop(m_selected);
  surface.Rectangle(kSelectionWidthTwips, top, m_pageWidth - kSelectionWidthTwips, top - 2 * l.h);
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
}

}  // namespace flightview
