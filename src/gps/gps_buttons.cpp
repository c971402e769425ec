/*
 * Button presses change the field, value or cursor of the current page and then redraw through
 * Refresh; a page with no use for a button returns before that. Prev and Next pick a field or turn
 * the simulated heading, while Up and Down change the picked field or move a list cursor. Ent
 * starts the position source, chooses a destination or runs the nearby search. The field numbers
 * held in m_standbyField and m_subField are shared with the painting code, so both sides must
 * agree on them.
 */
#include <algorithm>

#include "geo/angles.h"
#include "gps/gps_view.h"

// Prev, Next, Up, Down and Ent on each page.
namespace gps {

namespace {

// value + step cycled through first..last.
int Cycle(int value, int step, int first, int last) {
  const int span = last - first + 1;
  // The remainder of a negative number is negative in C++, hence the added span: 1 stepped by -1
  // in 1..3 gives -1, then 2, and so 3.
  return first + ((value - first + step) % span + span) % span;
}

std::int16_t Clamp16(int value, int low, int high) {
  return static_cast<std::int16_t>(std::clamp(value, low, high));
}

}  // namespace

void CGPSView::OnPrev() {
  switch (m_page) {
    case kPageStandby: m_standbyField = static_cast<std::int16_t>(Cycle(m_standbyField, -1, 1, 3)); break;
    case kPagePosition:
      m_source.SetSimulatedHeadingDeg(static_cast<std::int16_t>(Cycle(m_source.SimulatedHeadingDeg(), -1, 0, 359)));
      break;
    case kPageGoTo:
      // After the search m_subField names the category of the list on display, so it stays fixed
      // until the search is undone.
      if (!m_gotoSearched) m_subField = static_cast<std::int16_t>(Cycle(m_subField, -1, 1, 3));
      break;
    case kPageStatus:
      // Fields 5 to 8, the aircraft's own latitude and longitude, exist only with a simulated
      // source.
      m_subField = static_cast<std::int16_t>(Cycle(m_subField, -1, 1, Simulated() ? 8 : 4));
      break;
    default: return;
  }
  Refresh();
}

void CGPSView::OnNext() {
  switch (m_page) {
    case kPageStandby: m_standbyField = static_cast<std::int16_t>(Cycle(m_standbyField, 1, 1, 3)); break;
    case kPagePosition:
      m_source.SetSimulatedHeadingDeg(static_cast<std::int16_t>(Cycle(m_source.SimulatedHeadingDeg(), 1, 0, 359)));
      break;
    case kPageGoTo:
      if (!m_gotoSearched) m_subField = static_cast<std::int16_t>(Cycle(m_subField, 1, 1, 3));
      break;
    case kPageStatus:
      m_subField = static_cast<std::int16_t>(Cycle(m_subField, 1, 1, Simulated() ? 8 : 4));
      break;
    default: return;
  }
  Refresh();
}

void CGPSView::MoveCursor(int& cursor, int& firstRow, int count, int rows, int direction) {
  // An empty list would give std::clamp an upper bound below its lower one, which is undefined.
  if (count <= 0) return;
  cursor = std::clamp(cursor + direction, 0, count - 1);
  if (cursor < firstRow) firstRow = cursor;
  // Scrolls just far enough to show the cursor: with 5 rows from row 0, moving to entry 5 makes
  // row 1 the first.
  if (cursor >= firstRow + rows) firstRow = cursor - rows + 1;
}

void CGPSView::StepStatus(int direction, bool shift) {
  if (m_subField >= 1 && m_subField <= 3) {
    std::int16_t& radius = m_radiusNm[static_cast<std::size_t>(m_subField - 1)];
    radius = Clamp16(radius + 5 * direction, 5, 995);
  } else if (m_subField == 4) {
    m_source.SetIntervalSec(Clamp16(m_source.IntervalSec() + direction, 1, 60));
    m_restartTimer2 = true;
  } else if (Simulated() && m_subField <= 8) {
    // Fields 5 and 7 step whole degrees, 6 and 8 minutes, so shift on a minutes field moves ten
    // minutes, 10/60 of a degree.
    const double degrees = shift ? 10.0 : 1.0;
    const double step = (m_subField == 5 || m_subField == 7) ? degrees : degrees / 60.0;
    if (m_subField <= 6) {
      m_aircraft.latitudeDeg = std::clamp(m_aircraft.latitudeDeg + direction * step, -90.0, 90.0);
    } else {
      // Across the date line the longitude comes round the other side.
      m_aircraft.longitudeDeg = geo::NormalizeAngle(m_aircraft.longitudeDeg + direction * step + 180.0) - 180.0;
    }
  }
}

void CGPSView::OnUp(bool shift) {
  switch (m_page) {
    case kPageStandby:
      if (m_standbyField == 1) m_settings.modemBaud = Cycle(m_settings.modemBaud, -1, 0, 6);
      else if (m_standbyField == 2) m_settings.modemPort = Cycle(m_settings.modemPort, -1, 1, 4);
      else m_settings.modemFlow = Cycle(m_settings.modemFlow, -1, 0, 1);
      break;
    case kPagePosition: m_source.SetSimulatedSpeedKt(Clamp16(m_source.SimulatedSpeedKt() + 10, 0, 9990)); break;
    // Up lowers the index in a list, towards its top, but raises a number on the status page.
    case kPageWaypoints: MoveCursor(m_wptCursor, m_wptFirstRow, m_waypoints.Count(), kWaypointRows, -1); break;
    case kPageGoTo:
      if (m_gotoSearched) MoveCursor(m_gotoCursor, m_gotoFirstRow, m_gotoCount, kGoToRows, -1);
      break;
    case kPageStatus: StepStatus(+1, shift); break;
    default: return;
  }
  Refresh();
}

void CGPSView::OnDown(bool shift) {
  switch (m_page) {
    case kPageStandby:
      if (m_standbyField == 1) m_settings.modemBaud = Cycle(m_settings.modemBaud, 1, 0, 6);
      else if (m_standbyField == 2) m_settings.modemPort = Cycle(m_settings.modemPort, 1, 1, 4);
      else m_settings.modemFlow = Cycle(m_settings.modemFlow, 1, 0, 1);
      break;
    case kPagePosition: m_source.SetSimulatedSpeedKt(Clamp16(m_source.SimulatedSpeedKt() - 10, 0, 9990)); break;
    case kPageWaypoints: MoveCursor(m_wptCursor, m_wptFirstRow, m_waypoints.Count(), kWaypointRows, +1); break;
    case kPageGoTo:
      if (m_gotoSearched) MoveCursor(m_gotoCursor, m_gotoFirstRow, m_gotoCount, kGoToRows, +1);
      break;
    case kPageStatus: StepStatus(-1, shift); break;
    default: return;
  }
  Refresh();
}

void CGPSView::OnEnt() {
  switch (m_page) {
    // No Refresh here: OnSourcePhase sets the page and redraws as the link proceeds.
    case kPageStandby: StartPositionSource(); return;
    case kPageWaypoints: ChooseWaypoint(); break;
    case kPageGoTo:
      if (!m_gotoSearched) {
        BuildNearbyList();
        Enable({kUpButton, kDownButton}, true);
        // The category can no longer change, so Prev and Next are disabled while Up and Down take
        // over the list.
        Enable({kPrevButton, kNextButton}, false);
      } else {
        ChooseNearby();
      }
      break;
    default: return;
  }
  Refresh();
}

}  // namespace gps
