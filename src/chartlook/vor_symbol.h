#pragma once

#include "platform/surface.h"
#include "scenery/records.h"

namespace chartlook {

// The VOR compass rose and station symbol with the surface's current pen and brush, as the map
// and the approach plate draw it. Angles in radians, lengths in logical units.
void DrawVorSymbol(platform::Surface& surface, const scenery::VorRecord& vor, int x, int y,
                   int roseRadius, int hexagonRadius, double northAngleRad, bool detailed);

}  // namespace chartlook
