// The aircraft on the map: its symbol, track vector and trail, the repaint per fix, and a map
// that follows it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geo/navigation.h"
#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

platform::Pen AircraftPen() { return platform::SolidPen(1, chartlook::ChartColour(look::kAircraft)); }

std::pair<std::int32_t, std::int32_t> Micro(double latDeg, double lonDeg) {
  return {static_cast<std::int32_t>(std::trunc(1000000.0 * latDeg)),
          static_cast<std::int32_t>(std::trunc(1000000.0 * lonDeg))};
}

// Far enough ahead that the direction survives whole logical units at any scale.
constexpr double kTrackProbeNm = 10.0;

}  // namespace

void CMapView::DrawAircraftLayer(platform::Surface& surface, const PaintFrame& frame) {
  const position::AircraftPosition& aircraft = m_context.aircraft;
  const platform::Point origin{frame.originX, frame.originY};
  const platform::Pen pen = AircraftPen();
  const platform::Pen previous = surface.SelectPen(pen);

  // The trail first, under the symbol; segments that cannot touch the paint are skipped.
  const auto& points = aircraft.trail.Points();
  platform::Point last{};
  bool lastCulled = true;
  for (const position::TrailPoint& p : points) {
    const auto [lat, lon] = Micro(p.latDeg, p.lonDeg);
    const bool culled = !InCull(lat, lon);
    const platform::Point here = FacilityToLogical(lat, lon, origin);
    if (!p.breakBefore && !(culled && lastCulled)) {
      const bool reaches = !frame.clipped || (std::max(last.x, here.x) >= frame.clip.left &&
                                              std::min(last.x, here.x) <= frame.clip.right &&
                                              std::min(last.y, here.y) <= frame.clip.top &&
                                              std::max(last.y, here.y) >= frame.clip.bottom);
      if (reaches) DrawClippedSegment(surface, pen, last, here, frame.pageWidth, frame.pageHeight);
    }
    last = here;
    lastCulled = culled;
  }

  const auto [lat, lon] = Micro(aircraft.latitudeDeg, aircraft.longitudeDeg);
  if (!InCull(lat, lon)) {
    m_aircraftDrawn = {0, 0};
    surface.SelectPen(previous);
    return;
  }
  m_aircraftDrawn = {lat, lon};
  const platform::Point c = FacilityToLogical(lat, lon, origin);
  const int r = m_aircraftRadius;
  if (!ReachesClip(frame, c, frame.reach.aircraft)) {
    surface.SelectPen(previous);
    return;
  }
  // A lost link's aircraft is where it was last seen, not where it is: dotted, no track.
  if (aircraft.lost) surface.SelectPen(platform::Pen{platform::PenStyle::Dot, 1, pen.colour});
  surface.Arc(c.x - r, c.y + r, c.x + r, c.y - r, {c.x - r, c.y + r}, {c.x - r, c.y + r});
  surface.MoveTo({c.x - 2 * r, c.y});
  surface.LineTo({c.x + 2 * r, c.y});
  surface.MoveTo({c.x, c.y - 2 * r});
  surface.LineTo({c.x, c.y + 2 * r});
  // The track vector; a lost link has no track to show.
  if (!aircraft.lost && aircraft.groundSpeedKt >= 1.0) {
    const geo::LatLon ahead =
        geo::RhumbDestination(aircraft.latitudeDeg, aircraft.longitudeDeg, aircraft.trackTrueDeg, kTrackProbeNm);
    const auto [aheadLat, aheadLon] = Micro(ahead.lat, ahead.lon);
    const platform::Point toward = FacilityToLogical(aheadLat, aheadLon, origin);
    const double dx = toward.x - c.x, dy = toward.y - c.y;
    const double length = std::hypot(dx, dy);
    if (length > 0.0) {
      const double scale = kTrackVectorRadii * r / length;
      surface.MoveTo(c);
      surface.LineTo({c.x + static_cast<int>(std::lround(dx * scale)), c.y + static_cast<int>(std::lround(dy * scale))});
    }
  }
  surface.SelectPen(previous);
}

void CMapView::OnLiveSourceStarted() {
  m_showAircraft = true;
  m_followAircraft = true;
  m_aircraftDrawn = {0, 0};
  m_window.Invalidate();
}

void CMapView::FollowAircraft(bool on) {
  m_followAircraft = on;
  if (on) RefreshAircraft();
}

void CMapView::RefreshAircraft() {
  const position::AircraftPosition& aircraft = m_context.aircraft;
  if (!m_showAircraft || !aircraft.receiving) return;
  const auto [lat, lon] = Micro(aircraft.latitudeDeg, aircraft.longitudeDeg);
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Point origin = ScrollOrigin();
  const auto device = [&](std::int32_t pointLat, std::int32_t pointLon) {
    return client->LogicalToDevice(FacilityToLogical(pointLat, pointLon, origin));
  };
  if (m_followAircraft && !aircraft.trail.Points().empty()) {
    // Scroll while the aircraft is still inside: it is never seen to leave the window.
    const platform::Size size = m_window.ClientSize();
    const platform::Point at = device(lat, lon);
    const int mx = static_cast<int>(size.cx * kFollowMargin), my = static_cast<int>(size.cy * kFollowMargin);
    if (!IsVisible(lat, lon) || at.x < mx || at.x > size.cx - mx || at.y < my || at.y > size.cy - my) {
      CentreOn(lat, lon, m_metresPerUnit);
      m_trailRefreshedSec = aircraft.trail.Points().back().timeSec;
      m_window.Update();
      return;
    }
  }
  const bool oldVisible = m_aircraftDrawn != std::pair<std::int32_t, std::int32_t>{0, 0} &&
                          IsVisible(m_aircraftDrawn.first, m_aircraftDrawn.second);
  if (!IsVisible(lat, lon) && !oldVisible) return;
  // The symbol with its track vector, and a pixel for the pen.
  const int half = kTrackVectorRadii * m_aircraftRadius + m_aircraftRadius / 2;
  const platform::Point halfPx = client->LogicalToDevice({half, -half});
  const platform::Point zero = client->LogicalToDevice({0, 0});
  const int hx = std::abs(halfPx.x - zero.x) + 1, hy = std::abs(halfPx.y - zero.y) + 1;
  const auto invalidateBox = [&](std::int32_t pointLat, std::int32_t pointLon) {
    const platform::Point d = device(pointLat, pointLon);
    m_window.InvalidateRect({d.x - hx, d.y - hy, d.x + hx, d.y + hy});
  };
  if (oldVisible) invalidateBox(m_aircraftDrawn.first, m_aircraftDrawn.second);
  if (IsVisible(lat, lon)) {
    invalidateBox(lat, lon);
  } else {
    m_aircraftDrawn = {0, 0};  // erased by the next paint, and not drawn again
  }
  // The trail's segments that are new since the last refresh (usually one).
  const auto& points = aircraft.trail.Points();
  std::size_t first = points.size();
  while (first > 0 && points[first - 1].timeSec > m_trailRefreshedSec) --first;
  for (std::size_t i = std::max<std::size_t>(first, 1); i < points.size(); ++i) {
    if (points[i].breakBefore) continue;
    const auto [aLat, aLon] = Micro(points[i - 1].latDeg, points[i - 1].lonDeg);
    const auto [bLat, bLon] = Micro(points[i].latDeg, points[i].lonDeg);
    const platform::Point pa = device(aLat, aLon), pb = device(bLat, bLon);
    m_window.InvalidateRect({std::min(pa.x, pb.x) - 1, std::min(pa.y, pb.y) - 1, std::max(pa.x, pb.x) + 1,
                             std::max(pa.y, pb.y) + 1});
  }
  if (!points.empty()) m_trailRefreshedSec = points.back().timeSec;
  m_window.Update();
}

}  // namespace mapview
