// pelmar-cli render diagram: an airport diagram set up as a new window would be, painted as one
// page into PNG, SVG or PDF, or its drawing calls as JSON.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "airport/airport_find.h"
#include "airport/airport_view.h"
#include "cli/commands.h"
#include "cli/render_output.h"
#include "platform/qt/page_output.h"
#include "platform/testing/recording_surface.h"
#include "platform/window.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "usage: pelmar-cli render diagram --scenery FILE.bgl... [--flags HEX] --airport ID|NAME [--units 0|1] "
    "[--scale FEET_PER_INCH] [--show approach,displaced,localizer,glideslope] [--print] [--dpi N] "
    "--out FILE.png|.svg|.pdf|.json";

int RenderDiagram(Arguments& args) {
  std::vector<std::string> sceneryFiles;
  while (std::optional<std::string> file = args.Value("--scenery")) sceneryFiles.push_back(*file);
  const std::optional<std::string> flagsText = args.Value("--flags");
  const std::optional<std::string> airportText = args.Value("--airport");
  const std::optional<std::string> units = args.Value("--units");
  const std::optional<std::string> scale = args.Value("--scale");
  const std::optional<std::string> show = args.Value("--show");
  const bool print = args.Flag("--print");
  const std::optional<std::string> dpiText = args.Value("--dpi");
  const std::optional<std::string> out = args.Value("--out");
  for (const std::string& word : args.Rest()) sceneryFiles.push_back(word);
  if (!airportText || !out || sceneryFiles.empty()) throw UsageError{};
  bool approach = true, displaced = true, localizer = true, glideSlope = true;
  if (show) {
    approach = displaced = localizer = glideSlope = false;
    std::stringstream list(*show);
    for (std::string item; std::getline(list, item, ',');) {
      if (item == "approach") approach = true;
      else if (item == "displaced") displaced = true;
      else if (item == "localizer") localizer = true;
      else if (item == "glideslope") glideSlope = true;
      else throw UsageError{};
    }
  }
  const int feetPerInch = scale ? static_cast<int>(Arguments::Number(*scale)) : 0;
  if (scale && (feetPerInch < 1 || feetPerInch > 32767)) throw UsageError{};
  platform::qt::PageSpec page;
  page.dotsPerInch = dpiText ? static_cast<int>(Arguments::Number(*dpiText)) : 150;
  if (page.dotsPerInch < 10 || page.dotsPerInch > 1200) throw UsageError{};
  page.printer = print;
  platform::qt::PageFormat format{};
  const bool asJson = IsJsonPath(*out);
  if (!asJson && !platform::qt::FormatOf(*out, format)) throw UsageError{};

  scenery::FacilityDatabase db;
  LoadScenery(db, sceneryFiles, flagsText);
  const scenery::AirportRecord* airport = FindAirportOrList(db, *airportText);
  if (airport == nullptr) return 1;

  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({0, 0}, pageMm, page.dotsPerInch);
  prefs::AppSettings settings;
  settings.diagramApproach = settings.diagramDisplaced = settings.diagramIls = 1;
  airport::CAirportView view(window, db, settings);
  view.OnInitialUpdate(*airport, units && Arguments::Number(*units) != 0 ? 1 : 0);
  view.SetLayers(approach, displaced, localizer, glideSlope);
  if (scale) view.SetScale(feetPerInch);

  const bool written = WriteChartPage(*out, page, static_cast<int>(platform::MapMode::HighEnglish),
                                      [&](platform::Surface& surface) {
                                        view.OnPrepareSurface(surface);
                                        view.OnDraw(surface);
                                      });
  if (!written) return 1;
  std::printf("1:%d\n", view.Scale());
  return 0;
}

}  // namespace

const scenery::AirportRecord* FindAirportOrList(const scenery::FacilityDatabase& db, const std::string& text) {
  const std::vector<const scenery::AirportRecord*> found = airport::FindAirports(db, text);
  if (found.size() == 1) return found.front();
  std::cerr << (found.empty() ? "no airport matches " : "more than one airport matches ") << text;
  if (!found.empty()) {
    std::cerr << ":";
    for (const scenery::AirportRecord* candidate : found) std::cerr << "\n  " << scenery::AirportDisplayName(*candidate);
  }
  std::cerr << "\n";
  return nullptr;
}

int RenderDiagramCommand(Arguments args) {
  try {
    return RenderDiagram(args);
  } catch (const UsageError&) {
    std::cerr << kUsage << "\n";
    return 2;
  }
}

}  // namespace cli
