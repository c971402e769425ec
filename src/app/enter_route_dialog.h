#pragma once

#include <optional>
#include <string>

class QWidget;

namespace app {

struct EnteredRoute {
  std::string text;
  bool autoRoute = true;
};

// "Enter Route": a line of identifiers and positions and whether to route between them;
// nothing when cancelled.
std::optional<EnteredRoute> RunEnterRouteDialog(QWidget* parent, const EnteredRoute& start);

// "Insert Waypoint": one identifier or position; nothing when cancelled.
std::optional<std::string> AskWaypoint(QWidget* parent);

}  // namespace app
