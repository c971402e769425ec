#pragma once

#include <string>

// Where a program finds its bundled data (scenery, maps, help, variation table).
namespace fileio {

// The file the build writes into its data folder: a program beside it runs from the build
// tree. It is never installed.
inline constexpr const char kBuildTreeMarker[] = "pelmar-build-tree";

// exeDir is the folder of the running program, overrideDir the value of PELMAR_DATA_DIR (null
// or empty when unset). In order: the override; <exeDir>/../data when it holds the build
// tree's marker; <exeDir>/../share/pelmar, the installed layout, whether or not it exists
// (an unrelated "data" folder next to an installed bin/ is never taken). No trailing '/'.
std::string DataDirFor(const std::string& exeDir, const char* overrideDir);

// DataDirFor the running program (/proc/self/exe) and the environment.
std::string ProgramDataDir();

}  // namespace fileio
