#include "scenery/details.h"

#include "geo/constants.h"
#include "geo/dms.h"
#include "scenery/facility_database.h"
#include "scenery/record_decode.h"
#include "scenery/scenery_file.h"

namespace scenery {

DetailsReport CountDetails(const std::string& path, const std::string& shownPath) {
  DetailsReport report;
  SceneryFile file;
  if (!file.Open(path)) return report;
  report.opened = true;
  const Header& h = file.header();
  report.fromLat = geo::FormatDms(h.Offset(header::kSouth) * geo::kLat32Unit, geo::DmsKind::Latitude);
  report.fromLon = geo::FormatDms(h.Offset(header::kWest) * geo::kLon32Unit, geo::DmsKind::Longitude);
  report.toLat = geo::FormatDms(h.Offset(header::kNorth) * geo::kLat32Unit, geo::DmsKind::Latitude);
  report.toLon = geo::FormatDms(h.Offset(header::kEast) * geo::kLon32Unit, geo::DmsKind::Longitude);

  DetailsCounts& n = report.counts;
  file.ForEachVorIls([&](const unsigned char* p, std::int32_t) { ++(p[0] == 4 ? n.vor : n.ils); });
  if (h.Offset(header::kObjects) != 0) {
    file.ScanRunways(true, [&](const unsigned char*) { return ++n.runway, true; });
  }
  file.ForEachAirport([&](const unsigned char*, const std::string&) { ++n.airport; });
  file.ForEachAtis([&](const unsigned char*) { ++n.atis; });
  file.ForEachNdb([&](const unsigned char* p) { ++(IsLocatorName(FixedText(p + 0x12, 24)) ? n.lom : n.ndb); });
  file.ForEachMarker([&](const unsigned char*) { ++n.marker; });

  DetailsCounts& m = report.memory;
  m.vor = n.vor * record_size::kVor;
  m.ils = n.ils * record_size::kIls;
  m.ndb = n.ndb * record_size::kNdb;
  m.lom = n.lom * record_size::kLom;
  m.atis = n.atis * record_size::kAtis;
  m.marker = n.marker * record_size::kMarker;
  m.airport = n.airport * record_size::kAirport;
  m.runway = n.runway * record_size::kRunway;
  if (h.Offset(header::kVariation) != 0) {
    n.variation = 1;
    m.variation = static_cast<long>((shownPath.empty() ? path : shownPath).size()) + 1;
  }
  report.totalMemory = m.vor + m.ils + m.ndb + m.lom + m.atis + m.marker + m.airport +
                       m.runway + m.variation;
  for (int at : header::kScenery) report.scenery = report.scenery || h.Offset(at) != 0;
  return report;
}

}  // namespace scenery
