#pragma once

#include <string>

// Where the program finds its bundled files.
namespace app {

// <exe dir>/../data in the build tree, <exe dir>/../share/pelmar when installed; no trailing '/'.
std::string BundledDataDir();
// BundledDataDir() + "/help".
std::string HelpDir();

}  // namespace app
