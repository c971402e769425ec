#include "scenery/identical_records.h"

#include <tuple>

namespace scenery::identical {

namespace {

// The fields read from the scenery, as one tuple to compare and hash.
auto Fields(const VorRecord& v) {
  return std::tie(v.latMicroDeg, v.lonMicroDeg, v.elevationDm, v.range, v.frequency, v.ident,
                  v.name, v.variation, v.flags);
}

auto Fields(const NdbRecord& n) {
  return std::tie(n.latMicroDeg, n.lonMicroDeg, n.elevationDm, n.range, n.frequency, n.ident,
                  n.name);
}

// Without the number, which "Calculate ID" may have filled in on the stored copy.
auto Fields(const RunwayRecord& r) {
  return std::tie(r.latMicroDeg, r.lonMicroDeg, r.elevationDm, r.heading, r.length, r.width,
                  r.designator, r.surface, r.markings, r.lights, r.thresholdLights1,
                  r.thresholdLights2, r.displaced1, r.displaced2, r.extension1, r.extension2,
                  r.approachLights1, r.approachLights2, r.strobes1, r.strobes2, r.vasiType1,
                  r.vasiSlope1, r.vasiData1, r.vasiType2, r.vasiSlope2, r.vasiData2);
}

// Hashes only what tells facilities apart at once, their position and a size or frequency:
// two records that agree on these and differ elsewhere are rare, and equality compares all
// fields anyway. The rest would make every probe of a world-scale load slower.
std::size_t HashOf(std::int32_t lat, std::int32_t lon, std::uint64_t more) {
  std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lat)) << 32) |
                    static_cast<std::uint32_t>(lon);
  h ^= more * 0x9E3779B97F4A7C15ULL;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

}  // namespace

std::size_t Hash(const VorRecord& vor) {
  return HashOf(vor.latMicroDeg, vor.lonMicroDeg, static_cast<std::uint32_t>(vor.frequency));
}

std::size_t Hash(const NdbRecord& ndb) {
  return HashOf(ndb.latMicroDeg, ndb.lonMicroDeg, static_cast<std::uint32_t>(ndb.frequency));
}

std::size_t Hash(const RunwayRecord& runway) {
  return HashOf(runway.latMicroDeg, runway.lonMicroDeg,
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(runway.heading)) << 16 |
                    static_cast<std::uint16_t>(runway.length));
}

bool Same(const VorRecord& a, const VorRecord& b) { return Fields(a) == Fields(b); }
bool Same(const NdbRecord& a, const NdbRecord& b) { return Fields(a) == Fields(b); }

bool Same(const RunwayRecord& a, const RunwayRecord& b) {
  return (a.number == b.number || a.number == 0 || b.number == 0) && Fields(a) == Fields(b);
}

}  // namespace scenery::identical
