// Airport diagram interaction: layer toggles, zoom steps, keys, pointer readout and hit tests.
#include <algorithm>
#include <cmath>

#include "airport/airport_view.h"
#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"
#include "geo/navigation.h"

namespace airport {

// The availability flags are combined with the layer switches, so a layer left on does not show as
// on when the chart has nothing of that sort.
CommandState CAirportView::OnUpdateCommand(int command) const {
  switch (command) {
    case kCmdApproachLights: return {m_hasApproachItems, m_hasApproachItems && m_showApproach, {}};
    case kCmdDisplaced: return {m_hasDisplaced, m_hasDisplaced && m_showDisplaced, {}};
    case kCmdLocalizer: return {m_hasLocalizer, m_hasLocalizer && m_showLocalizer, {}};
    case kCmdGlideSlope: return {m_hasGlideSlope, m_hasGlideSlope && m_showGlideSlope, {}};
    // Needs both kinds of ILS item. The text names what the command will do next, so it must use
    // the same test as OnCommand: with either layer on it reads "Both Off".
    case kCmdBothIls: {
      const bool enabled = m_hasLocalizer && m_hasGlideSlope;
      if (!enabled) return {false, false, {}};
      return {true, false, m_showLocalizer || m_showGlideSlope ? "Both Off\tCtrl+B" : "Both On\tCtrl+B"};
    }
    default: return {};
  }
}

// Returns true when the command is handled, even if nothing changes. Layer toggles break out to
// the shared repaint at the end; zoom commands repaint through ScaleChanged and return on their
// own.
bool CAirportView::OnCommand(int command, int zoomToScale) {
  switch (command) {
    case kCmdApproachLights: m_showApproach = !m_showApproach; break;
    case kCmdDisplaced: m_showDisplaced = !m_showDisplaced; break;
    case kCmdLocalizer: m_showLocalizer = !m_showLocalizer; break;
    case kCmdGlideSlope: m_showGlideSlope = !m_showGlideSlope; break;
    // With just one of the two layers on, this turns both off; only from both off does it turn
    // both on.
    case kCmdBothIls: m_showLocalizer = m_showGlideSlope = !(m_showLocalizer || m_showGlideSlope); break;
    case kCmdZoomIn: m_scale = static_cast<std::int16_t>(std::max(m_scale - 100, kMinScale)); ScaleChanged(); return true;
    case kCmdZoomOut:
      // The 16-bit scale would wrap negative and mirror the chart.
      m_scale = static_cast<std::int16_t>(std::min(m_scale + 100, 32767));
      ScaleChanged();
      return true;
    case kCmdZoomTo:
      // Zero or a negative scale would divide by zero or mirror the drawing.
      if (zoomToScale <= 0) return true;
      SetScale(zoomToScale);
      ScaleChanged();
      return true;
    case kCmdFullPage: m_scale = m_fullScale; ScaleChanged(); return true;
    default: return false;
  }
  m_window.Invalidate();
  return true;
}

// The position under a still pointer changes with the scale, so the readout is worked out again.
// It fills status fields 1 and 2, ShowScale fields 0 and 3, so neither overwrites the other.
void CAirportView::ScaleChanged() {
  RefreshPointer();
  ShowScale();
  m_window.Invalidate();
}

void CAirportView::ShowScale() {
  m_window.SetStatusText(0, "1:" + std::to_string(m_scale));
  m_window.SetStatusText(3, "");
}

void CAirportView::OnSetFocus() { ShowScale(); }

// "=" and "_" share keys with "+" and "-" on common layouts, so zooming works with or without
// Shift.
bool CAirportView::OnChar(char character) {
  if (character == '+' || character == '=') return OnCommand(kCmdZoomIn);
  if (character == '-' || character == '_') return OnCommand(kCmdZoomOut);
  return false;
}

bool CAirportView::OnKeyDown(DiagramKey key, bool shift) {
  if (!shift) return false;  // the host scrolls
  // The airport's centre lies at page point (m_originX, -m_originY) with y growing northward, so
  // Up lowers m_originY: going from 0 to -100 puts the centre at y = 100.
  switch (key) {
    case DiagramKey::Left: m_originX = static_cast<std::int16_t>(m_originX - 100); break;
    case DiagramKey::Right: m_originX = static_cast<std::int16_t>(m_originX + 100); break;
    case DiagramKey::Up: m_originY = static_cast<std::int16_t>(m_originY - 100); break;
    case DiagramKey::Down: m_originY = static_cast<std::int16_t>(m_originY + 100); break;
    default: return false;
  }
  m_window.Invalidate();
  return true;
}

void CAirportView::RefreshPointer() {
  const Point last = m_lastMouse;
  // OnMouseMove ignores a point equal to the stored one, so the stored one is cleared first to let
  // the same point through.
  m_lastMouse = {0, 0};
  OnMouseMove(last);
}

void CAirportView::OnMouseMove(Point device) {
  if (device == m_lastMouse) return;
  m_lastMouse = device;
  Point logical = device;
  // The surface needs the view's own mapping before it can convert the point. Without a surface
  // the device point is used as it is.
  if (std::unique_ptr<platform::Surface> client = m_window.ClientSurface()) {
    OnPrepareSurface(*client);
    logical = client->DeviceToLogical(device);
  }
  const geo::LatLon p = PageToPosition(logical);
  m_window.SetStatusText(1, geo::FormatDms(p.lat, geo::DmsKind::Latitude));
  m_window.SetStatusText(2, geo::FormatDms(p.lon, geo::DmsKind::Longitude));
}

// Turns page units into feet, then nautical miles east and north of the centre. atan2 measures
// counterclockwise from east, so negating it and adding 90 gives a compass bearing: due east 0
// becomes 90, due north 90 becomes 0.
geo::LatLon CAirportView::PageToPosition(Point logical) const {
  const double s = UnitsPerFoot();
  const double east = (logical.x - m_originX) / s / geo::kFeetPerNm;
  const double north = (m_originY + logical.y) / s / geo::kFeetPerNm;
  const double bearing = geo::NormalizeAngle(std::atan2(north, east) * -geo::kDegPerRad + 90.0);
  return geo::RhumbDestination(m_centerLat, m_centerLon, bearing, std::sqrt(east * east + north * north));
}

ClickAction CAirportView::OnLButtonDown(Point logical, bool shift) {
  ClickAction action;
  if (m_pAirport == nullptr) return action;
  auto near = [&](std::int32_t latMicroDeg, std::int32_t lonMicroDeg) {
    const Point p = PositionToPage(latMicroDeg * 1e-6, lonMicroDeg * 1e-6);
    return std::hypot(double(p.x - logical.x), double(p.y - logical.y)) <= 40.0;
  };
  if (m_showLocalizer || m_showGlideSlope) {
    for (scenery::RunwayRecord* runway : m_pAirport->runways) {
      for (scenery::IlsRecord* ils : {runway->ils1, runway->ils2}) {
        if (ils == nullptr) continue;
        int kind = 0;
        if (m_showLocalizer && near(ils->latMicroDeg, ils->lonMicroDeg)) kind = 2;
        else if (m_showGlideSlope && near(ils->gsLatMicroDeg, ils->gsLonMicroDeg)) kind = 7;
        if (kind != 0) return {ClickAction::Kind::NavigationAid, ils, kind, nullptr, 0};
      }
    }
  }

  // The runway's own outline first, in list order; then, for a click just beside every
  // outline, the nearest runway within a few pixels of its edge.
  const geo::LatLon click = PageToPosition(logical);
  const double slopFeet = PickSlopLogical() / UnitsPerFoot();
  scenery::RunwayRecord* nearest = nullptr;
  double nearestGap = 0.0;
  double nearestAlong = 0.0;
  for (scenery::RunwayRecord* runway : m_pAirport->runways) {
    const geo::CourseDistance cd =
        geo::RhumbCourseDistance(runway->latMicroDeg * 1e-6, runway->lonMicroDeg * 1e-6, click.lat, click.lon);
    const double d = cd.distance * geo::kFeetPerNm;
    const double a = geo::NormalizeAngle(90.0 - cd.course) * geo::kRadPerDeg;
    const double dx = d * std::cos(a), dy = d * std::sin(a);
    const double theta = geo::NormalizeAngle(90.0 - 0.1 * runway->heading) * geo::kRadPerDeg;
    const double along = dx * std::cos(theta) + dy * std::sin(theta);
    const double across = -dx * std::sin(theta) + dy * std::cos(theta);
    const int hl = runway->length / 2, hw = runway->width / 2;
    if (along < -hl || along > hl || across < -hw || across > hw) {
      const double gap = std::hypot(std::max(std::abs(along) - hl, 0.0), std::max(std::abs(across) - hw, 0.0));
      if (gap <= slopFeet && (nearest == nullptr || gap < nearestGap))
        nearest = runway, nearestGap = gap, nearestAlong = along;
      continue;
    }
    return RunwayClicked(*runway, along, shift);
  }
  if (nearest != nullptr) return RunwayClicked(*nearest, nearestAlong, shift);
  return action;
}

ClickAction CAirportView::RunwayClicked(scenery::RunwayRecord& runway, double along, bool shift) const {
  if (runway.number == 0 && (m_pAirport->loadOptions & kLoadNoLabel) != 0) return {};
  if (shift) {
    const int end = along < 0 ? 1 : 2;
    scenery::IlsRecord* ils = end == 1 ? runway.ils1 : runway.ils2;
    if (ils != nullptr) return {ClickAction::Kind::ApproachPlate, ils, 0, &runway, end};
  }
  return {ClickAction::Kind::RunwayDialog, nullptr, 0, &runway, 0};
}

double CAirportView::PickSlopLogical() const {
  // Four pixels of the window, in the page's units.
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  if (!client) return 0.0;
  OnPrepareSurface(*client);
  const Point origin = client->DeviceToLogical({0, 0});
  const Point four = client->DeviceToLogical({kPickSlopPixels, 0});
  return std::abs(four.x - origin.x);
}

bool CAirportView::ZoomAbout(Point logical, int notches) {
  // One Zoom In or Zoom Out step per notch, the ground under the pointer staying under it: the
  // drawing's origin moves on the page instead of the scroll bars.
  const int stepped = notches > 0 ? std::max(m_scale - 100 * notches, kMinScale)
                                  : static_cast<int>(std::min<long>(m_scale + 100L * -notches, 32767L));
  if (stepped == m_scale) return false;
  const double before = UnitsPerFoot();
  const double eastFeet = (logical.x - m_originX) / before;
  const double northFeet = (m_originY + logical.y) / before;
  m_scale = static_cast<std::int16_t>(stepped);
  const double after = UnitsPerFoot();
  auto to16 = [](double v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); };
  m_originX = to16(logical.x - eastFeet * after);
  m_originY = to16(northFeet * after - logical.y);
  ScaleChanged();
  return true;
}

}  // namespace airport
