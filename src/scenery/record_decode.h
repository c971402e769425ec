#pragma once

#include <string>
#include <string_view>

#include "geo/scenery_decode.h"
#include "scenery/read_buffer.h"
#include "scenery/records.h"

// Raw scenery record bytes to database records. Each decoder reads only the bytes of its
// record layout; the caller has checked the type byte.
namespace scenery {

void DecodeVor(const unsigned char* p, std::int32_t frequency, VorRecord& vor);
void DecodeIls(const unsigned char* p, std::int32_t frequency, IlsRecord& ils);
void DecodeNdb(const unsigned char* p, NdbRecord& ndb);
void DecodeMarker(const unsigned char* p, MarkerRecord& marker);
void DecodeAtis(const unsigned char* p, AtisRecord& atis);
void DecodeRunway(const unsigned char* p, RunwayRecord& runway);

// Position and elevation of an airport record.
struct AirportPosition {
  std::int32_t latMicroDeg = 0;
  std::int32_t lonMicroDeg = 0;
  std::int32_t elevationDm = 0;
};
// Inline: called for every airport record, and a returned struct read back from memory would
// stall on its own stores.
inline AirportPosition DecodeAirportPosition(const unsigned char* p) {
  // The product stays far inside 32 bits, so the conversion's truncation is the rounding.
  return {geo::DecodeLatAirport32(S32(p + 0x03)), geo::DecodeLon32(S32(p + 0x07)),
          static_cast<std::int32_t>(S32(p + 0x0B) * 10.0 / 256.0)};
}
void DecodeAirportPosition(const unsigned char* p, AirportRecord& airport);

// Whether an NDB's name marks it as a locator: "(LOM" or "(LMM" at its first '('.
bool IsLocatorName(std::string_view name);

// Cleans a scenery airport name in place: drops a trailing runway part and moves an
// identifier in square brackets into `ident`.
void CleanAirportName(std::string& name, Ident& ident);
// The same on the scenery bytes: the cleaned name is always a prefix of them; answers its
// length.
std::size_t CleanAirportName(std::string_view name, Ident& ident);

// Blank-padded fixed text without its trailing blanks (stops at a NUL).
std::string FixedText(const unsigned char* p, std::size_t size);
// The same in place: a view of the bytes at `p`.
std::string_view FixedTextView(const unsigned char* p, std::size_t size);

}  // namespace scenery
