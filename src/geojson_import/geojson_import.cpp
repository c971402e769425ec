#include "geojson_import/geojson_import.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "basemap/byte_io.h"
#include "basemap/map_file.h"
#include "geo/constants.h"
#include "text/cp1252.h"

namespace geojson_import {

namespace {

using nlohmann::json;
using basemap::MapPoint;
using Line = std::vector<MapPoint>;

// Geometry nested deeper than this is refused, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

struct Invalid : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// 1234567 as "1,234,567".
std::string Grouped(std::size_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

void CheckBound(std::size_t count, std::size_t bound, const char* what) {
  if (count > bound) throw TooLarge(std::string(what) + " of more than " + Grouped(bound) + " points");
}

std::int32_t MicroDegrees(const json& value, double limitDeg) {
  if (!value.is_number()) throw Invalid("a coordinate is not a number");
  const double degrees = value.get<double>();
  if (!std::isfinite(degrees) || std::fabs(degrees) > limitDeg) throw Invalid("a coordinate is out of range");
  return static_cast<std::int32_t>(degrees * 1e6);  // truncation toward zero
}

MapPoint Position(const json& position) {
  if (!position.is_array() || position.size() < 2) throw Invalid("a position is not [longitude, latitude]");
  return {MicroDegrees(position[1], 90.0), MicroDegrees(position[0], 180.0)};
}

const json& ArrayMember(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) throw Invalid(std::string("\"") + key + "\" is not an array");
  return *it;
}

// The clip box in millionths of a degree, truncated like the coordinates.
struct MicroBox {
  double south, west, north, east;
  bool valid;
};

MicroBox ToMicro(const ClipBox& box) {
  MicroBox m{std::trunc(box.southDeg * 1e6), std::trunc(box.westDeg * 1e6), std::trunc(box.northDeg * 1e6),
             std::trunc(box.eastDeg * 1e6), false};
  m.valid = std::isfinite(m.south) && std::isfinite(m.west) && std::isfinite(m.north) && std::isfinite(m.east) &&
            m.south < m.north && m.west < m.east;
  return m;
}

bool Inside(const MapPoint& p, const MicroBox& b) {
  return p.latOrNorth >= b.south && p.latOrNorth <= b.north && p.lonOrEast >= b.west && p.lonOrEast <= b.east;
}

// A segment that is no coast or border but where a ring was cut to lie flat on the map: one
// that jumps across 180 degrees of longitude, runs along that meridian, or along the south
// pole's edge of a ring around it. Drawn as a line it would cross the whole map.
bool IsSeam(const MapPoint& a, const MapPoint& b) {
  constexpr std::int64_t kHalfTurn = 180000000, kNearMeridian = 179999000, kNearPole = -89999000;
  const std::int64_t dLon = std::int64_t{b.lonOrEast} - a.lonOrEast;
  if (dLon > kHalfTurn || dLon < -kHalfTurn) return true;
  const bool onMeridian = (a.lonOrEast >= kNearMeridian && b.lonOrEast >= kNearMeridian) ||
                          (a.lonOrEast <= -kNearMeridian && b.lonOrEast <= -kNearMeridian);
  return onMeridian || (a.latOrNorth <= kNearPole && b.latOrNorth <= kNearPole);
}

// A ring wholly on the pole's edge (world maps close Antarctica with one) fills nothing, the
// pole being a point, but it would stretch a map's extent to the pole, where Mercator's
// northing has no bound.
bool AlongThePole(const std::vector<MapPoint>& ring) {
  constexpr std::int32_t kNearPole = 89999000;
  return std::all_of(ring.begin(), ring.end(),
                     [](const MapPoint& p) { return p.latOrNorth <= -kNearPole; }) ||
         std::all_of(ring.begin(), ring.end(),
                     [](const MapPoint& p) { return p.latOrNorth >= kNearPole; });
}

bool SamePoint(const MapPoint& a, const MapPoint& b) {
  return a.latOrNorth == b.latOrNorth && a.lonOrEast == b.lonOrEast;
}

// Rounds an interpolated coordinate and keeps it between the segment's ends and the box, so
// rounding never puts a point outside either.
std::int32_t Between(double value, std::int32_t a, std::int32_t b, double low, double high) {
  const double lo = std::max<double>(std::min(a, b), low), hi = std::min<double>(std::max(a, b), high);
  return static_cast<std::int32_t>(std::clamp(std::round(value), lo, std::max(lo, hi)));
}

MapPoint Along(const MapPoint& p, const MapPoint& q, double t, const MicroBox& b) {
  if (t <= 0) return p;
  if (t >= 1) return q;
  return {Between(p.latOrNorth + t * (static_cast<double>(q.latOrNorth) - p.latOrNorth), p.latOrNorth, q.latOrNorth, b.south,
                  b.north),
          Between(p.lonOrEast + t * (static_cast<double>(q.lonOrEast) - p.lonOrEast), p.lonOrEast, q.lonOrEast, b.west, b.east)};
}

// Liang-Barsky: the part t0..t1 of the segment p-q that lies in the box; false when none does.
bool ClipSegment(const MapPoint& p, const MapPoint& q, const MicroBox& b, double& t0, double& t1) {
  const double dLon = static_cast<double>(q.lonOrEast) - p.lonOrEast, dLat = static_cast<double>(q.latOrNorth) - p.latOrNorth;
  const double step[4] = {-dLon, dLon, -dLat, dLat};
  const double room[4] = {p.lonOrEast - b.west, b.east - p.lonOrEast, p.latOrNorth - b.south, b.north - p.latOrNorth};
  t0 = 0;
  t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (step[i] == 0) {
      if (room[i] < 0) return false;
      continue;
    }
    const double r = room[i] / step[i];
    if (step[i] < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

constexpr std::int64_t kTurnMicroDeg = 360000000;

// The change of longitude from a to b the short way round (the way a ring cut at 180 degrees
// was drawn on the sphere), millionths of a degree.
std::int64_t ShortWay(const MapPoint& a, const MapPoint& b) {
  std::int64_t d = std::int64_t{b.lonOrEast} - a.lonOrEast;
  if (d > kTurnMicroDeg / 2) d -= kTurnMicroDeg;
  if (d < -kTurnMicroDeg / 2) d += kTurnMicroDeg;
  return d;
}

// A ring that winds once around a pole (its longitudes, followed the short way, add up to a
// whole turn: Antarctica cut open at 180 degrees) encloses on the sphere the pole nearer to it.
// Flat on the map that is the strip between the ring and the pole's edge: the ring unwrapped
// (its longitudes running on past 180 degrees instead of jumping back) and closed along the
// pole's edge. Nothing for a ring that does not wind so.
std::optional<Line> AroundThePole(const Line& open) {
  Line flat;
  flat.reserve(open.size() + 3);
  std::int64_t lon = open.front().lonOrEast;
  double latSum = 0;
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (i > 0) lon += ShortWay(open[i - 1], open[i]);
    // A ring that winds round and round and back is no outline; its sums would not fit.
    if (lon > 2 * kTurnMicroDeg || lon < -2 * kTurnMicroDeg) return std::nullopt;
    flat.push_back({open[i].latOrNorth, static_cast<std::int32_t>(lon)});
    latSum += open[i].latOrNorth;
  }
  const std::int64_t end = lon + ShortWay(open.back(), open.front());
  const std::int64_t winding = end - open.front().lonOrEast;
  if (winding != kTurnMicroDeg && winding != -kTurnMicroDeg) return std::nullopt;
  const std::int32_t pole = latSum < 0 ? -90000000 : 90000000;
  const auto last = static_cast<std::int32_t>(end);
  flat.push_back({open.front().latOrNorth, last});
  flat.push_back({pole, last});
  flat.push_back({pole, open.front().lonOrEast});
  return flat;
}

// A ring that crosses 180 degrees of longitude without winding round a pole (Fiji, Chukotka,
// Wrangel Island: land on both sides of the meridian, its longitudes jumping back a turn) with
// its longitudes running on past 180 degrees instead, so that clipped a turn east and west it
// gives the land on each side, not a strip across the whole map. Nothing for a ring that does
// not cross.
std::optional<Line> AcrossTheMeridian(const Line& open) {
  bool crosses = false;
  for (std::size_t i = 0; i < open.size() && !crosses; ++i) {
    const MapPoint& a = open[i];
    const MapPoint& b = open[(i + 1) % open.size()];
    crosses = std::int64_t{b.lonOrEast} - a.lonOrEast != ShortWay(a, b);
  }
  if (!crosses) return std::nullopt;
  Line flat;
  flat.reserve(open.size());
  std::int64_t lon = open.front().lonOrEast;
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (i > 0) lon += ShortWay(open[i - 1], open[i]);
    if (lon > kTurnMicroDeg || lon < -kTurnMicroDeg) return std::nullopt;
    flat.push_back({open[i].latOrNorth, static_cast<std::int32_t>(lon)});
  }
  return flat;
}

std::vector<Line> ClipFlatRing(Line open, const MicroBox& b, const ClipBox& box);

// TopoJSON arcs, decoded once to absolute positions.
class Topology {
 public:
  Topology(const json& topology, const ImportOptions& options) : m_options(options) {
    double scale[2] = {1, 1}, translate[2] = {0, 0};
    bool quantized = false;
    if (const auto t = topology.find("transform"); t != topology.end() && t->is_object()) {
      const json& s = ArrayMember(*t, "scale");
      const json& tr = ArrayMember(*t, "translate");
      if (s.size() < 2 || tr.size() < 2) throw Invalid("transform needs two scales and two translations");
      for (int i = 0; i < 2; ++i) {
        if (!s[i].is_number() || !tr[i].is_number()) throw Invalid("transform is not numeric");
        scale[i] = s[i].get<double>();
        translate[i] = tr[i].get<double>();
      }
      quantized = true;
    }
    for (const json& arc : ArrayMember(topology, "arcs")) {
      if (!arc.is_array()) throw Invalid("an arc is not an array");
      Line line;
      line.reserve(arc.size());
      double x = 0, y = 0;
      for (const json& position : arc) {
        if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number())
          throw Invalid("an arc position is not numeric");
        if (quantized) {
          x += position[0].get<double>();
          y += position[1].get<double>();
          line.push_back(Position(json::array({x * scale[0] + translate[0], y * scale[1] + translate[1]})));
        } else {
          line.push_back(Position(position));
        }
      }
      m_arcs.push_back(std::move(line));
    }
  }

  // A line or ring from a list of arc indexes; ~i walks arc i backwards. Arcs join at a shared
  // point, which is kept once. The references are checked and the line's size counted against
  // the bounds before any point is copied: a small file can name one arc without end.
  Line Join(const json& indexes) {
    if (!indexes.is_array()) throw Invalid("arc references are not an array");
    std::size_t size = 0;
    for (const json& index : indexes) {
      if (!index.is_number_integer()) throw Invalid("an arc reference is not an integer");
      const std::int64_t i = index.get<std::int64_t>();
      const std::int64_t arcIndex = i < 0 ? ~i : i;
      if (arcIndex >= static_cast<std::int64_t>(m_arcs.size())) throw Invalid("an arc reference is out of range");
      const std::size_t arcSize = m_arcs[static_cast<std::size_t>(arcIndex)].size();
      size += size == 0 || arcSize == 0 ? arcSize : arcSize - 1;
      CheckBound(size, m_options.maxJoinPoints, "a line joined from TopoJSON arcs");
    }
    m_joined += size;
    CheckBound(m_joined, m_options.maxTotalPoints, "lines joined from TopoJSON arcs");
    Line line;
    line.reserve(size);
    for (const json& index : indexes) {
      const std::int64_t i = index.get<std::int64_t>();
      const Line& arc = m_arcs[static_cast<std::size_t>(i < 0 ? ~i : i)];
      const std::size_t skip = line.empty() || arc.empty() ? 0 : 1;
      if (i < 0) line.insert(line.end(), arc.rbegin() + static_cast<std::ptrdiff_t>(skip), arc.rend());
      else line.insert(line.end(), arc.begin() + static_cast<std::ptrdiff_t>(skip), arc.end());
    }
    return line;
  }

 private:
  const ImportOptions& m_options;
  std::vector<Line> m_arcs;
  std::size_t m_joined = 0;  // points of every line joined so far
};

struct Style {
  std::uint8_t kind;
  std::uint8_t minZoom;
  std::string name;
};

class Importer {
 public:
  Importer(const ImportOptions& options, Topology* topology) : m_options(options), m_topology(topology) {}

  void Feature(const json& feature, int depth) {
    if (!feature.is_object()) throw Invalid("a feature is not an object");
    Style style{m_options.kind, m_options.minZoom, m_options.defaultName};
    if (const auto p = feature.find("properties"); p != feature.end() && p->is_object()) style = StyleOf(*p);
    if (const auto g = feature.find("geometry"); g != feature.end() && !g->is_null()) Geometry(*g, style, depth + 1);
  }

  std::unique_ptr<basemap::MapRegion> first;
  ImportSummary summary;

  Style StyleOf(const json& properties) const {
    Style style{m_options.kind, m_options.minZoom, m_options.defaultName};
    if (const auto n = properties.find(m_options.nameProperty); n != properties.end()) {
      if (n->is_string())
        style.name = text::Utf8ToCp1252(n->get<std::string>());
      else if (n->is_number()) style.name = n->dump();
    }
    style.kind = ByteProperty(properties, m_options.kindProperty, style.kind);
    style.minZoom = ByteProperty(properties, m_options.minZoomProperty, style.minZoom);
    return style;
  }

  void Geometry(const json& geometry, const Style& style, int depth) {
    if (depth > kMaxDepth) throw Invalid("geometry nested too deeply");
    if (!geometry.is_object()) throw Invalid("a geometry is not an object");
    const auto typeIt = geometry.find("type");
    if (typeIt == geometry.end() || !typeIt->is_string()) throw Invalid("a geometry has no type");
    const std::string& type = typeIt->get_ref<const std::string&>();
    if (type == "GeometryCollection") {
      for (const json& member : ArrayMember(geometry, "geometries")) {
        // TopoJSON carries properties on its geometries.
        Style memberStyle = style;
        if (const auto p = member.is_object() ? member.find("properties") : member.end();
            member.is_object() && p != member.end() && p->is_object())
          memberStyle = StyleOf(*p);
        Geometry(member, memberStyle, depth + 1);
      }
      return;
    }
    const char* key = m_topology ? "arcs" : "coordinates";
    if (type == "LineString") AddLines(Lines(ArrayMember(geometry, key), 0), style);
    else if (type == "MultiLineString") AddLines(Lines(ArrayMember(geometry, key), 1), style);
    else if (type == "Polygon") AddPolygon(Lines(ArrayMember(geometry, key), 1), style);
    else if (type == "MultiPolygon") {
      for (const json& polygon : ArrayMember(geometry, key)) AddPolygon(Lines(polygon, 1), style);
    } else if (type == "Feature") Feature(geometry, depth);
    else if (type == "FeatureCollection") {
      for (const json& feature : ArrayMember(geometry, "features")) Feature(feature, depth + 1);
    }
    // Points and unknown types carry no outline.
  }

 private:
  static std::uint8_t ByteProperty(const json& properties, const std::string& name, std::uint8_t fallback) {
    if (name.empty()) return fallback;
    const auto it = properties.find(name);
    if (it == properties.end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    if (!(value >= 0 && value <= 255) || value != std::floor(value)) return fallback;
    return static_cast<std::uint8_t>(value);
  }

  // The lines of a geometry whose `coordinates` (or TopoJSON `arcs`) nest `levels` arrays deep
  // above one line.
  std::vector<Line> Lines(const json& value, int levels) const {
    if (!value.is_array()) throw Invalid("coordinates are not an array");
    std::vector<Line> lines;
    if (levels == 0) {
      if (m_topology) {
        lines.push_back(m_topology->Join(value));
      } else {
        Line line;
        line.reserve(value.size());
        for (const json& position : value) line.push_back(Position(position));
        lines.push_back(std::move(line));
      }
      return lines;
    }
    for (const json& member : value) {
      std::vector<Line> more = Lines(member, levels - 1);
      std::move(more.begin(), more.end(), std::back_inserter(lines));
    }
    return lines;
  }

  void AddLines(std::vector<Line> lines, const Style& style) {
    for (Line& line : lines) {
      if (line.empty()) continue;
      if (!m_options.clip) {
        AddLine(std::move(line), style);
        continue;
      }
      for (Line& piece : ClipLineToBox(line, *m_options.clip)) AddLine(std::move(piece), style);
    }
  }

  // rings[0] is the outer ring, the others its holes.
  void AddPolygon(std::vector<Line> rings, const Style& style) {
    if (rings.empty()) return;
    if (m_options.minAreaKm2 > 0 || m_options.maxAreaKm2 < std::numeric_limits<double>::infinity()) {
      const double areaKm2 = RingAreaKm2(rings.front());
      if (!(areaKm2 >= m_options.minAreaKm2 && areaKm2 < m_options.maxAreaKm2)) return;
    }
    if (!IsFilledKind(style.kind)) {
      // Drawn as outlines: cut like lines, so the box's edges never show as a shore. A ring that
      // starts inside and comes back gives its first and last pieces joined.
      for (Line& ring : rings) {
        if (ring.empty()) continue;
        if (!m_options.clip) {
          AddLine(std::move(ring), style);
          continue;
        }
        std::vector<Line> pieces = ClipLineToBox(ring, *m_options.clip);
        if (pieces.size() > 1 && SamePoint(ring.front(), ring.back()) &&
            SamePoint(pieces.back().back(), ring.back()) && SamePoint(pieces.front().front(), ring.front())) {
          pieces.back().insert(pieces.back().end(), pieces.front().begin() + 1, pieces.front().end());
          pieces.erase(pieces.begin());
        }
        for (Line& piece : pieces) AddLine(std::move(piece), style);
      }
      return;
    }
    for (Line& ring : rings) {
      if (ring.empty() || AlongThePole(ring)) continue;
      if (!m_options.clip) {
        Append(Thinned(std::move(ring)), style);
        continue;
      }
      for (Line& piece : ClipRingToBox(ring, *m_options.clip)) Append(Thinned(std::move(piece)), style);
    }
  }

  // Without the stretches along the shores of `awayFrom`, split at the seams of the sphere (see
  // IsSeam), then into pieces of at most 8000 points that share their end points.
  void AddLine(Line whole, const Style& style) {
    if (whole.empty()) return;
    if (m_options.awayFrom && !m_options.awayFrom->Empty()) {
      for (Line& piece : m_options.awayFrom->Apply(whole)) AddUnseamed(std::move(piece), style);
      return;
    }
    AddUnseamed(std::move(whole), style);
  }

  void AddUnseamed(Line whole, const Style& style) {
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= whole.size(); ++i) {
      if (i < whole.size() && !IsSeam(whole[i - 1], whole[i])) continue;
      if (i - begin >= 2 || (begin == 0 && i == whole.size()))
        AddPiece(Line(whole.begin() + static_cast<std::ptrdiff_t>(begin),
                      whole.begin() + static_cast<std::ptrdiff_t>(i)),
                 style);
      begin = i;
    }
  }

  void AddPiece(Line line, const Style& style) {
    const std::size_t limit = basemap::kMaxImportPoints;
    for (std::size_t start = 0; start < line.size(); start += limit - 1) {
      const std::size_t end = std::min(line.size(), start + limit);
      Append(Line(line.begin() + static_cast<std::ptrdiff_t>(start), line.begin() + static_cast<std::ptrdiff_t>(end)),
             style);
      if (end == line.size()) break;
    }
  }

  static Line Thinned(Line line) {
    const std::size_t limit = basemap::kMaxImportPoints;
    if (line.size() <= limit) return line;
    Line thinned;
    thinned.reserve(limit);
    for (std::size_t i = 0; i < limit - 1; ++i) thinned.push_back(line[i * (line.size() - 1) / (limit - 1)]);
    thinned.push_back(line.back());
    return thinned;
  }

  void Append(Line points, const Style& style) {
    auto region = std::make_unique<basemap::MapRegion>();
    region->SetName(style.name.substr(0, basemap::kMaxNameChars));
    region->kind = style.kind;
    region->minZoom = style.minZoom;
    region->westMicroDeg = region->southMicroDeg = std::numeric_limits<std::int32_t>::max();
    region->eastMicroDeg = region->northMicroDeg = std::numeric_limits<std::int32_t>::min();
    for (const MapPoint& p : points) {
      region->southMicroDeg = std::min(region->southMicroDeg, p.latOrNorth);
      region->northMicroDeg = std::max(region->northMicroDeg, p.latOrNorth);
      region->westMicroDeg = std::min(region->westMicroDeg, p.lonOrEast);
      region->eastMicroDeg = std::max(region->eastMicroDeg, p.lonOrEast);
    }
    region->pointCount = static_cast<std::int32_t>(points.size());
    CheckBound(summary.pointCount + points.size(), m_options.maxTotalPoints, "a map");
    region->points = std::move(points);
    ++summary.regionCount;
    summary.pointCount += region->points.size();
    *m_tail = std::move(region);
    m_tail = &(*m_tail)->next;
  }

  const ImportOptions& m_options;
  Topology* m_topology;
  std::unique_ptr<basemap::MapRegion>* m_tail = &first;
};

}  // namespace

double RingAreaKm2(const std::vector<MapPoint>& ring) {
  constexpr double kRadiansPerMicroDeg = 3.14159265358979323846 / 180e6;
  if (ring.size() < 3) return 0.0;
  const double lon0 = ring.front().lonOrEast;
  auto x = [&](const MapPoint& p) {
    return (p.lonOrEast - lon0) * kRadiansPerMicroDeg *
           std::cos(p.latOrNorth * kRadiansPerMicroDeg) * geo::kMeanEarthRadiusKm;
  };
  auto y = [&](const MapPoint& p) {
    return p.latOrNorth * kRadiansPerMicroDeg * geo::kMeanEarthRadiusKm;
  };
  double twice = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const MapPoint& a = ring[i];
    const MapPoint& b = ring[(i + 1) % ring.size()];
    twice += x(a) * y(b) - x(b) * y(a);
  }
  return std::fabs(twice) * 0.5;
}

std::vector<Line> ClipLineToBox(const Line& line, const ClipBox& box) {
  const MicroBox b = ToMicro(box);
  std::vector<Line> pieces;
  if (!b.valid) return pieces;
  if (line.size() == 1) {
    if (Inside(line.front(), b)) pieces.push_back(line);
    return pieces;
  }
  Line piece;
  auto finish = [&] {
    if (piece.size() >= 2) pieces.push_back(std::move(piece));
    piece.clear();
  };
  for (std::size_t i = 1; i < line.size(); ++i) {
    double t0 = 0, t1 = 1;
    if (!ClipSegment(line[i - 1], line[i], b, t0, t1)) {
      finish();
      continue;
    }
    const MapPoint enter = Along(line[i - 1], line[i], t0, b), leave = Along(line[i - 1], line[i], t1, b);
    if (piece.empty() || !SamePoint(piece.back(), enter)) {
      finish();
      piece.push_back(enter);
    }
    if (!SamePoint(piece.back(), leave)) piece.push_back(leave);
    if (t1 < 1) finish();
  }
  finish();
  return pieces;
}

std::vector<Line> ClipRingToBox(const Line& ring, const ClipBox& box) {
  const MicroBox b = ToMicro(box);
  std::vector<Line> rings;
  if (!b.valid || ring.size() < 3) return rings;
  const bool closed = SamePoint(ring.front(), ring.back());
  Line open(ring.begin(), closed ? ring.end() - 1 : ring.end());
  if (open.size() < 3) return rings;
  std::optional<Line> flat = AroundThePole(open);
  if (!flat) flat = AcrossTheMeridian(open);
  if (!flat) return ClipFlatRing(std::move(open), b, box);
  // The flat strip (or the ring unwrapped across the meridian) runs at most a whole turn from
  // wherever the ring starts: the box sees it, or its neighbour a turn east or west, in at
  // most two pieces.
  for (const std::int64_t turn : {-kTurnMicroDeg, std::int64_t{0}, kTurnMicroDeg}) {
    Line shifted = *flat;
    for (MapPoint& p : shifted) p.lonOrEast = static_cast<std::int32_t>(p.lonOrEast + turn);
    std::vector<Line> part = ClipFlatRing(std::move(shifted), b, box);
    std::move(part.begin(), part.end(), std::back_inserter(rings));
  }
  return rings;
}

namespace {

std::vector<Line> ClipFlatRing(Line open, const MicroBox& b, const ClipBox& box) {
  std::vector<Line> rings;
  const auto outside = std::find_if(open.begin(), open.end(), [&](const MapPoint& p) { return !Inside(p, b); });
  if (outside == open.end()) {
    open.push_back(open.front());
    rings.push_back(std::move(open));
    return rings;
  }
  // Counter-clockwise, starting and ending outside: every piece inside then runs from an entry
  // on the border to an exit, and the polygon's inside lies counter-clockwise along the border
  // from each exit to the next entry.
  std::rotate(open.begin(), outside, open.end());
  double twiceArea = 0;
  for (std::size_t i = 0; i < open.size(); ++i) {
    const MapPoint& p = open[i];
    const MapPoint& q = open[(i + 1) % open.size()];
    twiceArea += static_cast<double>(p.lonOrEast) * q.latOrNorth - static_cast<double>(q.lonOrEast) * p.latOrNorth;
  }
  if (twiceArea < 0) {
    std::reverse(open.begin(), open.end());
    std::rotate(open.begin(), open.end() - 1, open.end());  // the outside point first again
  }
  open.push_back(open.front());
  std::vector<Line> pieces = ClipLineToBox(open, box);

  const double width = b.east - b.west, height = b.north - b.south, perimeter = 2 * (width + height);
  // Puts an entry or exit on the nearest side (rounding may leave it a millionth inside) and
  // gives its distance counter-clockwise along the border from the south-west corner.
  auto along = [&](MapPoint& p) {
    const double south = p.latOrNorth - b.south, east = b.east - p.lonOrEast, north = b.north - p.latOrNorth,
                 west = p.lonOrEast - b.west;
    const double nearest = std::min({south, east, north, west});
    if (nearest == south) {
      p.latOrNorth = static_cast<std::int32_t>(b.south);
      return p.lonOrEast - b.west;
    }
    if (nearest == east) {
      p.lonOrEast = static_cast<std::int32_t>(b.east);
      return width + (p.latOrNorth - b.south);
    }
    if (nearest == north) {
      p.latOrNorth = static_cast<std::int32_t>(b.north);
      return width + height + (b.east - p.lonOrEast);
    }
    p.lonOrEast = static_cast<std::int32_t>(b.west);
    return 2 * width + height + (b.north - p.latOrNorth);
  };
  const MapPoint corners[4] = {{static_cast<std::int32_t>(b.south), static_cast<std::int32_t>(b.west)},
                               {static_cast<std::int32_t>(b.south), static_cast<std::int32_t>(b.east)},
                               {static_cast<std::int32_t>(b.north), static_cast<std::int32_t>(b.east)},
                               {static_cast<std::int32_t>(b.north), static_cast<std::int32_t>(b.west)}};
  const double cornerAt[4] = {0, width, width + height, 2 * width + height};
  auto forward = [&](double from, double to) { return std::fmod(to - from + 2 * perimeter, perimeter); };

  if (pieces.empty()) {
    // Wholly outside the box, or around it.
    const double lat = (b.south + b.north) / 2, lon = (b.west + b.east) / 2;
    bool around = false;
    for (std::size_t i = 0, j = open.size() - 2; i + 1 < open.size(); j = i++) {
      const MapPoint& p = open[i];
      const MapPoint& q = open[j];
      if ((p.latOrNorth > lat) != (q.latOrNorth > lat) &&
          lon < p.lonOrEast + (lat - p.latOrNorth) * (static_cast<double>(q.lonOrEast) - p.lonOrEast) /
                                  (static_cast<double>(q.latOrNorth) - p.latOrNorth))
        around = !around;
    }
    if (around) rings.push_back({corners[0], corners[1], corners[2], corners[3], corners[0]});
    return rings;
  }

  std::vector<double> entry(pieces.size()), exit(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    entry[i] = along(pieces[i].front());
    exit[i] = along(pieces[i].back());
  }
  std::vector<bool> used(pieces.size(), false);
  for (std::size_t start = 0; start < pieces.size(); ++start) {
    if (used[start]) continue;
    Line out;
    std::size_t current = start;
    // Each piece is taken once, so this ends after at most pieces.size() steps.
    while (true) {
      used[current] = true;
      out.insert(out.end(), pieces[current].begin(), pieces[current].end());
      std::size_t next = start;
      double best = perimeter * 2;
      for (std::size_t j = 0; j < pieces.size(); ++j) {
        if (used[j] && j != start) continue;
        const double d = forward(exit[current], entry[j]);
        if (d < best) {
          best = d;
          next = j;
        }
      }
      // The corners passed on the way, in order.
      std::vector<std::pair<double, int>> passed;
      for (int c = 0; c < 4; ++c) {
        const double d = forward(exit[current], cornerAt[c]);
        if (d > 0 && d < best) passed.emplace_back(d, c);
      }
      std::sort(passed.begin(), passed.end());
      for (const auto& [d, c] : passed) out.push_back(corners[c]);
      if (next == start) break;
      current = next;
    }
    Line kept;
    kept.reserve(out.size() + 1);
    for (const MapPoint& p : out)
      if (kept.empty() || !SamePoint(kept.back(), p)) kept.push_back(p);
    while (kept.size() > 1 && SamePoint(kept.front(), kept.back())) kept.pop_back();
    if (kept.size() < 3) continue;
    kept.push_back(kept.front());
    rings.push_back(std::move(kept));
  }
  return rings;
}

}  // namespace

basemap::MapResult ImportGeoJsonText(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<basemap::MapRegion>& first, ImportSummary* summary) {
  try {
    const json document = json::parse(text);
    if (!document.is_object()) throw Invalid("the document is not an object");
    std::optional<Topology> topology;
    const auto type = document.find("type");
    if (type != document.end() && *type == "Topology") topology.emplace(document, options);
    Importer importer(options, topology ? &*topology : nullptr);
    if (topology) {
      const auto objects = document.find("objects");
      if (objects == document.end() || !objects->is_object()) throw Invalid("\"objects\" is not an object");
      bool found = false;
      for (const auto& [name, object] : objects->items()) {
        if (!options.topologyObject.empty() && name != options.topologyObject) continue;
        found = true;
        importer.Geometry(object, importer.StyleOf(json::object()), 0);
      }
      if (!found) throw Invalid("no object named \"" + options.topologyObject + "\"");
    } else {
      importer.Geometry(document, importer.StyleOf(json::object()), 0);
    }
    first = std::move(importer.first);
    if (summary) *summary = importer.summary;
    return {};
  } catch (const Invalid& error) {
    return basemap::MapResult::Failure(std::string(kInvalidGeoJson) + ": " + error.what());
  } catch (const TooLarge& error) {
    return basemap::MapResult::Failure(std::string(kTooLarge) + ": " + error.what());
  } catch (const json::exception& error) {
    return basemap::MapResult::Failure(std::string(kInvalidGeoJson) + ": " + error.what());
  }
}

basemap::MapResult ImportGeoJsonFile(const std::string& inputPath, const std::string& mapPath,
                                     const ImportOptions& options, ImportSummary* summary) {
  const std::optional<std::string> text = basemap::ReadWholeFile(inputPath);
  if (!text) return basemap::MapResult::Failure(basemap::kCannotOpenInput);
  std::unique_ptr<basemap::MapRegion> first;
  if (auto result = ImportGeoJsonText(*text, options, first, summary); !result) return result;
  return basemap::WriteMapFile(mapPath, 2, first.get());
}

}  // namespace geojson_import

namespace geojson_import {

basemap::MapResult LoadShores(const std::string& path, double minAreaKm2, double withinKm,
                              std::shared_ptr<const ShoreFilter>& shores) {
  const std::optional<std::string> text = basemap::ReadWholeFile(path);
  if (!text) return basemap::MapResult::Failure(basemap::kCannotOpenInput);
  ImportOptions options;
  options.kind = 4;  // filled: rings stay whole
  options.minAreaKm2 = minAreaKm2;
  std::unique_ptr<basemap::MapRegion> first;
  if (auto result = ImportGeoJsonText(*text, options, first, nullptr); !result) return result;
  std::vector<std::vector<basemap::MapPoint>> rings;
  for (const basemap::MapRegion* r = first.get(); r != nullptr; r = r->next.get())
    rings.push_back(r->points);
  shores = std::make_shared<ShoreFilter>(rings, withinKm);
  return {};
}

}  // namespace geojson_import
