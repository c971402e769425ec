#include "flightplan/fgfp.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "fileio/atomic_file.h"
#include "flightplan/xml_reader.h"
#include "text/cp1252.h"

namespace flightplan {

namespace {

constexpr std::size_t kMaxFieldBytes = 256;

std::string XmlEscaped(const std::string& utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        out.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
  }
  return out;
}

std::string Property(const char* name, const char* type, const std::string& value, int indent) {
  return std::string(static_cast<std::size_t>(indent), ' ') + "<" + name + " type=\"" + type +
         "\">" + XmlEscaped(value) + "</" + name + ">\n";
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameIdent(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// The fields of one route/wp entry as read.
struct Entry {
  std::string type, ident, icao, lat, lon;
};

}  // namespace

std::string EncodeFgfp(const WaypointList& list) {
  const Waypoint* first = list.Head();
  const Waypoint* last = first;
  for (const Waypoint* w = first; w != nullptr; w = w->next) last = w;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PropertyList>\n";
  out += Property("version", "int", "2", 2);
  // As FlightGear writes its own routes: the airports at the ends both as departure and
  // destination and as wp entries flagged so, which it then does not take twice.
  const auto endAirport = [&out](const Waypoint* w, const char* element) {
    if (w == nullptr || w->kind != WaypointKind::kAirport) return false;
    const std::string ident = text::Cp1252ToUtf8(ExportIdent(*w));
    if (ident.empty()) return false;
    out += std::string("  <") + element + ">\n" + Property("airport", "string", ident, 4) +
           "  </" + element + ">\n";
    return true;
  };
  const Waypoint* from = endAirport(first, "departure") ? first : nullptr;
  const Waypoint* to = last != first && endAirport(last, "destination") ? last : nullptr;
  out += "  <route>\n";
  int number = 0;
  for (const Waypoint* w = first; w != nullptr; w = w->next, ++number) {
    std::string ident = text::Cp1252ToUtf8(ExportIdent(*w));
    const bool plain = ident.empty();
    if (plain) {
      char generated[16];
      std::snprintf(generated, sizeof generated, "WP%03d", number + 1);
      ident = generated;
    }
    out += "    <wp n=\"" + std::to_string(number) + "\">\n";
    out += Property("type", "string", plain ? "basic" : "navaid", 6);
    if (w == from) out += Property("departure", "bool", "true", 6);
    if (w == to) out += Property("approach", "bool", "true", 6);
    out += Property("ident", "string", ident, 6);
    out += Property("lon", "double", MicroDegreesText(w->lonMicroDeg), 6);
    out += Property("lat", "double", MicroDegreesText(w->latMicroDeg), 6);
    if (const scenery::AirportRecord* airport = w->Airport()) {
      const long long feet = std::llround(airport->elevationDm * 0.328084);
      out += Property("altitude-ft", "double", std::to_string(feet), 6);
    }
    out += "    </wp>\n";
  }
  out += "  </route>\n</PropertyList>\n";
  return out;
}

FileResult ExportFgfp(const std::string& path, const WaypointList& list) {
  if (!fileio::WriteFileAtomically(path, EncodeFgfp(list))) return {false, "cannot write " + path};
  return {};
}

FileResult ParseFgfp(std::istream& in, const std::string& name, FgfpRoute& route) {
  XmlReader xml(in);
  FgfpRoute read;
  std::string path[4];  // element names at depths 1 to 4
  std::string text;     // character data of the innermost open element
  Entry entry;
  std::size_t entries = 0;
  for (XmlReader::Event event = xml.Next(); event != XmlReader::Event::kDone; event = xml.Next()) {
    if (event == XmlReader::Event::kError) return {false, name + ": " + xml.Error()};
    const std::size_t depth = xml.Depth();
    if (event == XmlReader::Event::kStart) {
      if (depth == 1 && xml.Name() != "PropertyList") {
        return {false, name + " is not a FlightGear route: its root is <" + xml.Name() + ">"};
      }
      if (depth <= 4) path[depth - 1] = xml.Name();
      text.clear();
      if (depth == 3 && path[1] == "route" && xml.Name() == "wp") {
        if (++entries > kMaxImportedPoints) {
          return {false, name + " holds more waypoints than a plan holds"};
        }
        entry = Entry{};
      }
    } else if (event == XmlReader::Event::kText) {
      if (text.size() < kMaxFieldBytes) text += xml.Text().substr(0, kMaxFieldBytes - text.size());
    } else if (event == XmlReader::Event::kEnd) {
      const std::size_t level = depth + 1;  // of the element that closes
      const std::string value = Trimmed(text);
      text.clear();
      if (level == 2 && xml.Name() == "version" && value != "1" && value != "2") {
        return {false, name + " is a FlightGear route of version " + value +
                           ", which is not read (1 or 2 are)"};
      }
      if (level == 3 && path[2] == "airport" && path[1] == "departure") read.departure = value;
      if (level == 3 && path[2] == "airport" && path[1] == "destination") read.destination = value;
      if (level == 4 && path[1] == "route" && path[2] == "wp") {
        const std::string& field = xml.Name();
        if (field == "type") entry.type = value;
        else if (field == "ident") entry.ident = value;
        else if (field == "icao") entry.icao = value;
        else if (field == "lat") entry.lat = value;
        else if (field == "lon") entry.lon = value;
      }
      if (level == 3 && path[1] == "route" && xml.Name() == "wp") {
        if (entry.type == "runway") {
          read.runways.push_back(entry.icao);
          if (!entry.icao.empty()) {
            ImportedPoint& p = read.points.emplace_back();
            p.kind = WaypointKind::kAirport;
            p.typed = true;
            p.name = entry.icao.substr(0, kMaxImportedNameBytes);
            p.latMicroDeg = p.lonMicroDeg = 0;  // placed from the scenery on import
          } else {
            ++read.skipped;
          }
          continue;
        }
        if (entry.lat.empty() && entry.lon.empty()) {
          ++read.skipped;
          continue;
        }
        std::int64_t lat = 0, lon = 0;
        const std::string which = "wp " + std::to_string(entries);
        if (!ParseDegreesText(entry.lat, lat) || !ParseDegreesText(entry.lon, lon)) {
          return {false, name + ": " + which + " has no valid lat and lon"};
        }
        if (lat < -90'000'000 || lat > 90'000'000 || lon < -180'000'000 || lon > 180'000'000) {
          return {false, name + ": " + which + " lies outside -90..90 / -180..180 degrees"};
        }
        ImportedPoint& p = read.points.emplace_back();
        p.latMicroDeg = static_cast<std::int32_t>(lat);
        p.lonMicroDeg = static_cast<std::int32_t>(lon);
        p.name = entry.ident.substr(0, kMaxImportedNameBytes);
        // "basic" is a plain position whatever it is called; a navaid's name finds its facility.
        p.typed = entry.type == "basic";
      }
    }
  }
  route = std::move(read);
  return {};
}

FileResult ImportFgfp(const std::string& path, const scenery::FacilityDatabase& db,
                      WaypointList& list) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, "cannot open " + path};
  FgfpRoute route;
  if (FileResult result = ParseFgfp(in, path, route); !result) return result;

  std::vector<std::string> missing;
  std::vector<ImportedPoint> points;
  const auto place = [&](ImportedPoint p) {
    if (p.kind == WaypointKind::kAirport && p.latMicroDeg == 0 && p.lonMicroDeg == 0) {
      const scenery::AirportRecord* airport = AirportByIdent(db, p.name);
      if (airport == nullptr) {
        missing.push_back(p.name);
        return;
      }
      p.latMicroDeg = airport->latMicroDeg;
      p.lonMicroDeg = airport->lonMicroDeg;
    }
    points.push_back(std::move(p));
  };
  const auto airportPoint = [](const std::string& ident) {
    ImportedPoint p;
    p.kind = WaypointKind::kAirport;
    p.typed = true;
    p.name = ident.substr(0, kMaxImportedNameBytes);
    return p;
  };
  if (!route.departure.empty() &&
      (route.points.empty() || !SameIdent(route.points.front().name, route.departure))) {
    place(airportPoint(route.departure));
  }
  for (ImportedPoint& p : route.points) {
    // A departure or arrival runway stands for its airport, already in place at that end.
    if (p.kind == WaypointKind::kAirport && !points.empty() && SameIdent(points.back().name, p.name)) {
      continue;
    }
    place(std::move(p));
  }
  if (!route.destination.empty() &&
      (points.empty() || !SameIdent(points.back().name, route.destination))) {
    place(airportPoint(route.destination));
  }
  if (points.empty()) {
    std::string why = path + " holds no waypoint";
    if (!missing.empty()) why += " that the loaded scenery places";
    return {false, why};
  }
  AdoptImportedPoints(points, db, list);
  FileResult result;
  if (!missing.empty()) {
    result.message = path + ": left out, not in the loaded scenery:";
    for (const std::string& ident : missing) result.message += " " + ident;
  }
  if (route.skipped > 0) {
    if (!result.message.empty()) result.message += "; ";
    result.message += path + ": " + std::to_string(route.skipped) +
                      " entries without a position are left out";
  }
  return result;
}

}  // namespace flightplan
