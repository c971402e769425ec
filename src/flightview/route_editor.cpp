// CRouteEditor: the flight-plan window's route edits over the selected row.
#include "flightview/route_editor.h"

#include <algorithm>

#include "flightplan/route_edit.h"
#include "flightplan/route_string.h"

namespace flightview {

CRouteEditor::CRouteEditor(CFlightView& view, flightplan::WaypointList& list, const scenery::FacilityDatabase& db)
    : m_view(view), m_list(list), m_db(db) {}

bool CRouteEditor::OnCommand(int id) {
  switch (id) {
    case kCmdDeleteWaypoint: {
      const int row = m_view.Selected();
      if (!flightplan::RemoveWaypointAt(m_list, row)) return true;
      // The next row takes the place, or the new last one.
      m_view.Select(std::min(row, m_list.Count() - 1));
      return true;
    }
    case kCmdInsertWaypoint:
      Insert();
      return true;
    case kCmdMoveWaypointUp:
      Move(-1);
      return true;
    case kCmdMoveWaypointDown:
      Move(1);
      return true;
    default:
      return false;
  }
}

bool CRouteEditor::OnUpdateCommand(int id, platform::CommandUi& ui) {
  const int row = m_view.Selected(), count = m_list.Count();
  const bool selected = row >= 0 && row < count;
  switch (id) {
    case kCmdDeleteWaypoint:
      ui.Enable(selected);
      return true;
    case kCmdInsertWaypoint:
      ui.Enable();
      return true;
    case kCmdMoveWaypointUp:
      ui.Enable(selected && row > 0);
      return true;
    case kCmdMoveWaypointDown:
      ui.Enable(selected && row + 1 < count);
      return true;
    default:
      return false;
  }
}

bool CRouteEditor::OnKeyDown(RouteEditKey key) {
  switch (key) {
    case RouteEditKey::kDelete:
      return OnCommand(kCmdDeleteWaypoint);
    case RouteEditKey::kInsert:
      return OnCommand(kCmdInsertWaypoint);
    case RouteEditKey::kAltUp:
      return OnCommand(kCmdMoveWaypointUp);
    case RouteEditKey::kAltDown:
      return OnCommand(kCmdMoveWaypointDown);
    case RouteEditKey::kOther:
      break;
  }
  return false;
}

bool CRouteEditor::OnLButtonDown(platform::Point logical) {
  const int row = m_view.RowAt(logical);
  const bool changed = row != m_view.Selected();
  m_view.Select(row);
  m_pressedRow = row;
  return changed;
}

bool CRouteEditor::OnLButtonUp(platform::Point logical) {
  const int from = m_pressedRow;
  m_pressedRow = -1;
  if (from < 0) return false;
  // Released below the last row: the row goes to the end.
  int to = m_view.RowAt(logical);
  if (to < 0 && m_view.BelowRows(logical)) to = m_list.Count() - 1;
  if (to < 0 || !flightplan::MoveWaypoint(m_list, from, to)) return false;
  m_view.Select(to);
  return true;
}

bool CRouteEditor::Move(int delta) {
  const int row = m_view.Selected();
  if (!flightplan::MoveWaypoint(m_list, row, row + delta)) return false;
  m_view.Select(row + delta);
  return true;
}

bool CRouteEditor::Insert() {
  if (!m_prompts.askPoint) return false;
  const std::optional<std::string> typed = m_prompts.askPoint();
  if (!typed) return false;
  const flightplan::ParsedRoute parsed = flightplan::ParseRouteString(m_db, *typed);
  if (!parsed.error.empty() || parsed.points.size() != 1) {
    if (m_prompts.tell)
      m_prompts.tell(!parsed.error.empty() ? parsed.error : "Type one identifier or position, such as BUU or 4230N08900W.");
    return false;
  }
  const int row = m_view.Selected();
  const int at = row >= 0 && row < m_list.Count() ? row + 1 : m_list.Count();
  if (!flightplan::InsertWaypointAt(m_list, at, parsed.points.front())) return false;
  m_view.Select(at);
  return true;
}

}  // namespace flightview
