#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flightplan/waypoint_list.h"
#include "gps/link_engine.h"
#include "gps/nmea.h"
#include "gps/position_source.h"
#include "platform/comm_port.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "position/aircraft_position.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

// The "Strella 2000" receiver: its pages and buttons, the position source that feeds it, and
// its display drawn on a surface.
namespace gps {

// Control ids of dialog 125.
enum ButtonId : int {
  kDisplayId = 1159,
  kNavButton = 1181,
  kWptButton = 1182,
  kGoToButton = 1183,
  kNextButton = 1184,
  kPrevButton = 1185,
  kUpButton = 1186,
  kDownButton = 1187,
  kEntButton = 1188,
  kDestButton = 1190,
  kPwrButton = 1151,
  kStatButton = 1152,
  kHelpButton = 1163,
};

// Page states.
enum Page : std::int16_t {
  kPageOff = 0,
  kPageStandby = 1,
  kPageFixNotReceived = 2,
  kPageLocating = 3,
  kPageLocking = 4,
  kPagePosition = 5,
  kPageDestination = 6,
  kPageWaypoints = 7,
  kPageGoTo = 8,
  kPageStatus = 9,
};

// Destination kinds.
enum DestinationKind : std::int16_t {
  kDestNone = 0, kDestAirport = 1, kDestVor = 2, kDestNdb = 3, kDestWaypoint = 5,
};

struct Destination {
  std::int16_t kind = kDestNone;
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  std::string name;
  std::int32_t frequency = 0;  // as the record stores it
};

// One entry of the nearby list; kind 5 airport, 1 VOR, 3 NDB.
struct NearbyEntry {
  std::int16_t kind = 0;
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  std::string name;
  std::int32_t frequency = 0;
};

// The receiver's name of the waypoint at `index` (from 0) of the route: an airport's identifier
// cut to 7 characters, another facility's identifier, or for a plain position its place in the
// route, "WP001" for the first (as the GPX export numbers it). The waypoint page, the
// destination page and the NMEA leg all name it so.
std::string DisplayName(const flightplan::Waypoint& waypoint, int index);

inline constexpr std::size_t kNearbyCapacity = 100;
inline constexpr int kWaypointRows = 7;
inline constexpr int kGoToRows = 6;

// The display (control 1159), pixels of the Text mapping mode.
inline constexpr int kDisplayWidth = 232;
inline constexpr int kDisplayHeight = 160;
inline constexpr int kDisplayMargin = 3;

class CGPSView {
 public:
  CGPSView(platform::Window& window, platform::CommPort& port, const scenery::FacilityDatabase& db,
           const flightplan::WaypointList& waypoints, position::AircraftPosition& aircraft,
           prefs::AppSettings& settings);
  CGPSView(const CGPSView&) = delete;
  CGPSView& operator=(const CGPSView&) = delete;
  // Closing the window stops the position source when the receiver is on.
  ~CGPSView();

  // Buttons. `shift` is whether Shift is held down.
  void OnPwr();
  void OnNav();
  void OnDest();
  void OnWpt();
  void OnGoTo();
  void OnStat();
  void OnPrev();
  void OnNext();
  void OnUp(bool shift = false);
  void OnDown(bool shift = false);
  void OnEnt();
  void OnHelp();
  // Dispatches by control id; false for an unknown or disabled button.
  bool PressButton(int id, bool shift = false);
  bool IsButtonEnabled(int id) const;

  // The position source, driven through the window's timers and the port.
  void StartPositionSource();
  bool OpenSimulatorPort();
  void StopPositionSource();
  void OnCommNotify();
  void OnReceiverTimer(int id);

  // Draws the display into the rectangle (left, top)-(left + kDisplayWidth, top +
  // kDisplayHeight) of a Text-mode surface.
  void OnDraw(platform::Surface& surface, platform::Point origin = {0, 0});

  // Set by the host.
  std::function<void()> onAircraftMoved;       // every map view redraws its aircraft
  std::function<void()> onFix;                 // a new position from the source
  std::function<void()> onLiveSourceStarted;   // a link (not the simulated flight) started
  std::function<void(int id, bool enabled)> onEnableButton;
  std::function<void()> onHelp;                // opens the receiver's help topic

  // State, for the host and tests.
  std::int16_t PageState() const { return m_page; }
  std::int16_t StandbyField() const { return m_standbyField; }
  std::int16_t SubField() const { return m_subField; }
  std::int16_t RadiusNm(int category) const { return m_radiusNm[static_cast<std::size_t>(category - 1)]; }
  std::int16_t IntervalSec() const { return m_source.IntervalSec(); }
  std::int16_t TrackDeg() const { return m_source.TrackDeg(); }
  std::int16_t GroundSpeedKt() const { return m_source.GroundSpeedKt(); }
  std::int16_t SimulatedHeadingDeg() const { return m_source.SimulatedHeadingDeg(); }
  std::int16_t SimulatedSpeedKt() const { return m_source.SimulatedSpeedKt(); }
  const Destination& CurrentDestination() const { return m_dest; }
  const std::vector<NearbyEntry>& NearbyList() const { return m_nearby; }
  bool GoToSearched() const { return m_gotoSearched; }
  bool GoToListFull() const { return m_gotoFull; }
  int GoToFirstRow() const { return m_gotoFirstRow; }
  int GoToCursor() const { return m_gotoCursor; }
  int WaypointFirstRow() const { return m_wptFirstRow; }
  int WaypointCursor() const { return m_wptCursor; }
  bool LinkEstablished() const { return m_source.LinkEstablished(); }
  bool RestartTrackTimer() const { return m_restartTimer2; }
  // The live link went quiet after a fix: the first page says so until the next fix.
  bool SignalLost() const { return m_signalLost; }
  const PositionSource& Source() const { return m_source; }
  // The steady clock the source measures track and speed (and the trail) by.
  void SetSourceClock(std::function<double()> monotonicSec) { m_source.monotonicSec = std::move(monotonicSec); }
  const LinkEngine& Engine() const { return m_source.Engine(); }

  // The leg from where the aircraft was when the destination was chosen to the destination, for
  // the NMEA RMB sentence; none without a destination.
  std::optional<NmeaLeg> DestinationLeg() const;

  // Bearing (degrees magnetic, whole, in [0, 360)) and great-circle distance (nm) from the
  // aircraft.
  int BearingTo(double latDeg, double lonDeg) const;
  double DistanceTo(double latDeg, double lonDeg) const;

 private:
  void EnterPage(std::int16_t page);
  void Enable(std::initializer_list<int> ids, bool enabled);
  void Refresh();
  void OnSourcePhase(SourcePhase phase);
  void OnSourcePosition(bool firstFix);
  bool Simulated() const;
  void BuildNearbyList();
  void ChooseWaypoint();
  void ChooseNearby();
  bool IsNearbyDestination(int index) const;
  void StepStatus(int direction, bool shift);
  void MoveCursor(int& cursor, int& firstRow, int count, int rows, int direction);

  // Painting, one function per page.
  void PaintStandby(platform::Surface& s, platform::Point o);
  void PaintProgress(platform::Surface& s, platform::Point o);
  void PaintPosition(platform::Surface& s, platform::Point o);
  void PaintDestination(platform::Surface& s, platform::Point o);
  void PaintWaypoints(platform::Surface& s, platform::Point o);
  void PaintGoTo(platform::Surface& s, platform::Point o);
  void PaintStatus(platform::Surface& s, platform::Point o);
  void PaintListRow(platform::Surface& s, platform::Point o, int y, bool cursor, bool inverted,
                    const std::string& name, double latDeg, double lonDeg);
  void PaintText(platform::Surface& s, platform::Point at, const std::string& text, bool inverted);
  void MeasureDisplay(platform::Surface& s);

  platform::Window& m_window;
  const scenery::FacilityDatabase& m_db;
  const flightplan::WaypointList& m_waypoints;
  position::AircraftPosition& m_aircraft;
  prefs::AppSettings& m_settings;

  std::int16_t m_page = kPageOff;
  std::int16_t m_standbyField = 1;  // 1 baud, 2 port, 3 flow
  std::int16_t m_subField = 1;
  std::array<std::int16_t, 3> m_radiusNm{30, 50, 50};  // airports, VORs, NDBs
  Destination m_dest;
  double m_legFromLatDeg = 0.0, m_legFromLonDeg = 0.0;  // the aircraft when m_dest was chosen
  int m_wptFirstRow = 0;
  int m_wptCursor = 0;
  int m_wptDestIndex = -1;
  bool m_gotoSearched = false;
  int m_gotoCount = 0;
  bool m_gotoFull = false;
  int m_gotoFirstRow = 0;
  int m_gotoCursor = 0;
  int m_gotoDestIndex = -1;
  std::vector<NearbyEntry> m_nearby;

  PositionSource m_source;
  bool m_restartTimer2 = false;  // the position pages (re)start the track timer
  bool m_signalLost = false;

  std::map<int, bool> m_enabled;

  // Display metrics, measured on the first paint (display units).
  bool m_measured = false;
  int m_largeHeight = 0, m_widestDigit = 0, m_averageDigit = 0;
  int m_brgWidth = 0, m_hdgWidth = 0, m_bearingWidth = 0, m_dstWidth = 0, m_gsWidth = 0;
};

}  // namespace gps
