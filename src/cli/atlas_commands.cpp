// pelmar-cli atlas: the diagrams and approach plates of an area in one PDF.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airport/airport_view.h"
#include "atlas/atlas.h"
#include "cli/commands.h"
#include "cli/render_output.h"
#include "plate/iap_view.h"
#include "platform/qt/page_output.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

atlas::Area ParseArea(const std::string& text) {
  std::vector<double> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    values.push_back(Arguments::Number(text.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != 4 || values[0] > values[2] || values[1] > values[3]) throw UsageError{};
  return {values[0], values[1], values[2], values[3]};
}

}  // namespace

int AtlasCommand(Arguments args) {
  std::vector<std::string> sceneryFiles;
  while (std::optional<std::string> file = args.Value("--scenery")) sceneryFiles.push_back(*file);
  const std::optional<std::string> flagsText = args.Value("--flags");
  const std::optional<std::string> areaText = args.Value("--area");
  const std::optional<std::string> out = args.Value("--out");
  for (const std::string& word : args.Rest()) sceneryFiles.push_back(word);
  if (!out || sceneryFiles.empty()) throw UsageError{};
  platform::qt::PageFormat format;
  if (!platform::qt::FormatOf(*out, format) || format != platform::qt::PageFormat::Pdf) throw UsageError{};
  const atlas::Area area = areaText ? ParseArea(*areaText) : atlas::Area{};

  scenery::FacilityDatabase db;
  LoadScenery(db, sceneryFiles, flagsText);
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
      *out, page, static_cast<int>(book.pages.size()),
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
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << book.index.size() << " airports, " << book.pages.size() << " pages\n";
  return 0;
}

}  // namespace cli
