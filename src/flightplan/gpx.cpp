#include "flightplan/gpx.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fileio/atomic_file.h"
#include "flightplan/xml_reader.h"
#include "text/cp1252.h"

namespace flightplan {

namespace {

// Windows-1252 text as escaped XML character data; control characters XML cannot carry become
// blanks.
std::string XmlText(const std::string& bytes) {
  // Blanking works on the single-byte form, where one byte is one character. Tab, line feed and
  // carriage return stay because XML allows them.
  std::string printable = bytes;
  for (char& c : printable) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') c = ' ';
  }
  std::string out;
  // Going byte by byte through UTF-8 cannot damage a character: the bytes of a multi-byte sequence
  // are 0x80 or above and match none of the cases. One pass also keeps the ampersands it adds from
  // being escaped again.
  for (const char c : text::Cp1252ToUtf8(printable)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// What EncodeGpx writes about one waypoint. The elevation pointer leads into the facility's own
// record, so it must not outlive that record; null means no elevation is written.
struct Description {
  std::string name;  // identifier, else name
  std::string desc;  // facility name and frequency
  const std::int32_t* elevationDm = nullptr;
};

// Reads the facility the waypoint is linked to. Without one, everything stays empty, and EncodeGpx
// then makes up a name and leaves out the description and elevation.
Description Describe(const Waypoint& w) {
  Description d;
  char frequency[32] = "";
  if (const scenery::AirportRecord* airport = w.Airport()) {
    const std::string ident = scenery::ToString(airport->ident);
    d.name = ident.empty() ? airport->name : ident;
    if (airport->atis != nullptr) {
      // Scales hundredths to a decimal, so 12345 gives " 123.45". The leading blank separates it
      // from the name; an airport without ATIS keeps the empty buffer and adds nothing.
      std::snprintf(frequency, sizeof frequency, " %.2f", airport->atis->frequency * 0.01);
    }
    d.desc = airport->name + frequency;
    d.elevationDm = &airport->elevationDm;
  } else if (const scenery::VorRecord* vor = w.Vor()) {
    const std::string ident = scenery::ToString(vor->ident);
    d.name = ident.empty() ? scenery::ToString(vor->name) : ident;
    std::snprintf(frequency, sizeof frequency, " %.2f", vor->frequency * 0.01);
    d.desc = scenery::ToString(vor->name) + frequency;
    d.elevationDm = &vor->elevationDm;
  } else if (const scenery::NdbRecord* ndb = w.Ndb()) {
    const std::string ident = scenery::ToString(ndb->ident);
    d.name = ident.empty() ? scenery::ToString(ndb->name) : ident;
    // Integer division drops the last two digits: 35050 gives " 350".
    std::snprintf(frequency, sizeof frequency, " %d", static_cast<int>(ndb->frequency / 100));
    d.desc = scenery::ToString(ndb->name) + frequency;
    d.elevationDm = &ndb->elevationDm;
  }
  return d;
}

// Only `a` is folded, so `b` must already be upper case. The final test demands that both end
// together; otherwise "VOR" would match "VOR-DME".
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    if (x != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone must leave here, since substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string KindWord(const Waypoint& w) {
  switch (w.kind) {
    case WaypointKind::kAirport: return "Airport";
    case WaypointKind::kVor: {
      const scenery::VorRecord* vor = w.Vor();
      // VORTAC is tested before DME so that a station carrying both flags gets the more specific
      // word. A missing record falls through to plain "VOR".
      if (vor != nullptr && (vor->flags & scenery::kFlagVortac) != 0) return "VORTAC";
      if (vor != nullptr && (vor->flags & scenery::kFlagDme) != 0) return "VOR-DME";
      return "VOR";
    }
    case WaypointKind::kNdb: return "NDB";
    case WaypointKind::kLom: return "LOM";
    default: return "Position";
  }
}

// Tells a written "Position" from an unknown word, which KindFromWord cannot do because it gives
// kPosition for both. ImportGpx needs the difference to decide whether a name may link the point.
bool IsKindWord(const std::string& word) {
  for (const char* known : {"AIRPORT", "VOR", "VOR-DME", "VORTAC", "NDB", "LOM", "POSITION"}) {
    if (EqualsIgnoringCase(word, known)) return true;
  }
  return false;
}

WaypointKind KindFromWord(const std::string& word) {
  if (EqualsIgnoringCase(word, "AIRPORT")) return WaypointKind::kAirport;
  if (EqualsIgnoringCase(word, "VOR") || EqualsIgnoringCase(word, "VOR-DME") ||
      EqualsIgnoringCase(word, "VORTAC")) {
    return WaypointKind::kVor;
  }
  if (EqualsIgnoringCase(word, "NDB")) return WaypointKind::kNdb;
  if (EqualsIgnoringCase(word, "LOM")) return WaypointKind::kLom;
  return WaypointKind::kPosition;
}

std::string EncodeGpx(const WaypointList& list) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Pelmar\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
      "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
      "  <rte>\n";
  int number = 0;
  for (const Waypoint* w = list.Head(); w != nullptr; w = w->next) {
    ++number;
    Description d = Describe(*w);
    if (d.name.empty()) {
      char generated[32];
      std::snprintf(generated, sizeof generated, "WP%03d", number);
      d.name = generated;
    }
    // GPX longitudes stop short of +180; the same meridian is written as -180.
    const std::int32_t lon = w->lonMicroDeg >= 180'000'000 ? w->lonMicroDeg - 360'000'000 : w->lonMicroDeg;
    out += "    <rtept lat=\"" + MicroDegreesText(w->latMicroDeg) + "\" lon=\"" + MicroDegreesText(lon) + "\">\n";
    if (d.elevationDm != nullptr) {
      char ele[32];
      std::snprintf(ele, sizeof ele, "%.1f", *d.elevationDm * 0.1);
      out += std::string("      <ele>") + ele + "</ele>\n";
    }
    out += "      <name>" + XmlText(d.name) + "</name>\n";
    if (!d.desc.empty()) out += "      <desc>" + XmlText(d.desc) + "</desc>\n";
    out += "      <type>" + KindWord(*w) + "</type>\n";
    out += "    </rtept>\n";
  }
  out += "  </rte>\n</gpx>\n";
  return out;
}

FileResult ExportGpx(const std::string& path, const WaypointList& list) {
  if (int error = 0; !fileio::WriteFileAtomically(path, EncodeGpx(list), &error))
    return {false, "cannot write " + path + ": " + fileio::FailureReason(error)};
  return {};
}

// Gathers the digits as integers instead of going through a double. "-12.3456789" gives whole 12
// and fraction 345678, hence -12345678. `microDeg` is written only on success.
bool ParseMicroDegrees(const std::string& text, std::int64_t& microDeg) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t whole = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Tested before the multiplication, so `whole` ends at 10000009 at most and the later scaling
    // by a million fits easily in 64 bits.
    if (whole > 1000000) return false;  // far beyond any coordinate
    whole = whole * 10 + (text[i] - '0');
  }
  std::int64_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int places = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      // Digits after the sixth are still consumed and counted, so they are cut off rather than
      // making the number invalid.
      if (places < 6) {
        fraction = fraction * 10 + (text[i] - '0');
        ++places;
      }
    }
    // Pads a short fraction to six places: ".25" has gathered 25 and becomes 250000.
    for (; places < 6; ++places) fraction *= 10;
  }
  // Digits on either side of the point suffice, so "5." and ".5" pass while "-" and "." fail.
  // Leftover text such as the exponent in "1e2" also fails.
  if (digits == 0 || i != text.size()) return false;
  microDeg = (whole * 1000000 + fraction) * (negative ? -1 : 1);
  return true;
}

// A state machine over the reader's events, steered by element name and depth, the root being
// depth 1. `points` is assigned only on the successful returns.
FileResult ParseGpx(std::istream& in, const std::string& name, std::vector<GpxPoint>& points) {
  XmlReader xml(in);
  // Kept apart because the choice between them can be made only at the end: waypoints normally
  // come before any route in a GPX file.
  std::vector<GpxPoint> route, track, waypoints;
  int routes = 0, tracks = 0;
  bool inFirstRoute = false, inFirstTrack = false;
  std::vector<GpxPoint>* current = nullptr;  // the point being read, in route or track
  // Depth at which the current point opened: 3 for rtept, 4 for trkpt, 2 for wpt. Only its direct
  // children count as its type and name, so a name nested deeper is not taken.
  std::size_t pointDepth = 0;
  bool inType = false, inName = false;
  std::string typeText, nameText;
  for (XmlReader::Event event = xml.Next(); event != XmlReader::Event::kDone; event = xml.Next()) {
    if (event == XmlReader::Event::kError) return {false, name + ": " + xml.Error()};
    const std::string& element = xml.Name();
    if (event == XmlReader::Event::kStart) {
      if (xml.Depth() == 1) {
        if (element != "gpx") return {false, name + " is not a GPX file"};
      } else if (xml.Depth() == 2 && element == "rte") {
        // True for the first route only. Later ones are counted, but their points are passed over.
        inFirstRoute = routes++ == 0;
      } else if (xml.Depth() == 2 && element == "trk") {
        inFirstTrack = tracks++ == 0;
      } else if ((xml.Depth() == 3 && element == "rtept" && inFirstRoute) ||
                 (xml.Depth() == 4 && element == "trkpt" && inFirstTrack) ||
                 (xml.Depth() == 2 && element == "wpt")) {
        current = element == "rtept" ? &route : element == "trkpt" ? &track : &waypoints;
        const std::string* lat = xml.Attribute("lat");
        const std::string* lon = xml.Attribute("lon");
        std::int64_t latMicroDeg = 0, lonMicroDeg = 0;
        // Built before the point is added, so size plus one is its own ordinal, as in "rtept 3".
        const std::string which = element + " " + std::to_string(current->size() + 1);
        if (lat == nullptr || lon == nullptr || !ParseMicroDegrees(Trimmed(*lat), latMicroDeg) ||
            !ParseMicroDegrees(Trimmed(*lon), lonMicroDeg)) {
          return {false, name + ": " + which + " has no valid lat and lon"};
        }
        // Checked in 64 bits before narrowing, since the parser accepts values far beyond 32 bits.
        // The limits themselves are valid: 180000000 passes and 180000001 does not.
        if (latMicroDeg < -90000000 || latMicroDeg > 90000000 || lonMicroDeg < -180000000 ||
            lonMicroDeg > 180000000) {
          return {false, name + ": " + which + " lies outside -90..90 / -180..180 degrees"};
        }
        GpxPoint& point = current->emplace_back();
        point.latMicroDeg = static_cast<std::int32_t>(latMicroDeg);
        point.lonMicroDeg = static_cast<std::int32_t>(lonMicroDeg);
        pointDepth = xml.Depth();
      } else if (current != nullptr && xml.Depth() == pointDepth + 1 && element == "type") {
        inType = true;
        typeText.clear();
      } else if (current != nullptr && xml.Depth() == pointDepth + 1 && element == "name") {
        inName = true;
        nameText.clear();
      }
    } else if (event == XmlReader::Event::kText) {
      // Appending joins text that arrives in several events. The size is tested before each
      // append, so one long piece can still exceed the limit; for names the end event cuts the
      // excess.
      if (inType && typeText.size() < 64) typeText += xml.Text();
      if (inName && nameText.size() < kMaxGpxNameBytes) nameText += xml.Text();
    } else if (event == XmlReader::Event::kEnd) {
      if (inType && element == "type") {
        const std::string word = Trimmed(typeText);
        // The open point is the last one in its vector. If it has several type elements, the last
        // one counts.
        current->back().kind = KindFromWord(word);
        current->back().typed = IsKindWord(word);
        inType = false;
      } else if (inName && element == "name") {
        current->back().name = Trimmed(nameText).substr(0, kMaxGpxNameBytes);
        inName = false;
      } else if (current != nullptr && xml.Depth() == pointDepth - 1) {
        // At an end event the depth has already dropped: closing an rtept opened at depth 3
        // reports 2.
        current = nullptr;
      } else if (xml.Depth() == 1) {
        // Back at depth 1, the route or track has closed.
        inFirstRoute = inFirstTrack = false;
      }
    }
  }
  if (routes > 0 || tracks > 0) {
    // The presence of a route decides, not its content: a first route without points gives an
    // empty result and the track is not used instead.
    points = routes > 0 ? std::move(route) : std::move(track);
    return {};
  }
  if (waypoints.empty()) return {false, name + " holds no route, track or waypoint"};
  const std::size_t count = waypoints.size();
  points = std::move(waypoints);
  return {true, name + " holds no route or track: its " + std::to_string(count) +
                    " waypoints are taken in file order"};
}

FileResult ImportGpx(const std::string& path, const scenery::FacilityDatabase& db,
                     WaypointList& list) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, "cannot open " + path};
  std::vector<GpxPoint> points;
  FileResult result = ParseGpx(in, path, points);
  if (!result) return result;
  AdoptImportedPoints(points, db, list);
  return result;
}

}  // namespace flightplan
