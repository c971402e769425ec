#pragma once

// The one application-wide aircraft position, written by the position source and read by the
// map and the receiver; it lives below both so that neither includes the other.
namespace position {

struct AircraftPosition {
  double latitudeDeg = 0.0;   // north positive
  double longitudeDeg = 0.0;  // east positive
  double altitudeM = 0.0;
  bool receiving = false;  // a position source is running
};

}  // namespace position
