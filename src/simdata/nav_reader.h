#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "geo/variation_grid.h"
#include "scenery/load_flags.h"
#include "scenery/load_state.h"
#include "simdata/read_notes.h"

namespace simdata {

// A localizer or marker with the airport and runway the data names for it: the loader joins
// it there once every file is read, or leaves it to the linking passes when the load holds
// no such runway.
struct StagedIls {
  scenery::IlsRecord record;
  std::string airport, runway;
  std::string kindAndRunway;  // " ILS 27L", " LOC 09", " LDA 22"
};
struct StagedMarker {
  scenery::MarkerRecord record;
  std::string airport, runway;
};
struct StagedComponents {
  std::vector<StagedIls> ils;
  std::vector<StagedMarker> markers;
};

struct NavCounts {
  long vor = 0, ils = 0, ndb = 0, lom = 0, marker = 0;
  long unusedRows = 0;  // DMEs taken as flags, and rows of kinds Pelmar does not use
};

// Reads the rows of a nav.dat after its version line into the load. VORs, NDBs and locators
// join their lists; localizers and markers go to `staged`. `grid` gives the variation of a localizer, for which the data holds none; without it
// the variation is 0.
NavCounts ReadNavaidRows(std::string_view text, std::size_t firstLine, int version,
                         scenery::LoadState& db, scenery::LoadFlags flags,
                         const geo::VariationGrid* grid, StagedComponents& staged, ReadNotes& notes);

// An ILS record's name: the place (upper case) with its kind words dropped from the end
// while too long, cut at a word, then `kindAndRunway`; 24 characters at most.
std::string IlsName(const std::string& place, const std::string& kindAndRunway);

// Joins the staged localizers to the runway ends their data names and the markers to those
// localizers, among the airports of the load; the others become pending records for the
// linking passes. Empties `staged`.
void JoinStaged(scenery::LoadState& db, StagedComponents& staged);

}  // namespace simdata
