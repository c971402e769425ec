#pragma once

#include <cstddef>
#include <string_view>

#include "geo/variation_grid.h"
#include "scenery/load_flags.h"
#include "scenery/load_state.h"
#include "simdata/read_notes.h"

namespace simdata {

struct NavCounts {
  long vor = 0, ils = 0, ndb = 0, lom = 0, marker = 0;
  long unusedRows = 0;  // DMEs taken as flags, and rows of kinds Pelmar does not use
};

// Reads the rows of a nav.dat after its version line into the load. VORs, NDBs and locators
// join their lists; localizers and markers wait for the linking passes, as a scenery file's
// do. `grid` gives the variation of a localizer, for which the data holds none; without it
// the variation is 0.
NavCounts ReadNavaidRows(std::string_view text, std::size_t firstLine, int version,
                         scenery::LoadState& db, scenery::LoadFlags flags,
                         const geo::VariationGrid* grid, ReadNotes& notes);

}  // namespace simdata
