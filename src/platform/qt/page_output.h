#pragma once

#include <functional>
#include <string>

#include "platform/surface.h"

// Paints one page through a QtSurface into a PNG, SVG or PDF file.
namespace platform::qt {

enum class PageFormat { Png, Svg, Pdf };

struct PageSpec {
  double widthInch = 8.0;
  double heightInch = 10.5;
  int dotsPerInch = 150;
  bool printer = false;  // a print device: raster operations are not applied
};

// The format named by the path's extension (.png, .svg, .pdf), or false when none matches.
bool FormatOf(const std::string& path, PageFormat& format);

// Physical size the surface reports for `page`: whole millimetres.
Size PagePhysicalMm(const PageSpec& page);

// Fonts need a GUI application object: makes one (offscreen unless a platform is chosen) when
// the program has none. Safe to call more than once.
void EnsureGuiApplication();
// Ends the application object EnsureGuiApplication made, if any; call before returning from main.
void ShutdownGuiApplication();

// The page starts white. Returns false with `error` set when the file cannot be written.
bool RenderPage(const std::string& path, PageFormat format, const PageSpec& page,
                const std::function<void(Surface&)>& paint, std::string& error);

// Paints `pageCount` pages into one PDF (pages counted from 0) on a print device. The file is
// written beside the target and renamed into place, so a failed write keeps an older file.
bool RenderPdfPages(const std::string& path, const PageSpec& page, int pageCount,
                    const std::function<void(Surface&, int page)>& paint, std::string& error);

}  // namespace platform::qt
