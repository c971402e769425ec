#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace basemap {

// A first word at least this large is a format word; the version is the word minus kFormatBase.
constexpr std::int32_t kFormatBase = 180000000;
constexpr std::int32_t kFirstFormatWord = kFormatBase + 1;
constexpr int kNameBytes = 30;
constexpr int kMaxNameChars = 29;       // what the importer keeps between the quotes
constexpr std::int32_t kMaxImportPoints = 8000;
constexpr int kRegionHeadBytes = 52;    // name, kind, minZoom, four bounds, pointCount
constexpr int kPointBytes = 8;

// One point of a region: millionths of a degree (latitude, longitude) as read from the file,
// metres (northing, easting) once projected.
struct MapPoint {
  std::int32_t latOrNorth = 0;
  std::int32_t lonOrEast = 0;
};

// The drawing style a region's kind byte selects. Any byte is a kind: every one from
// kRegionPlainFill up is a polygon in the default pen and brush.
enum RegionKind : std::uint8_t {
  kRegionLine = 0,  // black line at every scale; the only kind of a file that carries none
  kRegionBlueLine = 1,
  kRegionCyanFill = 2,  // blue outline
  kRegionSilverLine = 3,
  kRegionYellowFill = 4,  // black outline
  kRegionPurpleLine = 5,
  kRegionRedLine = 6,
  kRegionPlainFill = 7,
};

// One outline of the base map; the chain in file order is also the drawing order.
struct MapRegion {
  MapRegion() = default;
  MapRegion(const MapRegion&) = delete;
  MapRegion& operator=(const MapRegion&) = delete;
  // Unlinks the chain one region at a time, so a long chain cannot exhaust the stack.
  ~MapRegion() {
    std::unique_ptr<MapRegion> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
  }

  std::unique_ptr<MapRegion> next;
  std::array<char, kNameBytes> name{};  // NUL-padded, not necessarily NUL-terminated
  std::uint8_t kind = kRegionLine;      // a RegionKind, kept as read
  std::uint8_t minZoom = 0;             // steps of 1:100,000
  std::int32_t westMicroDeg = 0;
  std::int32_t eastMicroDeg = 0;
  std::int32_t southMicroDeg = 0;
  std::int32_t northMicroDeg = 0;
  std::int32_t pointCount = 0;          // always points.size()
  std::vector<MapPoint> points;

  // The name up to its first NUL.
  std::string Name() const;
  // Stores up to 30 bytes of text, NUL-padded.
  void SetName(const std::string& text);
};

// The whole-map header of a `.map` file.
struct MapHeader {
  std::int32_t version = 0;  // 0 when the file has no format word
  bool hasFormatWord = false;
  double westDeg = 0.0;
  double eastDeg = 0.0;
  double southDeg = 0.0;
  double northDeg = 0.0;
};

// Only the low 16 bits 2 with high 16 bits 0 carry kinds and minZooms.
constexpr bool CarriesKinds(std::int32_t version) { return version == 2; }

// Success, or the message the window layer shows with an OK button.
struct MapResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
  static MapResult Failure(std::string text) { return MapResult{false, std::move(text)}; }
};

inline const char* const kCannotOpenInput = "Cannot Open Input File";
inline const char* const kCannotCreateOutput = "Cannot Create Output File";
inline const char* const kInvalidText = "This TXT file does not appear to contain valid data";
inline const char* const kCannotOpenFile = "Cannot open file: ";

// kCannotCreateOutput, then a line with the file and why it could not be written (an errno).
std::string CannotCreateOutput(const std::string& path, int error);

}  // namespace basemap
