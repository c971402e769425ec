#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The aircraft's position as NMEA 0183 sentences, so that today's moving-map programs can
// follow a flight in the old simulator.
namespace gps {

struct NmeaFix {
  double latDeg = 0.0;
  double lonDeg = 0.0;
  double altitudeM = 0.0;
  double groundSpeedKt = 0.0;
  double trackTrueDeg = 0.0;
  // Magnetic = true + variation; unknown, the sentence leaves its variation fields empty.
  std::optional<double> variationWestDeg;
  std::int64_t utcSeconds = 0;    // seconds since 1970-01-01 00:00 UTC
};

struct NmeaLeg {
  std::string fromIdent;  // the origin of the leg (may be empty)
  std::string toIdent;
  double fromLatDeg = 0.0, fromLonDeg = 0.0;
  double toLatDeg = 0.0, toLonDeg = 0.0;
};

// The two hexadecimal digits of the XOR of every character of `body`.
std::string NmeaChecksum(const std::string& body);
// "$" body "*" checksum CR LF.
std::string NmeaSentence(const std::string& body);

std::string GprmcSentence(const NmeaFix& fix);
std::string GpggaSentence(const NmeaFix& fix);
// Toward the leg's destination: cross-track error from the great circle of the leg, the side
// to steer, range, bearing, closing speed, and "A" once within half a mile.
std::string GprmbSentence(const NmeaFix& fix, const NmeaLeg& leg);

}  // namespace gps
