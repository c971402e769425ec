#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chartlook/chart_page.h"
#include "geo/navigation.h"
#include "plate/options_dialog.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "scenery/facility_database.h"

// The ILS / localizer approach plate: set-up, paint, holding pattern and the arithmetic of its
// interaction. Page coordinates are 0.001 inch (high English), y upward, the page at negative y.
namespace plate {

// What the map document hands the plate: the approach's airport, runway, ILS and end.
struct PlateSubject {
  const scenery::AirportRecord* airport = nullptr;
  const scenery::RunwayRecord* runway = nullptr;
  const scenery::IlsRecord* ils = nullptr;
  bool end1 = true;  // lands on end 1 of the runway
};

// A rectangle in logical units (top > bottom: y grows upward).
struct LogicalBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const LogicalBox&) const = default;
};

// The six page points along the approach course: A..B the outer marker's gap, C..D and F..E
// the places of the two course numbers.
struct ProcedurePoints {
  platform::Point a, b, c, d, e, f;
};

// The holding pattern's page points.
struct HoldingGeometry {
  platform::Point g;                 // outer turn point
  std::array<platform::Point, 4> h;  // outbound leg H1..H4
  platform::Point label;             // "1 min"
  LogicalBox turn1, turn2;
  platform::Point turn1Start, turn1End, turn2Start, turn2End;
  LogicalBox hitBox;
};

inline constexpr int kPageWidth = chartlook::kChartPageWidth;    // 0.001 inch
inline constexpr int kPageHeight = chartlook::kChartPageHeight;  // 0.001 inch
inline constexpr char kDegreeSign = '\xB0';

// Keys the plate handles itself; the others get the window's default handling.
enum class PlateKey { PageUp, PageDown, End, Home, Left, Right, Up, Down, Other };

// Curvature correction (feet) of a distance in nautical miles.
double Curvature(double distanceNm);

class CIAPView {
 public:
  CIAPView(platform::Window& window, const scenery::FacilityDatabase& database);

  // Whether a plate can be set up for `subject`: it names an airport, a runway and an ILS.
  static bool CanOpen(const PlateSubject& subject);
  // The set-up of a newly opened plate; false (and nothing set up) when CanOpen is false.
  bool OnInitialUpdate(const PlateSubject& subject);
  void OnPrepareSurface(platform::Surface& surface) const;
  void OnDraw(platform::Surface& surface);

  // Display menu: "&Holding Procedure" toggles; checked when shown.
  void OnHoldingProcedure();
  bool HoldingChecked() const { return m_holdShown; }
  // The side flip: a Shift-click inside the holding pattern's box.
  void OnLButtonDown(platform::Point devicePoint, bool shift);
  // "Set FAF and DH": the values the dialog opens with, and what OK applies (feet).
  int DialogDh() const;
  int DialogFafAltitude() const;
  void OnSetFafAndDh(std::int16_t dhFeet, std::int16_t fafAltitudeFeet);
  // The values the plate can draw: a fix above the field whose cross still stands on the
  // profile's ground line, and a decision height between the ground and the fix.
  FafDhLimits DialogLimits() const;
  // The plan view's frame, inside its lines: its contents are clipped to it.
  static platform::LogicalBox PlanViewInside();
  // Latitude and longitude under the pointer into status panes 1 and 2.
  void OnMouseMove(platform::Point devicePoint);
  void OnSetFocus();
  // Scrolling over the page: the client size, the scroll bars, the keys and the right button,
  // which recentres on the point clicked. Positions are device pixels of the page.
  void OnSize(int clientWidthPx, int clientHeightPx);
  void OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb);
  bool OnKeyDown(PlateKey key);
  void OnRButtonDown(platform::Point devicePoint);
  // The middle button drags the page under the pointer; the wheel scrolls a tenth of the
  // client per notch (positive away from the user), sideways on request.
  void OnMButtonDown(platform::Point devicePoint);
  void OnMButtonUp() { m_panning = false; }
  bool Panning() const { return m_panning; }
  void OnMouseWheel(int notches, bool sideways);
  // Ctrl+wheel: the page seen one magnification step larger (positive notches) or smaller per
  // notch, from its own size up to eight times it; the page point under the pointer stays.
  void OnZoomWheel(platform::Point devicePoint, int notches);
  double Magnification() const { return m_magnification; }
  platform::Point ScrollPosition() const { return {m_scrollX, m_scrollY}; }
  // The largest scroll position of a bar: the page's device size less the client's, or 0.
  int ScrollMax(platform::ScrollBar bar) const;
  platform::Point PageDevice() const { return m_pageDevice; }
  void OnBeginPrinting() { m_printing = 1; }
  void OnEndPrinting() { m_printing = 0; }
  bool Printing() const { return m_printing != 0; }
  // The position the pointer readout shows for a logical page point (degrees).
  geo::LatLon PagePointPosition(platform::Point logical) const;

  // Set-up results, for the CLI and tests.
  double Course() const { return m_course; }
  double GsAngle() const { return m_gsAngle; }
  double Dh() const { return m_dh; }
  double FafAltitude() const { return m_fafAltitude; }
  bool FafComputed() const { return m_fafComputed != 0; }
  geo::LatLon Faf() const { return {m_faf.lat, m_faf.lon}; }
  geo::LatLon RunwayEnd() const { return m_runwayEnd; }
  // "KORD ILS RWY 27L": the airport's identifier (else its name) and the approach's runway end.
  std::string ApproachTitle() const;
  geo::LatLon Threshold() const { return m_threshold; }
  geo::LatLon GsRef() const { return m_gsRef; }
  geo::LatLon PlanCenter() const { return m_planCenter; }
  double Displacement() const { return m_displacement; }
  double EndVariation() const { return m_endVariation; }
  double PlanUnitsPerFoot() const { return m_planUnitsPerFoot; }
  double PlanUnitsPerNm() const { return m_planUnitsPerNm; }
  double HoldSide() const { return m_holdSide; }
  int CourseEscapement() const { return m_courseEscapement; }
  int ApproachNumber() const { return m_approachNumber; }
  char ApproachSide() const { return m_approachSide; }
  const scenery::NdbRecord* Locator() const { return m_pLocator; }
  int LocatorKind() const { return m_locatorKind; }
  const scenery::NdbRecord* ApproachNdb() const { return m_pApproachNdb; }
  int VorCount() const { return m_vorCount; }
  const scenery::VorRecord* Vor(int i) const { return m_vors[static_cast<std::size_t>(i)]; }
  const scenery::VorRecord* AirportVor() const { return m_pAirportVor; }
  const ProcedurePoints& Procedure() const { return m_procedure; }
  const HoldingGeometry& Holding() const { return m_holding; }
  platform::Point MapRefPoint() const { return m_mapRefPoint; }
  platform::Point PlanPoint(double latDeg, double lonDeg) const;
  std::string StatusScale() const;

 private:
  // Set-up steps.
  void FindLocator();
  void FindApproachNdb();
  void FindVors();
  void FindFaf();
  void ComputeProcedurePoints();
  void ComputeHoldingGeometry();
  void ShowStatus();
  platform::DeviceRect HitBoxDevice();
  // Scrolling.
  void MeasurePage();
  void UpdateScrollBars();
  void ScrollTo(platform::ScrollBar bar, int position);
  void RefreshPointer();

  // Paint steps.
  void PaintTitleBlock(platform::Surface& surface);
  void PaintPlanView(platform::Surface& surface);
  void PaintCourse(platform::Surface& surface);
  void PaintNavaidLabels(platform::Surface& surface);
  void PaintProfile(platform::Surface& surface);
  void PaintGlideSlopeBlock(platform::Surface& surface, int x0Sign);
  void PaintFixes(platform::Surface& surface, int groundX, int direction);
  void PaintTimingTable(platform::Surface& surface);
  void DrawHolding(platform::Surface& surface);
  int VorLabelAngle(const scenery::VorRecord& vor, platform::Point vorPoint) const;
  int UsualVorLabelAngle(const scenery::VorRecord& vor, platform::Point vorPoint) const;
  // Layout of the plan view's texts: whether a box or a stroke (a segment thickened by
  // `halfWidth`) touches a VOR's rose, and the placements that keep the localizer's label and
  // the course numbers off the roses.
  bool HitsRose(const LogicalBox& box) const;
  bool HitsRose(platform::Point from, platform::Point to, double halfWidth) const;
  void PlaceLocalizerLabel();
  void KeepCourseNumbersOffRoses();

  struct ProfileFix {
    int kind = 0;  // 1 computed fix, 4 inner, 5 middle, 6 outer marker, 0 runway end
    geo::LatLon position;
  };
  struct DmeSource {
    bool present = false;
    geo::LatLon position;
    std::string ident;
  };
  DmeSource FindDmeSource() const;
  void DrawProfileFix(platform::Surface& surface, platform::Point ground, const ProfileFix& fix, int direction,
                      int heightUnits, const ProfileFix*& previous);
  int ProfileFixX(platform::Point ground, const ProfileFix& fix, int direction) const;

  platform::Window& m_window;
  const scenery::FacilityDatabase& m_database;

  const scenery::AirportRecord* m_pAirport = nullptr;
  const scenery::RunwayRecord* m_pRunway = nullptr;
  const scenery::IlsRecord* m_pIls = nullptr;
  std::int16_t m_bEnd1 = 1;
  int m_approachNumber = 0;
  char m_approachSide = '\0';
  double m_course = 0.0;   // true degrees
  double m_gsAngle = 3.0;  // degrees
  geo::LatLon m_runwayEnd;
  double m_endVariation = 0.0;  // degrees, positive west
  double m_dh = 200.0;          // feet above the ground
  double m_fafAltitude = 0.0;   // feet above sea level
  double m_fieldElevationFt = 0.0;
  geo::LatLon m_gsRef;
  double m_displacement = 0.0;  // feet
  geo::LatLon m_threshold;
  const scenery::NdbRecord* m_pLocator = nullptr;
  int m_locatorKind = 0;
  const scenery::NdbRecord* m_pApproachNdb = nullptr;
  std::array<const scenery::VorRecord*, 5> m_vors{};
  int m_vorCount = 0;
  const scenery::VorRecord* m_pAirportVor = nullptr;
  geo::LatLon m_fix;
  double m_planRadius = 10.0;  // nm
  geo::LatLon m_mapRef;
  double m_legNm = 1.0;
  geo::LatLon m_planCenter;
  double m_planUnitsPerFoot = 1.0;
  double m_planUnitsPerNm = 1.0;
  double m_profileUnitsPerFoot = 625.0 / 5280.0;
  platform::Point m_planOrigin{4000, 4000};
  std::int16_t m_fafComputed = 0;
  struct {
    double lat = 0.0, lon = 0.0;  // whole millionths of a degree, as degrees
  } m_faf;
  int m_courseEscapement = 0;  // tenths of a degree
  platform::Font m_courseFont;
  platform::Size m_courseTextSize;  // " 000*" in m_courseFont
  platform::Point m_mapRefPoint, m_legEndPoint, m_ndbPoint, m_localizerPoint;
  std::array<platform::Point, 5> m_vorPoints{};
  int m_vorSymbolSize = 0;
  double m_locLabelAngle = 0.0;  // degrees
  double m_holdSide = 90.0;
  double m_markerRadius = 0.0, m_markerHalfAngle = 30.0, m_markerChordOffset = 0.0;
  std::int16_t m_printing = 0;
  bool m_holdShown = false;
  platform::Point m_lastPointer{0, 0};  // device pixels of the client area
  bool m_panning = false;
  double m_magnification = 1.0;  // of the window's view of the page; paper is not affected
  platform::Point m_panLast{};          // where the middle-button drag last was
  platform::Size m_client{};            // pixels
  platform::Point m_pageDevice{};       // the page's size in device pixels
  platform::Size m_lineDevice{}, m_pageStepDevice{};
  int m_scrollX = 0, m_scrollY = 0;     // device pixels of the page at the client's corner
  ProcedurePoints m_procedure;
  HoldingGeometry m_holding;
  LogicalBox m_elevationBox;
};

}  // namespace plate
