#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "scenery/facility_database.h"

namespace cli {

// The folder of the bundled data beside the program (build/data next to build/bin).
std::string BundledDataDir();

// The skipped-file and damaged-header notes of a load, on stderr.
void PrintLoadNotes(const scenery::LoadReport& report, bool rowNotes);

int LoadCommand(Arguments args);
int DetailsCommand(Arguments args);
int VariationCommand(Arguments args);

// Projection engine: points from stdin through Projection::Forward / Projection::Inverse.
int ProjectCommand(Arguments args);
// Base-map files: info, import, export, geojson.
int MapCommand(Arguments args);
// Flight plans: show, route, and gpx, fgfp, fms with their from- imports.
int PlanCommand(Arguments args);
// Charts to PNG, SVG, PDF or their drawing calls as JSON: map, plan, diagram, plate.
int RenderCommand(Arguments args);
// The GPS receiver: its display after a sequence of buttons.
int GpsCommand(Arguments args);
// "render plate" (the words after "plate"): an approach plate.
int RenderPlateCommand(Arguments args);

// "render diagram" (the words after "diagram"): an airport diagram; "info": dialog texts by control id.
int RenderDiagramCommand(Arguments args);
int InfoCommand(Arguments args);
// The diagrams and plates of an area in one PDF, after an index.
int AtlasCommand(Arguments args);

}  // namespace cli
