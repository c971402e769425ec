#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A readable description of scenery facilities in pilots' units, and its compilation into a
// scenery file with the sections Pelmar reads (see FORMAT.md).
namespace bglc {

struct Vor {
  std::string ident, name;
  double lat = 0, lon = 0, elevM = 0, freqMHz = 0, rangeNm = 40, varDeg = 0;
  std::uint8_t flags = 0;
};

struct Ils : Vor {
  double courseDeg = 0;
  double gsLat = 0, gsLon = 0, gsElevM = 0, gsAngleDeg = 3.0;
};

struct Ndb {
  std::string ident, name;
  double lat = 0, lon = 0, elevM = 0, freqKHz = 0, rangeNm = 25;
};

struct Marker {
  int type = 6;  // 4 inner, 5 middle, 6 outer
  double lat = 0, lon = 0, elevM = 0;
};

struct Airport {
  std::string name;
  double lat = 0, lon = 0, elevM = 0;
};

struct Atis {
  double lat = 0, lon = 0, freqMHz = 0, rangeNm = 25;
};

struct RunwayEnd {
  int displacedFt = 0, extensionFt = 0;
  int thresholdLights = 0, approachLights = 0, strobes = 0, vasiType = 0;
  double vasiAngleDeg = 3.0;
  std::array<int, 3> vasiData{};
};

struct Runway {
  double lat = 0, lon = 0, elevM = 0, headingDeg = 0;
  int lengthFt = 0, widthFt = 0, number = 0, designator = 0, surface = 0;
  int markings = 0, lights = 0;
  bool swapDimensions = false;
  std::array<RunwayEnd, 2> ends{};
};

struct Bounds {
  double north = 0, south = 0, east = 0, west = 0;
};

struct Description {
  std::optional<Bounds> bounds;
  bool scenery = false;
  // 360 x 181 values (longitude-major, latitude -90..90), degrees positive west.
  std::vector<double> variation;
  std::vector<Vor> vors;
  std::vector<Ils> ilses;
  std::vector<Ndb> ndbs;
  std::vector<Marker> markers;
  std::vector<Airport> airports;
  std::vector<Atis> atises;
  std::vector<Runway> runways;
};

inline constexpr int kVariationColumns = 360;
inline constexpr int kVariationRows = 181;

struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `baseDir` resolves a variation table's relative path. Throws DescriptionError.
Description ParseText(const std::string& text, const std::string& baseDir);
Description ParseJson(const std::string& text, const std::string& baseDir);
// By the file name's extension (.json or text).
Description ParseFile(const std::string& path);

// Throws DescriptionError for values the file format cannot hold.
std::vector<std::uint8_t> Compile(const Description& description);

// One facility's keys and values as written, for the shared text/JSON builders.
using Fields = std::map<std::string, std::string>;
void AddFacility(Description& description, const std::string& kind, const Fields& fields,
                 const std::string& baseDir);

}  // namespace bglc
