#pragma once

#include <string>
#include <vector>

#include "scenery/details.h"

// The "Details" dialog (resource 115): what one scenery file holds, as rows of text.
namespace scenery {

inline constexpr int kDetailsResource = 115;

struct DetailsRow {
  std::string label;   // "VOR", "ILS" ... "Total"
  std::string count;   // "%d", empty on the Scenery and Total rows
  std::string memory;  // "%ld"; the Scenery row's note
};

struct DetailsTexts {
  std::string fromLat, fromLon, toLat, toLon;
  std::vector<DetailsRow> rows;
};

// A file that could not be opened shows the template: labels, blank figures and the note.
DetailsTexts FormatDetails(const DetailsReport& report);

}  // namespace scenery
