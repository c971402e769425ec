#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "basemap/map_region.h"
#include "flightplan/auto_route.h"
#include "flightplan/waypoint_list.h"
#include "mapview/label_placement.h"
#include "mapview/map_commands.h"
#include "platform/commands.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "position/aircraft_position.h"
#include "prefs/app_settings.h"
#include "prefs/profile.h"
#include "mapview/map_hemisphere.h"
#include "mapview/quick_search.h"
#include "projection/projection.h"
#include "scenery/facility_database.h"

// The projected map window: set-up, coordinate pipeline and paint.
namespace mapview {

// A measured line the user draws; degrees and shifted plane metres of its two ends.
struct MapMarker {
  double latitude1 = 0.0, latitude2 = 0.0;
  double longitude1 = 0.0, longitude2 = 0.0;
  std::int32_t north1 = 0, north2 = 0;
  std::int32_t east1 = 0, east2 = 0;
  std::int16_t dragEnd = 0;
};

// Geographic bounds in millionths of a degree, in the order the view keeps them.
struct VisibleBounds {
  std::int32_t west = 0, east = 0, north = 0, south = 0;
};

// What the projection dialog answers (or the "Last" profile line restores).
struct ProjectionChoice {
  std::int16_t kind = projection::kLambertConformalConic;
  std::int16_t datum = 8;
  double stdLat1 = 0.0, stdLat2 = 0.0, midLat = 0.0, midLon = 0.0;  // degrees
  std::int16_t measurement = 0;  // 0 feet/NM, 1 metres/km
  platform::MapMode mapMode = platform::MapMode::HighMetric;  // or LowMetric, the coarse pages
  std::int16_t grid = 0;
};

// Shows the projection dialog with the defaults of the map and returns its answer.
using ProjectionDialog = std::function<ProjectionChoice(const ProjectionChoice& defaults)>;

// What the view reads from the application; every reference outlives the view.
struct MapViewContext {
  scenery::FacilityDatabase& database;
  const prefs::AppSettings& settings;
  const position::AircraftPosition& aircraft;
  prefs::Profile* profile = nullptr;          // receives the "Last" keys when set
  std::int64_t* mapMemoryTotal = nullptr;     // the program's running map-memory total (bytes)
  flightplan::WaypointList* waypoints = nullptr;  // the application-wide route; none draws no route
};

// How far from its facility's point a symbol with its label can draw: logical units either way
// along x and along y.
struct SymbolReach {
  int x = 0;
  int y = 0;
};

struct LayerReaches {
  SymbolReach ndb, vor, airport, aircraft;
  int pixels = 0;  // a few device pixels: antialiasing, thin pens, rounding
};

// The paint's shared objects: label metrics, page, scroll origin and the NDB pens (logical units).
struct PaintFrame {
  int textHeight = 0;     // h
  int charWidth = 0;      // w
  int pageWidth = 0;      // W, positive
  int pageHeight = 0;     // H, negative
  int originX = 0;
  int originY = 0;
  platform::Pen ndbNullPen, ndbThinPen, ndbThickPen;
  platform::Brush ndbFill;
  // The part of the page the paint can change; a facility whose reach stays off it is skipped.
  bool clipped = false;
  platform::LogicalBox clip;
  LayerReaches reach;
};

// Whether what is drawn within `reach` of `point` may change a pixel of the paint.
inline bool ReachesClip(const PaintFrame& frame, platform::Point point, SymbolReach reach) {
  if (!frame.clipped) return true;
  return point.x + reach.x >= frame.clip.left && point.x - reach.x <= frame.clip.right &&
         point.y - reach.y <= frame.clip.top && point.y + reach.y >= frame.clip.bottom;
}

// A label laid out by the paint and held back until every label is known, so that the
// decluttering can choose its place (logical units).
struct DeferredLabel {
  enum class Kind : std::uint8_t { Airport, Vor, Ndb } kind = Kind::Airport;
  int priority = 0;
  int x = 0, y = 0;      // the symbol's point
  int offsetRadius = 0;  // boxed labels: the distance of the box from the point
  int ownAngle = 315;    // the facility's own quadrant (degrees)
  int width = 0;         // the widest line
  int lineCount = 0;
  std::array<std::string, 4> lines;
};

inline constexpr int kMaxLatticeRows = 362;

// What the mouse is over. The facility kinds carry WaypointKind's numbers, so that a click in
// plot mode passes its kind straight on to the new waypoint.
enum class HitKind : std::int16_t {
  kNothing = static_cast<std::int16_t>(flightplan::WaypointKind::kPosition),
  kVor = static_cast<std::int16_t>(flightplan::WaypointKind::kVor),
  kNdb = static_cast<std::int16_t>(flightplan::WaypointKind::kNdb),
  kLom = static_cast<std::int16_t>(flightplan::WaypointKind::kLom),
  kAirport = static_cast<std::int16_t>(flightplan::WaypointKind::kAirport),
  kWaypoint = 6,
  kMarkerLine = 8,
  kMarkerEnd = 9,
};

// Mouse modes; at most one is on.
enum class MouseMode { None, Plot, Zoom, Markers };

// Keys the view handles itself; the host passes every other key on to its default handling.
enum class MapKey { PageUp, PageDown, Up, Down, Left, Right, Home, End, Delete, Other };

struct MapHit {
  HitKind kind = HitKind::kNothing;
  scenery::AirportRecord* airport = nullptr;
  scenery::VorRecord* vor = nullptr;
  scenery::NdbRecord* ndb = nullptr;  // an NDB or a locator
  flightplan::Waypoint* waypoint = nullptr;
  int marker = -1;
};

// What a left click asks the host to open: the information dialogs and the airport diagram live
// outside the view. For AirportDialog the host opens the diagram when the dialog closes with
// its "Diagram" button; AirportDiagram opens it at once.
struct MapClickAction {
  enum class Kind { None, AirportDialog, AirportDiagram, NavigationAid, Region } kind = Kind::None;
  const scenery::AirportRecord* airport = nullptr;
  const scenery::VorRecord* vor = nullptr;
  const scenery::NdbRecord* ndb = nullptr;
  std::int16_t navaidKind = 0;  // 1 VOR, 3 NDB, 4 locator
  const basemap::MapRegion* region = nullptr;
  std::int16_t measurement = 0;  // the view's units flag, for the dialogs and the diagram
};

class CMapView : public platform::CommandTarget {
 public:
  CMapView(platform::Window& window, const basemap::CMapDoc& document, MapViewContext context);
  ~CMapView() override;
  CMapView(const CMapView&) = delete;
  CMapView& operator=(const CMapView&) = delete;

  // Set-up, once when first shown. With `openingLast` the projection comes from the profile's
  // "Last"/"Projection" line (the dialog runs only when that line is missing). Returns false,
  // after telling the user, when the map file cannot be read.
  bool OnInitialUpdate(bool openingLast, const ProjectionDialog& dialog);
  // The projection defaults of a map with these bounds (degrees).
  static ProjectionChoice DefaultProjection(double westDeg, double eastDeg, double southDeg, double northDeg);

  void OnPrepareSurface(platform::Surface& surface) const;
  void OnDraw(platform::Surface& surface);
  void OnBeginPrinting() { m_printing = 1; }
  void OnEndPrinting() { m_printing = 0; }
  void OnSize(int clientWidthPx, int clientHeightPx);

  // Coordinate pipeline (logical units of the surface, metres of the plane).
  platform::Point ScrollOrigin() const;
  platform::Point FacilityToLogical(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, platform::Point origin) const;
  platform::Point ShiftedToLogical(std::int32_t northM, std::int32_t eastM, platform::Point origin) const;
  struct MapPosition {
    std::int32_t eastM = 0, northM = 0;
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
  };
  MapPosition DeviceToMap(platform::Point device) const;
  bool IsVisible(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;

  // Scale and scrolling used by the commands.
  void NormaliseScroll();
  void ShowScale();
  void FullPage();
  void SetScale(std::int32_t metresPerUnit);
  void CentreOn(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::int32_t metresPerUnit);

  // Read access for the window, the commands and tests.
  platform::MapMode MapModeValue() const { return m_mapMode; }
  std::int16_t Measurement() const { return m_measurement; }
  std::int32_t MetresPerUnit() const { return m_metresPerUnit; }
  std::int32_t FullPageScale() const { return m_fullPageScale; }
  std::int32_t ScaleStep() const { return m_scaleStep; }
  std::int32_t UnitsPerMetre() const { return m_unitsPerMetre; }
  std::int32_t PageWidth() const { return m_pageWidth; }
  std::int32_t PageHeight() const { return m_pageHeight; }
  std::int32_t MapWidth() const { return m_mapWidth; }
  std::int32_t MapHeight() const { return m_mapHeight; }
  std::int32_t NorthOffset() const { return m_northOffset; }
  std::int32_t EastOffset() const { return m_eastOffset; }
  std::int32_t PageExtentX() const { return m_pageExtentX; }
  std::int32_t PageExtentY() const { return m_pageExtentY; }
  std::int32_t ScrollX() const { return m_scrollX; }
  std::int32_t ScrollY() const { return m_scrollY; }
  double UnitsPerPixel() const { return m_unitsPerPixel; }
  double ZoomFactor() const { return m_zoomFactor; }
  const VisibleBounds& VisibleArea() const { return m_visibleBounds; }
  const projection::ProjectionParameters& Projection() const { return m_projection; }
  // The projection built from those parameters; invalid ones leave nothing to draw.
  const projection::Projection& Projector() const { return m_projector; }
  const basemap::MapRegion* Regions() const { return m_regions.get(); }
  std::int16_t GridSpacing() const { return m_gridSpacing; }
  bool GridProjected() const { return m_gridProjected != 0; }
  // The window's client size (pixels) and a scroll position set as it stands, kept in range.
  platform::Size ClientSizePx() const { return {m_clientWidth, m_clientHeight}; }
  void ScrollTo(std::int32_t scrollX, std::int32_t scrollY) {
    m_scrollX = scrollX;
    m_scrollY = scrollY;
    NormaliseScroll();
    m_window.Invalidate();
  }
  // The place under the middle of the window.
  MapPosition WindowCentre() const { return DeviceToMap({m_clientWidth / 2, m_clientHeight / 2}); }
  std::int16_t GridRowCount() const { return m_gridRowCount; }
  std::int16_t GridColumnCount() const { return m_gridColumnCount; }
  std::int16_t GridLatOrigin() const { return m_gridLatOrigin; }
  std::int16_t GridLonOrigin() const { return m_gridLonOrigin; }
  const std::vector<std::vector<projection::RunPoint>>& GridLattice() const { return m_gridLattice; }
  std::int16_t LabelHeightSmall() const { return m_labelHeightSmall; }
  std::int16_t LabelHeightMedium() const { return m_labelHeightMedium; }
  std::int16_t LabelHeightLarge() const { return m_labelHeightLarge; }
  std::int16_t AircraftRadius() const { return m_aircraftRadius; }
  std::int16_t WaypointSize() const { return m_waypointSize; }
  std::int32_t PickDistance() const { return m_pickDistance; }
  std::pair<std::int32_t, std::int32_t> AircraftDrawn() const { return m_aircraftDrawn; }
  std::int16_t Printing() const { return m_printing; }

  // Display state the commands set.
  void SetGridSpacing(std::int16_t halfDegrees) { m_gridSpacing = m_gridProjected ? halfDegrees : 0; }
  struct Layers {
    bool airports = false, vor = false, ndb = false, lom = false, waypoints = false,
         aircraft = false;
  };
  Layers Shown() const { return {m_showAirports, m_showVor, m_showNdb, m_showLom, m_showWaypoints, m_showAircraft}; }
  void Show(const Layers& layers);

  // Labels placed so that none covers another (on the screen; on paper only when asked).
  void SetDeclutter(bool onScreen, bool whenPrinting = false) {
    m_declutter = onScreen;
    m_declutterPrinting = whenPrinting;
  }
  bool Declutter() const { return m_declutter; }

  // Markers (kept here so the paint can draw them; the mouse handling fills them).
  void SetMarkers(const std::vector<MapMarker>& markers, std::int16_t current);

  // Aircraft refresh: invalidates the old and new symbol boxes and the trail's newest segment,
  // scrolls first when following and the aircraft nears the window's edge, and updates the
  // window.
  void RefreshAircraft();
  // A live source started: the aircraft is shown and followed (the user may turn either off).
  void OnLiveSourceStarted();
  void FollowAircraft(bool on);
  bool FollowingAircraft() const { return m_followAircraft; }
  // How near the window's edge (a fraction of its width or height) the aircraft may come
  // before a following map scrolls.
  static constexpr double kFollowMargin = 0.15;
  // The length of the track vector, in aircraft radii from the centre.
  static constexpr int kTrackVectorRadii = 5;

  // Mouse, keys and focus, as the host window receives them (device pixels, y downward).
  MapClickAction OnLButtonDown(platform::Point device, bool shift);
  void OnLButtonUp(platform::Point device);
  void OnMouseMove(platform::Point device);
  void OnRButtonDown(platform::Point device, bool shift);
  // Sets the cursor of the current mode (the arrow outside the modes).
  void OnSetCursor();
  // False when the key or character is left to the default handling.
  bool OnKeyDown(MapKey key, bool shift);
  bool OnChar(char character);
  // A scroll-bar request; Shift scrolls ten times as far. The contents move, panes 1 and 2
  // follow the mouse's last place and the window is updated at once.
  void OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb, bool shift);
  // Panes 0 and 3; the host makes this the application's active map view.
  void OnSetFocus();

  // The middle button drags the map in every mode; the left button keeps its meaning.
  void OnMButtonDown(platform::Point device);
  void OnMButtonUp(platform::Point device);
  bool Panning() const { return m_panning != 0; }
  // Whole wheel notches (positive away from the user): a tenth of the window each, sideways
  // on request; with Ctrl one zoom step each about the pointer, the point under it staying.
  void OnMouseWheel(platform::Point device, int notches, bool sideways, bool ctrl);
  // The scale at which the whole extent of the map fills the window.
  void FitWindow();
  // What the pointer rests on, for a tooltip: identifier, name, frequency, elevation and longest
  // runway of an airport, VOR, NDB, locator or waypoint; "" over anything else.
  std::string ToolTipAt(platform::Point device);
  // A quick-search choice: its layer on and the map centred on it at 1:500,000, as Find does,
  // with a ring around it on the screen for a few seconds (timer kChosenTimer).
  void GoTo(const SearchHit& hit);
  bool ChosenShown() const { return m_chosenShown; }
  void OnTimer(int id);
  static constexpr int kChosenTimer = 7;
  static constexpr int kChosenMs = 4000;

  // Picking at a position (millionths of a degree) and its shifted plane point (metres). Finding
  // a marker makes it current.
  MapHit HitTest(std::int32_t latMicroDeg, std::int32_t lonMicroDeg, std::int32_t eastShiftedM,
                 std::int32_t northShiftedM, bool shift);
  void SelectMarker(int index);
  void ShowMarkerCourse();
  // Turns one mode on and the others off (None: all off); drags in progress end.
  void SetMouseMode(MouseMode mode);
  MouseMode Mode() const;
  bool MarkersFull() const { return m_markersFull != 0; }
  std::int16_t MarkerCount() const { return m_markerCount; }
  std::int16_t CurrentMarker() const { return m_currentMarker; }
  const MapMarker& Marker(int index) const { return m_markers.at(static_cast<std::size_t>(index)); }
  bool DrawingMarker() const { return m_drawingMarker != 0; }
  bool DraggingEnd() const { return m_draggingEnd != 0; }
  bool DraggingWaypoint() const { return m_draggingWaypoint != 0; }
  bool ZoomDragging() const { return m_zoomDragging != 0; }
  std::int32_t ScrollXMax() const { return m_scrollXMax; }
  std::int32_t ScrollYMax() const { return m_scrollYMax; }

  const flightplan::AutoRouteOptions& AutoRoute() const { return m_autoRouteOptions; }

  // Commands of the map window (map_commands.cpp): the action and the update rule of every
  // MapCommand; false for an id the view does not handle.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  void SetDialogs(MapDialogs dialogs) { m_dialogs = std::move(dialogs); }
  // The modes (at most one is on) and what the commands read.
  std::int16_t PlotMode() const { return m_plotMode; }
  std::int16_t ZoomMode() const { return m_zoomMode; }
  std::int16_t MarkerMode() const { return m_markerMode; }
  const AirportFilter& AirportFilterValue() const { return m_airportFilter; }
  // Whether the airport filter hides the airport (airport layer and hit test).
  bool AirportHidden(const scenery::AirportRecord& airport) const;
  void SetAutoRouteOptions(const flightplan::AutoRouteOptions& options) {
    m_autoRouteOptions = options;
  }
  std::int16_t DragWaypointCount() const { return m_dragWaypointCount; }

  // Symbol routines, also used by the interaction.
  void DrawMarker(platform::Surface* surface, const MapMarker& marker, int index);
  // One waypoint and its leg from `previous` (logical), not-xor so that a second call erases
  // it. The first of a route draws no leg; `previous` and `first` are updated for the next.
  void DrawWaypoint(platform::Surface& surface, const flightplan::Waypoint& waypoint, platform::Point& previous,
                    bool& first);
  // The diamond of `m_waypointSize` at (x, y), logical units.
  void DrawWaypointDiamond(platform::Surface& surface, int x, int y, const platform::Pen& pen,
                           const platform::Brush& brush);

 private:
  // Set-up steps.
  void ApplyResolution();
  void ComputeExtentAndShift();
  void BuildLattice();
  void ComputeFullPage();

  // Paint steps.
  platform::Font LabelFont() const;
  void ComputeVisibleBounds(int pageWidth, int pageHeight, platform::Point origin);
  // The visible area narrowed to the part of the page a clipped paint can change.
  void ComputeCullBounds(const platform::LogicalBox& clip, int pageWidth, int pageHeight, platform::Point origin,
                         SymbolReach reach);
  // The geographic area of a box of the page (from `origin`); false when the projection has no
  // image for part of it.
  bool BoxArea(const platform::LogicalBox& box, platform::Point origin, VisibleBounds& area) const;
  LayerReaches SymbolReaches(platform::Surface& surface, const PaintFrame& frame) const;
  bool InCull(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;
  void DrawRegions(platform::Surface& surface, const PaintFrame& frame);
  void DrawGrid(platform::Surface& surface, const PaintFrame& frame);
  void DrawNdbLayer(platform::Surface& surface, const PaintFrame& frame, const std::vector<scenery::NdbRecord*>& list);
  void DrawNdbSymbol(platform::Surface& surface, const PaintFrame& frame, const scenery::NdbRecord& ndb, int radius);
  void DrawVorLayer(platform::Surface& surface, const PaintFrame& frame);
  void DrawAirportLayer(platform::Surface& surface, const PaintFrame& frame);
  void DrawRunways(platform::Surface& surface, const PaintFrame& frame, const scenery::AirportRecord& airport,
                   const platform::Pen& runwayPen, const platform::Pen& navyPen);
  void DrawWaypointLayer(platform::Surface& surface);
  void DrawMarkerLayer(platform::Surface& surface);
  void DrawAircraftLayer(platform::Surface& surface, const PaintFrame& frame);
  void DrawPageFrame(platform::Surface& surface, const PaintFrame& frame);
  void DrawChosen(platform::Surface& surface);
  // Degrees of grid convergence at a point: the direction of plane north seen from true north.
  double GridConvergenceDeg(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const;
  // The Find dialog for `kind`, then the found facility's layer on and the map centred on it.
  void FindAndCentre(int kind);

  // Labels.
  void DrawRoseNumber(platform::Surface& surface, int number, double angleRad, int x, int y, int radius);
  template <class Facility>
  void DrawLabelBox(platform::Surface& surface, const PaintFrame& frame, const Facility& facility, int x, int y,
                    int offsetRadius);
  void DrawAirportLabel(platform::Surface& surface, const PaintFrame& frame, const scenery::AirportRecord& airport,
                        int x, int y);

  PaintFrame MakeFrame(platform::Surface& surface) const;

  // Decluttering (map_declutter.cpp): the layers hand their labels over instead of drawing them.
  bool Decluttering() const { return m_printing ? m_declutterPrinting : m_declutter; }
  template <class Facility>
  DeferredLabel LayOutLabelBox(platform::Surface& surface, const Facility& facility, int x, int y, int c) const;
  DeferredLabel LayOutAirportLabel(platform::Surface& surface, const scenery::AirportRecord& airport, int x,
                                   int y) const;
  // The label's box in quadrant `angle`; false when it would leave the 16-bit range.
  bool LabelBoxAt(const PaintFrame& frame, const DeferredLabel& label, int angle, LabelRect& box) const;
  void DrawLaidOutLabel(platform::Surface& surface, const PaintFrame& frame, const DeferredLabel& label,
                        int angle) const;
  void DrawDeferredLabels(platform::Surface& surface, const PaintFrame& frame);
  void DeferAirportLabel(platform::Surface& surface, const scenery::AirportRecord& airport, int x, int y);
  template <class Facility>
  void DeferLabelBox(platform::Surface& surface, const Facility& facility, int x, int y, int c);

  // Interaction helpers.
  // DeviceToMap, when the point has a place on the earth the projection maps back to it.
  std::optional<MapPosition> PositionAt(platform::Point device) const;
  void ShowPosition(platform::Point device);
  void DrawDragGroup(platform::Surface& surface);
  void DeleteCurrentMarker();
  void ZoomAbout(std::int32_t eastShiftedM, std::int32_t northShiftedM, std::int64_t metresPerUnit);
  bool ZoomBoxShown() const;
  void DrawZoomBox();
  void EndZoomDrag();
  void RedrawAsCurrent(int index);
  void EndDrags();
  // Scrolls by whole pixels within the ranges; false when nothing moved.
  bool PanBy(int dxPx, int dyPx);
  void ZoomAtPointer(platform::Point device, int notches);

  platform::Window& m_window;
  const basemap::CMapDoc& m_document;
  MapViewContext m_context;

  platform::MapMode m_mapMode = platform::MapMode::HighMetric;
  std::int16_t m_measurement = 0;
  platform::Point m_lastPoint{};
  std::int16_t m_printing = 0;
  std::int16_t m_draggingEnd = 0, m_draggingWaypoint = 0;
  std::unique_ptr<basemap::MapRegion> m_regions;
  std::vector<platform::Point> m_pointBuffer;
  VisibleBounds m_visibleBounds;
  VisibleBounds m_cullBounds;  // of the paint under way
  std::int16_t m_gridProjected = 0;
  std::int16_t m_gridLonOrigin = 0, m_gridLatOrigin = 0;
  std::int16_t m_gridColumnCount = 0;
  std::int16_t m_gridRowCount = 0;
  std::vector<std::vector<projection::RunPoint>> m_gridLattice;  // shifted (N', E')
  std::int16_t m_gridSpacing = 0;
  std::int32_t m_pickDistance = 254;
  std::int32_t m_pageWidth = 20320, m_pageHeight = 26670;
  std::int32_t m_unitsPerMetre = 100000;
  std::int16_t m_labelHeightSmall = 211, m_labelHeightMedium = 282, m_labelHeightLarge = 352;
  platform::StandardCursor m_cursorPlot = platform::StandardCursor::Arrow,
                           m_cursorZoom = platform::StandardCursor::Arrow,
                           m_cursorMarker = platform::StandardCursor::Arrow,
                           m_cursorMarkerFull = platform::StandardCursor::Arrow;
  std::int16_t m_waypointSize = 100;
  std::int16_t m_aircraftRadius = 150;
  std::pair<std::int32_t, std::int32_t> m_aircraftDrawn{0, 0};  // (lat, lon) millionths of a degree
  std::array<MapMarker, 10> m_markers{};
  std::int16_t m_markerCount = 0, m_currentMarker = 0;
  // The dragged waypoint with its neighbours (when it has them).
  std::array<flightplan::Waypoint*, 3> m_dragWaypoints{};
  std::int16_t m_dragWaypointCount = 0, m_dragWaypointIndex = 0;
  flightplan::AutoRouteOptions m_autoRouteOptions;
  projection::ProjectionParameters m_projection;
  projection::Projection m_projector;  // built from m_projection whenever it is set
  GnomonicReach m_reach;               // likewise: the part of the earth the map shows
  struct {
    double west = 0.0, east = 0.0, south = 0.0, north = 0.0;  // degrees
  } m_mapBounds;
  std::int32_t m_mapHeight = 0, m_mapWidth = 0;
  std::int32_t m_northOffset = 0, m_eastOffset = 0;
  std::int32_t m_metresPerUnit = 1;
  std::int32_t m_fullPageScale = 1;
  std::int32_t m_scaleStep = 1;
  double m_zoomFactor = 1.0;
  std::int16_t m_clientHeight = 0, m_clientWidth = 0;
  std::int32_t m_scrollY = 0, m_scrollYMax = 0, m_pageExtentY = 0, m_scrollX = 0, m_scrollXMax = 0, m_pageExtentX = 0;
  double m_unitsPerPixel = 1.0;
  std::int16_t m_plotMode = 0, m_zoomMode = 0, m_drawingMarker = 0, m_markerMode = 0, m_markersFull = 0;
  // The zoom-mode drag: its box in device pixels, drawn not-xor while the button is held.
  std::int16_t m_zoomDragging = 0, m_zoomShift = 0;
  platform::Point m_zoomStart{}, m_zoomEnd{};
  // The middle-button drag and where the pointer was at its last step (device pixels).
  std::int16_t m_panning = 0;
  platform::Point m_panLast{};
  // The quick search's last choice (millionths of a degree), ringed while the flag is set.
  std::pair<std::int32_t, std::int32_t> m_chosen{0, 0};
  bool m_chosenShown = false;
  bool m_showAirports = false, m_showVor = false, m_showNdb = false, m_showLom = false,
       m_showWaypoints = false, m_showAircraft = false;
  bool m_followAircraft = false;
  double m_trailRefreshedSec = -1e300;  // the newest trail point the last refresh covered
  AirportFilter m_airportFilter{};
  MapDialogs m_dialogs;
  std::int64_t m_memoryAdded = 0;
  bool m_declutter = false, m_declutterPrinting = false;
  std::vector<DeferredLabel> m_deferredLabels;  // of the paint under way
};

// Draws the segment when part of it can lie on the page 0..W x H..0, cutting ends that leave
// the 16-bit range at the page border; returns whether the second end lies on the page.
bool DrawClippedSegment(platform::Surface& surface, const platform::Pen& pen, platform::Point from,
                        platform::Point to, int pageWidth, int pageHeight);

}  // namespace mapview
