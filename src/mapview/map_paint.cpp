// CMapView paint: the layer order, the base-map regions with their styles, and the printed
// page frame with its scale text.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "mapview/map_clip.h"
#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

platform::Pen Solid1(chartlook::ChartColourIndex colour) { return platform::SolidPen(1, chartlook::ChartColour(colour)); }

}  // namespace

platform::Font CMapView::LabelFont() const {
  int height = m_labelHeightSmall;
  if (m_metresPerUnit <= 5 * m_scaleStep) height = m_labelHeightLarge;
  else if (m_metresPerUnit <= 10 * m_scaleStep) height = m_labelHeightMedium;
  platform::Font font;
  font.face = chartlook::kLabelFace;
  font.height = -height;  // a character height
  font.weight = 400;
  return font;
}

PaintFrame CMapView::MakeFrame(platform::Surface& surface) const {
  PaintFrame frame;
  const platform::TextMetrics metrics = surface.GetTextMetrics();
  frame.textHeight = metrics.height;
  frame.charWidth = metrics.averageCharWidth;
  const platform::Size mm = surface.PhysicalSizeMm();
  frame.pageWidth = m_unitsPerMetre * mm.cx / 1000;
  frame.pageHeight = (m_unitsPerMetre * -mm.cy) / 1000;
  frame.ndbNullPen = platform::NullPen();
  frame.ndbThinPen = Solid1(look::kNdb);
  frame.ndbThickPen = platform::SolidPen(185 / m_metresPerUnit, chartlook::ChartColour(look::kNdb));
  frame.ndbFill = m_printing ? platform::SolidBrush(chartlook::ChartColour(look::kNdb))
                             : platform::PatternBrush(chartlook::NdbFillPattern(), chartlook::ChartColour(look::kNdb));
  return frame;
}

void CMapView::OnDraw(platform::Surface& surface) {
  if (!m_projector.Valid()) return;  // parameters that cannot work: nothing to draw
  // No aircraft to draw without a position source.
  if (!m_context.aircraft.receiving) m_showAircraft = false;
  // Label font, pens and brushes, the page size and what of the map the window shows.
  const platform::Font previousFont = surface.SelectFont(LabelFont());
  PaintFrame frame = MakeFrame(surface);
  const platform::Point origin = ScrollOrigin();
  ComputeVisibleBounds(frame.pageWidth, frame.pageHeight, origin);
  frame.originX = origin.x;
  frame.originY = origin.y;
  // A printed page is always whole; on the screen only the exposed part is worth walking.
  const platform::LogicalBox page{0, 0, frame.pageWidth, frame.pageHeight};
  frame.clip = m_printing ? page : surface.ClipBox();
  frame.clipped = frame.clip.left > 0 || frame.clip.right < frame.pageWidth || frame.clip.top < 0 ||
                  frame.clip.bottom > frame.pageHeight;
  SymbolReach farthest;
  if (frame.clipped) {
    frame.reach = SymbolReaches(surface, frame);
    for (const SymbolReach& r : {frame.reach.ndb, frame.reach.vor, frame.reach.airport, frame.reach.aircraft})
      farthest = {std::max(farthest.x, r.x), std::max(farthest.y, r.y)};
  }
  m_deferredLabels.clear();
  ComputeCullBounds(frame.clip, frame.pageWidth, frame.pageHeight, origin, farthest);
  // Bottom to top: regions, grid, facilities, route, markers, aircraft; the frame when printing.
  DrawRegions(surface, frame);
  if (m_gridSpacing != 0) DrawGrid(surface, frame);
  if (m_showNdb) DrawNdbLayer(surface, frame, m_context.database.ndbList);
  if (m_showLom) DrawNdbLayer(surface, frame, m_context.database.lomList);
  if (m_showVor) DrawVorLayer(surface, frame);
  if (m_showAirports) DrawAirportLayer(surface, frame);
  if (Decluttering()) DrawDeferredLabels(surface, frame);
  if (m_showWaypoints) DrawWaypointLayer(surface);
  DrawMarkerLayer(surface);
  if (m_showAircraft) DrawAircraftLayer(surface, frame);
  DrawChosen(surface);
  if (m_printing) DrawPageFrame(surface, frame);
  // Pens and brushes are values; only the font needs putting back.
  surface.SelectFont(previousFont);
}

void CMapView::DrawRegions(platform::Surface& surface, const PaintFrame& frame) {
  const platform::Point origin{frame.originX, frame.originY};
  const VisibleBounds& v = m_cullBounds;
  // Scratch of this paint: the pieces of a cut line, a clipped ring and its working copy.
  std::vector<platform::Point> run, clipped, scratch;
  for (const basemap::MapRegion* region = m_regions.get(); region != nullptr; region = region->next.get()) {
    if (region->westMicroDeg > v.east || region->eastMicroDeg < v.west || region->southMicroDeg > v.north ||
        region->northMicroDeg < v.south)
      continue;
    if (region->kind != basemap::kRegionLine && m_metresPerUnit >= region->minZoom * m_scaleStep)
      continue;
    if (m_pointBuffer.size() < region->points.size()) m_pointBuffer.resize(region->points.size());
    const int count = static_cast<int>(region->points.size());
    for (int i = 0; i < count; ++i) {
      const basemap::MapPoint& p = region->points[static_cast<std::size_t>(i)];
      m_pointBuffer[static_cast<std::size_t>(i)] =
          ShiftedToLogical(p.latOrNorth, p.lonOrEast, origin);
    }
    const platform::Point* points = m_pointBuffer.data();
    const bool filled = region->kind == basemap::kRegionCyanFill ||
                        region->kind == basemap::kRegionYellowFill ||
                        region->kind >= basemap::kRegionPlainFill;
    if (!filled) {
      // Lines are cut where they leave the 16-bit box and resume where they come back.
      const chartlook::ChartColourIndex colour =
          region->kind == basemap::kRegionBlueLine     ? look::kOutlineBlue
          : region->kind == basemap::kRegionSilverLine ? look::kLineSilver
          : region->kind == basemap::kRegionPurpleLine ? look::kLinePurple
                                                       : look::kLineRed;
      const bool ownPen = region->kind != basemap::kRegionLine;
      const platform::Pen previous = ownPen ? surface.SelectPen(Solid1(colour)) : platform::Pen{};
      CutLineAtSurface(points, count, run,
                       [&](const std::vector<platform::Point>& piece) { surface.Polyline(piece); });
      if (ownPen) surface.SelectPen(previous);
      continue;
    }
    // A filled outline is clipped to the box as a polygon, so land that runs off the surface
    // stays filled up to its border.
    int kept = count;
    if (!std::all_of(points, points + count, FitsSurface)) {
      ClipRingToSurface(points, count, clipped, scratch);
      points = clipped.data();
      kept = static_cast<int>(clipped.size());
    }
    if (kept < 2) continue;  // nothing of it lies on the surface
    switch (region->kind) {
      case basemap::kRegionCyanFill: {
        const platform::Pen previousPen = surface.SelectPen(Solid1(look::kOutlineBlue));
        const platform::Brush previousBrush = surface.SelectBrush(platform::SolidBrush(chartlook::ChartColour(look::kFillCyan)));
        surface.Polygon(points, kept);
        surface.SelectBrush(previousBrush);
        surface.SelectPen(previousPen);
        break;
      }
      case basemap::kRegionYellowFill: {
        const platform::Brush previous = surface.SelectBrush(platform::SolidBrush(chartlook::ChartColour(look::kFillYellow)));
        surface.Polygon(points, kept);
        surface.SelectBrush(previous);
        break;
      }
      default:
        surface.Polygon(points, kept);
        break;
    }
  }
}

void CMapView::DrawPageFrame(platform::Surface& surface, const PaintFrame& frame) {
  const int W = frame.pageWidth, H = frame.pageHeight;
  const platform::Pen previous = surface.SelectPen(Solid1(look::kFrame));
  surface.MoveTo({1, -1});
  surface.LineTo({W, -1});
  surface.LineTo({W, H});
  surface.LineTo({1, H});
  surface.LineTo({1, -1});
  surface.SelectPen(previous);
  surface.SetTextColour(chartlook::ChartColour(look::kFrame));
  char text[32];
  std::snprintf(text, sizeof text, "1:%" PRId64, static_cast<std::int64_t>(m_metresPerUnit) * m_unitsPerMetre);
  surface.TextOut({frame.charWidth, 2 * frame.textHeight + H}, text);
}

}  // namespace mapview
