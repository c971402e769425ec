/*
 * Runs the receiver's control side: power, page changes and which buttons work. The constructor
 * hooks the position source's callbacks to the view, so the source's events reach the window and
 * the host through it. PressButton checks m_enabled, then calls a handler; the page handlers set
 * their cursors and go through EnterPage, which stores m_page, may restart the track timer, sets
 * the buttons and redraws. Power on resets the source and shows standby, without starting the
 * source here.
 */
#include <cmath>

#include "geo/angles.h"
#include "geo/navigation.h"
#include "gps/gps_view.h"

namespace gps {

namespace {
// The buttons switched off with the power; power and help are left out, so they stay usable while
// the receiver is off.
constexpr int kTenButtons[] = {kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton,
                               kNextButton, kUpButton, kDownButton, kStatButton, kEntButton};
}  // namespace

CGPSView::CGPSView(platform::Window& window, platform::CommPort& port,
                   const scenery::FacilityDatabase& db, const flightplan::WaypointList& waypoints,
                   position::AircraftPosition& aircraft, prefs::AppSettings& settings)
    : m_window(window), m_db(db), m_waypoints(waypoints), m_aircraft(aircraft), m_settings(settings),
      m_source(window, port, aircraft) {
  m_source.magneticVariation = [this](double latDeg, double lonDeg) { return m_db.MagneticVariation(latDeg, lonDeg); };
  m_source.onPhase = [this](SourcePhase phase) { OnSourcePhase(phase); };
  m_source.onPosition = [this](bool firstFix) { OnSourcePosition(firstFix); };
  m_source.onTrackTimer = [this] {
    if (onAircraftMoved) onAircraftMoved();
  };
  m_source.onTrack = [this] { Refresh(); };
  m_source.onMessage = [this](const std::string& text) { m_window.MessageBox(text); };
  m_nearby.reserve(kNearbyCapacity);
  // Written straight to the map: the host cannot have set onEnableButton yet, so it has to ask
  // IsButtonEnabled for these first states.
  m_enabled[kPwrButton] = true;
  m_enabled[kHelpButton] = true;
  for (int id : kTenButtons) m_enabled[id] = false;
}

CGPSView::~CGPSView() {
  // This body runs before the members are destroyed, so the source is stopped while everything its
  // callbacks may touch still exists.
  if (m_page != kPageOff) StopPositionSource();
}

bool CGPSView::IsButtonEnabled(int id) const {
  const auto it = m_enabled.find(id);
  return it != m_enabled.end() && it->second;
}

void CGPSView::Enable(std::initializer_list<int> ids, bool enabled) {
  for (int id : ids) {
    m_enabled[id] = enabled;
    if (onEnableButton) onEnableButton(id, enabled);
  }
}

void CGPSView::Refresh() { m_window.Invalidate(); }

bool CGPSView::Simulated() const { return m_source.Simulated(); }

// Pages 5 to 8 (re)start timer 2 when asked to; the buttons of each page follow.
void CGPSView::EnterPage(std::int16_t page) {
  m_page = page;
  // The flag works once: the first of pages 5 to 8 to be entered restarts the timer and clears it.
  // The status page, 9, leaves it set for a later page.
  if (page >= kPagePosition && page <= kPageGoTo && m_restartTimer2) {
    m_source.RestartTrackTimer();
    m_restartTimer2 = false;
  }
  // Buttons that a case does not name keep their state. kStatButton is switched on by the position
  // page alone; the other cases leave it as they find it.
  switch (page) {
    case kPagePosition:
      Enable({kNavButton, kDestButton, kWptButton, kGoToButton, kStatButton}, true);
      // On this page these four work only while the source is simulated.
      Enable({kPrevButton, kNextButton, kUpButton, kDownButton}, m_source.Simulated());
      Enable({kEntButton}, false);
      break;
    case kPageDestination:
      Enable({kNavButton, kDestButton, kWptButton, kGoToButton}, true);
      Enable({kPrevButton, kNextButton, kUpButton, kDownButton, kEntButton}, false);
      break;
    case kPageWaypoints:
      Enable({kNavButton, kDestButton, kWptButton, kGoToButton, kUpButton, kDownButton, kEntButton}, true);
      Enable({kPrevButton, kNextButton}, false);
      break;
    case kPageGoTo:
      Enable({kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton, kNextButton, kEntButton}, true);
      Enable({kUpButton, kDownButton}, false);
      break;
    case kPageStatus:
      Enable({kNavButton, kDestButton, kWptButton, kGoToButton, kPrevButton, kNextButton, kUpButton,
              kDownButton, kEntButton}, true);
      break;
    default: break;
  }
  Refresh();
}

void CGPSView::OnPwr() {
  if (m_page != kPageOff) {
    StopPositionSource();
    m_page = kPageOff;
    for (int id : kTenButtons) Enable({id}, false);
    Refresh();
    return;
  }
  m_radiusNm = {30, 50, 50};
  m_source.Reset();
  m_dest = Destination{};
  m_wptDestIndex = -1;
  m_gotoDestIndex = -1;
  m_page = kPageStandby;
  m_standbyField = 1;
  Enable({kPrevButton, kNextButton, kUpButton, kDownButton, kEntButton}, true);
  Refresh();
}

void CGPSView::OnNav() { EnterPage(kPagePosition); }
void CGPSView::OnDest() { EnterPage(kPageDestination); }

void CGPSView::OnWpt() {
  if (m_dest.kind != kDestWaypoint) m_wptFirstRow = m_wptCursor = 0;
  // The list may have shrunk since the page was last shown.
  const int count = m_waypoints.Count();
  // With 3 waypoints left, a cursor at 5 moves to 2, and a first row of 4 then follows it to 2. An
  // empty list gives 0 for both.
  if (m_wptCursor >= count) m_wptCursor = count > 0 ? count - 1 : 0;
  if (m_wptFirstRow > m_wptCursor) m_wptFirstRow = m_wptCursor;
  EnterPage(kPageWaypoints);
}

void CGPSView::OnGoTo() {
  m_gotoSearched = false;
  m_subField = 1;
  m_gotoFirstRow = m_gotoCursor = 0;
  EnterPage(kPageGoTo);
}

void CGPSView::OnStat() {
  m_subField = 1;
  EnterPage(kPageStatus);
}

void CGPSView::OnHelp() {
  if (onHelp) onHelp();
}

bool CGPSView::PressButton(int id, bool shift) {
  // The handlers do not make this check themselves, so a direct call to OnNav, say, works even
  // while its button is disabled.
  if (!IsButtonEnabled(id)) return false;
  switch (id) {
    case kPwrButton: OnPwr(); break;
    case kNavButton: OnNav(); break;
    case kDestButton: OnDest(); break;
    case kWptButton: OnWpt(); break;
    case kGoToButton: OnGoTo(); break;
    case kStatButton: OnStat(); break;
    case kPrevButton: OnPrev(); break;
    case kNextButton: OnNext(); break;
    case kUpButton: OnUp(shift); break;
    case kDownButton: OnDown(shift); break;
    case kEntButton: OnEnt(); break;
    case kHelpButton: OnHelp(); break;
    default: return false;
  }
  return true;
}

int CGPSView::BearingTo(double latDeg, double lonDeg) const {
  const geo::CourseDistance cd =
      geo::GreatCircleCourseDistance(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg, latDeg, lonDeg);
  // Variation is positive west, so it is added, and it is taken at the aircraft, not at the
  // target. Course 350 with 15 west gives 365, which has to come out as 5.
  const double magnetic = cd.course + m_db.MagneticVariation(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg);
  return WholeDegrees(magnetic);
}

double CGPSView::DistanceTo(double latDeg, double lonDeg) const {
  return geo::GreatCircleCourseDistance(m_aircraft.latitudeDeg, m_aircraft.longitudeDeg, latDeg, lonDeg)
      .distance;
}

}  // namespace gps
