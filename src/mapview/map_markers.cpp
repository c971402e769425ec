// CMapView markers: moving the end diamonds to the current marker, redrawing one as current,
// deleting the current one, and the course and distance of the current marker.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geo/angles.h"
#include "geo/navigation.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

// Changes which marker is current and updates the screen without a full repaint. The code relies
// on a second DrawMarker in an unchanged state taking the first off again, so a marker is drawn
// once before the state changes and once after. Markers fill the first m_markerCount slots without
// gaps. m_currentMarker can be out of range, so it is checked against the count before it serves
// as an index.
constexpr char kDegreeSign = static_cast<char>(176);

}  // namespace

void CMapView::SelectMarker(int index) {
  if (index == m_currentMarker) return;
  // A current index left over from cleared markers names nothing on the screen.
  const int old = m_currentMarker;
  const bool oldShown = old >= 0 && old < m_markerCount;
  auto drawBoth = [&] {
    if (oldShown) DrawMarker(nullptr, m_markers[static_cast<std::size_t>(old)], old);
    DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
  };
  drawBoth();
  m_currentMarker = static_cast<std::int16_t>(index);
  drawBoth();
}

// Expects the marker to stand on the screen as not current: the first call, with -1 matching no
// index, removes that shape, and the second draws the current one.
void CMapView::RedrawAsCurrent(int index) {
  const std::int16_t current = m_currentMarker;
  m_currentMarker = -1;
  DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
  m_currentMarker = current;
  DrawMarker(nullptr, m_markers[static_cast<std::size_t>(index)], index);
}

void CMapView::ShowMarkerCourse() {
  if (m_markerCount <= 0 || m_currentMarker < 0 || m_currentMarker >= m_markerCount) {
    m_window.SetStatusText(3, "");
    return;
  }
  const MapMarker& m = m_markers[static_cast<std::size_t>(m_currentMarker)];
  const double variation = m_context.database.MagneticVariation(m.latitude1, m.longitude1);
  const geo::CourseDistance cd =
      geo::GreatCircleCourseDistance(m.latitude1, m.longitude1, m.latitude2, m.longitude2);
  // The half is added before normalising, so 359.7 becomes 360.2 and shows as 000, not 360.
  const int trueCourse = static_cast<int>(std::trunc(geo::NormalizeAngle(cd.course + 0.5, 360)));
  const int magnetic =
      static_cast<int>(std::trunc(geo::NormalizeAngle(cd.course + variation + 0.5, 360)));
  char text[64];
  std::snprintf(text, sizeof text, "%03d%cT (%03d%cM)   %.1f nm", trueCourse, kDegreeSign, magnetic,
                kDegreeSign, cd.distance);
  m_window.SetStatusText(3, text);
}

void CMapView::DeleteCurrentMarker() {
  // An index that names no marker falls back to the last one; the caller makes sure that there is
  // one.
  if (m_currentMarker < 0 || m_currentMarker >= m_markerCount)
    m_currentMarker = static_cast<std::int16_t>(m_markerCount - 1);
  DrawMarker(nullptr, m_markers[static_cast<std::size_t>(m_currentMarker)], m_currentMarker);
  --m_markerCount;
  // Closes the gap in order: deleting index 1 of A, B, C, D leaves A, C, D with C current.
  // Deleting the last marker leaves the index one too high, so it steps back below.
  for (int i = m_currentMarker; i < m_markerCount; ++i)
    m_markers[static_cast<std::size_t>(i)] = m_markers[static_cast<std::size_t>(i) + 1];
  if (m_markerCount > 0) {
    if (m_currentMarker >= m_markerCount)
      m_currentMarker = static_cast<std::int16_t>(m_markerCount - 1);
    RedrawAsCurrent(m_currentMarker);
  } else {
    m_currentMarker = 0;
  }
  ShowMarkerCourse();
}

}  // namespace mapview
