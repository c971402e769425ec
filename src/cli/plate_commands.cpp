// pelmar-cli render plate: an approach plate set up as a newly opened one, painted as one page.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "plate/iap_view.h"
#include "platform/qt/page_output.h"
#include "platform/recording/recording_surface.h"
#include "platform/window.h"
#include "prefs/profile.h"
#include "plate/options_dialog.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

// A zero letter means the end has none: 27 with 'L' gives "27L", 9 without a letter gives "9".
std::string EndName(int number, char letter) { return std::to_string(number) + (letter ? std::string(1, letter) : ""); }

int RenderPlate(Arguments& args) {
  SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> airportText = args.Value("--airport");
  const std::optional<std::string> runwayText = args.Value("--runway");
  const std::optional<std::string> dhText = args.Value("--dh");
  const std::optional<std::string> fafText = args.Value("--faf");
  const bool holding = args.Flag("--holding");
  const bool flip = args.Flag("--flip-holding");
  const PageOptions output =
      TakePageOptions(args, {OutputKind::Png, OutputKind::Svg, OutputKind::Pdf, OutputKind::Calls}, true);
  for (const std::string& word : args.Rest()) scenery.files.push_back(word);
  if (!airportText || !runwayText || scenery.files.empty()) throw UsageError{};
  // Whole feet; the range is the plate's, checked once it is set up.
  auto feet = [](const std::optional<std::string>& text) -> std::optional<std::int32_t> {
    if (!text) return std::nullopt;
    const double value = Arguments::Number(*text);
    if (value != std::trunc(value)) throw UsageError{};
    return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
  };
  const std::optional<std::int32_t> dh = feet(dhText), faf = feet(fafText);

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);

  const scenery::AirportRecord* airport = FindAirportOrList(db, *airportText);
  if (!airport) return 1;
  plate::PlateSubject subject;
  std::vector<std::string> ilsEnds;
  for (scenery::RunwayRecord* runway : airport->runways) {
    const scenery::RunwayLabels labels = db.RunwayEndLabels(*runway, airport->loadOptions);
    const std::string end1 = EndName(labels.number1, labels.letter1), end2 = EndName(labels.number2, labels.letter2);
    if (runway->ils1) ilsEnds.push_back(end1);
    if (runway->ils2) ilsEnds.push_back(end2);
    if (!subject.ils && prefs::EqualNoCaseAscii(end1, *runwayText) && runway->ils1) subject = {airport, runway, runway->ils1, true};
    if (!subject.ils && prefs::EqualNoCaseAscii(end2, *runwayText) && runway->ils2) subject = {airport, runway, runway->ils2, false};
  }
  if (!subject.ils) {
    std::string message = "no ILS on runway " + *runwayText + " of " + scenery::AirportDisplayName(*airport) +
                          "; runway ends with an ILS:";
    for (const std::string& end : ilsEnds) message += " " + end;
    Tell(Message("", message));
    return 1;
  }

  const platform::qt::PageSpec& page = output.page;
  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({8 * page.dotsPerInch, 21 * page.dotsPerInch / 2}, pageMm, page.dotsPerInch);
  plate::CIAPView view(window, db);
  view.OnInitialUpdate(subject);
  if (dh || faf) {
    // Through the dialog's checks: a value the plate cannot draw is refused as it is there.
    plate::COptionsDlg options(view.DialogDh(), view.DialogFafAltitude(), view.DialogLimits());
    options.OnInitDialog();
    if (dh) options.SetText(plate::kOptionsDh, std::to_string(*dh));
    if (faf) options.SetText(plate::kOptionsFafAltitude, std::to_string(*faf));
    if (!options.OnOk()) {
      std::cerr << "pelmar-cli: " << (options.BadControl() == plate::kOptionsDh ? "--dh" : "--faf") << ": "
                << options.Message() << "\n";
      return 1;
    }
    view.OnSetFafAndDh(options.Dh(), options.FafAltitude());
  }
  if (holding || flip) view.OnHoldingProcedure();
  if (flip) {
    // A Shift-click in the middle of the pattern, as the user flips it.
    const plate::LogicalBox box = view.Holding().hitBox;
    platform::recording::RecordingSurface probe(pageMm, page.dotsPerInch, false);
    view.OnPrepareSurface(probe);
    view.OnLButtonDown(probe.LogicalToDevice({(box.left + box.right) / 2, (box.top + box.bottom) / 2}), true);
  }
  if (page.printer) view.OnBeginPrinting();

  const bool written = WriteChartPage(output, static_cast<int>(platform::MapMode::HighEnglish),
                                      [&](platform::Surface& surface) {
                                        view.OnPrepareSurface(surface);
                                        view.OnDraw(surface);
                                      });
  if (!written) return 1;
  std::printf("%s\n", window.scale.c_str());
  return 0;
}

}  // namespace

int RenderPlateCommand(Arguments args) { return RenderPlate(args); }

}  // namespace cli
