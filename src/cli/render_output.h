#pragma once

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/qt/page_output.h"
#include "platform/recording/offscreen_window.h"
#include "platform/recording/recording_surface.h"
#include "scenery/facility_database.h"

#include "cli/json_file.h"
#include "cli/json_writer.h"
#include "cli/options.h"

// Shared by the chart commands: a recording surface's calls as JSON, the page as a window.
namespace cli {

// One recorded call: {"op", then what the call carries}.
nlohmann::ordered_json CallJson(const platform::recording::Call& call);
// The calls as an array, one call at a time; `extra`, when given, adds members of its own to
// each call's object.
void WriteCalls(JsonWriter& writer, const std::vector<platform::recording::Call>& calls,
                const std::function<void(const platform::recording::Call&, nlohmann::ordered_json&)>&
                    extra = {});

// The page stands in for a chart's window: its client area is `pixels`, its surfaces measure
// like the page, and the text of status pane 0 (the scale) is kept for the command to print.
class PageWindow final : public platform::recording::OffscreenWindow {
 public:
  PageWindow(platform::Size pixels, platform::Size mm, int dpi)
      : OffscreenWindow(pixels, mm, dpi) {}
  void SetStatusText(int pane, const std::string& text) override {
    if (pane == 0) scale = text;
  }
  void MessageBox(const std::string& text) override { std::cerr << text << "\n"; }

  std::string scale;
};

// Writes one chart page: the recording surface's calls as JSON {"mapMode", "calls"} for a
// .json output, else the page through Qt. False after telling on stderr what failed.
bool WriteChartPage(const PageOptions& output, int mapMode, const std::function<void(platform::Surface&)>& paint);

// The one airport answering to an identifier or name; otherwise null, after listing the
// candidates (or saying there is none) on stderr.
const scenery::AirportRecord* FindAirportOrList(const scenery::FacilityDatabase& db, const std::string& text);

}  // namespace cli
