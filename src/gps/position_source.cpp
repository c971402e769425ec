#include "gps/position_source.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "geo/angles.h"
#include "geo/navigation.h"
#include "gps/serial_settings.h"

namespace gps {

namespace {
constexpr double kStartLatDeg = 41.8542;
constexpr double kStartLonDeg = -87.60756944;
constexpr double kStartAltM = 1066.799965862401;
constexpr int kSyncPeriodMs = 100;
constexpr int kSimulatePeriodMs = 1000;
constexpr int kWatchdogPeriodMs = 1000;
constexpr const char* kOpenFailed = "Cannot open communications port";
}  // namespace

int WholeDegrees(double angleDeg) {
  const int whole = static_cast<int>(geo::NormalizeAngle(angleDeg));
  return whole >= 360 ? 0 : whole;  // a tiny negative angle reduces to 360.0
}

PositionSource::PositionSource(platform::TimerHost& timers, platform::CommPort& port,
                               position::AircraftPosition& aircraft)
    : m_timers(timers), m_port(port), m_aircraft(aircraft) {}

bool PositionSource::Start(const prefs::AppSettings& settings) {
  m_firstFix = true;
  m_aircraft.trail.Clear();
  if (settings.modemBaud == 0) {
    m_simulated = true;
    m_linkEstablished = true;
    m_aircraft.latitudeDeg = kStartLatDeg;
    m_aircraft.longitudeDeg = kStartLonDeg;
    m_aircraft.altitudeM = kStartAltM;
    m_aircraft.receiving = true;
    m_simHeadingDeg = 40;
    m_simSpeedKt = 150;
    m_phase = SourcePhase::Simulating;
    m_timers.SetTimer(kSimulateTimer, kSimulatePeriodMs);
    return true;
  }
  m_simulated = false;
  if (!OpenPort(settings)) return false;
  m_kind = m_port.Kind();
  m_reader = MakeFixReader(m_kind);
  m_peers = m_port.PeerCount();
  m_quietTicks = m_silentTicks = 0;
  m_everFixed = false;
  m_aircraft.receiving = true;
  m_aircraft.lost = false;
  m_aircraft.fixAgeSec = 0;
  m_timers.SetTimer(kWatchdogTimer, kWatchdogPeriodMs);
  // gpsd is asked for its reports once connected (the port tells of each new peer).
  if (m_kind == platform::StreamKind::Gpsd && m_peers > 0)
    m_port.Write(reinterpret_cast<const std::uint8_t*>(kGpsdWatch), sizeof kGpsdWatch - 1);
  if (m_reader) {
    // Nothing to say to a text source: it waits, on the first page, for its first fix.
    EnterPhase(SourcePhase::Sync);
    return true;
  }
  m_engine.Start();
  m_timers.SetTimer(kSyncTimer, kSyncPeriodMs);
  EnterPhase(SourcePhase::Sync);
  return true;
}

// The message's own text first, then the port and, when the transport knows it, why.
std::string PositionSource::OpenFailedText(const std::string& device) const {
  const std::string why = m_port.FailureText();
  return std::string(kOpenFailed) + "\n" + device + (why.empty() ? std::string() : ": " + why);
}

bool PositionSource::OpenPort(const prefs::AppSettings& settings) {
  // A rate index without a rate (above 8 from the profile) is never opened.
  const std::optional<platform::LineSettings> line = LineSettingsOf(settings);
  const std::string device = PortDeviceName(settings.modemPort);
  if (!line) {
    if (onMessage) onMessage(std::string(kOpenFailed) + "\n" + device + ": no rate for baud index " +
                             std::to_string(settings.modemBaud));
    return false;
  }
  if (!m_port.Open(device, *line)) {
    if (onMessage) onMessage(OpenFailedText(device));
    return false;
  }
  m_openedDevice = device;
  m_port.SetReceiveNotify([this] { OnCommNotify(); });
  // Devices without modem lines (a pseudo-terminal) cannot raise DTR; the link goes on.
  m_port.SetDtr(true);
  return true;
}

void PositionSource::Stop() {
  if (!m_simulated) {
    if (m_phase != SourcePhase::Stopped) {
      m_timers.KillTimer(kSyncTimer);
      m_timers.KillTimer(kWatchdogTimer);
    }
    if (m_linkEstablished) m_timers.KillTimer(kTrackTimer);
    m_port.SetReceiveNotify(nullptr);
    if (m_port.IsOpen()) {
      m_port.SetDtr(false);
      m_port.Close();
    }
  } else {
    m_timers.KillTimer(kSimulateTimer);
    m_timers.KillTimer(kTrackTimer);
  }
  m_linkEstablished = false;
  m_aircraft.receiving = false;
  m_aircraft.lost = false;
  m_phase = SourcePhase::Stopped;
}

void PositionSource::Reset() {
  m_intervalSec = 10;
  m_motion.Reset();
  m_trackDeg = 0;
  m_groundSpeedKt = 0;
  m_trackTrueDeg = 0.0;
  m_groundSpeedExactKt = 0.0;
}

// DeriveTrack divides by the interval, so a new SetIntervalSec value needs this restart too, or
// the speed is scaled by the wrong time. An interval of 10 gives 10000 ms.
void PositionSource::RestartTrackTimer() { m_timers.SetTimer(kTrackTimer, m_intervalSec * 1000); }

void PositionSource::EnterPhase(SourcePhase phase) {
  m_phase = phase;
  m_phaseTicks = 0;
  if (onPhase) onPhase(phase);
}

void PositionSource::OnCommNotify() {
  if (!m_simulated && m_phase >= SourcePhase::Sync && !m_port.IsOpen()) {
    // A link whose open completes later (a network peer) failed to come up: the same end as a
    // port that cannot be opened, back on Standby.
    Stop();
    if (onMessage) onMessage(OpenFailedText(m_openedDevice));
    EnterPhase(SourcePhase::Stopped);
    return;
  }
  if (!m_simulated && m_phase >= SourcePhase::Sync && m_port.PeerCount() != m_peers) {
    m_peers = m_port.PeerCount();
    NewPeer();
  }
  std::array<std::uint8_t, kReadChunkBytes> bytes{};
  for (int chunk = 0; chunk < kReadChunksPerNotify; ++chunk) {
    if (!m_port.IsOpen() || m_phase < SourcePhase::Sync) return;
    const std::size_t count = m_port.Read(bytes.data(), bytes.size());
    if (count == 0) break;
    ReadBatch(bytes.data(), count);
  }
  // The sentences of one epoch that came in one notification are one fix.
  if (m_reader && m_phase >= SourcePhase::Sync) {
    std::vector<TextFix> fixes;
    m_reader->Flush(fixes);
    ApplyText(fixes);
  }
}

void PositionSource::NewPeer() {
  if (m_reader) {
    m_reader->Restart();
    if (m_kind == platform::StreamKind::Gpsd)
      m_port.Write(reinterpret_cast<const std::uint8_t*>(kGpsdWatch), sizeof kGpsdWatch - 1);
    return;
  }
  // A restarted simulator knows nothing of the old handshake: it waits for sync bytes (which
  // a link still in Sync is sending anyway).
  if (m_phase != SourcePhase::Sync) RestartHandshake();
}

void PositionSource::RestartHandshake() {
  m_engine.Start();
  m_firstFix = true;
  m_silentTicks = 0;
  m_timers.SetTimer(kSyncTimer, kSyncPeriodMs);
  EnterPhase(SourcePhase::Sync);
}

void PositionSource::Watchdog() {
  if (m_simulated || m_phase < SourcePhase::Sync) return;
  ++m_silentTicks;
  ++m_quietTicks;
  ++m_phaseTicks;
  m_aircraft.fixAgeSec = m_quietTicks;
  if (m_phase == SourcePhase::Fixed && m_quietTicks >= kLostAfterSec) {
    m_aircraft.lost = true;
    m_firstFix = true;  // the next fix starts the track afresh
    EnterPhase(SourcePhase::Lost);
    if (!m_reader && m_phase == SourcePhase::Lost) RestartHandshake();
    return;
  }
  // A handshake and then no frame: whoever answered is gone; greet the next one.
  if (!m_reader && m_phase == SourcePhase::Locking && m_phaseTicks >= kLostAfterSec) {
    RestartHandshake();
    return;
  }
  // Bytes that never became a handshake (a stray byte, a peer that went away halfway): the
  // next simulator must hear sync bytes again.
  if (!m_reader && m_phase == SourcePhase::Handshake && m_silentTicks >= kStrayQuietSec) RestartHandshake();
}

void PositionSource::ReadText(const std::uint8_t* bytes, std::size_t count) {
  std::vector<TextFix> fixes;
  m_reader->Take(bytes, count, fixes);
  ApplyText(fixes);
}

void PositionSource::ApplyText(const std::vector<TextFix>& fixes) {
  for (const TextFix& fix : fixes) {
    if (m_phase == SourcePhase::Stopped) return;
    if (fix.altitudeOnly) {
      m_aircraft.altitudeM = *fix.altitudeM;
      continue;
    }
    m_aircraft.latitudeDeg = fix.latDeg;
    m_aircraft.longitudeDeg = fix.lonDeg;
    if (fix.altitudeM) m_aircraft.altitudeM = *fix.altitudeM;
    NewPosition();
  }
}

void PositionSource::ReadBatch(const std::uint8_t* bytes, std::size_t count) {
  m_silentTicks = 0;
  if (m_reader) {
    ReadText(bytes, count);
    return;
  }
  std::vector<std::uint8_t> reply;
  const LinkEngine::Events events = m_engine.Receive(bytes, count, reply);
  if (!reply.empty()) m_port.Write(reply.data(), reply.size());
  if (events.firstBytes && m_phase == SourcePhase::Sync) {
    m_timers.KillTimer(kSyncTimer);
    EnterPhase(SourcePhase::Handshake);
  }
  // Each hook may stop the source; what the batch still holds is then dropped.
  if (events.handshakeComplete && m_phase != SourcePhase::Stopped) {
    m_linkEstablished = true;
    EnterPhase(SourcePhase::Locking);
  }
  for (const FramePosition& p : events.positions) {
    if (m_phase == SourcePhase::Stopped) return;
    m_aircraft.latitudeDeg = p.latitudeDeg;
    m_aircraft.longitudeDeg = p.longitudeDeg;
    m_aircraft.altitudeM = p.altitudeM;
    NewPosition();
  }
}

// The first position after a start is where track and ground speed are measured from.
void PositionSource::NewPosition() {
  const bool firstFix = m_firstFix;
  m_quietTicks = 0;
  m_aircraft.fixAgeSec = 0;
  m_aircraft.lost = false;
  m_everFixed = true;
  const double now = monotonicSec ? monotonicSec() : static_cast<double>(m_fixCount);
  ++m_fixCount;
  // A jump (a moved aircraft, a new flight) is no flown path: the trail breaks there.
  bool jump = false;
  if (!firstFix && !m_aircraft.trail.Points().empty()) {
    const position::TrailPoint& last = m_aircraft.trail.Points().back();
    const double nm =
        geo::RhumbCourseDistance(last.latDeg, last.lonDeg, m_aircraft.latitudeDeg, m_aircraft.longitudeDeg).distance;
    jump = nm * 3600.0 / std::max(now - last.timeSec, 1.0) > MotionFilter::kMaxGroundSpeedKt;
  }
  m_aircraft.trail.Add(now, m_aircraft.latitudeDeg, m_aircraft.longitudeDeg, firstFix || jump);
  if (firstFix) {
    m_firstFix = false;
    m_motion.Baseline(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg);
    m_lastDeriveSec = now;
    m_phase = SourcePhase::Fixed;
    if (m_reader) m_linkEstablished = true;  // the host starts the track timer on this fix
  }
  if (onPosition) onPosition(firstFix);
}

void PositionSource::OnTimer(int id) {
  if (id == kSyncTimer) {
    if (m_phase == SourcePhase::Sync && !m_reader) {
      const std::uint8_t sync = kSyncByte;
      m_port.Write(&sync, 1);
    }
  } else if (id == kTrackTimer) {
    DeriveTrack();
  } else if (id == kSimulateTimer) {
    Simulate();
  } else if (id == kWatchdogTimer) {
    Watchdog();
  }
}

void PositionSource::DeriveTrack() {
  if (onTrackTimer) onTrackTimer();
  // A lost link has no new positions: what it derived last stays.
  if (!m_simulated && m_phase != SourcePhase::Fixed) return;
  double elapsedSec = m_intervalSec;
  if (monotonicSec) {
    const double now = monotonicSec();
    elapsedSec = now - m_lastDeriveSec;
    m_lastDeriveSec = now;
  }
  m_motion.Step(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg, elapsedSec);
  const double variation =
      magneticVariation ? magneticVariation(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg) : 0.0;
  m_trackTrueDeg = m_motion.TrackTrueDeg();
  m_trackDeg = static_cast<std::int16_t>(WholeDegrees(m_trackTrueDeg + variation));
  m_groundSpeedExactKt = std::min(m_motion.GroundSpeedKt(), 32767.0);
  m_groundSpeedKt = static_cast<std::int16_t>(m_groundSpeedExactKt);
  m_aircraft.trackTrueDeg = m_trackTrueDeg;
  m_aircraft.groundSpeedKt = m_groundSpeedExactKt;
  if (onTrack) onTrack();
}

void PositionSource::Simulate() {
  // Both factors are about 1/60, turning knots into nautical miles per second: 150 kt gives about
  // 0.0417 nm a tick. Altitude is left alone.
  const double distanceNm = m_simSpeedKt * 0.016667 * (1.0 / 60.0);
  const geo::LatLon next = geo::RhumbDestination(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg,
                                                 m_simHeadingDeg, distanceNm);
  m_aircraft.latitudeDeg = next.lat;
  m_aircraft.longitudeDeg = next.lon;
  NewPosition();
}

}  // namespace gps
