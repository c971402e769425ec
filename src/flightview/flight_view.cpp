// CFlightView set-up, updates and the print hooks.
#include "flightview/flight_view.h"

#include <algorithm>

namespace flightview {

platform::Font ListingFont() {
  platform::Font font;
  font.face = "Courier New";
  font.height = -200;  // a character height: 10 points
  font.weight = 400;
  return font;
}

CFlightView::CFlightView(const flightplan::WaypointList& list, const scenery::FacilityDatabase& db,
                         std::int16_t units)
    : m_list(list), m_db(db), m_units(units) {}

void CFlightView::OnPrepareSurface(platform::Surface& surface) const { surface.SetMapMode(platform::MapMode::Twips); }

void CFlightView::OnInitialUpdate(platform::Surface& surface) {
  m_printing = 0;
  const platform::Font previous = surface.SelectFont(ListingFont());
  const platform::TextMetrics metrics = surface.GetTextMetrics();
  surface.SelectFont(previous);
  m_headerHeight = 3 * metrics.height;
  m_rowHeight = 2 * metrics.height + metrics.internalLeading;
  m_textHeight = metrics.height;
  m_scrollSize = {m_pageWidth, m_pageLength};
}

int CFlightView::RowAt(platform::Point logical) const {
  const ListingLayout layout{m_textHeight, 0};
  if (m_textHeight <= 0 || logical.y > layout.HeaderBottom() || logical.x < 0 || logical.x > m_pageWidth) return -1;
  const int row = (layout.HeaderBottom() - logical.y) / (2 * m_textHeight);
  return row < m_list.Count() ? row : -1;
}

bool CFlightView::BelowRows(platform::Point logical) const {
  const ListingLayout layout{m_textHeight, 0};
  return m_textHeight > 0 && logical.x >= 0 && logical.x <= m_pageWidth &&
         logical.y < layout.RowTop(m_list.Count());
}

void CFlightView::OnUpdate() {
  m_pageStarts.clear();
  m_waypointCount = m_list.Count();
  if (m_selected >= m_waypointCount) m_selected = m_waypointCount - 1;
  m_scrollSize = {m_pageWidth, m_waypointCount * m_rowHeight + m_headerHeight};
}

platform::Size CFlightView::ScrollSize() const { return m_scrollSize; }

int CFlightView::OnPreparePrinting() const { return flightplan::ListingPageCount(m_list.Count()); }

void CFlightView::OnBeginPrinting() {
  m_printing = 1;
  m_page = 1;
  m_pageStarts.clear();
}

CFlightView::PageStart CFlightView::StartOfPage(int page) {
  if (m_pageStarts.empty()) m_pageStarts.push_back({m_list.Head(), true, 0.0});
  const std::size_t wanted = static_cast<std::size_t>(std::max(page, 1) - 1);
  while (m_pageStarts.size() <= wanted && m_pageStarts.back().waypoint != nullptr) {
    const PageStart& last = m_pageStarts.back();
    flightplan::ListingRows rows(last.waypoint, last.first, last.totalNm, m_db,
                                 m_units == 1 ? flightplan::Units::kKilometres : flightplan::Units::kNauticalMiles);
    for (int i = 0; i < flightplan::kWaypointsPerPage && !rows.Done(); ++i) rows.Skip();
    m_pageStarts.push_back({rows.Current(), rows.AtHead(), rows.TotalNm()});
  }
  return wanted < m_pageStarts.size() ? m_pageStarts[wanted] : PageStart{nullptr, false, 0.0};
}

// OnDraw takes no page argument and reads m_page instead, so the page is stored first. It has an
// effect only between OnBeginPrinting and OnEndPrinting, while m_printing is set.
void CFlightView::OnPrint(platform::Surface& surface, int page) {
  m_page = page;
  OnDraw(surface);
}

void CFlightView::OnEndPrinting() { m_printing = 0; }

}  // namespace flightview
