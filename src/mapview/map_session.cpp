// A map window's state as a profile line, read defensively.
#include "mapview/map_session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace mapview {

namespace {

// The numbers of one ';'-separated part; false unless there are exactly `count` of them.
bool Numbers(const std::string& part, std::size_t count, std::vector<double>& out) {
  out.clear();
  std::istringstream in(part);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out.push_back(value);
    if (out.size() > count) return false;
  }
  return out.size() == count;
}

bool Whole(double v, double low, double high) { return v >= low && v <= high && v == std::trunc(v); }

}  // namespace

MapSession CaptureSession(const CMapView& view) {
  MapSession s;
  const projection::ProjectionParameters& p = view.Projection();
  s.projection.kind = static_cast<std::int16_t>(p.kind);
  s.projection.datum = p.datum;
  s.projection.stdLat1 = p.stdLat1;
  s.projection.stdLat2 = p.stdLat2;
  s.projection.midLat = p.midLat;
  s.projection.midLon = p.midLon;
  s.projection.measurement = view.Measurement();
  s.projection.mapMode = view.MapModeValue();
  s.projection.grid = view.GridProjected() ? 1 : 0;
  s.metresPerUnit = view.MetresPerUnit();
  const CMapView::MapPosition centre = view.WindowCentre();
  s.centreLatMicroDeg = static_cast<std::int32_t>(std::lround(centre.latitudeDeg * 1e6));
  s.centreLonMicroDeg = static_cast<std::int32_t>(std::lround(centre.longitudeDeg * 1e6));
  s.layers = view.Shown();
  s.declutter = view.Declutter();
  s.gridSpacing = view.GridSpacing();
  s.clientWidthPx = view.ClientSizePx().cx;
  s.clientHeightPx = view.ClientSizePx().cy;
  s.scrollX = view.ScrollX();
  s.scrollY = view.ScrollY();
  return s;
}

void ApplySession(CMapView& view, const MapSession& s) {
  view.Show(s.layers);
  view.SetDeclutter(s.declutter);
  view.SetGridSpacing(s.gridSpacing);
  view.CentreOn(s.centreLatMicroDeg, s.centreLonMicroDeg, s.metresPerUnit);
  if (view.ClientSizePx() == platform::Size{s.clientWidthPx, s.clientHeightPx}) view.ScrollTo(s.scrollX, s.scrollY);
}

std::string FormatMapSession(const MapSession& s) {
  const ProjectionChoice& p = s.projection;
  char text[400];
  std::snprintf(text, sizeof text,
                "%d %d %.10g %.10g %.10g %.10g %d %d %d; %ld %ld %ld; %d %d %d %d %d %d %d %d; %ld %ld %ld %ld",
                p.kind, p.datum, p.stdLat1, p.stdLat2, p.midLat, p.midLon, p.measurement,
                static_cast<int>(p.mapMode), p.grid, static_cast<long>(s.metresPerUnit),
                static_cast<long>(s.centreLatMicroDeg), static_cast<long>(s.centreLonMicroDeg), s.layers.airports,
                s.layers.vor, s.layers.ndb, s.layers.lom, s.layers.waypoints, s.layers.aircraft, s.declutter,
                s.gridSpacing, static_cast<long>(s.clientWidthPx), static_cast<long>(s.clientHeightPx),
                static_cast<long>(s.scrollX), static_cast<long>(s.scrollY));
  return text;
}

std::optional<MapSession> ParseMapSession(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t semi; (semi = text.find(';', from)) != std::string::npos; from = semi + 1)
    parts.push_back(text.substr(from, semi - from));
  parts.push_back(text.substr(from));
  std::vector<double> p, place, toggles, window;
  if (parts.size() != 4 || !Numbers(parts[0], 9, p) || !Numbers(parts[1], 3, place) || !Numbers(parts[2], 8, toggles) ||
      !Numbers(parts[3], 4, window))
    return std::nullopt;
  for (const double v : window)
    if (!Whole(v, 0, 2147483647.0)) return std::nullopt;
  if (!Whole(p[0], 0, 6) || !Whole(p[1], 0, 32767) || std::abs(p[2]) > 90 || std::abs(p[3]) > 90 ||
      std::abs(p[4]) > 90 || std::abs(p[5]) > 360 || !Whole(p[6], 0, 1) || !Whole(p[8], 0, 1))
    return std::nullopt;
  if (p[7] != static_cast<int>(platform::MapMode::LowMetric) && p[7] != static_cast<int>(platform::MapMode::HighMetric))
    return std::nullopt;
  if (!Whole(place[0], 1, 2147483647.0) || !Whole(place[1], -90e6, 90e6) || !Whole(place[2], -180e6, 180e6))
    return std::nullopt;
  for (std::size_t i = 0; i < 7; ++i)
    if (!Whole(toggles[i], 0, 1)) return std::nullopt;
  if (!Whole(toggles[7], 0, 30)) return std::nullopt;
  MapSession s;
  s.projection.kind = static_cast<std::int16_t>(p[0]);
  s.projection.datum = static_cast<std::int16_t>(p[1]);
  s.projection.stdLat1 = p[2];
  s.projection.stdLat2 = p[3];
  s.projection.midLat = p[4];
  s.projection.midLon = p[5];
  s.projection.measurement = static_cast<std::int16_t>(p[6]);
  s.projection.mapMode = static_cast<platform::MapMode>(static_cast<int>(p[7]));
  s.projection.grid = static_cast<std::int16_t>(p[8]);
  s.metresPerUnit = static_cast<std::int32_t>(place[0]);
  s.centreLatMicroDeg = static_cast<std::int32_t>(place[1]);
  s.centreLonMicroDeg = static_cast<std::int32_t>(place[2]);
  s.layers = {toggles[0] != 0, toggles[1] != 0, toggles[2] != 0, toggles[3] != 0, toggles[4] != 0, toggles[5] != 0};
  s.declutter = toggles[6] != 0;
  s.gridSpacing = static_cast<std::int16_t>(toggles[7]);
  s.clientWidthPx = static_cast<std::int32_t>(window[0]);
  s.clientHeightPx = static_cast<std::int32_t>(window[1]);
  s.scrollX = static_cast<std::int32_t>(window[2]);
  s.scrollY = static_cast<std::int32_t>(window[3]);
  return s;
}

}  // namespace mapview
