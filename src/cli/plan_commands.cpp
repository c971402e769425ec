// pelmar-cli plan: show, route, and the exchange with other programs (GPX, FlightGear, X-Plane).
#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/options.h"
#include "flightplan/auto_route.h"
#include "flightplan/flight_plan_file.h"
#include "flightplan/gpx.h"
#include "flightplan/listing.h"
#include "flightplan/plan_formats.h"
#include "flightplan/route_string.h"
#include "scenery/facility_database.h"
#include "text/cp1252.h"

namespace cli {

namespace {

using namespace flightplan;

// 1 stands for kilometres and 0 for nautical miles. An absent option stays nullopt instead of
// becoming 0, because the commands differ: show falls back to the units of the plan, route and
// from-gpx to 0, and gpx refuses the option.
std::optional<std::int16_t> TakeUnits(Arguments& args) {
  const auto units = args.Value("--units");
  if (!units) return std::nullopt;
  if (*units != "0" && *units != "1") throw UsageError{};
  return static_cast<std::int16_t>(*units == "1" ? 1 : 0);
}

// `file` is the file the message concerns ("" when none).
int Fail(const std::string& file, const std::string& message) {
  Tell(MessageAbout(file, message));
  return 1;
}

// Text already past the column is left whole, so a long field pushes the later ones to the right
// instead of being cut.
std::string Padded(std::string text, std::size_t column) {
  if (text.size() < column) text.resize(column, ' ');
  return text;
}

// Two lines per waypoint, the listing's columns at their character positions.
// Rows are written as they are made: a listing of any length holds one row at a time.
void PrintListing(ListingRows& rows, int pages) {
  using C = ListingColumns;
  std::string head1 = Padded(" Waypoint", C::kId) + "ID";
  head1 = Padded(head1, C::kElev) + "Elev";
  head1 = Padded(head1, C::kPosition) + "Position";
  head1 = Padded(head1, C::kCourse) + "To Next Waypoint";
  std::string head2 = Padded("", C::kId) + "Freq";
  head2 = Padded(head2, C::kCourse) + "Course";
  head2 = Padded(head2, C::kDistance) + "Distance";
  head2 = Padded(head2, C::kComments) + "Comments";
  std::cout << head1 << "\n" << head2 << "\n";
  std::size_t count = 0;
  for (; !rows.Done(); ++count) {
    const ListingRow r = rows.Next();
    std::string line1 = Padded(" " + r.name, C::kId) + r.ident;
    line1 = Padded(line1, C::kElev) + r.elevation;
    line1 = Padded(line1, C::kPosition) + r.latitude;
    line1 = Padded(line1, C::kCourse) + r.trueCourse;
    line1 = Padded(line1, C::kDistance) + r.distance;
    line1 = Padded(line1, C::kComments) + r.comment;
    std::string line2 = Padded(" " + r.name2, C::kId) + r.frequency;
    line2 = Padded(line2, C::kPosition) + r.longitude;
    line2 = Padded(line2, C::kCourse) + r.magneticCourse;
    line2 = Padded(line2, C::kDistance) + r.total;
    for (std::string* line : {&line1, &line2}) {
      while (!line->empty() && line->back() == ' ') line->pop_back();
      std::cout << text::Cp1252ToUtf8(*line) << "\n";
    }
  }
  std::cout << count << " waypoints, " << pages << (pages == 1 ? " page\n" : " pages\n");
}

// Every option of every plan command, taken before the words are looked at.
struct PlanOptions {
  SceneryOptions scenery;
  std::optional<std::int16_t> units;
  bool json = false;
  std::optional<std::string> from, to, out;
  std::vector<std::string> via;
  std::optional<std::string> range, deviation;
  bool noVor = false, noNdb = false;
  // Tells whether an option that belongs to route alone was given, so the other commands can
  // refuse it. `out`, `units` and `json` are left out because other commands take them too, and
  // those commands check them one by one.
  bool AnyRouteOption() const {
    return from || to || !via.empty() || range || deviation || noVor || noNdb;
  }
};

// Takes every option, whichever command follows, since the command word is only known once the
// options are out of the way. Repeated --via options keep their order, which becomes the order of
// the route.
PlanOptions TakeOptions(Arguments& args) {
  PlanOptions o;
  o.scenery = TakeSceneryOptions(args);
  o.units = TakeUnits(args);
  o.json = args.Flag("--json");
  o.from = args.Value("--from");
  while (auto v = args.Value("--via")) o.via.push_back(*v);
  o.to = args.Value("--to");
  o.out = args.Value("--out");
  o.range = args.Value("--range");
  o.deviation = args.Value("--deviation");
  o.noVor = args.Flag("--no-vor");
  o.noNdb = args.Flag("--no-ndb");
  return o;
}

// The rows with their fields in the documented order, one row at a time.
void WriteListingJson(std::ostream& stream, ListingRows& rows, std::int16_t units, int pages) {
  JsonWriter w(stream, 2);
  w.BeginObject().Member("units", units).Member("pages", pages).Key("waypoints").BeginArray();
  while (!rows.Done()) {
    const ListingRow r = rows.Next();
    w.BeginObject()
        .Member("kind", static_cast<int>(r.kind))
        .Member("latMicroDeg", r.latMicroDeg)
        .Member("lonMicroDeg", r.lonMicroDeg)
        .Member("name", text::Cp1252ToUtf8(r.name))
        .Member("name2", text::Cp1252ToUtf8(r.name2))
        .Member("ident", text::Cp1252ToUtf8(r.ident))
        .Member("frequency", r.frequency)
        .Member("elevation", r.elevation)
        .Member("latitude", text::Cp1252ToUtf8(r.latitude))
        .Member("longitude", text::Cp1252ToUtf8(r.longitude))
        .Member("trueCourse", r.trueCourse)
        .Member("magneticCourse", r.magneticCourse)
        .Member("distance", r.distance)
        .Member("total", r.total)
        .Member("comment", text::Cp1252ToUtf8(r.comment))
        .EndObject();
  }
  w.EndArray().EndObject();
}

int Show(const PlanOptions& o, const std::string& file) {
  if (o.out || o.AnyRouteOption()) throw UsageError{};
  scenery::FacilityDatabase db;
  LoadScenery(db, o.scenery);
  WaypointList list;
  CFlightDoc doc;
  if (FileResult result = doc.OnOpenDocument(file, db, list); !result) return Fail(file, result.message);
  const std::int16_t shown = o.units.value_or(doc.m_units);
  ListingRows rows(list, db, shown == 1 ? Units::kKilometres : Units::kNauticalMiles);
  const int pages = ListingPageCount(list.Count());
  if (o.json) {
    WriteListingJson(std::cout, rows, shown, pages);
    std::cout << "\n";
  } else {
    PrintListing(rows, pages);
  }
  return 0;
}

// An identifier or a position, as a route string's words are read; a position that cannot be
// is a usage error.
std::optional<flightplan::RoutePoint> ParsePoint(const scenery::FacilityDatabase& db, const std::string& spec) {
  flightplan::RoutePointError error = flightplan::RoutePointError::kNone;
  std::optional<flightplan::RoutePoint> point = flightplan::ParseRoutePoint(db, spec, error);
  if (error == flightplan::RoutePointError::kBadPosition) throw UsageError{};
  return point;
}

// A whole number 0..100.
std::int16_t RouteOption(const std::optional<std::string>& value, std::int16_t fallback) {
  if (!value) return fallback;
  const double number = Arguments::Number(*value);
  // The range tests come first, so the cast to long sees only values that fit. "12.5" fails
  // because the cast makes it 12.
  if (number < 0 || number > 100 || number != static_cast<double>(static_cast<long>(number))) {
    throw UsageError{};
  }
  return ClampRouteOption(static_cast<long>(number));
}

int Route(const PlanOptions& o) {
  if (!o.from || !o.to || !o.out || o.json) throw UsageError{};
  AutoRouteOptions options;
  options.enabled = 1;
  options.rangePercent = RouteOption(o.range, options.rangePercent);
  options.deviationNm = RouteOption(o.deviation, options.deviationNm);
  if (o.noVor) options.toVor = 0;
  if (o.noNdb) options.toNdb = 0;
  const std::int16_t units = o.units.value_or(0);

  scenery::FacilityDatabase db;
  LoadScenery(db, o.scenery);
  std::vector<std::string> specs{*o.from};
  specs.insert(specs.end(), o.via.begin(), o.via.end());
  specs.push_back(*o.to);
  std::vector<flightplan::RoutePoint> points;
  for (const std::string& spec : specs) {
    auto point = ParsePoint(db, spec);
    if (!point) return Fail("", "no airport, VOR or NDB with the identifier \"" + spec + "\"");
    points.push_back(*point);
  }
  WaypointList list;
  flightplan::PlotRoute(list, db, options, points);
  if (FileResult result = SaveFlightPlan(*o.out, list, units); !result) {
    return Fail(*o.out, result.message);
  }
  const auto rows = BuildListing(list, db, units == 1 ? Units::kKilometres : Units::kNauticalMiles);
  for (const ListingRow& r : rows) {
    std::string word = r.kind == WaypointKind::kAirport ? "Airport" : r.name2;
    if (word.empty()) word = "Position";
    std::printf("%-8s %-5s %-24s %s %s%s\n", word.c_str(), r.ident.c_str(),
                text::Cp1252ToUtf8(r.name).c_str(), text::Cp1252ToUtf8(r.latitude).c_str(),
                text::Cp1252ToUtf8(r.longitude).c_str(), r.total.c_str());
  }
  std::printf("%d waypoints\n", static_cast<int>(list.Count()));
  return 0;
}

// "gpx", "fgfp", "fms": a flight plan written in that format.
int Export(const PlanOptions& o, const std::string& file, PlanFormat format) {
  if (!o.out || o.json || o.units || o.AnyRouteOption()) throw UsageError{};
  scenery::FacilityDatabase db;
  LoadScenery(db, o.scenery);
  WaypointList list;
  std::int16_t units = 0;
  if (FileResult result = OpenFlightPlan(file, db, list, units); !result) {
    return Fail(file, result.message);
  }
  if (FileResult result = ExportPlan(format, *o.out, list); !result) return Fail(*o.out, result.message);
  std::printf("%d waypoints\n", static_cast<int>(list.Count()));
  return 0;
}

// "from-gpx", "from-fgfp", "from-fms": that format's route as a flight plan.
int Import(const PlanOptions& o, const std::string& file, PlanFormat format) {
  if (!o.out || o.json || o.AnyRouteOption()) throw UsageError{};
  scenery::FacilityDatabase db;
  LoadScenery(db, o.scenery);
  WaypointList list;
  const FileResult imported = ImportPlan(format, file, db, list);
  if (!imported) return Fail(file, imported.message);
  if (FileResult result = SaveFlightPlan(*o.out, list, o.units.value_or(0)); !result) {
    return Fail(*o.out, result.message);
  }
  if (!imported.message.empty()) std::printf("%s\n", imported.message.c_str());
  std::printf("%d waypoints\n", static_cast<int>(list.Count()));
  return 0;
}

std::optional<PlanFormat> ExchangeFormat(const std::string& word) {
  if (word == "gpx") return PlanFormat::kGpx;
  if (word == "fgfp") return PlanFormat::kFgfp;
  if (word == "fms") return PlanFormat::kFms;
  return std::nullopt;
}

}  // namespace

// Looks at the last four characters without regard to case, so "Area.BGL" counts. The length check
// keeps the start position for substr from wrapping below zero.
bool IsSceneryFile(const std::string& word) {
  if (word.size() < 4) return false;
  std::string suffix = word.substr(word.size() - 4);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".bgl";
}

int PlanCommand(Arguments args) {
  PlanOptions options = TakeOptions(args);
  std::vector<std::string> words = args.Rest();
  if (words.empty()) throw UsageError{};
  const std::string sub = words[0];
  // "--scenery A.bgl B.bgl": the further scenery files stand after the command's own words.
  const std::size_t own = sub == "route" ? 1 : 2;
  while (words.size() > own && IsSceneryFile(words.back())) {
    options.scenery.files.insert(options.scenery.files.begin() + static_cast<std::ptrdiff_t>(
                                     options.scenery.files.empty() ? 0 : 1),
                                 words.back());
    words.pop_back();
  }
  if (words.size() != own) throw UsageError{};
  if (sub == "route") return Route(options);
  if (sub == "show") return Show(options, words[1]);
  if (const auto format = ExchangeFormat(sub)) return Export(options, words[1], *format);
  if (sub.rfind("from-", 0) == 0) {
    if (const auto format = ExchangeFormat(sub.substr(5))) return Import(options, words[1], *format);
  }
  throw UsageError{};
}

}  // namespace cli
