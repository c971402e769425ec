// pelmar-cli render diagram: an airport diagram set up as a new window would be, painted as one
// page into PNG, SVG or PDF, or its drawing calls as JSON.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "airport/airport_find.h"
#include "airport/airport_view.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "platform/qt/page_output.h"
#include "platform/recording/recording_surface.h"
#include "platform/window.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "usage: pelmar-cli render diagram --scenery FILE.bgl... [--flags HEX] --airport ID|NAME [--units 0|1] "
    "[--scale FEET_PER_INCH] [--show approach,displaced,localizer,glideslope] [--print] [--dpi N] "
    "--out FILE.png|.svg|.pdf|.json";

// Returns the exit status: 0 once the page is written, 1 when no single airport is found or
// writing fails. Bad usage leaves as UsageError for RenderDiagramCommand to report.
int RenderDiagram(Arguments& args) {
  SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> airportText = args.Value("--airport");
  const std::optional<std::string> units = args.Value("--units");
  const std::optional<std::string> scale = args.Value("--scale");
  const ShowList show = TakeShowList(args, {"approach", "displaced", "localizer", "glideslope"});
  const PageOptions output =
      TakePageOptions(args, {OutputKind::Png, OutputKind::Svg, OutputKind::Pdf, OutputKind::Calls}, true);
  for (const std::string& word : args.Rest()) scenery.files.push_back(word);
  // Checked only after Rest(), since scenery files may come from the option or as plain words.
  if (!airportText || scenery.files.empty()) throw UsageError{};
  const double feetPerInchValue = scale ? Arguments::Number(*scale) : 0;
  // The range check comes before the cast, so the value is sure to fit an int. The cast drops a
  // fraction: 500.9 becomes 500. Without --scale the value stays 0 and is not used.
  if (scale && (feetPerInchValue < 1 || feetPerInchValue >= 32768)) throw UsageError{};
  const int feetPerInch = static_cast<int>(feetPerInchValue);
  const platform::qt::PageSpec& page = output.page;

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);
  const scenery::AirportRecord* airport = FindAirportOrList(db, *airportText);
  // FindAirportOrList has already told the user why.
  if (airport == nullptr) return 1;

  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({0, 0}, pageMm, page.dotsPerInch);
  prefs::AppSettings settings;
  settings.diagramApproach = settings.diagramDisplaced = settings.diagramIls = 1;
  airport::CAirportView view(window, db, settings);
  // Any number other than 0 counts as 1, so "--units 2" acts like "--units 1"; a missing option
  // gives 0.
  view.OnInitialUpdate(*airport, units && Arguments::Number(*units) != 0 ? 1 : 0);
  // Layers and scale are set after the initial update, so that the command line has the last word.
  view.SetLayers({.approach = show.Shows("approach"),
                  .displaced = show.Shows("displaced"),
                  .localizer = show.Shows("localizer"),
                  .glideSlope = show.Shows("glideslope")});
  if (scale) view.SetScale(feetPerInch);

  // One callback serves every output kind, files and recorded calls alike; the surface has to be
  // prepared before it is drawn on.
  const bool written = WriteChartPage(output, static_cast<int>(platform::MapMode::HighEnglish),
                                      [&](platform::Surface& surface) {
                                        view.OnPrepareSurface(surface);
                                        view.OnDraw(surface);
                                      });
  if (!written) return 1;
  // The scale is read back from the view, so the line also tells which one was used when none was
  // given.
  std::printf("1:%d\n", view.Scale());
  return 0;
}

}  // namespace

const scenery::AirportRecord* FindAirportOrList(const scenery::FacilityDatabase& db, const std::string& text) {
  const std::vector<const scenery::AirportRecord*> found = airport::FindAirports(db, text);
  if (found.size() == 1) return found.front();
  std::string message = (found.empty() ? "no airport matches " : "more than one airport matches ") + text;
  if (!found.empty()) {
    message += ":";
    for (const scenery::AirportRecord* candidate : found) message += "\n  " + scenery::AirportDisplayName(*candidate);
  }
  Tell(Message("", message));
  return nullptr;
}

// Catches usage errors from anywhere in the parsing, Number and Rest() included, and keeps status
// 2 apart from the 1 of a failed run.
int RenderDiagramCommand(Arguments args) {
  try {
    return RenderDiagram(args);
  } catch (const UsageError&) {
    std::cerr << kUsage << "\n";
    return 2;
  }
}

}  // namespace cli
