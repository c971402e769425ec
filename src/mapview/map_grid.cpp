// CMapView latitude/longitude grid and the page-clipped segment it is drawn with.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "geo/angles.h"
#include "geo/clip.h"
#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

// Logical y grows upward from the page's top edge, so the page spans 0 down to H and H is
// negative. Points on the edges count as on the page.
bool OnPage(platform::Point p, int W, int H) { return p.x >= 0 && p.x <= W && p.y >= H && p.y <= 0; }

// Zero and negative values go one degree further down even when whole: 5.4 gives 5, -5.4 gives -6
// and -5.0 also gives -6. The grid then starts a little early rather than late.
int FloorDegrees(double value) {
  const int whole = static_cast<int>(std::trunc(value));
  return value > 0 ? whole : whole - 1;
}

// The first multiple of the interval at or above `floorDeg` (whole degrees).
int AlignedStart(int floorDeg, int halfInterval) {
  // Division truncates toward zero, which already rounds a negative start up: -12 with an interval
  // of 5 gives -10. A positive one is rounded down and needs the step: 12 gives 10, then 15.
  const int aligned = (floorDeg / halfInterval) * halfInterval;
  return aligned > 0 ? aligned + halfInterval : aligned;
}

}  // namespace

// The result tells whether `to` itself lies on the page, not whether anything was drawn.
bool DrawClippedSegment(platform::Surface& surface, const platform::Pen& pen, platform::Point from,
                        platform::Point to, int W, int H) {
  if ((from.y > 0 && to.y > 0) || (from.y < H && to.y < H) || (from.x < 0 && to.x < 0) || (from.x > W && to.x > W))
    return false;
  // Kept before clipping, because clip moves `to` when it lies outside.
  const bool secondOnPage = OnPage(to, W, H);
  if (OnPage(from, W, H) && secondOnPage) {
    const platform::Pen previous = surface.SelectPen(pen);
    surface.MoveTo(from);
    surface.LineTo(to);
    surface.SelectPen(previous);
    return true;
  }
  const double direction = geo::NormalizeAngle(std::atan2(to.y - from.y, to.x - from.x), 2 * std::numbers::pi);
  // Leaves an end on the page alone and replaces one outside by its cut with the page; if either
  // end has no cut, nothing is drawn.
  auto clip = [&](platform::Point& end) {
    if (OnPage(end, W, H)) return true;
    const std::optional<geo::DevicePoint> cut = geo::ClipToDevice(end.x, end.y, direction, W, H);
    if (!cut) return false;
    end = {cut->x, cut->y};
    return true;
  };
  if (!clip(from) || !clip(to)) return secondOnPage;
  const platform::Pen previous = surface.SelectPen(pen);
  surface.MoveTo(from);
  surface.LineTo(to);
  surface.SelectPen(previous);
  return secondOnPage;
}

void CMapView::DrawGrid(platform::Surface& surface, const PaintFrame& frame) {
  if (m_gridLattice.empty()) return;
  const int s = m_gridSpacing;
  const double west = m_cullBounds.west * 1e-6, east = m_cullBounds.east * 1e-6;
  const double south = m_cullBounds.south * 1e-6, north = m_cullBounds.north * 1e-6;
  const int lonFloor = FloorDegrees(west), latFloor = FloorDegrees(south);
  // The lattice has a point every half degree, so an index is twice the whole degrees from its
  // origin: origin -10 and floor 5 give column 30.
  const int colStart = 2 * std::abs(lonFloor - m_gridLonOrigin);
  const int colEnd = std::min(colStart + 2 * (static_cast<int>(std::trunc(std::abs(east - west))) + 2),
                              static_cast<int>(m_gridColumnCount));
  const int rowStart = 2 * std::abs(latFloor - m_gridLatOrigin);
  const int rowEnd = std::min(rowStart + 2 * (static_cast<int>(std::trunc(std::abs(north - south))) + 2),
                              static_cast<int>(m_gridRowCount));
  int firstRow = rowStart + 1, firstCol = colStart + 1;
  // Spacing 1 is kept out, as half would be 0 and AlignedStart divides by it.
  if (s != 1) {
    const int half = s / 2;
    firstRow = 2 * std::abs(AlignedStart(latFloor, half) - m_gridLatOrigin);
    firstCol = 2 * std::abs(AlignedStart(lonFloor, half) - m_gridLonOrigin);
  }
  const platform::Pen pen = platform::SolidPen(1, chartlook::ChartColour(look::kGrid));
  const platform::Point origin{frame.originX, frame.originY};
  auto logical = [&](int row, int column) {
    const projection::RunPoint& p = m_gridLattice[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return ShiftedToLogical(p.first, p.second, origin);
  };
  const int rowCount = m_gridRowCount, columnCount = m_gridColumnCount;
  auto parallel = [&](int row) {
    // rowStart is not capped to the lattice as rowEnd is, so it can lie past the last row.
    if (row < 0 || row >= rowCount) return;
    for (int column = colStart; column + 1 <= colEnd - 1 && column + 1 < columnCount; ++column)
      DrawClippedSegment(surface, pen, logical(row, column), logical(row, column + 1), frame.pageWidth,
                         frame.pageHeight);
  };
  auto meridian = [&](int column) {
    if (column < 0 || column >= columnCount) return;
    for (int row = rowStart; row + 1 <= rowEnd - 1 && row + 1 < rowCount; ++row)
      DrawClippedSegment(surface, pen, logical(row, column), logical(row + 1, column), frame.pageWidth,
                         frame.pageHeight);
  };
  const platform::Pen previous = surface.SelectPen(pen);
  parallel(rowStart);
  for (int row = firstRow; row < rowEnd; row += s) parallel(row);
  // The first and last lines of the area are drawn whatever the spacing; with spacing 1 the loop
  // has already reached the last.
  if (s > 1) parallel(rowEnd - 1);
  meridian(colStart);
  for (int column = firstCol; column < colEnd; column += s) meridian(column);
  if (s > 1) meridian(colEnd - 1);
  surface.SelectPen(previous);
}

}  // namespace mapview
