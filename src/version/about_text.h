#pragma once

#include <string>

// The About box's version line: "Pelmar Version 1.1.000", the patch level in three digits.
namespace version {

std::string AboutLine(int major, int minor, int patch);
// AboutLine of this build's version.
std::string AboutLine();

}  // namespace version
