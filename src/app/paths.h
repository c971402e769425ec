#pragma once

#include <string>

// Where the program finds its bundled files.
namespace app {

// PELMAR_DATA_DIR, else <exe dir>/../data in the build tree (its marker file), else
// <exe dir>/../share/pelmar as installed; no trailing "/".
std::string BundledDataDir();
// BundledDataDir() + "/help".
std::string HelpDir();

}  // namespace app
