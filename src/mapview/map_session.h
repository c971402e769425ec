#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mapview/map_view.h"

// What a map window keeps of itself between runs: its projection, scale, centre and display
// toggles, written as one profile line.
namespace mapview {

struct MapSession {
  ProjectionChoice projection;
  std::int32_t metresPerUnit = 1;
  std::int32_t centreLatMicroDeg = 0, centreLonMicroDeg = 0;
  CMapView::Layers layers;
  bool declutter = true;
  std::int16_t gridSpacing = 0;  // half degrees, 0 off
  // The window's size and scroll position: a window of the same size comes back to the very
  // pixel, which centring alone (truncating) does not promise.
  std::int32_t clientWidthPx = 0, clientHeightPx = 0;
  std::int32_t scrollX = 0, scrollY = 0;
};

// The view as it stands; the centre is that of its window.
MapSession CaptureSession(const CMapView& view);
// Scale, centre and toggles set on a view already set up with the session's projection.
void ApplySession(CMapView& view, const MapSession& session);

// "kind datum std1 std2 midLat midLon measurement mapMode grid; metresPerUnit lat lon;
// airports vor ndb lom waypoints aircraft declutter gridSpacing; width height scrollX scrollY".
std::string FormatMapSession(const MapSession& session);
// Nothing for a line that is not that, or whose values are out of their ranges.
std::optional<MapSession> ParseMapSession(const std::string& text);

}  // namespace mapview
