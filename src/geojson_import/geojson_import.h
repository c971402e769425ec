#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basemap/map_region.h"
#include "geojson_import/shore_filter.h"

namespace geojson_import {

// A latitude/longitude rectangle, degrees; it does not cross 180 degrees of longitude.
struct ClipBox {
  double southDeg = -90.0;
  double westDeg = -180.0;
  double northDeg = 90.0;
  double eastDeg = 180.0;
};

// How features become regions.
struct ImportOptions {
  std::uint8_t kind = basemap::kRegionLine;  // drawing style of every region (see kindProperty)
  std::uint8_t minZoom = 0;       // steps of 1:100,000
  std::string nameProperty = "name";  // its text (UTF-8) becomes the name in Windows-1252
  std::string defaultName;            // the name of a feature without one (Windows-1252)
  std::string kindProperty;       // when set, a feature's whole number 0..255 there overrides kind
  std::string minZoomProperty;    // likewise for minZoom
  std::string topologyObject;     // TopoJSON: import only this object (empty: all of them)
  // When set, lines are cut at the box (a line that leaves and re-enters gives several regions)
  // and rings of filled kinds are clipped to it; what lies wholly outside is dropped. A box
  // whose south is not below its north, or whose west is not below its east, keeps nothing.
  std::optional<ClipBox> clip;
  // Polygons whose outer ring encloses less than minAreaKm2, or at least maxAreaKm2, square
  // kilometres are dropped with their holes, measured before clipping. Lines are kept.
  double minAreaKm2 = 0.0;
  double maxAreaKm2 = std::numeric_limits<double>::infinity();
  // When set, lines (and rings of kinds drawn as lines) lose the segments whose two ends lie
  // near these shores, which draw their own finer outline there.
  std::shared_ptr<const ShoreFilter> awayFrom;
  // Bounds on the points a file may make, since a TopoJSON arc may be reused without limit: one
  // line joined from arcs, all the joined lines together, and the regions of the output.
  std::size_t maxJoinPoints = 1'000'000;
  std::size_t maxTotalPoints = 16'000'000;
};

// Area enclosed by a ring of latitude/longitude points in millionths of a degree, square
// kilometres on a sphere of the Earth's mean radius (equal-area sinusoidal plane).
double RingAreaKm2(const std::vector<basemap::MapPoint>& ring);

// The pieces of a line inside the box, in order; a piece has at least two points.
std::vector<std::vector<basemap::MapPoint>> ClipLineToBox(const std::vector<basemap::MapPoint>& line,
                                                          const ClipBox& box);

// The parts of a polygon ring inside the box, each a closed ring: the ring's pieces inside,
// joined along the box's border, so the parts of a ring that leaves and re-enters stay
// separate (no zero-width bridges along the border). A ring around the whole box gives the box.
// A ring that winds once around a pole (Antarctica, cut open at 180 degrees and joined back
// across the map) holds the land between it and that pole: it is closed along the box's edges.
std::vector<std::vector<basemap::MapPoint>> ClipRingToBox(const std::vector<basemap::MapPoint>& ring, const ClipBox& box);

struct ImportSummary {
  std::size_t regionCount = 0;
  std::size_t pointCount = 0;
};

// Kinds whose regions are drawn filled; their rings are thinned rather than split, so that a
// long ring is not filled as several chords.
constexpr bool IsFilledKind(std::uint8_t kind) {
  return kind == basemap::kRegionCyanFill || kind == basemap::kRegionYellowFill;
}

inline const char* const kInvalidGeoJson = "This file does not appear to contain valid GeoJSON or TopoJSON";
inline const char* const kTooLarge = "This file would make a map too large";

// Turns GeoJSON (a FeatureCollection, Feature, GeometryCollection or bare geometry) or a
// TopoJSON Topology into a region chain: every polygon ring and every line becomes a region,
// lines of more than 8000 points are split into pieces that share their end points. Lines and
// the rings of kinds drawn as lines are also split where they jump across 180 degrees of
// longitude or run along that meridian or the south pole's edge: those are cuts of the sphere,
// not outlines. Points
// and unknown geometry types are skipped. Failure: kInvalidGeoJson with the reason after ": ",
// or kTooLarge (and what passed which bound) when the file would pass ImportOptions' bounds;
// the bound is checked before the points are made.
basemap::MapResult ImportGeoJsonText(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<basemap::MapRegion>& first, ImportSummary* summary);

// The same from a file into a version 2 `.map` file. Failures also "Cannot Open Input File"
// and "Cannot Create Output File"; nothing is written when the input is invalid.
basemap::MapResult ImportGeoJsonFile(const std::string& inputPath, const std::string& mapPath,
                                     const ImportOptions& options, ImportSummary* summary);

// The shores of the polygons of a GeoJSON or TopoJSON file whose outer rings enclose at least
// minAreaKm2, for ImportOptions::awayFrom: segments within withinKm of them count as near.
basemap::MapResult LoadShores(const std::string& path, double minAreaKm2, double withinKm,
                              std::shared_ptr<const ShoreFilter>& shores);

}  // namespace geojson_import
