// Approach plate interaction: "Set FAF and DH", the pointer readout and the focus status.
#include <cmath>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"

namespace plate {

int CIAPView::DialogDh() const { return Trunc(m_dh); }
int CIAPView::DialogFafAltitude() const { return Trunc(m_fafAltitude); }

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
  const double eastNm = (logical.x - 4000) / m_planUnitsPerFoot / geo::kFeetPerNm;
  const double northNm = (4000 + logical.y) / m_planUnitsPerFoot / geo::kFeetPerNm;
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
