#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "scenery/facility_database.h"

namespace cli {

// The folder of the bundled data beside the program (build/data next to build/bin).
std::string BundledDataDir();

// One load of `files` with the flags of `--flags HEX` (default 7FF), as the loader does it,
// telling on stderr which files it skipped or found damaged.
void LoadScenery(scenery::FacilityDatabase& db, const std::vector<std::string>& files,
                 const std::optional<std::string>& flagsText);
// Those notes, from the load's report.
void PrintLoadNotes(const scenery::LoadReport& report);

int LoadCommand(Arguments args);
int DetailsCommand(Arguments args);
int VariationCommand(Arguments args);

// Projection engine: points from stdin through ProjectForward / ProjectInverse.
int ProjectCommand(Arguments args);
// Base-map files: info, import, export, geojson.
int MapCommand(Arguments args);
// Flight plans: show, route, gpx, from-gpx.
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
