/*
 * Turns a Description into the bytes of a scenery file. Compile fills in the header's bounds, then
 * passes one Writer through the section functions; each returns early when it has no records,
 * leaving its header offset zero, and otherwise stores where its section begins. Tables come
 * before the records they point to, so their room is reserved as zeros and patched once each
 * position is known. Fractional values are rounded, then clamped, wrapped or refused with
 * DescriptionError, depending on the field.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "bglc/description.h"
#include "geo/constants.h"

namespace bglc {

namespace {

// Header offsets, as the reader knows them.
constexpr std::size_t kHeaderSize = 128;
constexpr int kNorth = 0x02, kSouth = 0x06, kEast = 0x0A, kWest = 0x0E;
constexpr int kVorIls = 0x12, kFirstChannel = 0x16, kScenery = 0x1A, kObjects = 0x3A;
constexpr int kAirports = 0x42, kAtis = 0x4A, kNdb = 0x4E, kMarkers = 0x66, kVariation = 0x6E;
constexpr std::size_t kGroupSize = 8;  // records per group: several groups per section

// Little-endian output that grows at the end. It starts with the zeroed header, so Size() is also
// the file offset of the next byte. The patch methods overwrite bytes that must already exist;
// they neither grow the buffer nor check the position.
class Writer {
 public:
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kHeaderSize, 0);

  std::size_t Size() const { return bytes.size(); }
  void U8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void U16(int v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  // Stores the low three bytes of the two's complement form, so -1 becomes FF FF FF. The top byte
  // is dropped unchecked, which is why Lat24 and Lon24 clamp first.
  void S24(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    U8(static_cast<int>(u & 0xFF));
    U8(static_cast<int>((u >> 8) & 0xFF));
    U8(static_cast<int>((u >> 16) & 0xFF));
  }
  void Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  // Fixed-width field: "ABC" at width 5 gets two trailing spaces, and a longer text is cut.
  void Text(const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
  }
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void PatchU16(std::size_t at, int v) {
    bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  void Header(int at, std::size_t offset) { PatchU32(static_cast<std::size_t>(at), static_cast<std::uint32_t>(offset)); }
};

// Nearest whole number, held within +-2^53 (NaN at the low end) so that what the range checks
// compute from it cannot overflow; every field's own check refuses such values.
std::int64_t Round(double v) {
  constexpr double kLimit = 9007199254740992.0;
  // Written as a negated comparison because every comparison with NaN is false, which sends NaN
  // down this branch and keeps it away from llround.
  if (!(v > -kLimit)) return -static_cast<std::int64_t>(kLimit);
  if (!(v < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(std::llround(v));
}

std::int32_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

// The limits are those of a signed 24-bit number. Without them 0x800000 would be stored with the
// same bytes as -0x800000, moving a position at the top of the range to its bottom.
std::int32_t Lat24(double lat) { return Clamp(Round(lat / geo::kLat24Unit), -0x800000, 0x7FFFFF); }
std::int32_t Lon24(double lon) { return Clamp(Round(lon / geo::kLon24Unit), -0x800000, 0x7FFFFF); }
std::uint32_t Lon32(double lon) {
  return static_cast<std::uint32_t>(Clamp(Round(lon / geo::kLon32Unit), INT32_MIN, INT32_MAX));
}
std::uint32_t LatMetres32(double lat) {
  return static_cast<std::uint32_t>(Clamp(Round(lat / geo::kLat32Unit), INT32_MIN, INT32_MAX));
}
int Angle16(double deg) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line. The mask at the
  // end turns a value that rounds up to 65536 into 0.
  double turns = std::fmod(deg, 360.0);
  if (turns < 0) turns += 360.0;
  return static_cast<int>(Round(turns / geo::kAngle16Unit) & 0xFFFF);
}
// Negative heights keep their 16-bit two's complement pattern: -10 m becomes 0xFFF6.
int Metres16(double metres) { return Clamp(Round(metres), -32768, 32767) & 0xFFFF; }
int NauticalMiles8(double nm) { return Clamp(Round(nm), 0, 255); }

void Require(bool ok, const std::string& message) {
  if (!ok) throw DescriptionError(message);
}

// Channel number (50 kHz steps from 108.00 MHz) of a VOR/ILS frequency.
int Channel(double freqMHz, const std::string& ident) {
  // 110.50 MHz gives 11050, and (11050 - 10800) / 5 is channel 50; 110.52 leaves a remainder of 2
  // and throws. The upper limit keeps channels at 65534 or below, so the first channel fits its
  // 16-bit header field.
  const std::int64_t tenKHz = Round(freqMHz * 100.0);
  Require(tenKHz >= 10800 && (tenKHz - 10800) % 5 == 0 && tenKHz < 10800 + 5 * 65535,
          ident + ": frequency must be 108.00 MHz or more in 50 kHz steps");
  return static_cast<int>((tenKHz - 10800) / 5);
}

// Splits the list in order into runs of at most kGroupSize: 20 items give groups of 8, 8 and 4,
// and an empty list gives none.
template <class T>
std::vector<std::vector<const T*>> Groups(const std::vector<const T*>& items) {
  std::vector<std::vector<const T*>> groups;
  for (std::size_t i = 0; i < items.size(); i += kGroupSize) {
    groups.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + kGroupSize)));
  }
  return groups;
}

// Group table {0x15, 4 bytes, u32 offset from the section start}, then the groups' records;
// each group ends with a zero type byte.
template <class T, class WriteRecord>
void WriteGroups(Writer& w, std::size_t section, const std::vector<const T*>& items,
                 WriteRecord writeRecord) {
  const auto groups = Groups(items);
  const std::size_t table = w.Size();
  // The extra entry stays zero after the last group. With 20 items the table has 3 + 1 entries, 36
  // bytes, and the first record follows directly. Offsets count from the section, which for
  // VOR/ILS begins well before this table.
  w.Zeros(9 * (groups.size() + 1));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t entry = table + 9 * g;
    w.bytes[entry] = 0x15;
    w.PatchU32(entry + 5, static_cast<std::uint32_t>(w.Size() - section));
    for (const T* item : groups[g]) writeRecord(*item);
    w.U8(0);
  }
}

// Writes the 13 leading bytes that VOR and ILS records share; the caller appends course, ident and
// name, and for an ILS the glide slope fields, giving 44 or 54 bytes in all.
void WriteStation(Writer& w, const Vor& v, bool ils) {
  w.U8(ils ? 5 : 4);
  w.U8(NauticalMiles8(v.rangeNm));
  double variation = std::fmod(v.varDeg, 360.0);
  if (variation < 0) variation += 360.0;
  w.U16(Angle16(variation));
  w.U8(v.flags);
  w.S24(Lat24(v.lat));
  w.S24(Lon24(v.lon));
  w.U16(Metres16(v.elevM));
}

void WriteVorIls(Writer& w, const Description& d) {
  std::map<int, std::vector<const Vor*>> vorsByChannel;
  std::map<int, std::vector<const Ils*>> ilsByChannel;
  // Channel throws on a bad frequency, and both loops run before this section writes anything.
  for (const Vor& v : d.vors) vorsByChannel[Channel(v.freqMHz, v.ident)].push_back(&v);
  for (const Ils& i : d.ilses) ilsByChannel[Channel(i.freqMHz, i.ident)].push_back(&i);
  if (vorsByChannel.empty() && ilsByChannel.empty()) return;
  int first = std::numeric_limits<int>::max(), last = 0;
  for (const auto& [channel, list] : vorsByChannel) first = std::min(first, channel), last = std::max(last, channel);
  for (const auto& [channel, list] : ilsByChannel) first = std::min(first, channel), last = std::max(last, channel);

  const std::size_t section = w.Size();
  w.Header(kVorIls, section);
  w.PatchU16(kFirstChannel, first);
  // The table has an entry for each channel between first and last, used or not. Stations on
  // channels 50 and 53 alone need four entries plus the closing one, 25 bytes, with the offsets of
  // 51 and 52 left zero.
  const std::size_t channels = static_cast<std::size_t>(last - first + 1);
  w.Zeros(5 * (channels + 1));  // the entry after the last has marker 0
  for (int channel = first; channel <= last; ++channel) {
    const std::size_t entry = section + 5 * static_cast<std::size_t>(channel - first);
    w.bytes[entry] = 1;
    // Each station of a channel is its own record; VORs then ILS of the channel.
    std::vector<std::pair<const Vor*, bool>> stations;
    for (const Vor* v : vorsByChannel[channel]) stations.push_back({v, false});
    for (const Ils* i : ilsByChannel[channel]) stations.push_back({i, true});
    if (stations.empty()) continue;  // offset 0: no station on this channel
    w.PatchU32(entry + 1, static_cast<std::uint32_t>(w.Size() - section));
    // WriteGroups takes pointers, so these point into stations, which must not grow from here on.
    std::vector<const std::pair<const Vor*, bool>*> items;
    for (const auto& s : stations) items.push_back(&s);
    WriteGroups(w, section, items, [&](const std::pair<const Vor*, bool>& s) {
      WriteStation(w, *s.first, s.second);
      // The downcast is valid because the flag is true only for pointers that came from the ILS
      // list.
      const Ils* ils = s.second ? static_cast<const Ils*>(s.first) : nullptr;
      w.U16(ils != nullptr ? Angle16(ils->courseDeg) : 0);
      w.Text(s.first->ident, 5);
      w.Text(s.first->name, 24);
      if (ils != nullptr) {
        w.S24(Lat24(ils->gsLat));
        w.S24(Lon24(ils->gsLon));
        w.U16(Metres16(ils->gsElevM));
        // Scaled so that 3.0 degrees is stored as 6860.
        w.U16(static_cast<int>(Clamp(Round(ils->gsAngleDeg * 6860.0 / 3.0), 0, 65535)));
      }
    });
  }
}

// Writes a 64-byte record: 32 bytes for the runway itself, then the distances of both ends, then
// the lights and VASI data of both ends. The ends are therefore walked twice, and merging the
// loops would change the layout.
void WriteRunway(Writer& w, const Runway& r) {
  Require(r.number >= 0 && r.number <= 63, "runway: number must be 0..63");
  Require(r.designator >= 0 && r.designator <= 3, "runway: bad designator");
  w.U8(0x44);
  w.U8(0);
  w.U16(0);
  w.U32(LatMetres32(r.lat));
  w.U16(0);
  w.U32(Lon32(r.lon));
  w.U16(0);
  w.U16(Metres16(r.elevM));
  w.U16(0);
  w.U16(Angle16(r.headingDeg));
  w.U16(r.swapDimensions ? r.widthFt : r.lengthFt);
  w.U16(r.swapDimensions ? r.lengthFt : r.widthFt);
  w.U8(r.markings);
  // Number in the low six bits, designator in the top two, hence the limits checked above: number
  // 27 with designator 1 gives 27 + 64 = 91.
  w.U8(r.number | (r.designator << 6));
  w.U8(r.lights);
  w.U8(0);
  w.U8(r.surface);
  w.U8(0);
  for (const RunwayEnd& end : r.ends) {
    w.U16(end.displacedFt);
    w.U16(end.extensionFt);
  }
  for (const RunwayEnd& end : r.ends) {
    w.U8(end.thresholdLights);
    w.U8(end.approachLights);
    w.U8(end.strobes);
    w.U8(end.vasiType);
    w.U16(Angle16(end.vasiAngleDeg));
    for (int v : end.vasiData) w.U16(v);
  }
}

// Runway records sit among other scenery objects; the filler holds an opcode byte 0x44 that
// is no runway, as real files do.
void WriteObjects(Writer& w, const Description& d) {
  if (d.runways.empty()) return;
  w.Header(kObjects, w.Size());
  static constexpr std::uint8_t kFiller[] = {0x21, 0x00, 0x44, 0x01, 0x00, 0x00};
  for (const Runway& r : d.runways) {
    w.bytes.insert(w.bytes.end(), std::begin(kFiller), std::end(kFiller));
    WriteRunway(w, r);
  }
  w.bytes.insert(w.bytes.end(), std::begin(kFiller), std::end(kFiller));
}

void WriteAirports(Writer& w, const Description& d) {
  if (d.airports.empty()) return;
  const std::size_t section = w.Size();
  w.Header(kAirports, section);
  std::vector<const Airport*> items;
  for (const Airport& a : d.airports) items.push_back(&a);
  const auto groups = Groups(items);
  // This table differs from the one WriteGroups makes: entries are 8 bytes, with marker 1, a
  // 16-bit 8 and then the offset at byte 3. The last entry stays zero.
  w.Zeros(8 * (groups.size() + 1));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t entry = section + 8 * g;
    w.bytes[entry] = 1;
    w.PatchU16(entry + 1, 8);
    w.PatchU32(entry + 3, static_cast<std::uint32_t>(w.Size() - section));
    for (const Airport* a : groups[g]) {
      // Counts the whole record, including its type byte, this length and the name's closing zero.
      // A four-letter name gives 27 + 4 + 1 = 32.
      const std::size_t length = 0x1B + a->name.size() + 1;
      Require(length <= 0x7FFF, "airport: name too long");
      w.U8(3);
      w.U16(static_cast<int>(length));
      w.U32(static_cast<std::uint32_t>(Clamp(Round(a->lat / geo::kLat24Unit * 256.0), INT32_MIN, INT32_MAX)));
      w.U32(Lon32(a->lon));
      // Height in 1/256 metre: 100.5 m is stored as 25728.
      w.U32(static_cast<std::uint32_t>(Clamp(Round(a->elevM * 256.0), INT32_MIN, INT32_MAX)));
      w.Zeros(0x1B - 0x0F);
      w.Text(a->name, a->name.size());
      w.U8(0);
    }
    w.U8(0);
  }
}

// One decimal digit per half byte, so 35 becomes 0x35. The value must be 0..99.
int Bcd(int value) { return ((value / 10) << 4) | (value % 10); }

void WriteAtis(Writer& w, const Description& d) {
  if (d.atises.empty()) return;
  const std::size_t section = w.Size();
  w.Header(kAtis, section);
  std::vector<const Atis*> items;
  for (const Atis& a : d.atises) items.push_back(&a);
  WriteGroups(w, section, items, [&](const Atis& a) {
    // Drops the leading 1 and keeps four digits: 127.85 MHz gives 2785, written as 0x85 and then
    // 0x27, the low pair first.
    const std::int64_t digits = Round(a.freqMHz * 100.0) - 10000;
    Require(digits >= 0 && digits <= 9999, "atis: frequency must be 100.00..199.99 MHz");
    const int d4 = static_cast<int>(digits);
    w.U8(4);
    w.U8(Bcd(d4 % 100));
    w.U8(Bcd(d4 / 100));
    w.S24(Lat24(a.lat));
    w.S24(Lon24(a.lon));
    w.U8(NauticalMiles8(a.rangeNm));
    w.U16(12);
  });
}

void WriteNdbs(Writer& w, const Description& d) {
  if (d.ndbs.empty()) return;
  const std::size_t section = w.Size();
  w.Header(kNdb, section);
  std::vector<const Ndb*> items;
  for (const Ndb& n : d.ndbs) items.push_back(&n);
  WriteGroups(w, section, items, [&](const Ndb& n) {
    // 350.5 kHz gives 3505 tenths, written as 0x50 for the last two whole digits, 3 for the
    // hundreds and 5 for the tenth. The hundreds are plain binary, at most 127 under this limit.
    const std::int64_t tenths = Round(n.freqKHz * 10.0);
    Require(tenths >= 0 && tenths <= 127999, n.ident + ": NDB frequency must be 0..12799.9 kHz");
    const int khz = static_cast<int>(tenths / 10);
    w.U8(4);
    w.U8(Bcd(khz % 100));
    w.U8(khz / 100);
    w.U8(static_cast<int>(tenths % 10));
    w.S24(Lat24(n.lat));
    w.S24(Lon24(n.lon));
    w.U16(Metres16(n.elevM));
    w.U8(NauticalMiles8(n.rangeNm));
    w.Text(n.ident, 5);
    w.Text(n.name, 24);
  });
}

void WriteMarkers(Writer& w, const Description& d) {
  if (d.markers.empty()) return;
  const std::size_t section = w.Size();
  w.Header(kMarkers, section);
  std::vector<const Marker*> items;
  for (const Marker& m : d.markers) items.push_back(&m);
  WriteGroups(w, section, items, [&](const Marker& m) {
    w.U8(m.type);
    w.U8(10);
    w.S24(Lat24(m.lat));
    w.S24(Lon24(m.lon));
    w.U16(Metres16(m.elevM));
  });
}

// Writes eight zero bytes and then 65160 angles in the order given. A west variation of 10 degrees
// is negated and wrapped, so it is stored as the angle 350.
void WriteVariation(Writer& w, const Description& d) {
  if (d.variation.empty()) return;
  Require(d.variation.size() == static_cast<std::size_t>(kVariationColumns * kVariationRows),
          "variation: expected 360 x 181 values");
  w.Header(kVariation, w.Size());
  w.Zeros(8);
  // The table holds the east declination as an angle; the values here are positive west.
  for (double west : d.variation) w.U16(Angle16(-west));
}

Bounds Enclosing(const Description& d) {
  // The whole world is the result when there are no facilities. The first position replaces it
  // with a single point, since the box could otherwise only grow.
  Bounds b{-90, 90, -180, 180};
  bool any = false;
  auto add = [&](double lat, double lon) {
    if (!any) {
      b = {lat, lat, lon, lon};
      any = true;
    }
    b.north = std::max(b.north, lat);
    b.south = std::min(b.south, lat);
    b.east = std::max(b.east, lon);
    b.west = std::min(b.west, lon);
  };
  for (const auto& f : d.vors) add(f.lat, f.lon);
  for (const auto& f : d.ilses) add(f.lat, f.lon);
  for (const auto& f : d.ndbs) add(f.lat, f.lon);
  for (const auto& f : d.markers) add(f.lat, f.lon);
  for (const auto& f : d.airports) add(f.lat, f.lon);
  for (const auto& f : d.atises) add(f.lat, f.lon);
  for (const auto& f : d.runways) add(f.lat, f.lon);
  return b;
}

}  // namespace

std::vector<std::uint8_t> Compile(const Description& d) {
  Writer w;
  // Bounds given in the description win, even when facilities lie outside them.
  const Bounds bounds = d.bounds ? *d.bounds : Enclosing(d);
  w.PatchU32(kNorth, LatMetres32(bounds.north));
  w.PatchU32(kSouth, LatMetres32(bounds.south));
  w.PatchU32(kEast, Lon32(bounds.east));
  w.PatchU32(kWest, Lon32(bounds.west));
  WriteVorIls(w, d);
  if (d.scenery) {
    // A token block standing for the scenery graphics the reader passes over.
    w.Header(kScenery, w.Size());
    w.Zeros(16);
  }
  // The object section comes before every later section: the first header offset past it
  // ends the runway scan.
  WriteObjects(w, d);
  WriteAirports(w, d);
  WriteAtis(w, d);
  WriteNdbs(w, d);
  WriteMarkers(w, d);
  WriteVariation(w, d);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // file would be copied.
  return std::move(w.bytes);
}

}  // namespace bglc
