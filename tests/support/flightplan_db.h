/*
 * Builds navigation facilities for tests by filling a scenery record from plain degrees and
 * nautical miles and handing it to the database. The VOR, NDB and airport helpers share Micro for
 * positions and return the address of the record the database's own add call refers to, so a test
 * can go on to change or link it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "scenery/facility_database.h"

// Facilities added to a database by hand, positions in degrees.
namespace test_db {

// Truncates toward zero instead of rounding, so 47.1234567 gives 47123456 and -0.0000019 gives -1.
inline std::int32_t Micro(double degrees) {
  return static_cast<std::int32_t>(std::trunc(degrees * 1e6));
}

inline scenery::VorRecord* AddVor(scenery::FacilityDatabase& db, const std::string& ident,
                                  double lat, double lon, double rangeNm = 100,
                                  std::int32_t frequency = 11420, std::uint16_t flags = 0) {
  scenery::VorRecord vor;
  vor.latMicroDeg = Micro(lat);
  vor.lonMicroDeg = Micro(lon);
  // Nautical miles become whole metres: the default 100 is stored as 185200.
  vor.range = static_cast<std::int32_t>(rangeNm * 1852);
  vor.frequency = frequency;
  vor.flags = flags;
  scenery::SetText(vor.ident, ident);
  scenery::SetText(vor.name, ident + " VOR");
  return &db.AddVor(vor);
}

inline scenery::NdbRecord* AddNdb(scenery::FacilityDatabase& db, const std::string& ident,
                                  double lat, double lon, double rangeNm = 25,
                                  std::int32_t frequency = 35000, bool lom = false) {
  scenery::NdbRecord ndb;
  ndb.latMicroDeg = Micro(lat);
  ndb.lonMicroDeg = Micro(lon);
  ndb.range = static_cast<std::int32_t>(rangeNm * 1852);
  ndb.frequency = frequency;
  scenery::SetText(ndb.ident, ident);
  scenery::SetText(ndb.name, ident + (lom ? " (LOM)" : " NDB"));
  // The record goes through exactly one of the two add calls, so a locator is not also added as an
  // NDB.
  return lom ? &db.AddLom(ndb) : &db.AddNdb(ndb);
}

inline scenery::AirportRecord* AddAirport(scenery::FacilityDatabase& db, const std::string& name,
                                          const std::string& ident, double lat, double lon,
                                          std::int32_t elevationDm = 0) {
  scenery::AirportRecord airport;
  airport.latMicroDeg = Micro(lat);
  airport.lonMicroDeg = Micro(lon);
  airport.elevationDm = elevationDm;
  airport.name = name;
  scenery::SetText(airport.ident, ident);
  return &db.AddAirport(airport);
}

}  // namespace test_db
