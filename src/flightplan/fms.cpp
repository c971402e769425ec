#include "flightplan/fms.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>

#include "fileio/atomic_file.h"
#include "text/cp1252.h"

namespace flightplan {

namespace {

// A plan line is short; a longer one is not a plan, and is not held whole.
constexpr std::size_t kMaxLineBytes = 1024;

enum class EntryType { kAirport = 1, kNdb = 2, kVor = 3, kFix = 11, kLatLon = 28 };

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yoe = year - era * 400;
  const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int YearOfDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long month = mp + (mp < 10 ? 3 : -9);
  return static_cast<int>(yoe + era * 400 + (month <= 2));
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

enum class LineState { kLine, kEnd, kTooLong };

// One line without its end (CR LF or LF), at most kMaxLineBytes.
LineState ReadLine(std::istream& in, std::string& line) {
  line.clear();
  int c = in.get();
  if (c == std::char_traits<char>::eof()) return LineState::kEnd;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    if (line.size() == kMaxLineBytes) return LineState::kTooLong;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineState::kLine;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseInt(const std::string& text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  if (!text.empty() && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

int EntryTypeOf(const Waypoint& w, const std::string& ident) {
  if (ident.empty()) return static_cast<int>(EntryType::kLatLon);
  switch (w.kind) {
    case WaypointKind::kAirport: return static_cast<int>(EntryType::kAirport);
    case WaypointKind::kVor: return static_cast<int>(EntryType::kVor);
    case WaypointKind::kNdb:
    case WaypointKind::kLom: return static_cast<int>(EntryType::kNdb);
    default: return static_cast<int>(EntryType::kLatLon);
  }
}

// X-Plane's name for a point of its own making: "+41.500_-087.750".
std::string LatLonIdent(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) {
  const auto part = [](std::int32_t microDeg, int width) {
    const long long thousandths = std::llabs(static_cast<long long>(microDeg)) / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%c%0*lld.%03lld", microDeg < 0 ? '-' : '+', width,
                  thousandths / 1000, thousandths % 1000);
    return std::string(text);
  };
  return part(latMicroDeg, 2) + "_" + part(lonMicroDeg, 3);
}

std::string ElevationFeet(const Waypoint& w) {
  const scenery::AirportRecord* airport = w.Airport();
  const long long feet = airport == nullptr ? 0 : std::llround(airport->elevationDm * 0.328084);
  return std::to_string(feet) + ".000000";
}

}  // namespace

std::string AiracCycle(int year, int month, int day) {
  constexpr long long kCycleDays = 28;
  const long long reference = DaysFromCivil(2020, 1, 2);  // cycle 2001 began then
  const long long today = DaysFromCivil(year, month, day);
  const long long start = reference + FloorDiv(today - reference, kCycleDays) * kCycleDays;
  const int startYear = YearOfDays(start);
  const long long january = DaysFromCivil(startYear, 1, 1);
  const long long firstOfYear =
      reference + FloorDiv(january - reference + kCycleDays - 1, kCycleDays) * kCycleDays;
  const long long ordinal = (start - firstOfYear) / kCycleDays + 1;
  char text[48];
  std::snprintf(text, sizeof text, "%02d%02lld", startYear % 100, ordinal);
  return text;
}

std::string EncodeFms(const WaypointList& list, const std::string& cycle) {
  const Waypoint* first = list.Head();
  const Waypoint* last = first;
  for (const Waypoint* w = first; w != nullptr; w = w->next) last = w;
  std::string out = "I\n1100 Version\nCYCLE " + cycle + "\n";
  const auto endLine = [](const Waypoint* w, const char* airportKey, const char* pointKey) {
    if (w == nullptr) return std::string();
    const std::string ident = text::Cp1252ToUtf8(ExportIdent(*w));
    if (ident.empty()) return std::string();
    return std::string(w->kind == WaypointKind::kAirport ? airportKey : pointKey) + " " + ident +
           "\n";
  };
  const std::string departure = endLine(first, "ADEP", "DEP");
  const std::string destination = first == last ? std::string() : endLine(last, "ADES", "DES");
  out += departure + destination;
  out += "NUMENR " + std::to_string(list.Count()) + "\n";
  for (const Waypoint* w = first; w != nullptr; w = w->next) {
    std::string ident = text::Cp1252ToUtf8(ExportIdent(*w));
    const int type = EntryTypeOf(*w, ident);
    if (type == static_cast<int>(EntryType::kLatLon)) ident = LatLonIdent(w->latMicroDeg, w->lonMicroDeg);
    const char* via = "DRCT";
    if (w == first && !departure.empty() && w->kind == WaypointKind::kAirport) via = "ADEP";
    if (w == last && !destination.empty() && w->kind == WaypointKind::kAirport) via = "ADES";
    out += std::to_string(type) + " " + ident + " " + via + " " + ElevationFeet(*w) + " " +
           MicroDegreesText(w->latMicroDeg) + " " + MicroDegreesText(w->lonMicroDeg) + "\n";
  }
  return out;
}

FileResult ExportFms(const std::string& path, const WaypointList& list) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const std::string text = EncodeFms(list, AiracCycle(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday));
  if (!fileio::WriteFileAtomically(path, text)) return {false, "cannot write " + path};
  return {};
}

FileResult ParseFms(std::istream& in, const std::string& name, std::vector<ImportedPoint>& points) {
  std::string line;
  long lineNumber = 0;
  const auto fail = [&](const std::string& why) {
    return FileResult{false, name + ": line " + std::to_string(lineNumber) + ": " + why};
  };
  const auto next = [&]() {
    ++lineNumber;
    return ReadLine(in, line);
  };

  LineState state = next();
  if (state == LineState::kLine && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    line.erase(0, 3);
  }
  const std::vector<std::string> first = Words(line);
  if (state != LineState::kLine || first.size() != 1 || (first[0] != "I" && first[0] != "A")) {
    return {false, name + " is not an X-Plane flight plan: its first line is not I or A"};
  }
  state = next();
  const std::vector<std::string> version = Words(line);
  long long number = 0;
  if (state != LineState::kLine || version.size() < 2 || version[1] != "Version" ||
      !ParseInt(version[0], number)) {
    return {false, name + " is not an X-Plane flight plan: its second line names no version"};
  }
  if (number != 1100) {
    return {false, name + " is X-Plane data of version " + version[0] +
                       ", not a flight plan of version 1100"};
  }

  long long entries = -1;
  while (entries < 0) {
    state = next();
    if (state == LineState::kTooLong) return fail("the line is too long");
    if (state == LineState::kEnd) return {false, name + " has no NUMENR line"};
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0] != "NUMENR") continue;  // CYCLE, ADEP, SID ... the route has
    if (words.size() != 2 || !ParseInt(words[1], entries) || entries < 0) {
      return fail("NUMENR needs a count");
    }
    if (static_cast<unsigned long long>(entries) > kMaxImportedPoints) {
      return fail("NUMENR " + words[1] + " is more waypoints than a plan holds");
    }
  }

  std::vector<ImportedPoint> read;
  while (static_cast<long long>(read.size()) < entries) {
    state = next();
    if (state == LineState::kTooLong) return fail("the line is too long");
    if (state == LineState::kEnd) {
      return {false, name + ": NUMENR says " + std::to_string(entries) + " waypoints, the file has " +
                         std::to_string(read.size())};
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    long long type = 0;
    std::int64_t lat = 0, lon = 0;
    if (words.size() != 6 || !ParseInt(words[0], type) || !ParseNumber(words[3]) ||
        !ParseDegreesText(words[4], lat) || !ParseDegreesText(words[5], lon)) {
      return fail("not a waypoint entry (TYPE IDENT VIA ALTITUDE LAT LON)");
    }
    if (lat < -90'000'000 || lat > 90'000'000 || lon < -180'000'000 || lon > 180'000'000) {
      return fail("the position lies outside -90..90 / -180..180 degrees");
    }
    ImportedPoint& point = read.emplace_back();
    point.latMicroDeg = static_cast<std::int32_t>(lat);
    point.lonMicroDeg = static_cast<std::int32_t>(lon);
    point.name = words[1].substr(0, kMaxImportedNameBytes);
    switch (static_cast<EntryType>(type)) {
      case EntryType::kAirport: point.kind = WaypointKind::kAirport; point.typed = true; break;
      case EntryType::kNdb: point.kind = WaypointKind::kNdb; point.typed = true; break;
      case EntryType::kVor: point.kind = WaypointKind::kVor; point.typed = true; break;
      case EntryType::kLatLon: point.kind = WaypointKind::kPosition; point.typed = true; break;
      default: break;  // a fix or anything newer: its name may still find a facility
    }
  }
  if (read.empty()) return {false, name + " holds no waypoint"};
  points = std::move(read);
  return {};
}

FileResult ImportFms(const std::string& path, const scenery::FacilityDatabase& db,
                     WaypointList& list) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, "cannot open " + path};
  std::vector<ImportedPoint> points;
  FileResult result = ParseFms(in, path, points);
  if (result) AdoptImportedPoints(points, db, list);
  return result;
}

}  // namespace flightplan
