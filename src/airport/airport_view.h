#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chartlook/chart_page.h"
#include "geo/navigation.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

// The airport diagram: one airport drawn to scale on a fixed page of 8000 x 10500 logical units
// of 0.001 inch, y growing upward (page points have negative y).
namespace airport {

inline constexpr int kPageWidth = chartlook::kChartPageWidth;    // 0.001 inch
inline constexpr int kPageHeight = chartlook::kChartPageHeight;  // 0.001 inch
inline constexpr int kMinScale = 100;      // feet per inch
inline constexpr int kPickSlopPixels = 4;  // a runway answers this close to its outline
inline constexpr int kMaxScale = 32700;    // feet per inch, the largest multiple of 100 in 16 bits
inline constexpr std::uint16_t kLoadNoLabel = 0x0800;

// Commands of the diagram's menu.
enum DiagramCommand : int {
  kCmdApproachLights = 32797,
  kCmdDisplaced = 32796,
  kCmdLocalizer = 32805,
  kCmdGlideSlope = 32804,
  kCmdBothIls = 32785,
  kCmdZoomIn = 32771,
  kCmdZoomOut = 32772,
  kCmdZoomTo = 32773,
  kCmdFullPage = 32774,
};

// What an update handler says of a command.
struct CommandState {
  bool enabled = true;
  bool checked = false;
  std::string text;  // empty: the menu keeps its text
};

// Keys the view handles itself.
enum class DiagramKey { PageUp, PageDown, End, Home, Left, Right, Up, Down, Other };

// What a left click asks the host to open.
struct ClickAction {
  enum class Kind { None, NavigationAid, RunwayDialog, ApproachPlate } kind = Kind::None;
  const scenery::IlsRecord* ils = nullptr;        // NavigationAid, ApproachPlate
  int navaidKind = 0;                             // 2 localizer, 7 glide slope
  const scenery::RunwayRecord* runway = nullptr;  // RunwayDialog, ApproachPlate
  int end = 0;                                    // ApproachPlate: 1 or 2
};

// Logical units of the diagram page.
using platform::Point;

class CAirportView {
 public:
  CAirportView(platform::Window& window, const scenery::FacilityDatabase& database, const prefs::AppSettings& settings);
  CAirportView(const CAirportView&) = delete;
  CAirportView& operator=(const CAirportView&) = delete;

  // Set-up, once: the airport and units flag the opener stored (0 feet, 1 metres).
  void OnInitialUpdate(const scenery::AirportRecord& airportRecord, int units);
  void OnPrepareSurface(platform::Surface& surface) const;
  void OnDraw(platform::Surface& surface);
  void OnSize(int clientWidthPx, int clientHeightPx) { m_client = {clientWidthPx, clientHeightPx}; }

  // Geographic position (degrees) to page point.
  Point PositionToPage(double latDeg, double lonDeg) const;
  // Page point at `alongFt` along `directionRad` from `centre` and `lateralFt` to its left
  // (positive) or right (negative), feet scaled by the current scale.
  Point RunwayLocal(Point centre, double directionRad, double alongFt, double lateralFt) const;
  // The same with distances already in logical units.
  static Point LocalOffset(Point centre, double directionRad, double along, double lateral);
  // Direction toward end 2 (theta) and toward end 1 (phi), radians.
  static double TowardEnd2(const scenery::RunwayRecord& runway);
  static double TowardEnd1(const scenery::RunwayRecord& runway);
  // Feet of approach lights laid out beyond a runway end.
  int ApproachLightLength(int type, int flashers) const;

  // Interaction.
  CommandState OnUpdateCommand(int command) const;
  // Returns false for a command the view does not handle. Zoom To takes `zoomToScale`.
  bool OnCommand(int command, int zoomToScale = 0);
  // Character keys: "+"/"=" zoom in, "-"/"_" zoom out; false for default handling.
  bool OnChar(char character);
  // Shift with the arrows moves the drawing; without, the host scrolls. False for default handling.
  bool OnKeyDown(DiagramKey key, bool shift);
  void OnMouseMove(Point device);
  // The geographic position (degrees) under a page point.
  geo::LatLon PageToPosition(Point logical) const;
  ClickAction OnLButtonDown(Point logical, bool shift);
  void OnSetFocus();
  // Ctrl+wheel: one zoom step per notch (positive zooms in) about a page point, which keeps its
  // place on the page. False when the scale is already at its limit.
  bool ZoomAbout(Point logical, int notches);

  // Read access for the host and tests.
  const scenery::AirportRecord* Airport() const { return m_pAirport; }
  int Scale() const { return m_scale; }
  int FullScale() const { return m_fullScale; }
  int OriginX() const { return m_originX; }
  int OriginY() const { return m_originY; }
  double CenterLat() const { return m_centerLat; }
  double CenterLon() const { return m_centerLon; }
  double Variation() const { return m_variation; }
  platform::Point PageDevice() const { return m_pageDevice; }
  bool HasApproachItems() const { return m_hasApproachItems; }
  bool HasDisplaced() const { return m_hasDisplaced; }
  bool HasLocalizer() const { return m_hasLocalizer; }
  bool HasGlideSlope() const { return m_hasGlideSlope; }
  bool ShowApproach() const { return m_showApproach; }
  bool ShowDisplaced() const { return m_showDisplaced; }
  bool ShowLocalizer() const { return m_showLocalizer; }
  bool ShowGlideSlope() const { return m_showGlideSlope; }
  std::uint8_t EdgeLightBits() const { return m_edgeLights; }
  std::uint8_t ThresholdLightBits() const { return m_thresholdLights; }
  bool ApproachTypePresent(int type) const { return type >= 1 && type <= 10 && m_typePresent[type]; }
  bool MalsfPresent() const { return m_malsfPresent; }
  bool SsalfPresent() const { return m_ssalfPresent; }
  bool VasiPresent() const { return m_vasiPresent; }
  // Layers to show, within what the airport has.
  struct Layers {
    bool approach = false, displaced = false, localizer = false, glideSlope = false;
  };
  void SetLayers(const Layers& layers);
  void SetScale(int feetPerInch);
  void SetOrigin(int x, int y) { m_originX = static_cast<std::int16_t>(x); m_originY = static_cast<std::int16_t>(y); }

 private:
  double UnitsPerFoot() const { return 1000.0 / m_scale; }
  void ShowScale();
  void RefreshPointer();
  void ScaleChanged();
  // What a click on a runway opens (the runway found by the pick).
  ClickAction RunwayClicked(scenery::RunwayRecord& runway, double alongFeet, bool shift) const;
  // How far beside a runway's outline a click still picks it, page units.
  double PickSlopLogical() const;

  // Paint parts.
  void DrawTitleAndFrame(platform::Surface& surface);
  void DrawNorthArrow(platform::Surface& surface);
  void DrawRunway(platform::Surface& surface, const scenery::RunwayRecord& runway, int& textLine);
  void DrawThresholdMarks(platform::Surface& surface, Point c, double direction, double hl, double hw);
  void DrawVasi(platform::Surface& surface, Point c, double theta, int barCount,
                const std::array<std::int16_t, 3>& data);
  void DrawApproachLights(platform::Surface& surface, Point c, double direction, double d0, int type, int flashers,
                          int halfWidth);
  void DrawDisplaced(platform::Surface& surface, Point c, double direction, double hl, double hw, int displacement);
  void DrawInformation(platform::Surface& surface);
  void DrawTransmitters(platform::Surface& surface);

  platform::Window& m_window;
  const scenery::FacilityDatabase& m_database;
  const prefs::AppSettings& m_settings;

  const scenery::AirportRecord* m_pAirport = nullptr;
  std::int16_t m_bMeters = 0;
  double m_variation = 0.0;  // degrees, positive west
  double m_centerLat = 0.0, m_centerLon = 0.0;
  std::int16_t m_originX = 4000, m_originY = 4500;
  std::int16_t m_scale = 2500, m_fullScale = 2500;  // feet per inch
  platform::Point m_pageDevice{};
  platform::Size m_client{};
  platform::Point m_lastMouse{};

  std::uint8_t m_edgeLights = 0;
  std::uint8_t m_thresholdLights = 0;
  std::array<bool, 11> m_typePresent{};
  bool m_malsfPresent = false, m_ssalfPresent = false, m_vasiPresent = false;
  bool m_hasApproachItems = false, m_hasDisplaced = false, m_hasLocalizer = false, m_hasGlideSlope = false;
  bool m_showApproach = false, m_showDisplaced = false, m_showLocalizer = false, m_showGlideSlope = false;
  std::array<std::int16_t, 11> m_barTable{};
};

}  // namespace airport
