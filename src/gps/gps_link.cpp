#include <algorithm>
#include <array>
#include <vector>

#include "geo/angles.h"
#include "geo/navigation.h"
#include "gps/gps_view.h"
#include "gps/serial_settings.h"

// The position source: the simulator link or the simulated flight, and the receiver timers.
namespace gps {

namespace {
constexpr double kStartLatDeg = 41.8542;
constexpr double kStartLonDeg = -87.60756944;
constexpr double kStartAltM = 1066.799965862401;
constexpr int kSyncPeriodMs = 100;
constexpr int kSimulatePeriodMs = 1000;
constexpr const char* kOpenFailed = "Cannot open communications port";
}  // namespace

void CGPSView::StartPositionSource() {
  m_restartTimer2 = false;
  m_firstFix = true;
  if (m_settings.modemBaud == 0) {
    m_sourceSimulated = true;
    m_linkEstablished = true;
    m_aircraft.latitudeDeg = kStartLatDeg;
    m_aircraft.longitudeDeg = kStartLonDeg;
    m_aircraft.altitudeM = kStartAltM;
    m_aircraft.receiving = true;
    m_simHeadingDeg = 40;
    m_simSpeedKt = 150;
    m_window.SetTimer(kSimulateTimer, kSimulatePeriodMs);
    return;
  }
  m_sourceSimulated = false;
  if (!OpenSimulatorPort()) return;
  m_aircraft.receiving = true;
  m_page = kPageFixNotReceived;
  m_engine.Start();
  m_window.SetTimer(kSyncTimer, kSyncPeriodMs);
  Refresh();
}

bool CGPSView::OpenSimulatorPort() {
  // A rate index without a rate (above 8 from the profile) is never opened.
  const std::optional<platform::LineSettings> line = LineSettingsOf(m_settings);
  if (!line || !m_port.Open(PortDeviceName(m_settings.modemPort), *line)) {
    m_window.MessageBox(kOpenFailed);
    return false;
  }
  m_port.SetReceiveNotify([this] { OnCommNotify(); });
  // Devices without modem lines (a pseudo-terminal) cannot raise DTR; the link goes on.
  m_port.SetDtr(true);
  return true;
}

void CGPSView::StopPositionSource() {
  if (!m_sourceSimulated) {
    if (m_page == kPageFixNotReceived) m_window.KillTimer(kSyncTimer);
    if (m_linkEstablished) m_window.KillTimer(kTrackTimer);
    m_port.SetReceiveNotify(nullptr);
    if (m_port.IsOpen()) {
      m_port.SetDtr(false);
      m_port.Close();
    }
  } else {
    m_window.KillTimer(kSimulateTimer);
    m_window.KillTimer(kTrackTimer);
  }
  m_linkEstablished = false;
  m_aircraft.receiving = false;
  m_page = kPageOff;
}

void CGPSView::FirstFix() {
  m_firstFix = false;
  m_prevLatDeg = m_aircraft.latitudeDeg;
  m_prevLonDeg = m_aircraft.longitudeDeg;
  m_prevAltM = m_aircraft.altitudeM;
  m_restartTimer2 = true;
  EnterPage(kPagePosition);
}

void CGPSView::OnCommNotify() {
  if (!m_port.IsOpen() || m_page < kPageFixNotReceived) return;
  std::array<std::uint8_t, kReadChunkBytes> bytes{};
  const std::size_t count = m_port.Read(bytes.data(), bytes.size());
  if (count == 0) return;
  std::vector<std::uint8_t> reply;
  const LinkEngine::Events events = m_engine.Receive(bytes.data(), count, reply);
  if (!reply.empty()) m_port.Write(reply.data(), reply.size());
  if (events.firstBytes && m_page == kPageFixNotReceived) {
    m_page = kPageLocating;
    m_window.KillTimer(kSyncTimer);
    Refresh();
  }
  if (events.handshakeComplete) {
    m_linkEstablished = true;
    m_page = kPageLocking;
    Refresh();
  }
  for (const FramePosition& p : events.positions) {
    m_aircraft.latitudeDeg = p.latitudeDeg;
    m_aircraft.longitudeDeg = p.longitudeDeg;
    m_aircraft.altitudeM = p.altitudeM;
    if (m_firstFix) {
      FirstFix();
    } else {
      Refresh();
    }
  }
}

void CGPSView::OnReceiverTimer(int id) {
  if (id == kSyncTimer) {
    if (m_page == kPageFixNotReceived) {
      const std::uint8_t sync = kSyncByte;
      m_port.Write(&sync, 1);
    }
  } else if (id == kTrackTimer) {
    if (onAircraftMoved) onAircraftMoved();
    const geo::CourseDistance cd = geo::RhumbCourseDistance(m_prevLatDeg, m_prevLonDeg, m_aircraft.latitudeDeg,
                                                            m_aircraft.longitudeDeg);
    const double variation = m_db.MagneticVariation(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg);
    m_trackDeg = static_cast<std::int16_t>(WholeDegrees(cd.course + variation));
    // A jump of the position (the status page, a new frame far away) must not overflow.
    const double speedKt = std::min(3600.0 / m_intervalSec * cd.distance, 32767.0);
    m_groundSpeedKt = static_cast<std::int16_t>(speedKt);
    m_prevLatDeg = m_aircraft.latitudeDeg;
    m_prevLonDeg = m_aircraft.longitudeDeg;
    m_prevAltM = m_aircraft.altitudeM;
    Refresh();
  } else if (id == kSimulateTimer) {
    const double distanceNm = m_simSpeedKt * 0.016667 * (1.0 / 60.0);
    const geo::LatLon next =
        geo::RhumbDestination(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg, m_simHeadingDeg, distanceNm);
    m_aircraft.latitudeDeg = next.lat;
    m_aircraft.longitudeDeg = next.lon;
    if (m_firstFix) {
      FirstFix();
    } else {
      Refresh();
    }
  }
}

}  // namespace gps
