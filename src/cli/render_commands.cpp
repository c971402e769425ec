// pelmar-cli render map: a map window set up as a new one would be, painted as one page into
// PNG, SVG or PDF, or its drawing calls as JSON.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "cli/commands.h"
#include "cli/text_encoding.h"
#include "mapview/map_view.h"
#include "platform/qt/page_output.h"
#include "platform/testing/recording_surface.h"
#include "platform/window.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;
using platform::testing::Call;
using platform::testing::Op;

// The page stands in for the window: its client area is the whole page at the chosen
// resolution, and its surfaces measure like the page.
class PageWindow final : public platform::Window {
 public:
  PageWindow(platform::Size pixels, platform::Size mm, int dpi) : m_pixels(pixels), m_mm(mm), m_dpi(dpi) {}
  void Invalidate() override {}
  void InvalidateRect(const platform::DeviceRect&) override {}
  void Update() override {}
  void SetScrollRange(platform::ScrollBar, int, int) override {}
  void SetScrollPos(platform::ScrollBar, int) override {}
  void ScrollContents(int, int) override {}
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(platform::StandardCursor) override {}
  platform::Size ClientSize() const override { return m_pixels; }
  std::unique_ptr<platform::Surface> ClientSurface() override {
    return std::make_unique<platform::testing::RecordingSurface>(m_mm, m_dpi, false);
  }
  void MessageBox(const std::string& text) override { std::cerr << text << "\n"; }

 private:
  platform::Size m_pixels, m_mm;
  int m_dpi;
};

std::pair<double, double> Pair(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) throw UsageError{};
  return {Arguments::Number(text.substr(0, comma)), Arguments::Number(text.substr(comma + 1))};
}

json Colour(platform::Colour c) { return json::array({c.r, c.g, c.b}); }

json PenJson(const platform::Pen& pen) {
  static const char* const kStyles[] = {"solid", "dash", "dot", "null"};
  return {{"style", kStyles[static_cast<int>(pen.style)]}, {"width", pen.width}, {"colour", Colour(pen.colour)}};
}

json BrushJson(const platform::Brush& brush) {
  static const char* const kStyles[] = {"solid", "null", "pattern"};
  json result = {{"style", kStyles[static_cast<int>(brush.style)]}, {"colour", Colour(brush.colour)}};
  if (brush.style == platform::BrushStyle::Pattern) {
    result["background"] = Colour(brush.pattern.background);
    result["rows"] = brush.pattern.rows;
  }
  return result;
}

json CallJson(const Call& call) {
  json item = {{"op", platform::testing::OpName(call.op)}};
  switch (call.op) {
    case Op::SetMapMode: item["mode"] = call.value; break;
    case Op::SelectPen: item["pen"] = PenJson(call.pen); break;
    case Op::SelectBrush: item["brush"] = BrushJson(call.brush); break;
    case Op::SelectFont:
      item["font"] = {{"face", call.font.face}, {"height", call.font.height}, {"weight", call.font.weight},
                      {"escapement", call.font.escapement}};
      break;
    case Op::SetTextColour: item["colour"] = Colour(call.textColour); break;
    case Op::SetTextAlign: item["align"] = call.value; break;
    case Op::SetBackgroundMode: item["mode"] = call.value == 1 ? "transparent" : "opaque"; break;
    case Op::SetRasterOp: item["rasterOp"] = call.value == 10 ? "notXorPen" : "copyPen"; break;
    case Op::TextOut: item["text"] = Cp1252ToUtf8(call.text); [[fallthrough]];
    default: {
      json points = json::array();
      for (const platform::Point& p : call.points) points.push_back(json::array({p.x, p.y}));
      item["points"] = std::move(points);
    }
  }
  return item;
}

// A grid interval in degrees to half degrees: 0.5, 1, 5, 10 or 15.
std::int16_t GridHalfDegrees(double degrees) {
  for (int half : {1, 2, 10, 20, 30})
    if (std::abs(degrees * 2 - half) < 1e-9) return static_cast<std::int16_t>(half);
  throw UsageError{};
}

int RenderMap(Arguments& args) {
  const std::optional<std::string> mapPath = args.Value("--map");
  const std::optional<std::string> out = args.Value("--out");
  if (!mapPath || !out) throw UsageError{};
  std::vector<std::string> sceneryFiles;
  while (std::optional<std::string> file = args.Value("--scenery")) sceneryFiles.push_back(*file);
  const std::optional<std::string> flagsText = args.Value("--flags");
  const std::optional<std::string> projectionText = args.Value("--projection");
  const std::optional<std::string> std1 = args.Value("--std1"), std2 = args.Value("--std2");
  const std::optional<std::string> midLat = args.Value("--midlat"), midLon = args.Value("--midlon");
  std::optional<std::int16_t> gridSpacing;
  {
    Arguments probe = args;
    std::optional<std::string> value;
    try {
      value = probe.Value("--grid");
    } catch (const UsageError&) {
    }
    char* end = nullptr;
    if (value && !value->empty() && (std::strtod(value->c_str(), &end), *end == '\0')) {
      gridSpacing = GridHalfDegrees(Arguments::Number(*args.Value("--grid")));
    } else if (args.Flag("--grid")) {
      gridSpacing = 10;
    }
  }
  const std::optional<std::string> units = args.Value("--units");
  const std::optional<std::string> resolution = args.Value("--resolution");
  const std::optional<std::string> scale = args.Value("--scale");
  const std::optional<std::string> centre = args.Value("--centre");
  const std::optional<std::string> show = args.Value("--show");
  const std::optional<std::string> aircraftText = args.Value("--aircraft");
  const bool print = args.Flag("--print");
  const std::optional<std::string> dpiText = args.Value("--dpi");
  for (const std::string& word : args.Rest()) sceneryFiles.push_back(word);

  scenery::FacilityDatabase db;
  const auto flags =
      flagsText ? static_cast<scenery::LoadFlags>(Arguments::Hex(*flagsText)) : scenery::kDefaultLoadFlags;
  for (const std::string& file : sceneryFiles)
    if (std::ifstream probe(file, std::ios::binary); !probe) std::cerr << "pelmar-cli: cannot open " << file << ", skipped\n";
  db.LoadFiles(sceneryFiles, flags, BundledDataDir());

  mapview::AircraftPosition aircraft;
  if (aircraftText) {
    std::tie(aircraft.latitudeDeg, aircraft.longitudeDeg) = Pair(*aircraftText);
    aircraft.receiving = true;
  }
  prefs::AppSettings settings;
  settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = settings.chartRunways = 1;
  settings.chartAircraft = aircraft.receiving;
  if (show) {
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = settings.chartRunways = 0;
    settings.chartAircraft = settings.chartWaypoints = 0;
    std::stringstream list(*show);
    for (std::string item; std::getline(list, item, ',');) {
      if (item == "airports") settings.chartAirports = 1;
      else if (item == "vor") settings.chartVor = 1;
      else if (item == "ndb") settings.chartNdb = 1;
      else if (item == "lom") settings.chartLom = 1;
      else if (item == "runways") settings.chartRunways = 1;
      else if (item == "aircraft") settings.chartAircraft = 1;
      else if (item == "waypoints") settings.chartWaypoints = 1;
      else throw UsageError{};
    }
  }

  basemap::CMapDoc document;
  if (basemap::MapResult result = document.OnOpenDocument(*mapPath); !result) {
    std::cerr << result.message << "\n";
    return 1;
  }
  platform::qt::PageSpec page;
  page.dotsPerInch = dpiText ? static_cast<int>(Arguments::Number(*dpiText)) : 150;
  if (page.dotsPerInch < 10 || page.dotsPerInch > 1200) throw UsageError{};
  page.printer = print;
  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({static_cast<int>(std::lround(page.widthInch * page.dotsPerInch)),
                     static_cast<int>(std::lround(page.heightInch * page.dotsPerInch))},
                    pageMm, page.dotsPerInch);
  mapview::CMapView view(window, document, {db, settings, aircraft, nullptr, nullptr});

  auto answer = [&](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice choice = defaults;
    if (projectionText) {
      const auto [kind, datum] = Pair(*projectionText);
      choice.kind = static_cast<std::int16_t>(kind);
      choice.datum = static_cast<std::int16_t>(datum);
    }
    if (std1) choice.stdLat1 = Arguments::Number(*std1);
    if (std2) choice.stdLat2 = Arguments::Number(*std2);
    if (midLat) choice.midLat = Arguments::Number(*midLat);
    if (midLon) choice.midLon = Arguments::Number(*midLon);
    if (units) choice.measurement = static_cast<std::int16_t>(Arguments::Number(*units) != 0 ? 1 : 0);
    if (resolution && *resolution != "0.01" && *resolution != "0.10" && *resolution != "0.1") throw UsageError{};
    choice.mapMode = static_cast<std::int16_t>(resolution && *resolution != "0.01" ? 2 : 3);
    choice.grid = gridSpacing ? 1 : 0;
    return choice;
  };
  if (!view.OnInitialUpdate(false, answer)) return 1;
  if (gridSpacing) view.SetGridSpacing(*gridSpacing);
  if (centre) {
    const auto [lat, lon] = Pair(*centre);
    const std::int32_t s = scale ? static_cast<std::int32_t>(Arguments::Number(*scale)) : view.MetresPerUnit();
    view.CentreOn(static_cast<std::int32_t>(std::trunc(lat * 1e6)), static_cast<std::int32_t>(std::trunc(lon * 1e6)),
                  s);
  } else if (scale) {
    view.SetScale(static_cast<std::int32_t>(Arguments::Number(*scale)));
  }
  if (print) view.OnBeginPrinting();

  const bool asJson = out->size() >= 5 && out->substr(out->size() - 5) == ".json";
  if (asJson) {
    platform::testing::RecordingSurface surface(pageMm, page.dotsPerInch, print);
    view.OnPrepareSurface(surface);
    view.OnDraw(surface);
    json calls = json::array();
    for (const Call& call : surface.Calls()) calls.push_back(CallJson(call));
    std::ofstream file(*out);
    file << json{{"mapMode", view.MapModeValue()}, {"calls", std::move(calls)}}.dump() << "\n";
    if (!file) {
      std::cerr << "cannot write " << *out << "\n";
      return 1;
    }
  } else {
    platform::qt::PageFormat format;
    if (!platform::qt::FormatOf(*out, format)) throw UsageError{};
    platform::qt::EnsureGuiApplication();
    std::string error;
    const bool written = platform::qt::RenderPage(*out, format, page, [&](platform::Surface& surface) {
      view.OnPrepareSurface(surface);
      view.OnDraw(surface);
    }, error);
    if (!written) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  std::printf("1:%lld\n", static_cast<long long>(view.MetresPerUnit()) * view.UnitsPerMetre());
  return 0;
}

}  // namespace

int RenderCommand(Arguments args) {
  if (!args.Flag("map")) throw UsageError{};
  return RenderMap(args);
}

}  // namespace cli
