// CMapView and the quick search: the chosen facility centred at 1:500,000 as Find centres it,
// and a ring that marks it for a few seconds on the screen.
#include <algorithm>

#include "chartlook/chart_colours.h"
#include "mapview/map_view.h"

namespace mapview {

void CMapView::GoTo(const SearchHit& hit) {
  switch (hit.kind) {
    case SearchHit::Kind::Airport: m_showAirports = 1; break;
    case SearchHit::Kind::Vor: m_showVor = 1; break;
    case SearchHit::Kind::Ndb: m_showNdb = 1; break;
    case SearchHit::Kind::Locator: m_showLom = 1; break;
  }
  m_chosen = {hit.latMicroDeg, hit.lonMicroDeg};
  m_chosenShown = true;
  CentreOn(hit.latMicroDeg, hit.lonMicroDeg, kFindScaleDenominator / m_unitsPerMetre);
  m_window.SetTimer(kChosenTimer, kChosenMs);
}

void CMapView::OnTimer(int id) {
  if (id != kChosenTimer) return;
  m_window.KillTimer(kChosenTimer);
  if (!m_chosenShown) return;
  m_chosenShown = false;
  m_window.Invalidate();
}

void CMapView::DrawChosen(platform::Surface& surface) {
  // Never on paper: the mark is the screen's answer to a search.
  if (!m_chosenShown || m_printing || !IsVisible(m_chosen.first, m_chosen.second)) return;
  const platform::Point c = FacilityToLogical(m_chosen.first, m_chosen.second, ScrollOrigin());
  const int radius = 5 * m_waypointSize;  // 5 mm
  const platform::Pen previousPen =
      surface.SelectPen(platform::SolidPen(std::max(m_waypointSize / 2, 1), chartlook::ChartColour(chartlook::kRed)));
  const platform::Brush previousBrush = surface.SelectBrush(platform::NullBrush());
  surface.Ellipse(c.x - radius, c.y + radius, c.x + radius, c.y - radius);
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
}

}  // namespace mapview
