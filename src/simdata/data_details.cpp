#include "simdata/data_details.h"

#include <algorithm>

#include "geo/dms.h"
#include "scenery/facility_database.h"
#include "scenery/load_state.h"
#include "simdata/data_loader.h"

namespace simdata {

std::optional<scenery::DetailsReport> CountDataDetails(const std::string& path) {
  if (!IsDataFile(path)) return std::nullopt;
  using namespace scenery;
  DetailsReport report;
  FacilityDatabase db;
  LoadState state(db);
  DataFileReader reader;
  const std::optional<FileReport> read =
      reader.Read(state, path, static_cast<LoadFlags>(kDefaultLoadFlags & ~kSkipUnnumberedRunways));
  if (!read || read->status == FileStatus::kCannotOpen) return report;  // not opened
  reader.BeforeLinking(state);  // the localizers and markers a file holds are then counted
  report.opened = true;
  DetailsCounts& n = report.counts;
  n = {db.vorCount, db.ilsCount, db.ndbCount, db.lomCount, db.atisCount, db.markerCount, db.airportCount,
       db.runwayCount, 0};
  DetailsCounts& m = report.memory;
  m = {n.vor * record_size::kVor, n.ils * record_size::kIls, n.ndb * record_size::kNdb, n.lom * record_size::kLom,
       n.atis * record_size::kAtis, n.marker * record_size::kMarker, n.airport * record_size::kAirport,
       n.runway * record_size::kRunway, 0};
  report.totalMemory = m.vor + m.ils + m.ndb + m.lom + m.atis + m.marker + m.airport + m.runway;
  std::int32_t north = INT32_MIN, south = INT32_MAX, east = INT32_MIN, west = INT32_MAX;
  const auto extend = [&](std::int32_t lat, std::int32_t lon) {
    north = std::max(north, lat), south = std::min(south, lat);
    east = std::max(east, lon), west = std::min(west, lon);
  };
  for (const AirportRecord* a : db.airportList) extend(a->latMicroDeg, a->lonMicroDeg);
  for (const VorRecord* v : db.vorList) extend(v->latMicroDeg, v->lonMicroDeg);
  for (const NdbRecord* v : db.ndbList) extend(v->latMicroDeg, v->lonMicroDeg);
  for (const NdbRecord* v : db.lomList) extend(v->latMicroDeg, v->lonMicroDeg);
  for (const IlsRecord* v : state.pendingIls()) extend(v->latMicroDeg, v->lonMicroDeg);
  for (const MarkerRecord* v : state.pendingMarkers()) extend(v->latMicroDeg, v->lonMicroDeg);
  if (north < south) north = south = east = west = 0;
  report.fromLat = geo::FormatDms(south * 1e-6, geo::DmsKind::Latitude);
  report.fromLon = geo::FormatDms(west * 1e-6, geo::DmsKind::Longitude);
  report.toLat = geo::FormatDms(north * 1e-6, geo::DmsKind::Latitude);
  report.toLon = geo::FormatDms(east * 1e-6, geo::DmsKind::Longitude);
  // Pending records go with the database; the passes never ran, so free them as a load would.
  state.pendingIls().clear();
  state.pendingMarkers().clear();
  return report;
}

}  // namespace simdata
