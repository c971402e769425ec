/*
 * Produces the positions of a scripted flight and packs them into the byte frames that the
 * receiver reads. ScriptedFlight holds the moving state: Current gives the position for a frame
 * and Step then moves on by one interval, so reading before stepping makes the start the first
 * frame. EncodeFrame keeps no state; it scales a position to 32-bit units, writes it behind the
 * header and adjusts it until no false header remains.
 */
#include "sim_flight.h"

#include <cmath>
#include <limits>

#include "geo/navigation.h"

namespace fs5sim {

namespace {

// Units of the receiver's fields: 1/256 of 90/10001750 degree, 1/256 of 2^-24 turn, 1/65536 m.
constexpr double kLatitudeDegPerUnit = 8.998425275576774e-06 / 256.0;
constexpr double kLongitudeDegPerUnit = 2.1457672119140625e-05 / 256.0;
constexpr double kAltitudeMPerUnit = 1.52587890625e-05;

// Rounds to the nearest unit and clamps to 32 bits: 1066.8 m becomes 69913805. Longitude 180 is
// exactly 2^31 units and so ends one lower, at the maximum. The negated comparisons also catch
// NaN, which fails every comparison and yields the minimum.
std::int32_t ToUnits(double value, double perUnit) {
  const double units = std::round(value / perUnit);
  if (!(units > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(units < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(units);
}

// Stores the value with its low byte first: 0x01020304 is written as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& frame, std::size_t offset, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) frame[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

bool HasFalseHeader(const std::vector<std::uint8_t>& frame) {
  for (std::size_t i = 2; i + 1 < frame.size(); ++i) {
    if (frame[i] == 0xE6 && frame[i + 1] == 0x05) return true;
  }
  // The last byte is followed by the next frame's header: 0xE6 there reads as E6 E6 05.
  return frame.back() == 0xE6;
}

}  // namespace

ScriptedFlight::ScriptedFlight(const FlightScript& script)
    : m_script(script),
      m_position{script.latitudeDeg, script.longitudeDeg, script.altitudeM},
      m_headingDeg(script.headingDeg) {}

void ScriptedFlight::Step() {
  // Knots times seconds over 3600 gives nautical miles: 150 kt for 0.1 s is about 0.00417 NM.
  const double distanceNm = m_script.speedKt * m_script.frameIntervalSec / 3600.0;
  const geo::LatLon next = geo::RhumbDestination(m_position.latitudeDeg, m_position.longitudeDeg, m_headingDeg, distanceNm);
  m_position.latitudeDeg = next.lat;
  m_position.longitudeDeg = next.lon;
  if (m_script.circuitLegSec > 0.0) {
    m_legElapsedSec += m_script.frameIntervalSec;
    if (m_legElapsedSec >= m_script.circuitLegSec) {
      m_legElapsedSec = 0.0;
      // The turn takes effect from the next step on. fmod keeps the heading below 360, so a
      // circuit begun at 40 runs 40, 130, 220, 310 and back to 40.
      m_headingDeg = std::fmod(m_headingDeg + 90.0, 360.0);
    }
  }
}

std::vector<std::uint8_t> EncodeFrame(const SimPosition& position, std::size_t length) {
  std::vector<std::uint8_t> frame(length < 34 ? (length < 32 ? 32 : length) : 34, 0);
  const std::size_t l = frame.size();
  std::int32_t lat = ToUnits(position.latitudeDeg, kLatitudeDegPerUnit);
  std::int32_t lon = ToUnits(position.longitudeDeg, kLongitudeDegPerUnit);
  std::int32_t alt = ToUnits(position.altitudeM, kAltitudeMPerUnit);
  // Each nudge moves a field by one unit (well under a millimetre); a few always suffice.
  for (int attempt = 0; attempt < 64; ++attempt) {
    frame[0] = 0xE6;
    frame[1] = 0x05;
    // Offsets count from the end, so a longer frame gets its extra bytes right after the header:
    // latitude starts at byte 2 in a 32-byte frame and at byte 4 in a 34-byte one.
    Put32(frame, l - 30, lat);
    Put32(frame, l - 23, lon);
    Put32(frame, l - 19, alt);
    if (!HasFalseHeader(frame)) break;
    // The fields take turns because a false header may span two of them. Moving toward zero keeps
    // a value clamped by ToUnits from overflowing.
    const int field = attempt % 3;
    if (field == 0) lat += lat < 0 ? 1 : -1;
    if (field == 1) lon += lon < 0 ? 1 : -1;
    if (field == 2) alt += alt < 0 ? 1 : -1;
  }
  return frame;
}

}  // namespace fs5sim
