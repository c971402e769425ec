// File, Export Chart: the chart in front painted as it prints, onto one page of a PDF, SVG or
// PNG file, written whole or not at all.
#include "app/chart_export.h"

#include "chartlook/chart_page.h"
#include "platform/qt/page_output.h"

namespace app {

bool IsChartMenu(int menuId) {
  return menuId == resources::kMenuMap || menuId == resources::kMenuDiagram || menuId == resources::kMenuPlate;
}

bool ExportChart(platform::qt::Printable& chart, const std::string& path, std::string& error) {
  platform::qt::PageFormat format;
  if (!platform::qt::FormatOf(path, format)) {
    error = "Export Chart writes .pdf, .svg and .png files.";
    return false;
  }
  platform::qt::PageSpec page;
  page.widthInch = chartlook::kChartPageWidth / 1000.0;
  page.heightInch = chartlook::kChartPageHeight / 1000.0;
  page.dotsPerInch = 150;
  // A picture keeps the screen's raster drawing; PDF and SVG are paper.
  page.printer = format != platform::qt::PageFormat::Png;
  chart.BeginPrinting();
  const bool written =
      platform::qt::RenderPage(path, format, page, [&chart](platform::Surface& surface) { chart.PrintPage(surface, 1); },
                               error);
  chart.EndPrinting();
  return written;
}

}  // namespace app
