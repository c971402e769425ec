#include "gps/gps_view.h"

// The receiver's side of its position source: the progress pages of the link and the position
// page on the first fix.
namespace gps {

void CGPSView::StartPositionSource() {
  m_restartTimer2 = false;
  m_signalLost = false;
  if (m_source.Start(m_settings) && !m_source.Simulated() && onLiveSourceStarted) onLiveSourceStarted();
}

bool CGPSView::OpenSimulatorPort() { return m_source.OpenPort(m_settings); }

void CGPSView::StopPositionSource() {
  m_source.Stop();
  m_page = kPageOff;
}

void CGPSView::OnCommNotify() { m_source.OnCommNotify(); }

void CGPSView::OnReceiverTimer(int id) { m_source.OnTimer(id); }

void CGPSView::OnSourcePhase(SourcePhase phase) {
  switch (phase) {
    case SourcePhase::Sync: m_page = kPageFixNotReceived; break;
    case SourcePhase::Handshake: m_page = kPageLocating; break;
    case SourcePhase::Locking: m_page = kPageLocking; break;
    // The port gave up after the start: back where it can be tried again.
    case SourcePhase::Stopped: m_page = kPageStandby; break;
    // No fix for a while: the last position is not shown as the aircraft's.
    case SourcePhase::Lost:
      m_signalLost = true;
      m_page = kPageFixNotReceived;
      break;
    default: return;
  }
  Refresh();
}

void CGPSView::OnSourcePosition(bool firstFix) {
  if (onFix) onFix();
  if (!firstFix) {
    Refresh();
    return;
  }
  m_restartTimer2 = true;
  m_signalLost = false;
  EnterPage(kPagePosition);
}

}  // namespace gps
