#include "version/about_text.h"

#include <cstdio>

#include "version/version.h"

namespace version {

std::string AboutLine(int major, int minor, int patch) {
  // snprintf's %d is locale-independent; a patch above 999 keeps all its digits.
  char text[64];
  std::snprintf(text, sizeof text, "Pelmar Version %d.%d.%03d", major, minor, patch);
  return text;
}

std::string AboutLine() { return AboutLine(kMajor, kMinor, kPatch); }

}  // namespace version
