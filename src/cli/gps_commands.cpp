#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "flightplan/flight_plan_file.h"
#include "gps/gps_view.h"
#include "platform/qt/page_output.h"
#include "platform/testing/loopback_port.h"
#include "platform/testing/recording_surface.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"

// pelmar-cli gps: the receiver driven by named buttons, its display drawn to a file.
namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Stands in for the receiver's window: timers and invalidation are the caller's business here.
class QuietWindow final : public platform::Window {
 public:
  void Invalidate() override {}
  void InvalidateRect(const platform::DeviceRect&) override {}
  void Update() override {}
  void SetScrollRange(platform::ScrollBar, int, int) override {}
  void SetScrollPos(platform::ScrollBar, int) override {}
  void ScrollContents(int, int) override {}
  void SetStatusText(int, const std::string&) override {}
  void SetCursor(platform::StandardCursor) override {}
  platform::Size ClientSize() const override { return {gps::kDisplayWidth, gps::kDisplayHeight}; }
  std::unique_ptr<platform::Surface> ClientSurface() override {
    return std::make_unique<platform::testing::RecordingSurface>();
  }
  void MessageBox(const std::string& text) override { std::cerr << text << "\n"; }
};

const std::map<std::string, int>& ButtonIds() {
  static const std::map<std::string, int> ids = {
      {"pwr", gps::kPwrButton},   {"ent", gps::kEntButton},   {"nav", gps::kNavButton},
      {"dest", gps::kDestButton}, {"wpt", gps::kWptButton},   {"goto", gps::kGoToButton},
      {"prev", gps::kPrevButton}, {"next", gps::kNextButton}, {"up", gps::kUpButton},
      {"down", gps::kDownButton}, {"stat", gps::kStatButton},
  };
  return ids;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

json CallJson(const platform::testing::Call& call) {
  json item = {{"op", platform::testing::OpName(call.op)}};
  if (!call.points.empty()) {
    json points = json::array();
    for (const platform::Point& p : call.points) points.push_back(json::array({p.x, p.y}));
    item["points"] = std::move(points);
  }
  if (call.op == platform::testing::Op::TextOut) {
    std::string utf8;  // the degree sign is the one byte above ASCII the display uses
    for (char c : call.text) utf8 += static_cast<unsigned char>(c) == 0xB0 ? std::string("\u00B0") : std::string(1, c);
    item["text"] = utf8;
    item["font"] = {{"face", call.font.face}, {"height", call.font.height}, {"weight", call.font.weight}};
    item["inverted"] = call.textColour == platform::Colour{192, 192, 192};
  }
  return item;
}

int Render(Arguments& args) {
  std::vector<std::string> sceneryFiles;
  while (std::optional<std::string> file = args.Value("--scenery")) sceneryFiles.push_back(*file);
  const std::optional<std::string> planPath = args.Value("--plan");
  const bool simulate = args.Flag("--simulate");
  const std::optional<std::string> out = args.Value("--out");
  const bool hasPresses = args.Flag("--press");
  // The words after "render" are the buttons pressed, in order.
  std::vector<std::string> presses = args.Rest();
  if (!out || presses.empty() || presses[0] != "render" || (presses.size() > 1 && !hasPresses)) throw UsageError{};
  presses.erase(presses.begin());

  scenery::FacilityDatabase db;
  if (!sceneryFiles.empty()) db.LoadFiles(sceneryFiles, scenery::kDefaultLoadFlags, BundledDataDir());
  flightplan::WaypointList route;
  if (planPath) {
    std::int16_t units = 0;
    if (flightplan::FileResult result = flightplan::OpenFlightPlan(*planPath, db, route, units); !result) {
      std::cerr << result.message << "\n";
      return 1;
    }
  }
  QuietWindow window;
  platform::testing::LoopbackPort port;  // a link that never answers
  gps::AircraftPosition aircraft;
  prefs::AppSettings settings;
  if (simulate) settings.modemBaud = 0;
  gps::CGPSView view(window, port, db, route, aircraft, settings);
  int ticks = 0;
  for (const std::string& press : presses) {
    const std::string name = Lower(press);
    if (name == "tick") {
      // Timer 2 runs every update interval from the first fix on.
      const bool fixed = view.PageState() >= gps::kPagePosition;
      view.OnReceiverTimer(gps::kSimulateTimer);
      if (fixed && ++ticks % view.IntervalSec() == 0) view.OnReceiverTimer(gps::kTrackTimer);
      continue;
    }
    const auto it = ButtonIds().find(name);
    if (it == ButtonIds().end()) {
      std::cerr << "unknown button " << press << "\n";
      return 2;
    }
    if (!view.PressButton(it->second)) std::cerr << press << " is disabled, ignored\n";
  }

  const auto paint = [&](platform::Surface& surface) {
    surface.SetMapMode(platform::MapMode::Text);
    view.OnDraw(surface);
  };
  if (out->size() >= 5 && Lower(out->substr(out->size() - 5)) == ".json") {
    platform::testing::RecordingSurface surface;
    paint(surface);
    json calls = json::array();
    for (const auto& call : surface.Calls()) calls.push_back(CallJson(call));
    std::ofstream file(*out, std::ios::binary);
    file << json{{"page", view.PageState()}, {"calls", std::move(calls)}}.dump(1) << "\n";
    if (!file) {
      std::cerr << "cannot write " << *out << "\n";
      return 1;
    }
  } else {
    platform::qt::PageFormat format;
    if (!platform::qt::FormatOf(*out, format)) throw UsageError{};
    platform::qt::EnsureGuiApplication();
    platform::qt::PageSpec page;
    page.dotsPerInch = 96;
    page.widthInch = gps::kDisplayWidth / 96.0;
    page.heightInch = gps::kDisplayHeight / 96.0;
    std::string error;
    if (!platform::qt::RenderPage(*out, format, page, paint, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  std::printf("page %d\n", view.PageState());
  return 0;
}

}  // namespace

int GpsCommand(Arguments args) { return Render(args); }

}  // namespace cli
