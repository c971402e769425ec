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

// TopoJSON arcs, decoded once to absolute positions.
class Topology {
 public:
  explicit Topology(const json& topology) {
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
  // point, which is kept once.
  Line Join(const json& indexes) const {
    if (!indexes.is_array()) throw Invalid("arc references are not an array");
    Line line;
    for (const json& index : indexes) {
      if (!index.is_number_integer()) throw Invalid("an arc reference is not an integer");
      const std::int64_t i = index.get<std::int64_t>();
      const std::int64_t arcIndex = i < 0 ? ~i : i;
      if (arcIndex >= static_cast<std::int64_t>(m_arcs.size())) throw Invalid("an arc reference is out of range");
      Line arc = m_arcs[static_cast<std::size_t>(arcIndex)];
      if (i < 0) std::reverse(arc.begin(), arc.end());
      const std::size_t skip = line.empty() || arc.empty() ? 0 : 1;
      line.insert(line.end(), arc.begin() + static_cast<std::ptrdiff_t>(skip), arc.end());
    }
    return line;
  }

 private:
  std::vector<Line> m_arcs;
};

struct Style {
  std::uint8_t kind;
  std::uint8_t minZoom;
  std::string name;
};

class Importer {
 public:
  Importer(const ImportOptions& options, const Topology* topology) : m_options(options), m_topology(topology) {}

  void Feature(const json& feature, int depth) {
    if (!feature.is_object()) throw Invalid("a feature is not an object");
    Style style{m_options.kind, m_options.minZoom, ""};
    if (const auto p = feature.find("properties"); p != feature.end() && p->is_object()) style = StyleOf(*p);
    if (const auto g = feature.find("geometry"); g != feature.end() && !g->is_null()) Geometry(*g, style, depth + 1);
  }

  std::unique_ptr<basemap::MapRegion> first;
  ImportSummary summary;

  Style StyleOf(const json& properties) const {
    Style style{m_options.kind, m_options.minZoom, ""};
    if (const auto n = properties.find(m_options.nameProperty); n != properties.end()) {
      if (n->is_string()) style.name = n->get<std::string>();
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
    const bool lines = type == "LineString" || type == "MultiLineString";
    if (type == "LineString") Add(Lines(ArrayMember(geometry, key), 0), style, lines);
    else if (type == "MultiLineString" || type == "Polygon") Add(Lines(ArrayMember(geometry, key), 1), style, lines);
    else if (type == "MultiPolygon") Add(Lines(ArrayMember(geometry, key), 2), style, lines);
    else if (type == "Feature") Feature(geometry, depth);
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

  void Add(std::vector<Line> lines, const Style& style, bool isLine) {
    for (Line& line : lines) {
      if (line.empty()) continue;
      if (IsFilledKind(style.kind) && !isLine) {
        Append(Thinned(std::move(line)), style);
        continue;
      }
      const std::size_t limit = basemap::kMaxImportPoints;
      for (std::size_t start = 0; start < line.size(); start += limit - 1) {
        const std::size_t end = std::min(line.size(), start + limit);
        Append(Line(line.begin() + static_cast<std::ptrdiff_t>(start), line.begin() + static_cast<std::ptrdiff_t>(end)),
               style);
        if (end == line.size()) break;
      }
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
    region->points = std::move(points);
    ++summary.regionCount;
    summary.pointCount += region->points.size();
    *m_tail = std::move(region);
    m_tail = &(*m_tail)->next;
  }

  const ImportOptions& m_options;
  const Topology* m_topology;
  std::unique_ptr<basemap::MapRegion>* m_tail = &first;
};

}  // namespace

basemap::MapResult ImportGeoJsonText(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<basemap::MapRegion>& first, ImportSummary* summary) {
  try {
    const json document = json::parse(text);
    if (!document.is_object()) throw Invalid("the document is not an object");
    std::optional<Topology> topology;
    const auto type = document.find("type");
    if (type != document.end() && *type == "Topology") topology.emplace(document);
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
