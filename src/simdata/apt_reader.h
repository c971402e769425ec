#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/load_flags.h"
#include "scenery/load_state.h"
#include "simdata/read_notes.h"

namespace simdata {

struct AptCounts {
  long airports = 0, runways = 0, atis = 0;
  long unusedRows = 0;  // rows of kinds Pelmar does not use (pavement, taxiways, signs ...)
};

// An airport placed on the datum its data gives: the linking passes centre every airport on
// its runways, so the loader puts these back afterwards.
struct DatumPosition {
  scenery::AirportRecord* airport = nullptr;
  std::int32_t latMicroDeg = 0, lonMicroDeg = 0;
};

// Reads the rows of an apt.dat after its version line into the load: airports with their
// runways and ATIS, joined directly (the data says which airport a row belongs to).
// `firstLine` is the line number of text[0]. Rows it cannot use are noted and skipped.
AptCounts ReadAirportRows(std::string_view text, std::size_t firstLine, int version,
                          scenery::LoadState& db, scenery::LoadFlags flags, ReadNotes& notes,
                          std::vector<DatumPosition>& datums);

// A runway end's name as a record's number and designator: "09L" gives 9 and L (1); "H1",
// "N" and the like leave both 0.
void SetRunwayDesignator(std::string_view id, scenery::RunwayRecord& r);

// A name as the records keep it (Windows-1252): UTF-8 sequences of Latin-1 letters become
// those letters, other characters '?'; bytes that are not UTF-8 stay as they are.
std::string ToRecordText(std::string_view text);

}  // namespace simdata
