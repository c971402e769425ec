// pelmar-cli render map: a map window set up as a new one would be, painted as one page into
// PNG, SVG or PDF, or its drawing calls as JSON; render plan: the printed flight-plan listing.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "fileio/atomic_file.h"
#include "flightplan/flight_plan_file.h"
#include "flightview/flight_view.h"
#include "mapview/map_view.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_surface.h"
#include "platform/recording/recording_surface.h"
#include "platform/window.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

std::pair<double, double> Pair(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) throw UsageError{};
  return {Arguments::Number(text.substr(0, comma)), Arguments::Number(text.substr(comma + 1))};
}

// A grid interval in degrees to half degrees: 0.5, 1, 5, 10 or 15.
std::int16_t GridHalfDegrees(double degrees) {
  for (int half : {1, 2, 10, 20, 30})
    if (std::abs(degrees * 2 - half) < 1e-9) return static_cast<std::int16_t>(half);
  throw UsageError{};
}

int RenderMap(Arguments& args) {
  const std::optional<std::string> mapPath = args.Value("--map");
  if (!mapPath) throw UsageError{};
  PageOptions output =
      TakePageOptions(args, {OutputKind::Png, OutputKind::Svg, OutputKind::Pdf, OutputKind::Calls}, true);
  SceneryOptions scenery = TakeSceneryOptions(args);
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
  const ShowList show = TakeShowList(args, {"airports", "vor", "ndb", "lom", "waypoints", "runways", "aircraft"});
  const std::optional<std::string> aircraftText = args.Value("--aircraft");
  const std::optional<std::string> planPath = args.Value("--plan");
  const bool declutter = args.Flag("--declutter");
  for (const std::string& word : args.Rest()) scenery.files.push_back(word);

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);

  position::AircraftPosition aircraft;
  if (aircraftText) {
    std::tie(aircraft.latitudeDeg, aircraft.longitudeDeg) = Pair(*aircraftText);
    aircraft.receiving = true;
  }
  prefs::AppSettings settings;
  const auto shown = [&](std::string_view item, bool otherwise = true) {
    return static_cast<std::int16_t>(show.Shows(item, otherwise) ? 1 : 0);
  };
  settings.chartAirports = shown("airports");
  settings.chartVor = shown("vor");
  settings.chartNdb = shown("ndb");
  settings.chartLom = shown("lom");
  settings.chartRunways = shown("runways");
  settings.chartAircraft = shown("aircraft", aircraft.receiving);
  settings.chartWaypoints = shown("waypoints");

  // The route is linked to the facilities just loaded, as opening a flight plan does.
  flightplan::WaypointList route;
  if (planPath) {
    flightplan::CFlightDoc plan;
    if (flightplan::FileResult result = plan.OnOpenDocument(*planPath, db, route); !result) {
      Tell(MessageAbout(*planPath, result.message));
      return 1;
    }
  }

  basemap::CMapDoc document;
  if (basemap::MapResult result = document.OnOpenDocument(*mapPath); !result) {
    Tell(MessageAbout(*mapPath, result.message));
    return 1;
  }
  const platform::qt::PageSpec& page = output.page;
  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({static_cast<int>(std::lround(page.widthInch * page.dotsPerInch)),
                     static_cast<int>(std::lround(page.heightInch * page.dotsPerInch))},
                    pageMm, page.dotsPerInch);
  mapview::CMapView view(window, document, {db, settings, aircraft, nullptr, nullptr, &route});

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
    choice.mapMode = resolution && *resolution != "0.01" ? platform::MapMode::LowMetric
                                                         : platform::MapMode::HighMetric;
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
  // Labels keep their own quadrants unless asked to stay clear of one another.
  view.SetDeclutter(declutter, declutter);
  if (page.printer) view.OnBeginPrinting();

  const bool written = WriteChartPage(output, static_cast<int>(view.MapModeValue()),
                                      [&](platform::Surface& surface) {
                                        view.OnPrepareSurface(surface);
                                        view.OnDraw(surface);
                                      });
  if (!written) return 1;
  std::printf("1:%lld\n", static_cast<long long>(view.MetresPerUnit()) * view.UnitsPerMetre());
  return 0;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// The listing is printed on a US letter page: the table's 7.5 by 10 inches and the quarter-inch
// offset fit with room to spare.
platform::qt::PageSpec ListingPage() {
  platform::qt::PageSpec page;
  page.widthInch = 8.5;
  page.heightInch = 11.0;
  page.dotsPerInch = 150;
  page.printer = true;
  return page;
}

int RenderPlan(Arguments& args) {
  SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> unitsText = args.Value("--units");
  const PageOptions output = TakePageOptions(args, {OutputKind::Pdf, OutputKind::Png, OutputKind::Calls}, false);
  std::optional<std::string> planPath;
  for (const std::string& word : args.Rest()) {
    if (EndsWithNoCase(word, ".bgl")) {
      scenery.files.push_back(word);
    } else if (!planPath) {
      planPath = word;
    } else {
      throw UsageError{};
    }
  }
  if (!planPath) throw UsageError{};
  if (unitsText && *unitsText != "0" && *unitsText != "1") throw UsageError{};
  const bool asJson = output.Json();

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);
  flightplan::WaypointList list;
  flightplan::CFlightDoc document;
  if (flightplan::FileResult result = document.OnOpenDocument(*planPath, db, list); !result) {
    Tell(MessageAbout(*planPath, result.message));
    return 1;
  }
  const std::int16_t units = unitsText ? static_cast<std::int16_t>(*unitsText == "1" ? 1 : 0) : document.m_units;

  const platform::qt::PageSpec page = ListingPage();
  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  flightview::CFlightView view(list, db, units);
  {
    // Only the screen's scrolling area depends on this measurement; each page measures itself.
    platform::recording::RecordingSurface measuring(pageMm, page.dotsPerInch, true);
    view.OnPrepareSurface(measuring);
    view.OnInitialUpdate(measuring);
  }
  if (!asJson) platform::qt::EnsureGuiApplication();
  view.OnUpdate();
  const int pages = view.OnPreparePrinting();
  view.OnBeginPrinting();
  std::string error;
  bool written = true;
  if (asJson) {
    // Page by page: a long route's calls are never all in memory at once.
    JsonFile file;
    written = OpenJsonFile(file, output.out);
    if (written) {
      {
        JsonWriter writer(file, -1);
        writer.BeginObject().Member("mapMode", static_cast<int>(platform::MapMode::Twips)).Key("pages").BeginArray();
        for (int n = 1; n <= pages; ++n) {
          platform::recording::RecordingSurface surface(pageMm, page.dotsPerInch, true);
          view.OnPrepareSurface(surface);
          view.OnPrint(surface, n);
          writer.BeginObject().Member("page", n).Key("calls");
          WriteCalls(writer, surface.Calls());
          writer.EndObject();
        }
        writer.EndArray().EndObject();
      }
      written = CloseJsonFile(file, output.out);
    }
  } else if (output.kind == OutputKind::Pdf) {
    written = platform::qt::RenderPdfPages(output.out, page, pages, [&](platform::Surface& surface, int n) {
      view.OnPrepareSurface(surface);
      view.OnPrint(surface, n + 1);
    }, error);
  } else {
    // A picture shows the first page.
    written = platform::qt::RenderPage(output.out, output.Format(), page, [&](platform::Surface& surface) {
      view.OnPrepareSurface(surface);
      view.OnPrint(surface, 1);
    }, error);
  }
  view.OnEndPrinting();
  if (!written) {
    if (!error.empty()) Tell(MessageAbout(output.out, error));
    return 1;
  }
  std::printf("%d %s\n", pages, pages == 1 ? "page" : "pages");
  return 0;
}

}  // namespace

int RenderCommand(Arguments args) {
  static constexpr struct {
    const char* name;
    int (*run)(Arguments&);
  } kCharts[] = {
      {"map", RenderMap},
      {"plan", RenderPlan},
      {"diagram", [](Arguments& words) { return RenderDiagramCommand(std::move(words)); }},
      {"plate", [](Arguments& words) { return RenderPlateCommand(std::move(words)); }},
  };
  const std::optional<std::string> chart = args.TakeFirstWord();
  for (const auto& kind : kCharts) {
    if (chart && *chart == kind.name) return kind.run(args);
  }
  throw UsageError{};
}

}  // namespace cli
