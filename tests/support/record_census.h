#pragma once

#include <ostream>

#include "scenery/facility_database.h"

namespace test_support {

// The records a database holds, counted by walking its lists and links (not its counters).
inline scenery::RecordCounts Census(const scenery::FacilityDatabase& db) {
  scenery::RecordCounts n;
  n.vor = static_cast<std::int32_t>(db.vorList.size());
  n.ndb = static_cast<std::int32_t>(db.ndbList.size());
  n.lom = static_cast<std::int32_t>(db.lomList.size());
  n.airport = static_cast<std::int32_t>(db.airportList.size());
  for (const scenery::AirportRecord* airport : db.airportList) {
    n.atis += airport->atis != nullptr;
    n.runway += static_cast<std::int32_t>(airport->runways.size());
    for (const scenery::RunwayRecord* runway : airport->runways) {
      for (const scenery::IlsRecord* ils : {runway->ils1, runway->ils2}) {
        if (ils == nullptr) continue;
        ++n.ils;
        n.marker += (ils->innerMarker != nullptr) + (ils->middleMarker != nullptr) +
                    (ils->outerMarker != nullptr);
      }
    }
  }
  return n;
}

// The counters, in the same form.
inline scenery::RecordCounts Counters(const scenery::FacilityDatabase& db) {
  return {db.vorCount,    db.ilsCount,     db.ndbCount,  db.lomCount,
          db.markerCount, db.airportCount, db.atisCount, db.runwayCount};
}

}  // namespace test_support

namespace scenery {
// How a failed comparison shows the counts.
inline void PrintTo(const RecordCounts& n, std::ostream* out) {
  *out << "VOR " << n.vor << ", ILS " << n.ils << ", NDB " << n.ndb << ", LOM " << n.lom
       << ", markers " << n.marker << ", airports " << n.airport << ", ATIS " << n.atis
       << ", runways " << n.runway;
}
}  // namespace scenery
