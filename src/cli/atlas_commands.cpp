// pelmar-cli atlas: the diagrams and approach plates of an area in one PDF.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airport/airport_view.h"
#include "atlas/atlas.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "plate/iap_view.h"
#include "platform/qt/page_output.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

// Needs exactly four comma-separated numbers, with the first no greater than the third and the
// second no greater than the fourth: "47,8,48,9" passes, "48,8,47,9" does not.
atlas::Area ParseArea(const std::string& text) {
  std::vector<double> values;
  std::size_t start = 0;
  // The <= lets a trailing comma yield one more, empty field, which Number then rejects.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge, and substr clips it to the end of the text.
    values.push_back(Arguments::Number(text.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != 4 || values[0] > values[2] || values[1] > values[3]) throw UsageError{};
  return {values[0], values[1], values[2], values[3]};
}

}  // namespace

int AtlasCommand(Arguments args) {
  SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> areaText = args.Value("--area");
  const PageOptions output = TakePageOptions(args, {OutputKind::Pdf}, false);
  for (const std::string& word : args.Rest()) scenery.files.push_back(word);
  if (scenery.files.empty()) throw UsageError{};
  const atlas::Area area = areaText ? ParseArea(*areaText) : atlas::Area{};

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);
  const atlas::AtlasContents book = atlas::BuildAtlas(db, area);

  platform::qt::PageSpec page;
  page.printer = true;
  const platform::Size pageMm = platform::qt::PagePhysicalMm(page);
  PageWindow window({8 * page.dotsPerInch, 21 * page.dotsPerInch / 2}, pageMm, page.dotsPerInch);
  prefs::AppSettings settings;
  settings.diagramApproach = settings.diagramDisplaced = settings.diagramIls = 1;

  platform::qt::EnsureGuiApplication();
  std::string error;
  const bool written = platform::qt::RenderPdfPages(
      output.out, page, static_cast<int>(book.pages.size()),
      [&](platform::Surface& surface, int n) {
        const atlas::AtlasPage& p = book.pages[static_cast<std::size_t>(n)];
        switch (p.kind) {
          case atlas::PageKind::Index:
            atlas::PaintIndexPage(surface, book, p.indexPage);
            break;
          case atlas::PageKind::Diagram: {
            airport::CAirportView view(window, db, settings);
            view.OnInitialUpdate(*p.airport, 0);
            view.OnPrepareSurface(surface);
            view.OnDraw(surface);
            break;
          }
          case atlas::PageKind::Plate: {
            plate::CIAPView view(window, db);
            view.OnInitialUpdate({p.airport, p.runway, p.ils, p.end1});
            view.OnPrepareSurface(surface);
            view.OnDraw(surface);
            break;
          }
        }
      },
      error);
  if (!written) {
    Tell(MessageAbout(output.out, error));
    return 1;
  }
  std::cout << book.index.size() << " airports, " << book.pages.size() << " pages\n";
  return 0;
}

}  // namespace cli
