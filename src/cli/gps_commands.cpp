#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <ctime>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chartlook/chart_colours.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "flightplan/flight_plan_file.h"
#include "gps/gps_view.h"
#include "geo/variation_grid.h"
#include "gps/nmea.h"
#include "gps/position_source.h"
#include "gps/serial_settings.h"
#include "platform/qt/c_numbers.h"
#include "platform/qt/mapped_comm_port.h"
#include "platform/qt/page_output.h"
#include "platform/qt/qt_timer_host.h"
#include "platform/qt/tcp_broadcast.h"
#include "platform/qt/tcp_comm_port.h"
#include "platform/qt/udp_comm_port.h"
#include "platform/recording/offscreen_window.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/loopback_port.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"

// pelmar-cli gps: the receiver driven by named buttons, its display drawn to a file.
namespace cli {

namespace {


// Stands in for the receiver's window: timers and invalidation are the caller's business here.
class QuietWindow final : public platform::recording::OffscreenWindow {
 public:
  QuietWindow() : OffscreenWindow({gps::kDisplayWidth, gps::kDisplayHeight}) {}
  void MessageBox(const std::string& text) override { Tell(Message("", text)); }
};

// A time limit as it was typed, in its shortest form ("1", "0.5").
std::string Seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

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

int Render(Arguments& args) {
  const SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> planPath = args.Value("--plan");
  const bool simulate = args.Flag("--simulate");
  const PageOptions output = TakePageOptions(args, {OutputKind::Png, OutputKind::Calls}, false);
  const bool hasPresses = args.Flag("--press");
  // The words after "render" are the buttons pressed, in order.
  std::vector<std::string> presses = args.Rest();
  if (presses.empty() || presses[0] != "render" || (presses.size() > 1 && !hasPresses)) throw UsageError{};
  presses.erase(presses.begin());

  scenery::FacilityDatabase db;
  if (!scenery.files.empty()) LoadScenery(db, scenery);
  flightplan::WaypointList route;
  if (planPath) {
    std::int16_t units = 0;
    if (flightplan::FileResult result = flightplan::OpenFlightPlan(*planPath, db, route, units); !result) {
      Tell(MessageAbout(*planPath, result.message));
      return 1;
    }
  }
  QuietWindow window;
  platform::testing::LoopbackPort port;  // a link that never answers
  position::AircraftPosition aircraft;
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
      Tell(Message("", "unknown button " + press));
      return 2;
    }
    if (!view.PressButton(it->second)) Tell(Message("", press + " is disabled, ignored"));
  }

  const auto paint = [&](platform::Surface& surface) {
    surface.SetMapMode(platform::MapMode::Text);
    view.OnDraw(surface);
  };
  if (output.Json()) {
    platform::recording::RecordingSurface surface;
    paint(surface);
    JsonFile file;
    if (!OpenJsonFile(file, output.out)) return 1;
    {
      JsonWriter writer(file, -1);
      writer.BeginObject().Member("page", view.PageState()).Key("calls");
      // The display's inverted text (the field being edited, the list cursor) is light on a
      // dark box: text in the display's ground colour.
      const platform::Colour ground = chartlook::ChartColour(chartlook::kSilver);
      WriteCalls(writer, surface.Calls(),
                 [ground](const platform::recording::Call& call, nlohmann::ordered_json& item) {
                   if (call.op == platform::recording::Op::TextOut)
                     item["inverted"] = call.textColour == ground;
                 });
      writer.EndObject();
    }
    if (!CloseJsonFile(file, output.out)) return 1;
  } else {
    platform::qt::EnsureGuiApplication();
    platform::qt::PageSpec page;
    page.dotsPerInch = 96;
    page.widthInch = gps::kDisplayWidth / 96.0;
    page.heightInch = gps::kDisplayHeight / 96.0;
    std::string error;
    if (!platform::qt::RenderPage(output.out, output.Format(), page, paint, error)) {
      Tell(MessageAbout(output.out, error));
      return 1;
    }
  }
  std::printf("page %d\n", view.PageState());
  return 0;
}


// The rate index of `--baud`: an index of the rate table (1..8) or one of its rates in bits
// per second.
int RateIndexOf(const std::string& text) {
  const double value = Arguments::Number(text);
  for (int index = 1; index < gps::kRateTableSize; ++index) {
    if (value == index || value == gps::BaudRate(index).value_or(-1)) return index;
  }
  throw UsageError{};
}

// The link as the receiver runs it after "Ent": sync bytes every 100 ms until the first byte
// arrives, the handshake, then one line per decoded frame.
// Degrees positive west at the position: from the loaded scenery, else from the bundled table;
// nothing when neither knows, so that the sentence leaves the field empty.
std::optional<double> RepeatedVariation(const scenery::FacilityDatabase& db,
                                        const std::optional<geo::VariationGrid>& bundled, double latDeg,
                                        double lonDeg) {
  if (std::optional<double> known = db.KnownMagneticVariation(latDeg, lonDeg)) return known;
  if (bundled) return bundled->At(latDeg, lonDeg);
  return std::nullopt;
}

int Listen(Arguments& args) {
  const SceneryOptions scenery = TakeSceneryOptions(args);
  prefs::AppSettings settings;
  if (std::optional<std::string> baud = args.Value("--baud")) settings.modemBaud = RateIndexOf(*baud);
  if (std::optional<std::string> flow = args.Value("--flow")) {
    const double value = Arguments::Number(*flow);
    if (value != 0 && value != 1 && value != 2) throw UsageError{};
    settings.modemFlow = static_cast<int>(value);
  }
  long wantedFrames = 0;  // 0: until the time-out
  if (std::optional<std::string> frames = args.Value("--frames")) {
    const double value = Arguments::Number(*frames);
    if (value < 1 || value > 1e9 || value != static_cast<double>(static_cast<long>(value))) throw UsageError{};
    wantedFrames = static_cast<long>(value);
  }
  double timeoutSec = 0.0;  // 0: none
  if (std::optional<std::string> timeout = args.Value("--timeout")) {
    timeoutSec = Arguments::Number(*timeout);
    if (timeoutSec <= 0 || timeoutSec > 86400) throw UsageError{};
  }
  const bool transparent = args.Flag("--transparent");
  // NMEA repeater: [HOST:]PORT, loopback unless a host is named; --to gives the RMB leg.
  std::optional<std::pair<std::string, std::uint16_t>> nmeaAt;
  if (std::optional<std::string> nmea = args.Value("--nmea")) {
    const std::size_t colon = nmea->rfind(':');
    const std::string host = colon == std::string::npos ? "127.0.0.1" : nmea->substr(0, colon);
    const double portNumber = Arguments::Number(colon == std::string::npos ? *nmea : nmea->substr(colon + 1));
    if (portNumber < 0 || portNumber > 65535 || portNumber != std::trunc(portNumber)) throw UsageError{};
    nmeaAt = std::pair{host, static_cast<std::uint16_t>(portNumber)};
  }
  std::optional<gps::NmeaLeg> leg;
  if (std::optional<std::string> to = args.Value("--to")) {
    const std::size_t first = to->find(',');
    if (first == std::string::npos) throw UsageError{};
    const std::size_t second = to->find(',', first + 1);
    gps::NmeaLeg l;
    l.toLatDeg = Arguments::Number(to->substr(0, first));
    l.toLonDeg = Arguments::Number(to->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (second != std::string::npos) l.toIdent = to->substr(second + 1);
    if (std::fabs(l.toLatDeg) > 90 || std::fabs(l.toLonDeg) > 180) throw UsageError{};
    leg = l;
  }
  const std::vector<std::string> words = args.Rest();
  if (words.size() != 2 || words[0] != "listen") throw UsageError{};
  const std::string& target = words[1];

  // The forms of the profile's [Modem] COMn mapping.
  std::optional<platform::qt::CommTarget> parsed = platform::qt::ParseCommTarget(target);
  if (!parsed) throw UsageError{};
  if (transparent && parsed->tcp) parsed->tcp->escaped = false;
  std::unique_ptr<platform::CommPort> port = platform::qt::MakeCommPort(*parsed, settings.modemPort);

  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "pelmar-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    platform::qt::UseCNumbers();
  }
  // The link runs as the receiver runs it; the track timer fires every second from the first
  // frame on, for the NMEA course and speed.
  platform::qt::QtTimerHost timers;
  position::AircraftPosition aircraft;
  gps::PositionSource source(timers, *port, aircraft);
  timers.onTimer = [&](int id) { source.OnTimer(id); };
  source.onMessage = [&target](const std::string& text) { Tell(MessageAbout(target, text)); };
  source.SetIntervalSec(1);
  if (!source.Start(settings)) return 1;
  source.monotonicSec = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  if (auto* udp = dynamic_cast<platform::qt::UdpCommPort*>(port.get())) {
    std::printf("listening on port %d\n", static_cast<int>(udp->ListeningPort()));
    std::fflush(stdout);
  } else if (auto* tcp = dynamic_cast<platform::qt::TcpCommPort*>(port.get()); tcp && parsed->tcp->reconnect) {
    // A text source that reconnects by itself: nothing to wait for here.
  } else if (tcp) {
    // Nothing else to do here until the peer answers; a failure has been told (onMessage).
    if (tcp->Connecting() && !tcp->WaitForConnected()) {
      source.Stop();
      return 1;
    }
    // On standard output with the positions: a listener that goes well says nothing on stderr.
    std::printf("listening on port %d\n", static_cast<int>(tcp->ListeningPort()));
    std::fflush(stdout);
  }

  std::unique_ptr<platform::qt::TcpBroadcaster> repeater;
  scenery::FacilityDatabase db;
  std::optional<geo::VariationGrid> bundledVariation;
  if (nmeaAt) {
    if (!scenery.files.empty()) LoadScenery(db, scenery);
    bundledVariation = geo::VariationGrid::Read(BundledDataDir() + "/magvar/wmm2025.var");
    repeater = std::make_unique<platform::qt::TcpBroadcaster>();
    if (!repeater->Listen(nmeaAt->first, nmeaAt->second)) {
      Tell(Message(nmeaAt->first + ":" + std::to_string(nmeaAt->second), "cannot serve NMEA"));
      source.Stop();
      return 1;
    }
    std::printf("NMEA on port %d\n", static_cast<int>(repeater->Port()));
    std::fflush(stdout);
  }
  gps::NmeaFix fix;
  const auto repeat = [&](bool firstFix) {
    if (firstFix && leg && leg->fromIdent.empty()) {
      leg->fromLatDeg = aircraft.latitudeDeg;  // the leg starts where the flight was first seen
      leg->fromLonDeg = aircraft.longitudeDeg;
    }
    fix.groundSpeedKt = source.GroundSpeedExactKt();
    fix.trackTrueDeg = source.TrackTrueDeg();
    fix.latDeg = aircraft.latitudeDeg;
    fix.lonDeg = aircraft.longitudeDeg;
    fix.altitudeM = aircraft.altitudeM;
    fix.variationWestDeg = RepeatedVariation(db, bundledVariation, aircraft.latitudeDeg, aircraft.longitudeDeg);
    fix.utcSeconds = static_cast<std::int64_t>(std::time(nullptr));
    std::string sentences = gps::GprmcSentence(fix) + gps::GpggaSentence(fix);
    if (leg) sentences += gps::GprmbSentence(fix, *leg);
    repeater->Broadcast(sentences);
  };

  long decoded = 0;
  int status = -1;
  const auto finish = [&](int code) {
    if (status < 0) status = code;
    QCoreApplication::exit(status);
  };
  source.onPosition = [&](bool firstFix) {
    if (status >= 0) return;  // done: the rest of the batch is not printed
    if (firstFix) source.RestartTrackTimer();
    std::printf("%.8f %.8f %.3f\n", aircraft.latitudeDeg, aircraft.longitudeDeg, aircraft.altitudeM);
    std::fflush(stdout);
    if (repeater) repeat(firstFix);
    if (wantedFrames > 0 && ++decoded >= wantedFrames) return finish(0);
    if (wantedFrames == 0) ++decoded;
  };
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    if (decoded == 0) {
      Tell(Message(target, "no position frame within " + Seconds(timeoutSec) + " s"));
      return finish(1);
    }
    if (wantedFrames > 0)
      Tell(Message(target, "only " + std::to_string(decoded) + " of " + std::to_string(wantedFrames) +
                               " frames within " + Seconds(timeoutSec) + " s"));
    finish(wantedFrames > 0 ? 1 : 0);
  });
  if (timeoutSec > 0) deadline.start(static_cast<int>(timeoutSec * 1000));
  const int code = QCoreApplication::exec();
  source.Stop();
  return status < 0 ? code : status;
}

}  // namespace

int GpsCommand(Arguments args) {
  // The subcommand is the first word left once the options of "listen" are taken out.
  try {
    Arguments probe = args;
    for (const char* option : {"--baud", "--flow", "--frames", "--timeout", "--nmea", "--to"}) probe.Value(option);
    while (probe.Value("--scenery")) {
    }
    probe.Flag("--transparent");
    const std::vector<std::string> words = probe.Rest();
    if (!words.empty() && words[0] == "listen") return Listen(args);
  } catch (const UsageError&) {
    // render's own options: render judges them
  }
  return Render(args);
}

}  // namespace cli
