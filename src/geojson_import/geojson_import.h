#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "basemap/map_region.h"

namespace geojson_import {

// How features become regions.
struct ImportOptions {
  std::uint8_t kind = 0;          // drawing style of every region (see kindProperty)
  std::uint8_t minZoom = 0;       // steps of 1:100,000
  std::string nameProperty = "name";
  std::string kindProperty;       // when set, a feature's whole number 0..255 there overrides kind
  std::string minZoomProperty;    // likewise for minZoom
  std::string topologyObject;     // TopoJSON: import only this object (empty: all of them)
};

struct ImportSummary {
  std::size_t regionCount = 0;
  std::size_t pointCount = 0;
};

// Kinds whose regions are drawn filled; their rings are thinned rather than split, so that a
// long ring is not filled as several chords.
constexpr bool IsFilledKind(std::uint8_t kind) { return kind == 2 || kind == 4; }

inline const char* const kInvalidGeoJson = "This file does not appear to contain valid GeoJSON or TopoJSON";

// Turns GeoJSON (a FeatureCollection, Feature, GeometryCollection or bare geometry) or a
// TopoJSON Topology into a region chain: every polygon ring and every line becomes a region,
// lines of more than 8000 points are split into pieces that share their end points. Points
// and unknown geometry types are skipped. Failure: kInvalidGeoJson with the reason after ": ".
basemap::MapResult ImportGeoJsonText(const std::string& text, const ImportOptions& options,
                                     std::unique_ptr<basemap::MapRegion>& first, ImportSummary* summary);

// The same from a file into a version 2 `.map` file. Failures also "Cannot Open Input File"
// and "Cannot Create Output File"; nothing is written when the input is invalid.
basemap::MapResult ImportGeoJsonFile(const std::string& inputPath, const std::string& mapPath,
                                     const ImportOptions& options, ImportSummary* summary);

}  // namespace geojson_import
