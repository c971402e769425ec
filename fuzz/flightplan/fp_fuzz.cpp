// The flight-plan reader on arbitrary bytes, against a database with one facility of each kind.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "flightplan/flight_plan_file.h"
#include "flightplan/listing.h"

namespace {

const scenery::FacilityDatabase& Database() {
  static scenery::FacilityDatabase* db = [] {
    auto* d = new scenery::FacilityDatabase;
    scenery::VorRecord vor;
    vor.latMicroDeg = 40'000'000;
    d->AddVor(vor);
    d->AddNdb({});
    scenery::AirportRecord airport;
    airport.name = "Fuzz Field/Municipal";
    d->AddAirport(airport);
    return d;
  }();
  return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  flightplan::WaypointList list;
  std::int16_t units = 0;
  if (flightplan::ReadFlightPlan(in, "fuzz.fp", Database(), list, units)) {
    // What was read must list and write back without fault.
    flightplan::BuildListing(list, Database(), static_cast<flightplan::Units>(units));
    flightplan::EncodeFlightPlan(list, units);
  }
  return 0;
}
