#pragma once

#include "gps/aircraft_position.h"

namespace mapview {

using AircraftPosition = gps::AircraftPosition;

}  // namespace mapview
