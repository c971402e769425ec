#pragma once

#include <functional>
#include <optional>
#include <string>

#include "flightplan/waypoint_list.h"
#include "flightview/flight_view.h"
#include "platform/commands.h"
#include "platform/surface.h"
#include "scenery/facility_database.h"

// Editing the route in the flight-plan window: a row is selected by a click; it is deleted,
// moved up or down (keys, or dragging the row), or a waypoint is inserted after it.
namespace flightview {

enum RouteEditCommand : int {
  kCmdMoveWaypointDown = 33034,
  kCmdMoveWaypointUp = 33035,
  kCmdInsertWaypoint = 33036,
  kCmdDeleteWaypoint = 33037,
};

// What the editor asks of its window; an empty one makes its command do nothing.
struct RouteEditPrompts {
  // The identifier or position typed for a new waypoint, nothing when cancelled.
  std::function<std::optional<std::string>()> askPoint;
  std::function<void(const std::string&)> tell;
};

// The keys the editor takes; every other key keeps its listing meaning (the arrows scroll).
enum class RouteEditKey { kDelete, kInsert, kAltUp, kAltDown, kOther };

class CRouteEditor final : public platform::CommandTarget {
 public:
  CRouteEditor(CFlightView& view, flightplan::WaypointList& list, const scenery::FacilityDatabase& db);
  void SetPrompts(RouteEditPrompts prompts) { m_prompts = std::move(prompts); }

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  // False for a key left to the listing.
  bool OnKeyDown(RouteEditKey key);
  // A press selects the row under it (or none); a release on another row moves the pressed
  // row there. True when the selection or the route changed (the window repaints).
  bool OnLButtonDown(platform::Point logical);
  bool OnLButtonUp(platform::Point logical);
  bool Dragging() const { return m_pressedRow >= 0; }

 private:
  bool Move(int delta);
  bool Insert();

  CFlightView& m_view;
  flightplan::WaypointList& m_list;
  const scenery::FacilityDatabase& m_db;
  RouteEditPrompts m_prompts;
  int m_pressedRow = -1;
};

}  // namespace flightview
