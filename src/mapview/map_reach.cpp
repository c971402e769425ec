// CMapView culling of a clipped paint: how far symbols and labels reach on the page, and the
// geographic area that can reach the clipped part, so that a scroll strip walks only that.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chartlook/chart_colours.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

constexpr double kRoseRadiusM = 18520.0;  // ten miles of ground
// Longest label lines besides the names: "ATIS %6.2f", "%ld %c %d", "%6.2f %s".
constexpr int kNumberLineChars = 24;
// Points sampled along each edge of a box; a parallel or a meridian curves so little between
// two of them that the margin below covers what the samples miss.
constexpr int kEdgeSegments = 16;
constexpr double kAreaMarginDeg = 1.0 / 60.0;

int Up(double value) { return static_cast<int>(std::ceil(value)) + 1; }

}  // namespace

LayerReaches CMapView::SymbolReaches(platform::Surface& surface, const PaintFrame& frame) const {
  const int h = frame.textHeight, w = frame.charWidth;
  // Antialiasing, pen widths of a pixel and the rounding to device pixels.
  const platform::Point d0 = surface.DeviceToLogical({0, 0}), d3 = surface.DeviceToLogical({3, 3});
  const int pad = std::abs(d3.x - d0.x) + std::abs(d3.y - d0.y) + 2;
  // The widest character of the label font bounds a line of n characters at n of them.
  int advance = w;
  for (const char* wide : {"W", "M", "@", "\xC6", "%"})
    advance = std::max(advance, surface.GetTextExtent(wide).cx);
  const int navaidLine = advance * std::max<int>(scenery::NavName{}.size(), kNumberLineChars);
  std::size_t airportChars = kNumberLineChars;
  for (const scenery::AirportRecord* airport : m_context.database.airportList)
    airportChars = std::max(airportChars, airport->name.size() + scenery::Ident{}.size() + 3);
  const int airportLine = advance * static_cast<int>(airportChars);

  // A boxed label of offset radius c: its corner at 0.75 c, then two lines and a quarter.
  auto labelBox = [&](double c) {
    return SymbolReach{Up(0.75 * c + navaidLine + w / 2.0), Up(0.75 * c + 2.25 * h)};
  };
  auto atLeast = [](SymbolReach a, SymbolReach b) {
    return SymbolReach{std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  auto padded = [&](SymbolReach r) { return SymbolReach{r.x + pad, r.y + pad}; };

  LayerReaches reach;
  reach.pixels = pad;
  const int rN = std::max(3704 / m_metresPerUnit, 50 / m_scaleStep);
  const int thickPen = 185 / m_metresPerUnit;
  reach.ndb = SymbolReach{std::max(rN, rN / 2 + thickPen), std::max(rN, rN / 2 + thickPen)};
  if (m_metresPerUnit < 30 * m_scaleStep) reach.ndb = atLeast(reach.ndb, labelBox(5 * (rN / 2)));
  reach.ndb = padded(reach.ndb);

  const double R = kRoseRadiusM / m_metresPerUnit;
  reach.vor = SymbolReach{Up(R), Up(R)};
  if (m_metresPerUnit <= 10 * m_scaleStep) {
    // A number stands one text height beyond the rose and turns about its top centre.
    platform::Font roseFont;
    roseFont.face = chartlook::kLabelFace;
    roseFont.height = m_labelHeightMedium;
    roseFont.weight = 400;
    const platform::Font previous = surface.SelectFont(roseFont);
    const int cell = surface.GetTextMetrics().height;
    const int number = surface.GetTextExtent("33").cx;
    surface.SelectFont(previous);
    const int r = Up(R + 2.0 * cell + number / 2.0);
    reach.vor = SymbolReach{r, r};
  }
  if (m_metresPerUnit <= 30 * m_scaleStep)
    reach.vor = atLeast(reach.vor, labelBox(std::trunc(R * 0.75)));
  reach.vor = padded(reach.vor);

  const int rA = std::max(1389 / m_metresPerUnit, 50 / m_scaleStep);
  reach.airport = SymbolReach{rA, rA};
  if (m_metresPerUnit <= 30 * m_scaleStep) {
    // Up to four lines of text 2 NM off the symbol.
    const int dN = 3704 / m_metresPerUnit;
    reach.airport = atLeast(reach.airport, SymbolReach{dN + airportLine + 1, dN + 4 * h + 1});
  }
  reach.airport = padded(reach.airport);

  const int aircraft = kTrackVectorRadii * m_aircraftRadius;
  reach.aircraft = padded(SymbolReach{aircraft, aircraft});
  return reach;
}

bool CMapView::BoxArea(const platform::LogicalBox& box, platform::Point origin,
                       VisibleBounds& area) const {
  double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
  bool imaged = true;
  auto sample = [&](int x, int y) {
    const std::int64_t eastM = std::int64_t{origin.x + x} * m_metresPerUnit + m_eastOffset;
    const std::int64_t northM = std::int64_t{origin.y + y} * m_metresPerUnit + m_northOffset;
    if (std::abs(eastM) > INT32_MAX || std::abs(northM) > INT32_MAX) {
      imaged = false;
      return;
    }
    double lat = 0.0, lon = 0.0;
    m_projector.Inverse(static_cast<std::int32_t>(northM), static_cast<std::int32_t>(eastM), lat,
                        lon);
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
      imaged = false;
      return;
    }
    south = std::min(south, lat), north = std::max(north, lat);
    west = std::min(west, lon), east = std::max(east, lon);
  };
  // Without a pole inside, a box's extreme latitudes and longitudes lie on its edges.
  for (int k = 0; k <= kEdgeSegments; ++k) {
    const int x =
        box.left + static_cast<int>(std::int64_t{box.right - box.left} * k / kEdgeSegments);
    const int y =
        box.top + static_cast<int>(std::int64_t{box.bottom - box.top} * k / kEdgeSegments);
    sample(x, box.top);
    sample(x, box.bottom);
    sample(box.left, y);
    sample(box.right, y);
  }
  if (!imaged) return false;
  auto micro = [](double degrees) {
    return static_cast<std::int32_t>(std::trunc(1000000.0 * degrees));
  };
  area.south = micro(std::max(-90.0, south - kAreaMarginDeg));
  area.north = micro(std::min(90.0, north + kAreaMarginDeg));
  area.west = micro(std::max(-180.0, west - kAreaMarginDeg));
  area.east = micro(std::min(180.0, east + kAreaMarginDeg));
  // A map end inside the box: everything of the map up to that end may be in it.
  if (std::int64_t{origin.x + box.left} <= 0) area.west = micro(m_mapBounds.west);
  if (static_cast<std::int64_t>(origin.x + box.right) * m_metresPerUnit >= m_mapWidth)
    area.east = micro(m_mapBounds.east);
  auto inBox = [&](std::int32_t latMicroDeg) {
    const platform::Point p = FacilityToLogical(latMicroDeg, 0, origin);
    return p.x >= box.left && p.x <= box.right && p.y <= box.top && p.y >= box.bottom;
  };
  if (inBox(90000000)) area.north = micro(90.0);
  if (inBox(-90000000)) area.south = micro(-90.0);
  return true;
}

void CMapView::ComputeCullBounds(const platform::LogicalBox& clip, int pageWidth, int pageHeight,
                                 platform::Point origin, SymbolReach reach) {
  m_cullBounds = m_visibleBounds;
  // The page runs right from x = 0 and down from y = 0 to pageHeight < 0.
  const int left = std::max(clip.left, 0), right = std::min(clip.right, pageWidth);
  const int top = std::min(clip.top, 0), bottom = std::max(clip.bottom, pageHeight);
  if (left <= 0 && right >= pageWidth && top >= 0 && bottom <= pageHeight) return;
  // What can reach the clipped part lies within the symbols' reach of it; the page's area
  // stays the limit, so that a clipped paint never draws what a whole one would not.
  VisibleBounds area;
  const platform::LogicalBox reached{left - reach.x, top + reach.y, right + reach.x,
                                     bottom - reach.y};
  if (!BoxArea(reached, origin, area)) return;
  m_cullBounds.west = std::max(m_visibleBounds.west, area.west);
  m_cullBounds.east = std::min(m_visibleBounds.east, area.east);
  m_cullBounds.north = std::min(m_visibleBounds.north, area.north);
  m_cullBounds.south = std::max(m_visibleBounds.south, area.south);
}

}  // namespace mapview
