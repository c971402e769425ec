#pragma once

#include <string>

#include "gps/position_source.h"

namespace gps {

// The status bar's word on the position source: its name (the port's mapping) and the age of
// the last fix, or that the link is waiting or lost. Empty when the source is stopped.
std::string LinkStatusText(const std::string& sourceName, const PositionSource& source);

}  // namespace gps
