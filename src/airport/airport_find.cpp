// Finding an airport by identifier or name.
#include "airport/airport_find.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace airport {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which bytes from 0x80 up become where char is signed.
std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::vector<const scenery::AirportRecord*> FindAirports(const scenery::FacilityDatabase& database, std::string_view text) {
  const std::string wanted = Lower(text);
  std::vector<const scenery::AirportRecord*> byIdent, byName, byPart;
  // An empty text would be found inside every name and return the whole database.
  if (wanted.empty()) return {};
  for (const scenery::AirportRecord* airport : database.airportList) {
    const std::string name = Lower(airport->name);
    // Each airport enters only its strongest group, and the groups are never mixed.
    if (Lower(scenery::ToString(airport->ident)) == wanted) byIdent.push_back(airport);
    else if (name == wanted) byName.push_back(airport);
    else if (name.find(wanted) != std::string::npos) byPart.push_back(airport);
  }
  if (!byIdent.empty()) return byIdent;
  if (!byName.empty()) return byName;
  return byPart;
}

}  // namespace airport
