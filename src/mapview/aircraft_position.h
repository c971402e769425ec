#pragma once

// The one application-wide aircraft position, written by the position source and read by
// the map and the receiver.
namespace mapview {

struct AircraftPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  double altitudeM = 0.0;
  bool receiving = false;  // a position source is running
};

}  // namespace mapview
