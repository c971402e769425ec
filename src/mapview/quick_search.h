#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/facility_database.h"

// The tool bar's search: identifiers and names of airports, VORs, NDBs and locators, ranked as
// one types. It keeps no copy of the database, so a reload never leaves it pointing at freed
// records: every keystroke walks the lists afresh.
namespace mapview {

struct SearchHit {
  // The kinds of the hit test and the waypoints: 5 airport, 1 VOR, 3 NDB, 4 locator.
  enum class Kind : std::int16_t { Vor = 1, Ndb = 3, Locator = 4, Airport = 5 } kind = Kind::Airport;
  const scenery::AirportRecord* airport = nullptr;
  const scenery::VorRecord* vor = nullptr;
  const scenery::NdbRecord* ndb = nullptr;  // an NDB or a locator
  std::string ident;
  std::string name;
  std::int32_t latMicroDeg = 0, lonMicroDeg = 0;
  bool exactIdent = false;
  double distanceNm = 0.0;  // from the centre the search was given
};

// At most `limit` facilities whose identifier or name holds `text` (letter case aside, blanks
// at either end ignored): first those whose identifier is exactly the text, then the others,
// each group nearest first to (centreLatDeg, centreLonDeg). Text of nothing but blanks finds
// nothing.
std::vector<SearchHit> QuickSearch(const scenery::FacilityDatabase& database, std::string_view text,
                                   double centreLatDeg, double centreLonDeg, std::size_t limit = 20);

// The line a result list shows: "KORD  Chicago O'Hare Intl  (airport, 12 nm)".
std::string SearchHitLine(const SearchHit& hit);

}  // namespace mapview
