#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gps/fix_reader.h"
#include "gps/link_engine.h"
#include "gps/motion_filter.h"
#include "platform/comm_port.h"
#include "platform/timer_host.h"
#include "position/aircraft_position.h"
#include "prefs/app_settings.h"

// Where the aircraft position comes from: the simulator link, a text source (NMEA, gpsd,
// X-Plane) as the port's kind says, or, without a baud rate, the simulated flight. Driven by a port and numbered timers, so the receiver window and the command
// line run the same link.
namespace gps {

inline constexpr int kSyncTimer = 1;      // 0xE6 every 100 ms until bytes arrive
inline constexpr int kTrackTimer = 2;     // track and ground speed every update interval
inline constexpr int kSimulateTimer = 3;  // the simulated flight, every second
inline constexpr int kWatchdogTimer = 4;  // a live link's pulse, every second

// Seconds without a fix before the link counts as lost; a null-modem link that received bytes
// but no handshake goes back to sending sync bytes after kStrayQuietSec.
inline constexpr int kLostAfterSec = 5;
inline constexpr int kStrayQuietSec = 2;

// Reads of kReadChunkBytes per notification: the driver's queue holds at most 4096 bytes, and a
// port is not bound to notify again for bytes that were already there.
inline constexpr int kReadChunksPerNotify = 16;

// Integer part of an angle reduced into [0, 360).
int WholeDegrees(double angleDeg);

// Stopped, then either Simulating until the first tick or Sync (sending sync bytes; a text
// source waiting for its first fix), Handshake (bytes arriving) and Locking (handshake
// complete); Fixed from the first position on; Lost when no fix came for kLostAfterSec (the
// null-modem link then starts over at Sync).
enum class SourcePhase : std::uint8_t { Stopped, Simulating, Sync, Handshake, Locking, Fixed, Lost };

class PositionSource {
 public:
  PositionSource(platform::TimerHost& timers, platform::CommPort& port,
                 position::AircraftPosition& aircraft);
  PositionSource(const PositionSource&) = delete;
  PositionSource& operator=(const PositionSource&) = delete;

  // Opens the link of the settings' port, or starts the simulated flight when the baud index is
  // 0. False when the port cannot be opened (onMessage has been told why).
  bool Start(const prefs::AppSettings& settings);
  // Opens and configures the settings' port and asks to be notified of bytes.
  bool OpenPort(const prefs::AppSettings& settings);
  // Stops what the last start chose: its timers, and the port of a link.
  void Stop();
  // Bytes have arrived on the port; or the port closed itself, a link that never came up,
  // which stops the source as a failed open does (onMessage, then onPhase(Stopped)).
  void OnCommNotify();
  void OnTimer(int id);
  // (Re)starts the track timer with the update interval.
  void RestartTrackTimer();

  // Power-on: the interval back to 10 s and nothing derived yet.
  void Reset();
  std::int16_t IntervalSec() const { return m_intervalSec; }
  void SetIntervalSec(std::int16_t seconds) { m_intervalSec = seconds; }
  std::int16_t SimulatedHeadingDeg() const { return m_simHeadingDeg; }
  std::int16_t SimulatedSpeedKt() const { return m_simSpeedKt; }
  void SetSimulatedHeadingDeg(std::int16_t degrees) { m_simHeadingDeg = degrees; }
  void SetSimulatedSpeedKt(std::int16_t knots) { m_simSpeedKt = knots; }

  SourcePhase Phase() const { return m_phase; }
  bool Simulated() const { return m_simulated; }  // which source the last start chose
  bool LinkEstablished() const { return m_linkEstablished; }
  std::int16_t TrackDeg() const { return m_trackDeg; }  // degrees magnetic
  std::int16_t GroundSpeedKt() const { return m_groundSpeedKt; }
  // The last track before rounding: degrees true, and knots.
  double TrackTrueDeg() const { return m_trackTrueDeg; }
  double GroundSpeedExactKt() const { return m_groundSpeedExactKt; }
  const LinkEngine& Engine() const { return m_engine; }
  platform::StreamKind Kind() const { return m_kind; }
  // The text source's reader (none for the null-modem link and the simulated flight).
  const FixReader* Reader() const { return m_reader.get(); }
  // Whole seconds since the last fix (watchdog ticks).
  int FixAgeSec() const { return m_quietTicks; }
  // A fix came since the start (the link may have been lost since).
  bool EverFixed() const { return m_everFixed; }

  // Seconds on a steady clock; when set, track and speed are measured over the time that really
  // passed instead of the update interval (a late timer then gives no false speed).
  std::function<double()> monotonicSec;

  // Magnetic variation (degrees, added to a true course) at a position; none reads as 0.
  std::function<double(double latDeg, double lonDeg)> magneticVariation;
  // The link's progress: Sync once the port is open, Handshake, Locking; Stopped when the port
  // gave up after the start.
  std::function<void(SourcePhase phase)> onPhase;
  // A new position (frame or simulated tick); the first after a start is the first fix.
  std::function<void(bool firstFix)> onPosition;
  // The track timer fired, before the track is derived: every map redraws its aircraft.
  std::function<void()> onTrackTimer;
  // Track and ground speed were derived.
  std::function<void()> onTrack;
  // A failure for the user ("Cannot open communications port").
  std::function<void(const std::string& text)> onMessage;

 private:
  void ReadBatch(const std::uint8_t* bytes, std::size_t count);
  void NewPosition();
  void DeriveTrack();
  void Simulate();
  void EnterPhase(SourcePhase phase);
  // "Cannot open communications port", then the port and what its transport says.
  std::string OpenFailedText(const std::string& device) const;
  void Watchdog();
  void NewPeer();
  void RestartHandshake();
  void ReadText(const std::uint8_t* bytes, std::size_t count);
  void ApplyText(const std::vector<TextFix>& fixes);

  platform::TimerHost& m_timers;
  platform::CommPort& m_port;
  std::string m_openedDevice;  // "COM2": the port of the link now starting
  position::AircraftPosition& m_aircraft;
  LinkEngine m_engine;
  platform::StreamKind m_kind = platform::StreamKind::NullModem;
  std::unique_ptr<FixReader> m_reader;
  std::uint32_t m_peers = 0;
  int m_quietTicks = 0;   // since the last fix (or the handshake)
  int m_silentTicks = 0;  // since the last byte
  int m_phaseTicks = 0;   // since the phase was entered
  MotionFilter m_motion;
  double m_lastDeriveSec = 0.0;
  std::uint64_t m_fixCount = 0;
  bool m_everFixed = false;  // the trail's clock when the host gives none

  SourcePhase m_phase = SourcePhase::Stopped;
  bool m_simulated = false;
  bool m_linkEstablished = false;
  bool m_firstFix = false;
  std::int16_t m_intervalSec = 10;
  std::int16_t m_trackDeg = 0;
  std::int16_t m_groundSpeedKt = 0;
  double m_trackTrueDeg = 0.0;
  double m_groundSpeedExactKt = 0.0;
  std::int16_t m_simHeadingDeg = 40;
  std::int16_t m_simSpeedKt = 150;
};

}  // namespace gps
