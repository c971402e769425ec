#pragma once

#include <string>

#include "platform/qt/print_host.h"
#include "resources/resource_ids.h"

namespace app {

// The file filter of Export Chart, in the prompts' form.
inline constexpr const char* kChartExportFilter =
    "PDF Files (*.pdf)|*.pdf|SVG Files (*.svg)|*.svg|PNG Pictures (*.png)|*.png||";

// Whether a window of this menu shows a chart that Export Chart writes (map, diagram, plate).
bool IsChartMenu(int menuId);

// Writes the chart's page as printing draws it, in the format the path's extension names; false
// with `error` set when the name has no such extension or the file cannot be written.
bool ExportChart(platform::qt::Printable& chart, const std::string& path, std::string& error);

}  // namespace app
