#pragma once

// The one application-wide aircraft position, written by the position source and read by the
// map and the receiver.
namespace gps {

struct AircraftPosition {
  double latitudeDeg = 0.0;   // north positive
  double longitudeDeg = 0.0;  // east positive
  double altitudeM = 0.0;
  bool receiving = false;  // a position source is running
};

}  // namespace gps
