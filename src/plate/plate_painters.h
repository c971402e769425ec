#pragma once

#include "platform/surface.h"
#include "plate/iap_view.h"
#include "scenery/records.h"

// The plate's drawing helpers, shared by its paint steps.
namespace plate {

// A filled triangle with `brush` and the current pen: the tip and two wings `length` units along
// deltaRad +- halfAngleDeg; the arrow points opposite to deltaRad.
void DrawArrowhead(platform::Surface& surface, const platform::Brush& brush, platform::Point tip, double deltaRad,
                   double halfAngleDeg, int length);

enum class LabelKind { Vor = 1, Localizer = 2, Ndb = 3 };

// The label box at `distance` units from (x, y) in page direction `angleDeg`, 375 units high:
// its anchor is the corner that faces the point.
LogicalBox PlateLabelBox(platform::Point point, double angleDeg, int distance, int width);

// A rounded label box with the navaid's name (or "Localizer") and its frequency line, in chart
// colour `colour`. `vor` serves kinds Vor and Localizer, `ndb` kind Ndb.
void DrawPlateLabel(platform::Surface& surface, const platform::Font& font, const platform::Font& smallFont,
                    int colour, platform::Point point, double angleDeg, int distance, LabelKind kind,
                    const scenery::VorRecord* vor, const scenery::NdbRecord* ndb);

// The two circular segments of a marker beacon across the course at `centre`.
void DrawMarkerLens(platform::Surface& surface, platform::Point centre, int colour, double uAngleRad,
                    double vAngleRad, double radius, double chordOffset, double halfAngleDeg);

}  // namespace plate
