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
  m_aircraft.receiving = true;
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
    if (m_phase == SourcePhase::Sync) m_timers.KillTimer(kSyncTimer);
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
  m_phase = SourcePhase::Stopped;
}

void PositionSource::Reset() {
  m_intervalSec = 10;
  m_prevLatDeg = m_prevLonDeg = m_prevAltM = 0.0;
  m_trackDeg = 0;
  m_groundSpeedKt = 0;
  m_trackTrueDeg = 0.0;
  m_groundSpeedExactKt = 0.0;
}

void PositionSource::RestartTrackTimer() { m_timers.SetTimer(kTrackTimer, m_intervalSec * 1000); }

void PositionSource::EnterPhase(SourcePhase phase) {
  m_phase = phase;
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
  std::array<std::uint8_t, kReadChunkBytes> bytes{};
  for (int chunk = 0; chunk < kReadChunksPerNotify; ++chunk) {
    if (!m_port.IsOpen() || m_phase < SourcePhase::Sync) return;
    const std::size_t count = m_port.Read(bytes.data(), bytes.size());
    if (count == 0) return;
    ReadBatch(bytes.data(), count);
  }
}

void PositionSource::ReadBatch(const std::uint8_t* bytes, std::size_t count) {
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
  if (firstFix) {
    m_firstFix = false;
    m_prevLatDeg = m_aircraft.latitudeDeg;
    m_prevLonDeg = m_aircraft.longitudeDeg;
    m_prevAltM = m_aircraft.altitudeM;
    m_phase = SourcePhase::Fixed;
  }
  if (onPosition) onPosition(firstFix);
}

void PositionSource::OnTimer(int id) {
  if (id == kSyncTimer) {
    if (m_phase == SourcePhase::Sync) {
      const std::uint8_t sync = kSyncByte;
      m_port.Write(&sync, 1);
    }
  } else if (id == kTrackTimer) {
    DeriveTrack();
  } else if (id == kSimulateTimer) {
    Simulate();
  }
}

void PositionSource::DeriveTrack() {
  if (onTrackTimer) onTrackTimer();
  const geo::CourseDistance cd = geo::RhumbCourseDistance(
      m_prevLatDeg, m_prevLonDeg, m_aircraft.latitudeDeg, m_aircraft.longitudeDeg);
  const double variation =
      magneticVariation ? magneticVariation(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg) : 0.0;
  m_trackTrueDeg = cd.course;
  m_trackDeg = static_cast<std::int16_t>(WholeDegrees(cd.course + variation));
  // A jump of the position (the status page, a new frame far away) must not overflow.
  m_groundSpeedExactKt = std::min(3600.0 / m_intervalSec * cd.distance, 32767.0);
  m_groundSpeedKt = static_cast<std::int16_t>(m_groundSpeedExactKt);
  m_prevLatDeg = m_aircraft.latitudeDeg;
  m_prevLonDeg = m_aircraft.longitudeDeg;
  m_prevAltM = m_aircraft.altitudeM;
  if (onTrack) onTrack();
}

void PositionSource::Simulate() {
  const double distanceNm = m_simSpeedKt * 0.016667 * (1.0 / 60.0);
  const geo::LatLon next = geo::RhumbDestination(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg,
                                                 m_simHeadingDeg, distanceNm);
  m_aircraft.latitudeDeg = next.lat;
  m_aircraft.longitudeDeg = next.lon;
  NewPosition();
}

}  // namespace gps
