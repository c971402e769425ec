#pragma once

#include <string>

#include "cli/arguments.h"

namespace cli {

// The folder of the bundled data beside the program (build/data next to build/bin).
std::string BundledDataDir();

int LoadCommand(Arguments args);
int DetailsCommand(Arguments args);
int VariationCommand(Arguments args);

}  // namespace cli
