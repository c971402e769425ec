// CMapView scrolling by line, page and thumb, the keys and characters, Delete and the focus.
#include <algorithm>
#include <cmath>

#include "mapview/map_view.h"

namespace mapview {

// Turns scroll codes and key presses into new scroll positions, and characters into new scales.
// Arrow and page keys go through OnScroll as if the bar had been used, while Home and End set both
// positions at once and repaint the whole window. OnScroll limits the step to the range first and
// then shifts the window contents by that same step, so that picture and position stay together.
void CMapView::OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb, bool shift) {
  const bool horizontal = bar == platform::ScrollBar::Horizontal;
  std::int32_t& position = horizontal ? m_scrollX : m_scrollY;
  const std::int32_t maximum = horizontal ? m_scrollXMax : m_scrollYMax;
  const std::int32_t unit = shift ? 10 : 1;
  std::int64_t d = 0;
  switch (code) {
    case platform::ScrollCode::LineUp:
      d = -unit;
      break;
    case platform::ScrollCode::LineDown:
      d = unit;
      break;
    case platform::ScrollCode::PageUp:
      d = -10 * unit;
      break;
    case platform::ScrollCode::PageDown:
      d = 10 * unit;
      break;
    // The thumb is a percentage of the range, turned into a step from where the view stands: thumb
    // 50 with a maximum of 240 and a position of 100 gives 120 - 100 = 20.
    case platform::ScrollCode::ThumbTrack:
      // A bar position outside 0..100 still lands within the range.
      d = static_cast<std::int64_t>(
              std::trunc(static_cast<double>(std::clamp(thumb, 0, 100)) * maximum / 100)) -
          position;
      break;
    case platform::ScrollCode::Other:
      break;
  }
  // Limits the step, not the sum: at position 95 of 100 a page of 10 becomes 5, and at the end it
  // becomes 0, which skips the shift and the repaint.
  d = std::clamp<std::int64_t>(d, -std::int64_t{position}, std::int64_t{maximum} - position);
  if (d == 0 || maximum == 0) return;
  const auto step = static_cast<std::int32_t>(d);
  position += step;
  if (horizontal)
    m_window.ScrollContents(-step, 0);
  else
    m_window.ScrollContents(0, -step);
  NormaliseScroll();
  ShowPosition(m_lastPoint);
  m_window.Update();
}

bool CMapView::OnKeyDown(MapKey key, bool shift) {
  using platform::ScrollBar;
  using platform::ScrollCode;
  switch (key) {
    case MapKey::PageUp:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageUp, 0, shift);
      return true;
    case MapKey::PageDown:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageDown, 0, shift);
      return true;
    case MapKey::Up:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineUp, 0, shift);
      return true;
    case MapKey::Down:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineDown, 0, shift);
      return true;
    case MapKey::Left:
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineUp, 0, shift);
      return true;
    case MapKey::Right:
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineDown, 0, shift);
      return true;
    case MapKey::Home:
      m_scrollY = m_scrollX = 0;
      NormaliseScroll();
      m_window.Invalidate();
      return true;
    case MapKey::End:
      m_scrollY = m_scrollYMax;
      m_scrollX = m_scrollXMax;
      NormaliseScroll();
      m_window.Invalidate();
      return true;
    case MapKey::Delete: {
      // Marked waypoints go first; the current marker is deleted only when no waypoint was. The
      // count is checked because DeleteCurrentMarker needs at least one marker to index.
      const int deleted = m_context.waypoints != nullptr ? m_context.waypoints->DeleteMarked() : 0;
      if (deleted == 0 && m_markerCount > 0) DeleteCurrentMarker();
      return true;
    }
    case MapKey::Other:
      break;
  }
  return false;
}

bool CMapView::OnChar(char character) {
  if (character == '+' || character == '=') {
    // Fewer metres per unit enlarge the map; the halving is in whole numbers, so 25 becomes 12.
    SetScale(m_metresPerUnit / 2);
    return true;
  }
  if (character == '-' || character == '_') {
    // Twice a scale near the 32-bit limit would wrap; anything beyond the full page is the page.
    SetScale(m_metresPerUnit > m_fullPageScale / 2 ? m_fullPageScale + 1 : m_metresPerUnit * 2);
    return true;
  }
  return false;
}

void CMapView::OnSetFocus() {
  ShowScale();
  ShowMarkerCourse();
}

}  // namespace mapview
