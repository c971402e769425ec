/*
 * Turns a loaded facility database into JSON, streaming record by record through a JsonWriter so
 * that output needs no tree of the whole database. The helpers nest as the records do: an airport
 * writes its runways, a runway its ILS records, and an ILS its markers. DatabaseJson gets its tree
 * by parsing that same streamed text, so the two forms cannot drift apart. DetailsJson builds its
 * much smaller document directly as a tree.
 */
#include "cli/database_json.h"

#include <sstream>

#include "cli/json_writer.h"
#include "text/cp1252.h"

namespace cli {

namespace {

using namespace scenery;

// JSON text has to be UTF-8, while the records hold Windows-1252 bytes: the single byte E9 becomes
// the pair C3 A9. Names and identifiers must pass through here before they reach the writer.
std::string Text(const std::string& bytes) { return text::Cp1252ToUtf8(bytes); }

// The callers have already written the key, so a value must follow in any case; a missing marker
// becomes an explicit null instead of a dropped member.
void MarkerJson(JsonWriter& w, const MarkerRecord* m) {
  if (m == nullptr) {
    w.Null();
    return;
  }
  w.BeginObject()
      .Member("latMicroDeg", m->latMicroDeg)
      .Member("lonMicroDeg", m->lonMicroDeg)
      .Member("elevationDm", m->elevationDm)
      .Member("type", m->type)
      .EndObject();
}

// Writes members only and leaves opening and closing the object to the caller. That lets IlsJson
// put its own members after these in one flat object, while the VOR list wraps them alone.
void VorMembers(JsonWriter& w, const VorRecord& v) {
  w.Member("latMicroDeg", v.latMicroDeg)
      .Member("lonMicroDeg", v.lonMicroDeg)
      .Member("elevationDm", v.elevationDm)
      .Member("range", v.range)
      .Member("frequency", v.frequency)
      .Member("ident", Text(ToString(v.ident)))
      .Member("name", Text(ToString(v.name)))
      .Member("labelAngle", v.labelAngle)
      .Member("variation", v.variation)
      .Member("flags", v.flags);
}

void IlsJson(JsonWriter& w, const IlsRecord* ils) {
  if (ils == nullptr) {
    w.Null();
    return;
  }
  w.BeginObject();
  VorMembers(w, *ils);
  w.Member("localizerCourse", ils->localizerCourse)
      .Member("gsLatMicroDeg", ils->gsLatMicroDeg)
      .Member("gsLonMicroDeg", ils->gsLonMicroDeg)
      .Member("gsElevationDm", ils->gsElevationDm)
      .Member("gsAngle", ils->gsAngle);
  // Key() returns the writer, so whatever the helper writes next, object or null, becomes the
  // value of that key.
  MarkerJson(w.Key("innerMarker"), ils->innerMarker);
  MarkerJson(w.Key("middleMarker"), ils->middleMarker);
  MarkerJson(w.Key("outerMarker"), ils->outerMarker);
  w.EndObject();
}

void NdbJson(JsonWriter& w, const NdbRecord& n) {
  w.BeginObject()
      .Member("latMicroDeg", n.latMicroDeg)
      .Member("lonMicroDeg", n.lonMicroDeg)
      .Member("elevationDm", n.elevationDm)
      .Member("range", n.range)
      .Member("frequency", n.frequency)
      .Member("ident", Text(ToString(n.ident)))
      .Member("name", Text(ToString(n.name)))
      .Member("labelAngle", n.labelAngle)
      .EndObject();
}

void VasiData(JsonWriter& w, const std::array<std::int16_t, 3>& d) {
  w.BeginArray().Int(d[0]).Int(d[1]).Int(d[2]).EndArray();
}

void RunwayJson(JsonWriter& w, const RunwayRecord& r) {
  w.BeginObject()
      .Member("latMicroDeg", r.latMicroDeg)
      .Member("lonMicroDeg", r.lonMicroDeg)
      .Member("elevationDm", r.elevationDm)
      .Member("heading", r.heading)
      .Member("length", r.length)
      .Member("width", r.width)
      .Member("number", r.number)
      .Member("designator", r.designator)
      .Member("surface", r.surface)
      .Member("markings", r.markings)
      .Member("lights", r.lights)
      .Member("thresholdLights1", r.thresholdLights1)
      .Member("thresholdLights2", r.thresholdLights2)
      .Member("displaced1", r.displaced1)
      .Member("displaced2", r.displaced2)
      .Member("extension1", r.extension1)
      .Member("extension2", r.extension2)
      .Member("approachLights1", r.approachLights1)
      .Member("approachLights2", r.approachLights2)
      .Member("strobes1", r.strobes1)
      .Member("strobes2", r.strobes2)
      .Member("vasiType1", r.vasiType1)
      .Member("vasiSlope1", r.vasiSlope1);
  // The member chain breaks off here because the value is an array from a helper; the object stays
  // open and the next Member call carries on in it.
  VasiData(w.Key("vasiData1"), r.vasiData1);
  w.Member("vasiType2", r.vasiType2).Member("vasiSlope2", r.vasiSlope2);
  VasiData(w.Key("vasiData2"), r.vasiData2);
  // Both keys appear for each runway, with null at an end that has no ILS.
  IlsJson(w.Key("ils1"), r.ils1);
  IlsJson(w.Key("ils2"), r.ils2);
  w.EndObject();
}

// An airport without ATIS gets null here, whereas one without runways gets an empty array.
void AtisJson(JsonWriter& w, const AtisRecord* a) {
  if (a == nullptr) {
    w.Null();
    return;
  }
  w.BeginObject()
      .Member("latMicroDeg", a->latMicroDeg)
      .Member("lonMicroDeg", a->lonMicroDeg)
      .Member("range", a->range)
      .Member("frequency", a->frequency)
      .EndObject();
}

void AirportJson(JsonWriter& w, const AirportRecord& a) {
  w.BeginObject()
      .Member("name", Text(a.name))
      .Member("ident", Text(ToString(a.ident)))
      .Member("latMicroDeg", a.latMicroDeg)
      .Member("lonMicroDeg", a.lonMicroDeg)
      .Member("elevationDm", a.elevationDm)
      .Member("longestRunway", a.longestRunway)
      .Member("lighting", a.lighting)
      .Member("labelAngle", a.labelAngle)
      .Member("loadOptions", a.loadOptions);
  AtisJson(w.Key("atis"), a.atis);
  w.Key("runways").BeginArray();
  // The pointers are followed without a test, so the list must not hold null.
  for (const RunwayRecord* r : a.runways) RunwayJson(w, *r);
  w.EndArray().EndObject();
}

// Works for any type with these eight members, which lets the counts and the memory figures share
// one layout. Members found in only one of them, such as the total, are added by the caller.
template <class T>
Json CountsJson(const T& c) {
  return Json{{"vor", c.vor},         {"ils", c.ils},         {"ndb", c.ndb},
              {"lom", c.lom},         {"marker", c.marker},   {"airport", c.airport},
              {"atis", c.atis},       {"runway", c.runway}};
}

}  // namespace

std::size_t WriteDatabaseJson(std::ostream& out, const FacilityDatabase& db, int indent) {
  JsonWriter w(out, indent);
  w.BeginObject();
  w.Key("counts")
      .BeginObject()
      .Member("vor", db.vorCount)
      .Member("ils", db.ilsCount)
      .Member("ndb", db.ndbCount)
      .Member("lom", db.lomCount)
      .Member("marker", db.markerCount)
      .Member("airport", db.airportCount)
      .Member("atis", db.atisCount)
      .Member("runway", db.runwayCount)
      .EndObject();
  w.Key("variation").BeginObject().Key("file");
  // The file name is optional; when unset, "file" is null, but "offset" is still written.
  if (db.variationFile) {
    w.String(Text(*db.variationFile));
  } else {
    w.Null();
  }
  w.Member("offset", db.variationOffset).EndObject();
  w.Key("airports").BeginArray();
  for (const AirportRecord* a : db.airportList) AirportJson(w, *a);
  w.EndArray().Key("vors").BeginArray();
  for (const VorRecord* v : db.vorList) {
    w.BeginObject();
    VorMembers(w, *v);
    w.EndObject();
  }
  // Each list is closed before the next key opens, all inside the one top-level object. The loms
  // hold NDB records too, so they share NdbJson.
  w.EndArray().Key("ndbs").BeginArray();
  for (const NdbRecord* n : db.ndbList) NdbJson(w, *n);
  w.EndArray().Key("loms").BeginArray();
  for (const NdbRecord* n : db.lomList) NdbJson(w, *n);
  w.EndArray().EndObject();
  // Sends on what the writer still holds, so that the stream is complete when the caller reads it.
  w.Flush();
  return w.BufferHighWater();
}

// An indent of -1 is nlohmann's compact form; line breaks and spaces would only be skipped by the
// parser. The text and the tree are both in memory for a while, so this costs far more than
// streaming.
Json DatabaseJson(const FacilityDatabase& db) {
  std::stringstream text;
  WriteDatabaseJson(text, db, -1);
  return Json::parse(text.str());
}

Json DetailsJson(const DetailsReport& report) {
  Json counts = CountsJson(report.counts);
  // Json keeps insertion order, so "variation" comes after the eight shared members, and "total"
  // comes last in the memory part.
  counts["variation"] = report.counts.variation;
  Json memory = CountsJson(report.memory);
  memory["variation"] = report.memory.variation;
  memory["total"] = report.totalMemory;
  // The two corners are arrays of display text, latitude first and longitude second.
  return Json{{"counts", counts},
              {"memory", memory},
              {"from", Json::array({Text(report.fromLat), Text(report.fromLon)})},
              {"to", Json::array({Text(report.toLat), Text(report.toLon)})},
              {"scenery", report.scenery}};
}

}  // namespace cli
