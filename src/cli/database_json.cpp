#include "cli/database_json.h"

#include "cli/text_encoding.h"

namespace cli {

namespace {

using namespace scenery;

Json Text(const std::string& bytes) { return Cp1252ToUtf8(bytes); }

Json MarkerJson(const MarkerRecord* m) {
  if (m == nullptr) return nullptr;
  return Json{{"latMicroDeg", m->latMicroDeg}, {"lonMicroDeg", m->lonMicroDeg},
              {"elevationDm", m->elevationDm}, {"type", m->type}};
}

Json VorJson(const VorRecord& v) {
  return Json{{"latMicroDeg", v.latMicroDeg}, {"lonMicroDeg", v.lonMicroDeg},
              {"elevationDm", v.elevationDm}, {"range", v.range},
              {"frequency", v.frequency},     {"ident", Text(ToString(v.ident))},
              {"name", Text(ToString(v.name))}, {"labelAngle", v.labelAngle},
              {"variation", v.variation},     {"flags", v.flags}};
}

Json IlsJson(const IlsRecord* ils) {
  if (ils == nullptr) return nullptr;
  Json j = VorJson(*ils);
  j["localizerCourse"] = ils->localizerCourse;
  j["gsLatMicroDeg"] = ils->gsLatMicroDeg;
  j["gsLonMicroDeg"] = ils->gsLonMicroDeg;
  j["gsElevationDm"] = ils->gsElevationDm;
  j["gsAngle"] = ils->gsAngle;
  j["innerMarker"] = MarkerJson(ils->innerMarker);
  j["middleMarker"] = MarkerJson(ils->middleMarker);
  j["outerMarker"] = MarkerJson(ils->outerMarker);
  return j;
}

Json NdbJson(const NdbRecord& n) {
  return Json{{"latMicroDeg", n.latMicroDeg}, {"lonMicroDeg", n.lonMicroDeg},
              {"elevationDm", n.elevationDm}, {"range", n.range},
              {"frequency", n.frequency},     {"ident", Text(ToString(n.ident))},
              {"name", Text(ToString(n.name))}, {"labelAngle", n.labelAngle}};
}

Json VasiData(const std::array<std::int16_t, 3>& d) { return Json::array({d[0], d[1], d[2]}); }

Json RunwayJson(const RunwayRecord& r) {
  return Json{{"latMicroDeg", r.latMicroDeg},
              {"lonMicroDeg", r.lonMicroDeg},
              {"elevationDm", r.elevationDm},
              {"heading", r.heading},
              {"length", r.length},
              {"width", r.width},
              {"number", r.number},
              {"designator", r.designator},
              {"surface", r.surface},
              {"markings", r.markings},
              {"lights", r.lights},
              {"thresholdLights1", r.thresholdLights1},
              {"thresholdLights2", r.thresholdLights2},
              {"displaced1", r.displaced1},
              {"displaced2", r.displaced2},
              {"extension1", r.extension1},
              {"extension2", r.extension2},
              {"approachLights1", r.approachLights1},
              {"approachLights2", r.approachLights2},
              {"strobes1", r.strobes1},
              {"strobes2", r.strobes2},
              {"vasiType1", r.vasiType1},
              {"vasiSlope1", r.vasiSlope1},
              {"vasiData1", VasiData(r.vasiData1)},
              {"vasiType2", r.vasiType2},
              {"vasiSlope2", r.vasiSlope2},
              {"vasiData2", VasiData(r.vasiData2)},
              {"ils1", IlsJson(r.ils1)},
              {"ils2", IlsJson(r.ils2)}};
}

Json AtisJson(const AtisRecord* a) {
  if (a == nullptr) return nullptr;
  return Json{{"latMicroDeg", a->latMicroDeg}, {"lonMicroDeg", a->lonMicroDeg},
              {"range", a->range}, {"frequency", a->frequency}};
}

Json AirportJson(const AirportRecord& a) {
  Json runways = Json::array();
  for (const RunwayRecord* r : a.runways) runways.push_back(RunwayJson(*r));
  return Json{{"name", Text(a.name)},
              {"ident", Text(ToString(a.ident))},
              {"latMicroDeg", a.latMicroDeg},
              {"lonMicroDeg", a.lonMicroDeg},
              {"elevationDm", a.elevationDm},
              {"longestRunway", a.longestRunway},
              {"lighting", a.lighting},
              {"labelAngle", a.labelAngle},
              {"loadOptions", a.loadOptions},
              {"atis", AtisJson(a.atis)},
              {"runways", runways}};
}

template <class T>
Json CountsJson(const T& c) {
  return Json{{"vor", c.vor},         {"ils", c.ils},         {"ndb", c.ndb},
              {"lom", c.lom},         {"marker", c.marker},   {"airport", c.airport},
              {"atis", c.atis},       {"runway", c.runway}};
}

}  // namespace

Json DatabaseJson(const FacilityDatabase& db) {
  Json counts{{"vor", db.vorCount},         {"ils", db.ilsCount},
              {"ndb", db.ndbCount},         {"lom", db.lomCount},
              {"marker", db.markerCount},   {"airport", db.airportCount},
              {"atis", db.atisCount},       {"runway", db.runwayCount}};
  Json airports = Json::array(), vors = Json::array(), ndbs = Json::array(), loms = Json::array();
  for (const AirportRecord* a : db.airportList) airports.push_back(AirportJson(*a));
  for (const VorRecord* v : db.vorList) vors.push_back(VorJson(*v));
  for (const NdbRecord* n : db.ndbList) ndbs.push_back(NdbJson(*n));
  for (const NdbRecord* n : db.lomList) loms.push_back(NdbJson(*n));
  return Json{{"counts", counts},
              {"variation",
               {{"file", db.variationFile ? Json(Text(*db.variationFile)) : Json(nullptr)},
                {"offset", db.variationOffset}}},
              {"airports", airports},
              {"vors", vors},
              {"ndbs", ndbs},
              {"loms", loms}};
}

Json DetailsJson(const DetailsReport& report) {
  Json counts = CountsJson(report.counts);
  counts["variation"] = report.counts.variation;
  Json memory = CountsJson(report.memory);
  memory["variation"] = report.memory.variation;
  memory["total"] = report.totalMemory;
  return Json{{"counts", counts},
              {"memory", memory},
              {"from", Json::array({Text(report.fromLat), Text(report.fromLon)})},
              {"to", Json::array({Text(report.toLat), Text(report.toLon)})},
              {"scenery", report.scenery}};
}

}  // namespace cli
