// pelmar-cli map: inspect, import, export and convert base-map files.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "basemap/map_check.h"
#include "basemap/map_export.h"
#include "basemap/map_file.h"
#include "basemap/map_import.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "geojson_import/geojson_import.h"

namespace cli {

namespace {

// A failure names the file it concerns: the output when it could not be made, else the input.
int Fail(const basemap::MapResult& result, const std::string& input, const std::string& output = "") {
  const bool aboutOutput = !output.empty() && result.message.rfind(basemap::kCannotCreateOutput, 0) == 0;
  Tell(MessageAbout(aboutOutput ? output : input, result.message));
  return 1;
}

// Six decimals carry a micro-degree value in full. snprintf cuts text that would outgrow the
// buffer instead of running past its end.
std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// Region bounds are stored as whole micro-degrees: 47500000 prints as 47.500000.
std::string MicroDegrees(std::int32_t value) { return Degrees(value * 1e-6); }

// Every option of every map command, taken before the words are looked at.
struct MapOptions {
  std::vector<std::string> regions;
  std::optional<std::string> kind, minZoom, nameProperty, defaultName, kindProperty,
      minZoomProperty, object, clip, minArea, maxArea, awayFrom, awayKm, awayMinArea;
  bool AnyGeoJson() const {
    return kind || minZoom || nameProperty || defaultName || kindProperty || minZoomProperty ||
           object || clip || minArea || maxArea || awayFrom || awayKm || awayMinArea;
  }
};

int Info(const std::vector<std::string>& words) {
  if (words.size() != 1) throw UsageError{};
  basemap::MapContents contents;
  if (auto result = basemap::ReadCheckedMapRegions(words[0], contents); !result) return Fail(result, words[0]);
  const basemap::MapHeader& h = contents.header;
  std::cout << "version " << h.version << "\n"
            << "bounds west " << Degrees(h.westDeg) << " east " << Degrees(h.eastDeg) << " south "
            << Degrees(h.southDeg) << " north " << Degrees(h.northDeg) << "\n";
  std::size_t regions = 0, points = 0;
  for (const basemap::MapRegion* r = contents.firstRegion.get(); r; r = r->next.get()) {
    std::cout << "region \"" << r->Name() << "\" kind " << int{r->kind} << " minZoom " << int{r->minZoom}
              << " west " << MicroDegrees(r->westMicroDeg) << " east " << MicroDegrees(r->eastMicroDeg)
              << " south " << MicroDegrees(r->southMicroDeg) << " north " << MicroDegrees(r->northMicroDeg)
              << " points " << r->pointCount << "\n";
    ++regions;
    points += static_cast<std::size_t>(r->pointCount);
  }
  std::cout << "regions " << regions << " points " << points << " largest filled "
            << contents.largestFilledPointCount << "\n";
  return 0;
}

int Import(const std::vector<std::string>& words) {
  if (words.size() != 2) throw UsageError{};
  if (auto result = basemap::ImportMap(words[0], words[1]); !result) return Fail(result, words[0], words[1]);
  return 0;
}

int Export(const std::vector<std::string>& words, const std::vector<std::string>& names) {
  if (words.size() != 2) throw UsageError{};
  std::vector<basemap::RegionEntry> entries;
  if (auto result = basemap::WalkMapRegions(words[0], entries); !result)
    return Fail(basemap::MapResult::Failure(basemap::kCannotOpenInput), words[0]);
  int status = 0;
  for (const std::string& name : names) {
    bool found = false;
    for (const auto& entry : entries) found = found || entry.name == name;
    if (!found) {
      Tell(Message(words[0], "no region named \"" + name + "\""));
      status = 1;
    }
  }
  // File order, whatever order the names came in.
  std::vector<std::int64_t> offsets;
  for (const auto& entry : entries) {
    for (const std::string& name : names) {
      if (entry.name == name) {
        offsets.push_back(entry.fileOffset);
        break;
      }
    }
  }
  if (auto result = basemap::ExportMapToText(words[0], words[1], names.empty(), offsets); !result)
    return Fail(result, words[0], words[1]);
  return status;
}

std::uint8_t Byte(const std::string& text) {
  const double value = Arguments::Number(text);
  // The range is tested before the cast, so the cast fits an int. "256" fails on the range, and
  // "3.5" because the cast makes it 3.
  if (value < 0 || value > 255 || value != static_cast<int>(value)) throw UsageError{};
  return static_cast<std::uint8_t>(value);
}

// "S,W,N,E" in degrees, south below north and west below east.
geojson_import::ClipBox ClipBoxOf(const std::string& text) {
  double values[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    // One test covers both mistakes: each of the first three numbers needs a comma after it and
    // the fourth must have none. "50,-5,52" fails at the third number, "50,-5,52,3,1" at the
    // fourth.
    if ((i < 3) == (comma == std::string::npos)) throw UsageError{};
    values[i] = Arguments::Number(text.substr(start, comma == std::string::npos ? comma : comma - start));
    start = comma + 1;
  }
  const geojson_import::ClipBox box{values[0], values[1], values[2], values[3]};
  // Stated as "not all of these hold" so that a NaN, which fails every comparison, is refused too.
  // "50,-5,52,3" passes as south 50, west -5, north 52, east 3. A box across the 180 degree
  // meridian cannot be given, since west must be below east.
  if (!(box.southDeg >= -90 && box.southDeg < box.northDeg && box.northDeg <= 90 && box.westDeg >= -180 &&
        box.westDeg < box.eastDeg && box.eastDeg <= 180))
    throw UsageError{};
  return box;
}

// Also checks the --away-km distance, which has the same limits: zero or more, neither NaN nor
// infinite.
double AreaKm2(const std::string& text) {
  const double value = Arguments::Number(text);
  if (!(value >= 0) || !std::isfinite(value)) throw UsageError{};
  return value;
}

int GeoJson(const std::vector<std::string>& words, const MapOptions& o) {
  if (words.size() != 2) throw UsageError{};
  geojson_import::ImportOptions options;
  if (o.kind) options.kind = Byte(*o.kind);
  if (o.minZoom) options.minZoom = Byte(*o.minZoom);
  if (o.nameProperty) options.nameProperty = *o.nameProperty;
  if (o.defaultName) options.defaultName = *o.defaultName;
  if (o.kindProperty) options.kindProperty = *o.kindProperty;
  if (o.minZoomProperty) options.minZoomProperty = *o.minZoomProperty;
  if (o.object) options.topologyObject = *o.object;
  if (o.clip) options.clip = ClipBoxOf(*o.clip);
  if (o.minArea) options.minAreaKm2 = AreaKm2(*o.minArea);
  if (o.maxArea) options.maxAreaKm2 = AreaKm2(*o.maxArea);
  if ((o.awayKm || o.awayMinArea) && !o.awayFrom) throw UsageError{};
  if (o.awayFrom) {
    if (auto result =
            geojson_import::LoadShores(*o.awayFrom, o.awayMinArea ? AreaKm2(*o.awayMinArea) : 0.0,
                                       o.awayKm ? AreaKm2(*o.awayKm) : 3.0, options.awayFrom);
        !result)
      return Fail(result, *o.awayFrom);
  }
  geojson_import::ImportSummary summary;
  if (auto result = geojson_import::ImportGeoJsonFile(words[0], words[1], options, &summary); !result)
    return Fail(result, words[0], words[1]);
  std::cout << summary.regionCount << " regions, " << summary.pointCount << " points\n";
  return 0;
}

}  // namespace

int MapCommand(Arguments args) {
  MapOptions options;
  while (auto name = args.Value("--region")) options.regions.push_back(*name);
  options.kind = args.Value("--kind");
  options.minZoom = args.Value("--minzoom");
  options.nameProperty = args.Value("--name-property");
  options.defaultName = args.Value("--default-name");
  options.kindProperty = args.Value("--kind-property");
  options.minZoomProperty = args.Value("--minzoom-property");
  options.object = args.Value("--object");
  options.clip = args.Value("--clip");
  options.minArea = args.Value("--min-area");
  options.maxArea = args.Value("--max-area");
  options.awayFrom = args.Value("--away-from");
  options.awayKm = args.Value("--away-km");
  options.awayMinArea = args.Value("--away-min-area");
  std::vector<std::string> words = args.Rest();
  if (words.empty()) throw UsageError{};
  const std::string command = words.front();
  words.erase(words.begin());
  if (command != "export" && !options.regions.empty()) throw UsageError{};
  if (command != "geojson" && options.AnyGeoJson()) throw UsageError{};
  if (command == "info") return Info(words);
  if (command == "import") return Import(words);
  if (command == "export") return Export(words, options.regions);
  if (command == "geojson") return GeoJson(words, options);
  throw UsageError{};
}

}  // namespace cli
