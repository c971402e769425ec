#pragma once

#include <vector>

#include "platform/surface.h"

// Cutting base-map outlines to the coordinates a drawing surface accepts: -32767..32767 in x
// and y (logical units). Points inside are passed on unchanged, so an outline that fits
// draws exactly as it did before any cutting.
namespace mapview {

inline constexpr int kSurfaceLimit = 32767;

inline bool FitsSurface(platform::Point p) {
  return p.x >= -kSurfaceLimit && p.x <= kSurfaceLimit && p.y >= -kSurfaceLimit &&
         p.y <= kSurfaceLimit;
}

// Clips a closed ring (the last point joins the first) to the box, one side at a time, so a
// region that leaves the box keeps its shape inside and follows the box border outside; a
// ring around the whole box gives the box. `out` receives the clipped ring (empty when
// nothing of it is inside); `scratch` is reused between calls.
void ClipRingToSurface(const platform::Point* ring, int count, std::vector<platform::Point>& out,
                       std::vector<platform::Point>& scratch);

// Cuts an open line at the box: every piece inside is handed to `piece` in order, each of at
// least two points, ending or starting on the box border where the line crosses it. A line
// that leaves the box and comes back gives two pieces, never a join across the gap.
template <class PieceSink>
void CutLineAtSurface(const platform::Point* line, int count, std::vector<platform::Point>& run,
                      PieceSink&& piece);

// The part of the segment a-b inside the box, as parameters 0 <= t0 < t1 <= 1 along it;
// false when none of it, or a single point of it, is inside.
bool SegmentInsideSurface(platform::Point a, platform::Point b, double& t0, double& t1);

// The point at parameter t along a-b, rounded to whole units and kept within the box.
platform::Point PointAlong(platform::Point a, platform::Point b, double t);

template <class PieceSink>
void CutLineAtSurface(const platform::Point* line, int count, std::vector<platform::Point>& run,
                      PieceSink&& piece) {
  run.clear();
  auto flush = [&] {
    if (run.size() >= 2) piece(run);
    run.clear();
  };
  if (count == 1 && FitsSurface(line[0])) return;  // a single point draws nothing
  for (int i = 1; i < count; ++i) {
    const platform::Point a = line[i - 1], b = line[i];
    if (FitsSurface(a) && FitsSurface(b)) {
      if (run.empty()) run.push_back(a);
      run.push_back(b);
      continue;
    }
    double t0 = 0.0, t1 = 1.0;
    if (!SegmentInsideSurface(a, b, t0, t1)) {
      flush();
      continue;
    }
    if (!FitsSurface(a)) {
      flush();
      run.push_back(PointAlong(a, b, t0));
    } else if (run.empty()) {
      run.push_back(a);
    }
    run.push_back(FitsSurface(b) ? b : PointAlong(a, b, t1));
    if (!FitsSurface(b)) flush();
  }
  flush();
}

}  // namespace mapview
