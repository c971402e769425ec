#pragma once

#include <cstdint>
#include <string>

#include "position/aircraft_trail.h"

// The flown trail as a GPX 1.1 track: one <trkseg> per unbroken stretch, a <trkpt> per point
// with its UTC time. Numbers are written the same whatever the locale.
namespace gps {

// `utcNowSeconds` (seconds since 1970) is the wall time at `trailNowSec` on the trail's clock;
// each point's time is placed from there.
std::string TrailGpx(const position::AircraftTrail& trail, std::int64_t utcNowSeconds, double trailNowSec);

}  // namespace gps
