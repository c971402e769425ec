#pragma once

#include "position/aircraft_trail.h"

// The one application-wide aircraft position, written by the position source and read by the
// map and the receiver; it lives below both so that neither includes the other.
namespace position {

struct AircraftPosition {
  double latitudeDeg = 0.0;   // north positive
  double longitudeDeg = 0.0;  // east positive
  double altitudeM = 0.0;
  bool receiving = false;  // a position source is running
  // A live link went quiet: the position is the last one known, not the aircraft's now.
  bool lost = false;
  int fixAgeSec = 0;  // whole seconds since the last fix of a live link
  // As the source derives them (true degrees, knots).
  double trackTrueDeg = 0.0;
  double groundSpeedKt = 0.0;
  AircraftTrail trail{};
};

}  // namespace position
