#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The simulator's side of the link: a scripted flight and the position frames it sends.
namespace fs5sim {

struct FlightScript {
  double latitudeDeg = 41.8542;  // start, north positive
  double longitudeDeg = -87.60756944;  // start, east positive
  double headingDeg = 40.0;  // true
  double speedKt = 150.0;
  double altitudeM = 1066.8;
  double circuitLegSec = 0.0;  // > 0: turn right 90 degrees after each leg of this length
  double frameIntervalSec = 0.1;  // simulated time between frames
  std::size_t frameLength = 32;  // 32, 33 or 34 bytes from the header on
};

struct SimPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  double altitudeM = 0.0;
};

// The positions of a flight, one per frame; the first is the start.
class ScriptedFlight {
 public:
  explicit ScriptedFlight(const FlightScript& script);
  SimPosition Current() const { return m_position; }
  double HeadingDeg() const { return m_headingDeg; }
  // Advances by one frame interval.
  void Step();

 private:
  FlightScript m_script;
  SimPosition m_position;
  double m_headingDeg;
  double m_legElapsedSec = 0.0;
};

// The whole frame, its 0xE6 0x05 header included, with the position at the receiver's
// offsets and scales. A field whose bytes would read as a header (0xE6 0x05) inside the frame
// is moved by one unit, so that the receiver never sees a false frame boundary.
std::vector<std::uint8_t> EncodeFrame(const SimPosition& position, std::size_t length);

}  // namespace fs5sim
