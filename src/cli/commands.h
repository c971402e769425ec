#pragma once

#include <string>

#include "cli/arguments.h"

namespace cli {

// The folder of the bundled data beside the program (build/data next to build/bin).
std::string BundledDataDir();

int LoadCommand(Arguments args);
int DetailsCommand(Arguments args);
int VariationCommand(Arguments args);

// Projection engine: points from stdin through ProjectForward / ProjectInverse.
int ProjectCommand(Arguments args);
// Base-map files: info, import, export, geojson.
int MapCommand(Arguments args);
// Flight plans: show, route, gpx, from-gpx.
int PlanCommand(Arguments args);
// Charts to PNG, SVG, PDF or their drawing calls as JSON.
int RenderCommand(Arguments args);

}  // namespace cli
