/*
 * Turns the raw bytes of scenery records into record fields, and tidies the names found in them.
 * The decoders read at fixed offsets from `p` and check no length, so the caller must supply the
 * whole record. The longest, a runway, reaches byte 0x3F: 64 bytes, exactly the largest request
 * ReadBuffer serves. Text passes through FixedTextView, which only points into those bytes, so it
 * must be used before the buffer is refilled.
 */
#include "scenery/record_decode.h"

#include <cstring>

#include "geo/constants.h"
#include "geo/scenery_decode.h"
#include "scenery/read_buffer.h"

namespace scenery {

namespace {

// Ranges are stored in whole miles.
std::int32_t MilesToMetres(unsigned char miles) {
  // The cast drops any fraction of a metre.
  return static_cast<std::int32_t>(miles * geo::kMetresPerNm);
}

// elevation in metres x 10 where the product is kept to 16 bits
std::int32_t Elevation16(const unsigned char* p) {
  // 3276 m gives 32760, but 3277 m gives 32770, which wraps to -32766. The glide slope, NDB and
  // runway elevations skip this cast and keep the full product.
  return static_cast<std::int16_t>(S16(p) * 10);
}

}  // namespace

// The text ends at the first NUL, or at `size` when there is none, and then loses its trailing
// blanks; a field of blanks gives an empty view.
std::string_view FixedTextView(const unsigned char* p, std::size_t size) {
  const void* nul = std::memchr(p, 0, size);
  std::size_t n =
      nul != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - p) : size;
  while (n > 0 && p[n - 1] == ' ') --n;
  return {reinterpret_cast<const char*>(p), n};
}

// Makes a copy, for text that must outlive the buffer.
std::string FixedText(const unsigned char* p, std::size_t size) {
  return std::string(FixedTextView(p, size));
}

// The frequency comes from the caller; the label angle is a fixed starting value, not read from
// the record.
void DecodeVor(const unsigned char* p, std::int32_t frequency, VorRecord& vor) {
  vor.range = MilesToMetres(p[0x01]);
  vor.variation = geo::AngleToTenths(U16(p + 0x02));
  vor.flags = p[0x04];
  vor.latMicroDeg = geo::DecodeLat24(p + 0x05);
  vor.lonMicroDeg = geo::DecodeLon24(p + 0x08);
  vor.elevationDm = Elevation16(p + 0x0B);
  SetText(vor.ident, FixedTextView(p + 0x0F, 5));
  SetText(vor.name, FixedTextView(p + 0x14, 24));
  vor.frequency = frequency;
  vor.labelAngle = 225;
}

// An ILS record begins with the VOR layout, so DecodeVor fills the shared part. The localizer
// course sits in the two bytes at 0x0D that DecodeVor passes over, and the glide slope follows the
// name, which ends at 0x2B.
void DecodeIls(const unsigned char* p, std::int32_t frequency, IlsRecord& ils) {
  DecodeVor(p, frequency, ils);
  ils.localizerCourse = geo::AngleToTenths(U16(p + 0x0D));
  ils.gsLatMicroDeg = geo::DecodeLat24(p + 0x2C);
  ils.gsLonMicroDeg = geo::DecodeLon24(p + 0x2F);
  ils.gsElevationDm = S16(p + 0x32) * 10;
  ils.gsAngle = U16(p + 0x34);
}

void DecodeNdb(const unsigned char* p, NdbRecord& ndb) {
  const int b1 = p[0x01];
  const int b2 = static_cast<signed char>(p[0x02]);
  const int b3 = static_cast<signed char>(p[0x03]);
  // The middle digits are packed two to a byte: b2 = 1, b1 = 0x23 and b3 = 4 give 10000 + 2000 +
  // 300 + 40 = 12340.
  ndb.frequency = b2 * 10000 + (b1 >> 4) * 1000 + (b1 & 0x0F) * 100 + b3 * 10;
  ndb.latMicroDeg = geo::DecodeLat24(p + 0x04);
  ndb.lonMicroDeg = geo::DecodeLon24(p + 0x07);
  ndb.elevationDm = S16(p + 0x0A) * 10;
  ndb.range = MilesToMetres(p[0x0C]);
  SetText(ndb.ident, FixedTextView(p + 0x0D, 5));
  SetText(ndb.name, FixedTextView(p + 0x12, 24));
  ndb.labelAngle = 135;
}

void DecodeMarker(const unsigned char* p, MarkerRecord& marker) {
  marker.type = p[0x00];
  marker.latMicroDeg = geo::DecodeLat24(p + 0x02);
  marker.lonMicroDeg = geo::DecodeLon24(p + 0x05);
  marker.elevationDm = Elevation16(p + 0x08);
}

void DecodeAtis(const unsigned char* p, AtisRecord& atis) {
  // Four packed decimal digits, the upper pair in the second byte: 0x27 at 0x02 and 0x85 at 0x01
  // give 2785, stored as 12785 with the implied leading 1. Even nibbles of 15 reach only 26665,
  // which fits 16 bits.
  const int digits = (p[0x02] >> 4) * 1000 + (p[0x02] & 0x0F) * 100 + (p[0x01] >> 4) * 10 +
                     (p[0x01] & 0x0F);
  atis.frequency = static_cast<std::int16_t>(10000 + digits);
  atis.latMicroDeg = geo::DecodeLat24(p + 0x03);
  atis.lonMicroDeg = geo::DecodeLon24(p + 0x06);
  atis.range = MilesToMetres(p[0x09]);
  atis.reserved = 0;
}

void DecodeRunway(const unsigned char* p, RunwayRecord& runway) {
  runway.latMicroDeg = geo::DecodeLatMetres32(S32(p + 0x04));
  runway.lonMicroDeg = geo::DecodeLon32(S32(p + 0x0A));
  runway.elevationDm = S16(p + 0x10) * 10;
  runway.heading = geo::AngleToTenths(U16(p + 0x14));
  const std::int16_t first = S16(p + 0x16);
  const std::int16_t second = S16(p + 0x18);
  // The longer side is taken as the length whichever comes first: 150 and 3000 give length 3000
  // and width 150.
  runway.length = first > second ? first : second;
  runway.width = first > second ? second : first;
  runway.markings = p[0x1A];
  // One byte holds both: 0x5B gives number 27 from the low six bits and designator 1 from the top
  // two.
  runway.number = p[0x1B] & 0x3F;
  runway.designator = static_cast<std::uint8_t>(p[0x1B] >> 6);
  runway.lights = p[0x1C];
  runway.surface = p[0x1E];
  runway.displaced1 = S16(p + 0x20);
  runway.extension1 = S16(p + 0x22);
  runway.displaced2 = S16(p + 0x24);
  runway.extension2 = S16(p + 0x26);
  // Each runway end has a 12-byte block of the same layout, the first at 0x28 and the second at
  // 0x34.
  runway.thresholdLights1 = p[0x28];
  runway.approachLights1 = p[0x29];
  runway.strobes1 = p[0x2A];
  runway.vasiType1 = p[0x2B];
  runway.vasiSlope1 = geo::AngleToTenths(U16(p + 0x2C));
  runway.vasiData1 = {S16(p + 0x2E), S16(p + 0x30), S16(p + 0x32)};
  runway.thresholdLights2 = p[0x34];
  runway.approachLights2 = p[0x35];
  runway.strobes2 = p[0x36];
  runway.vasiType2 = p[0x37];
  runway.vasiSlope2 = geo::AngleToTenths(U16(p + 0x38));
  runway.vasiData2 = {S16(p + 0x3A), S16(p + 0x3C), S16(p + 0x3E)};
}

// Writes only the three position fields, so the airport's other fields stay as they were.
void DecodeAirportPosition(const unsigned char* p, AirportRecord& airport) {
  const AirportPosition at = DecodeAirportPosition(p);
  airport.latMicroDeg = at.latMicroDeg;
  airport.lonMicroDeg = at.lonMicroDeg;
  airport.elevationDm = at.elevationDm;
}

// Only the first parenthesis is tested, so "X (A) (LOM)" does not match. A tail shorter than four
// characters simply compares unequal.
bool IsLocatorName(std::string_view name) {
  const std::size_t paren = name.find('(');
  if (paren == std::string_view::npos) return false;
  return name.compare(paren, 4, "(LOM") == 0 || name.compare(paren, 4, "(LMM") == 0;
}

// Returns the length to keep and leaves the characters alone: "Anytown [ABC] - Rwy 9" gives 7 and
// sets `ident` to "ABC". Without a bracket `ident` is not touched.
std::size_t CleanAirportName(std::string_view name, Ident& ident) {
  const auto trimmed = [&name](std::size_t n) {
    while (n > 0 && name[n - 1] == ' ') --n;
    return n;
  };
  std::size_t n = trimmed(name.size());
  // A name holds few capitals 'R': hopping from one to the next with memchr beats walking
  // every character back from the end.
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t r = kNone;
  if (n >= 2) {
    const char* const start = name.data();
    // Leaving out the last character lets "Rwy 27R" still find the 'R' that starts "Rwy".
    const char* const last = start + (n - 1);  // the last character may not be the 'R'
    const char* at = start;
    while (const void* hit = std::memchr(at, 'R', static_cast<std::size_t>(last - at))) {
      at = static_cast<const char*>(hit);
      r = static_cast<std::size_t>(at - start);
      ++at;
    }
  }
  // Position 0 is excluded so that a name consisting only of "Runway 9" is not cut to nothing.
  if (r != kNone && r > 0) {
    const std::string_view tail = name.substr(r, n - r);
    if (tail.starts_with("Runway") || tail.starts_with("Rwy")) {
      n = trimmed(r);
      if (n > 0 && name[n - 1] == '-') n = trimmed(n - 1);
    }
  }
  // Searched after the runway part is cut, so a bracket inside that part is ignored.
  const std::size_t bracket = name.substr(0, n).find('[');
  if (bracket != kNone) {
    std::size_t end = bracket + 1;
    while (end < n && name[end] != ']' && end - (bracket + 1) < 5) ++end;
    // Takes at most five characters, and a missing ']' is tolerated. Everything from the bracket
    // on leaves the name.
    SetText(ident, name.substr(bracket + 1, end - (bracket + 1)));
    n = trimmed(bracket);
  }
  return n;
}

void CleanAirportName(std::string& name, Ident& ident) {
  // The identifier is taken before the resize, while the view still covers the whole name; the
  // result is never longer than the name, so this only shortens it.
  name.resize(CleanAirportName(std::string_view(name), ident));
}

}  // namespace scenery
