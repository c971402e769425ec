// Approach plate interaction: "Set FAF and DH", the pointer readout and the focus status.
#include <algorithm>
#include <cmath>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"
#include "geo/navigation.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"

namespace plate {

int CIAPView::DialogDh() const { return Trunc(m_dh); }
int CIAPView::DialogFafAltitude() const { return Trunc(m_fafAltitude); }

FafDhLimits CIAPView::DialogLimits() const {
  FafDhLimits limits;
  limits.fieldElevationFt = Trunc(std::floor(m_fieldElevationFt));
  // The profile's ground line runs from 250 to 7750 across the page, the runway at one end
  // and the path climbing from the antenna towards the other (as PaintProfile draws them).
  // The fix's cross keeps room for its label, centred on it; the decision-height point room
  // for the path on from it, with the course number standing in it.
  constexpr int kGroundLeft = 250, kGroundRight = 7750, kFixRoom = 500, kDhRoom = 1750;
  const int f = m_approachNumber >= 18 ? 1 : -1;
  const int runwayX = f == 1 ? 500 : 7000;
  const int x0 = f == 1 ? runwayX + 500 : runwayX;
  const double unitsPerNm = m_profileUnitsPerFoot * geo::kFeetPerNm;
  const int xGs = x0 - f * Trunc(unitsPerNm * geo::RhumbCourseDistance(m_runwayEnd.lat, m_runwayEnd.lon,
                                                                          m_gsRef.lat, m_gsRef.lon)
                                                  .distance);
  const int room = f == 1 ? kGroundRight - xGs : xGs - kGroundLeft;
  const double gamma = m_gsAngle * geo::kRadPerDeg;
  // The fix search meets the altitude where the glide path (with the earth's curvature)
  // reaches it; the decision-height point lies where the straight path does.
  auto heightAt = [&](int units) {
    const double nm = units / unitsPerNm;
    return std::sin(gamma) * (geo::kFeetPerNm * nm / std::cos(gamma)) + Curvature(nm);
  };
  if (room <= kDhRoom || !(gamma > 0.0 && gamma < 1.5)) {
    limits.fafMaxFt = limits.FafMin();
    limits.dhMaxFt = 0;
    return limits;
  }
  const double fafMax = std::floor(heightAt(room - kFixRoom) + m_fieldElevationFt);
  limits.fafMaxFt = std::max(limits.FafMin(), static_cast<int>(std::min(fafMax, 32767.0)));
  const double dhUnits = room - kDhRoom;
  limits.dhMaxFt = static_cast<int>(std::min(
      std::floor(dhUnits / m_profileUnitsPerFoot * std::sin(gamma) / std::cos(gamma)), 32767.0));
  return limits;
}

// The order matters: the fix is found from the new values, the procedure points follow, and the
// holding pattern is built last from those points. The whole window is repainted because title,
// plan and profile all use them.
void CIAPView::OnSetFafAndDh(std::int16_t dhFeet, std::int16_t fafAltitudeFeet) {
  if (m_pIls == nullptr) return;  // never set up
  m_dh = dhFeet;
  m_fafAltitude = fafAltitudeFeet;
  FindFaf();
  ComputeProcedurePoints();
  ComputeHoldingGeometry();
  m_window.Invalidate();
}

geo::LatLon CIAPView::PagePointPosition(platform::Point logical) const {
  // The plan centre sits at page point (4000, -4000), so both offsets are zero there.
  const double eastNm = (logical.x - 4000) / m_planUnitsPerFoot / geo::kFeetPerNm;
  const double northNm = (4000 + logical.y) / m_planUnitsPerFoot / geo::kFeetPerNm;
  // Turns an angle counterclockwise from east into a bearing clockwise from north: due north gives
  // 90, hence 0, and south-west gives -135, hence 225.
  const double bearing = geo::NormalizeAngle(std::atan2(northNm, eastNm) * -geo::kDegPerRad + 90.0);
  const double distance = std::sqrt(eastNm * eastNm + northNm * northNm);
  return geo::RhumbDestination(m_planCenter.lat, m_planCenter.lon, bearing, distance);
}

void CIAPView::OnMouseMove(platform::Point devicePoint) {
  if (devicePoint == m_lastPointer) return;
  m_lastPointer = devicePoint;
  if (m_panning) {
    ScrollTo(platform::ScrollBar::Horizontal, m_scrollX - (devicePoint.x - m_panLast.x));
    ScrollTo(platform::ScrollBar::Vertical, m_scrollY - (devicePoint.y - m_panLast.y));
    m_panLast = devicePoint;
  }
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const geo::LatLon position =
      PagePointPosition(client->DeviceToLogical({devicePoint.x + m_scrollX, devicePoint.y + m_scrollY}));
  m_window.SetStatusText(1, geo::FormatDms(position.lat, geo::DmsKind::Latitude));
  m_window.SetStatusText(2, geo::FormatDms(position.lon, geo::DmsKind::Longitude));
}

void CIAPView::OnSetFocus() { ShowStatus(); }

}  // namespace plate
