/*
 * Turns a scenery description, written as text lines or as JSON, into a Description. ParseFile
 * picks the format from the file name; ParseText and ParseJson both reduce an entry to a keyword
 * and string Fields and pass it to AddFacility, so defaults, required keys and number checks live
 * in one place. AddFacility reads the strings through a FieldReader and calls Finish last, once
 * the keys that the keyword understands have been asked for. Malformed input is thrown as
 * DescriptionError, and since both parsers fill a local Description, a caller of theirs gets a
 * complete one or none.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bglc/description.h"

namespace bglc {

namespace {

// Reads the keys of one facility, with defaults, and rejects keys nobody asked for.
class FieldReader {
 public:
  // Keeps a reference to the caller's fields, so they must outlive the reader; the keyword is
  // copied because it prefixes the error messages.
  FieldReader(const std::string& kind, const Fields& fields) : m_kind(kind), m_fields(fields) {}

  // Asking is what makes a key known: it is recorded even when absent, and Finish relies on that
  // record. The typed readers below come through here, so optional keys must be asked for too.
  bool Has(const std::string& key) {
    m_used.insert(key);
    return m_fields.count(key) != 0;
  }

  std::string Text(const std::string& key, const std::string& fallback = {}) {
    return Has(key) ? m_fields.at(key) : fallback;
  }

  // Without a fallback the key is required and its absence throws. With one, only absence yields
  // the fallback; a key that is present but malformed still throws.
  double Number(const std::string& key, std::optional<double> fallback = std::nullopt) {
    if (!Has(key)) {
      if (fallback) return *fallback;
      throw DescriptionError(m_kind + ": missing " + key);
    }
    const std::string& text = m_fields.at(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything but the terminator there
    // means trailing text: 12.5 passes, 12.5ft is refused. The empty string needs its own test
    // because it ends at once without a number.
    if (text.empty() || *end != '\0') throw DescriptionError(m_kind + ": " + key + " is not a number: " + text);
    return value;
  }

  int Integer(const std::string& key, int fallback) {
    if (!Has(key)) return fallback;
    const std::string& text = m_fields.at(key);
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: 0x41 reads as 65, 010 as 8 and 10 as ten. This makes
    // hexadecimal convenient for the flags keys.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0') throw DescriptionError(m_kind + ": " + key + " is not an integer: " + text);
    return static_cast<int>(value);
  }

  // Goes through Integer, so a flag is written as a number: 0 is false, another integer is true,
  // and the word "true" is refused. JsonText writes JSON booleans as 1 or 0 to fit.
  bool Flag(const std::string& key, bool fallback = false) { return Integer(key, fallback ? 1 : 0) != 0; }

  // Call this after the last read. A key not asked for by then is an error, which catches
  // misspellings that would otherwise silently leave a default in force.
  void Finish() const {
    for (const auto& [key, value] : m_fields) {
      if (m_used.count(key) == 0) throw DescriptionError(m_kind + ": unknown key " + key);
    }
  }

 private:
  std::string m_kind;
  const Fields& m_fields;
  std::set<std::string> m_used;
};

// Relative paths are taken from the description's directory, so baseDir "data" and path "var.txt"
// give "data/var.txt". Absolute and empty paths pass unchanged, as does any path when baseDir is
// empty.
std::string ResolvePath(const std::string& baseDir, const std::string& path) {
  if (path.empty() || path.front() == '/' || baseDir.empty()) return path;
  return baseDir + "/" + path;
}

// Reads whitespace-separated numbers in file order. Line breaks carry no meaning, so rows may be
// wrapped freely, and # starts a comment; only the total count is checked.
std::vector<double> ReadVariationTable(const std::string& path) {
  // A table is well under a megabyte; a device or a huge file named by mistake is refused
  // rather than read without end.
  constexpr std::uintmax_t kMaxTableBytes = std::uintmax_t{16} << 20;
  std::error_code ec;
  // The type test comes first so that file_size is asked only about a regular file. With the
  // error_code overloads, failures end up in this one message rather than in a filesystem
  // exception.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxTableBytes || ec) {
    throw DescriptionError("cannot open variation table " + path);
  }
  std::ifstream in(path);
  if (!in) throw DescriptionError("cannot open variation table " + path);
  std::vector<double> values;
  values.reserve(kVariationColumns * kVariationRows);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream numbers(line);
    double value = 0;
    while (numbers >> value) values.push_back(value);
    // Extraction stops either at the end of the line or at something that is not a number. Only
    // the first sets eof, so "1 2 x" is refused while blank and comment-only lines pass.
    if (!numbers.eof()) throw DescriptionError("variation table " + path + ": bad number");
  }
  if (values.size() != static_cast<std::size_t>(kVariationColumns * kVariationRows)) {
    throw DescriptionError("variation table " + path + ": expected 360 x 181 values");
  }
  return values;
}

// Reads the keys shared by vor and ils; an Ils is passed here as its Vor base. Position and
// frequency are required, while ident and name may be left empty.
void ReadNavaid(FieldReader& f, Vor& vor) {
  vor.ident = f.Text("ident");
  vor.name = f.Text("name");
  vor.lat = f.Number("lat");
  vor.lon = f.Number("lon");
  vor.elevM = f.Number("elev", 0.0);
  vor.freqMHz = f.Number("freq");
  vor.varDeg = f.Number("var", 0.0);
}

// The suffix n selects the end, so "1" reads displaced1, vasi1, vasi_angle1 and so on. Every key
// is optional, and an absent vasi_data leaves the end's initial vasiData in place.
void ReadRunwayEnd(FieldReader& f, const std::string& n, RunwayEnd& end) {
  end.displacedFt = f.Integer("displaced" + n, 0);
  end.extensionFt = f.Integer("extension" + n, 0);
  end.thresholdLights = f.Integer("threshold" + n, 0);
  end.approachLights = f.Integer("approach" + n, 0);
  end.strobes = f.Integer("strobes" + n, 0);
  end.vasiType = f.Integer("vasi" + n, 0);
  end.vasiAngleDeg = f.Number("vasi_angle" + n, 3.0);
  const std::string data = f.Text("vasi_data" + n);
  if (!data.empty()) {
    std::istringstream in(data);
    char comma = 0;
    // Takes three numbers with one character between them, as in 300,50,500. JsonText joins a
    // three-element JSON array into this same form, so both formats arrive here alike.
    if (!(in >> end.vasiData[0] >> comma >> end.vasiData[1] >> comma >> end.vasiData[2])) {
      throw DescriptionError("runway: vasi_data" + n + " must be a,b,c");
    }
  }
}

// The empty string counts as none because AddFacility passes it when the key is absent. The digits
// are accepted beside the letters, so a JSON number works as well: 2 and R both give 2.
int Designator(const std::string& text) {
  if (text.empty() || text == "0" || text == "none") return 0;
  if (text == "L" || text == "1") return 1;
  if (text == "R" || text == "2") return 2;
  if (text == "C" || text == "3") return 3;
  throw DescriptionError("runway: designator must be L, R, C or none: " + text);
}

int MarkerType(const std::string& text) {
  if (text == "inner" || text == "4") return 4;
  if (text == "middle" || text == "5") return 5;
  if (text == "outer" || text == "6") return 6;
  throw DescriptionError("marker: type must be inner, middle or outer: " + text);
}

}  // namespace

// Dispatches on the keyword and appends to the matching list, so facilities keep their input
// order. The entry is stored before Finish has checked for unknown keys; after a throw, d may
// therefore hold the rejected entry and should be dropped.
void AddFacility(Description& d, const std::string& kind, const Fields& fields,
                 const std::string& baseDir) {
  FieldReader f(kind, fields);
  if (kind == "bounds") {
    d.bounds = Bounds{f.Number("north"), f.Number("south"), f.Number("east"), f.Number("west")};
  } else if (kind == "scenery") {
    d.scenery = true;
  } else if (kind == "variation") {
    // A table takes precedence over a constant. If both are given, value is never asked for and
    // Finish rejects it; if neither is, the read of value throws as missing.
    if (f.Has("table")) {
      d.variation = ReadVariationTable(ResolvePath(baseDir, f.Text("table")));
    } else {
      // One value fills the whole grid, giving the same size that ReadVariationTable insists on. A
      // later variation entry replaces an earlier one.
      d.variation.assign(kVariationColumns * kVariationRows, f.Number("value"));
    }
  } else if (kind == "vor") {
    Vor vor;
    ReadNavaid(f, vor);
    vor.rangeNm = f.Number("range", 40.0);
    vor.flags = static_cast<std::uint8_t>((f.Flag("dme") ? 0x01 : 0) | (f.Flag("vortac") ? 0x02 : 0));
    // An explicit flags key replaces the whole byte instead of adding to it. The default comes
    // from the line above: dme=1 vortac=1 gives 0x03, but adding flags=0 gives 0.
    vor.flags = static_cast<std::uint8_t>(f.Integer("flags", vor.flags));
    d.vors.push_back(vor);
  } else if (kind == "ils") {
    Ils ils;
    ReadNavaid(f, ils);
    ils.rangeNm = f.Number("range", 18.0);
    ils.courseDeg = f.Number("course");
    // gs_lat alone decides whether there is a glide slope. With it gs_lon becomes required;
    // without it the other gs_ keys are never asked for, so Finish refuses them.
    const bool glideSlope = f.Has("gs_lat");
    if (glideSlope) {
      ils.gsLat = f.Number("gs_lat");
      ils.gsLon = f.Number("gs_lon");
      ils.gsElevM = f.Number("gs_elev", ils.elevM);
      ils.gsAngleDeg = f.Number("gs_angle", 3.0);
    }
    // The localizer bit is on unless loc=0. A plain ils gives 0x80; with gs_lat and dme=1 it gives
    // 0x80 + 0x40 + 0x01 = 0xC1. An explicit flags key overrides the sum.
    int flags = (f.Flag("loc", true) ? 0x80 : 0) | (glideSlope ? 0x40 : 0) |
                (f.Flag("dme") ? 0x01 : 0) | (f.Flag("dme_at_gs") ? 0x10 : 0);
    ils.flags = static_cast<std::uint8_t>(f.Integer("flags", flags));
    d.ilses.push_back(ils);
  } else if (kind == "ndb") {
    Ndb ndb;
    ndb.ident = f.Text("ident");
    ndb.name = f.Text("name");
    ndb.lat = f.Number("lat");
    ndb.lon = f.Number("lon");
    ndb.elevM = f.Number("elev", 0.0);
    ndb.freqKHz = f.Number("freq");
    ndb.rangeNm = f.Number("range", 25.0);
    d.ndbs.push_back(ndb);
  } else if (kind == "marker") {
    Marker marker;
    // With no type given the marker is an outer one, so MarkerType does not see an empty string
    // unless the description supplies it.
    marker.type = MarkerType(f.Text("type", "outer"));
    marker.lat = f.Number("lat");
    marker.lon = f.Number("lon");
    marker.elevM = f.Number("elev", 0.0);
    d.markers.push_back(marker);
  } else if (kind == "airport") {
    Airport airport;
    airport.name = f.Text("name");
    airport.lat = f.Number("lat");
    airport.lon = f.Number("lon");
    airport.elevM = f.Number("elev", 0.0);
    d.airports.push_back(airport);
  } else if (kind == "atis") {
    Atis atis;
    atis.lat = f.Number("lat");
    atis.lon = f.Number("lon");
    atis.freqMHz = f.Number("freq");
    atis.rangeNm = f.Number("range", 25.0);
    d.atises.push_back(atis);
  } else if (kind == "runway") {
    Runway r;
    r.lat = f.Number("lat");
    r.lon = f.Number("lon");
    r.elevM = f.Number("elev", 0.0);
    r.headingDeg = f.Number("heading");
    r.lengthFt = f.Integer("length", 0);
    r.widthFt = f.Integer("width", 0);
    r.number = f.Integer("number", 0);
    r.designator = Designator(f.Text("designator"));
    r.surface = f.Integer("surface", 0);
    r.markings = f.Integer("markings", 0);
    r.lights = f.Integer("lights", 0);
    r.swapDimensions = f.Flag("swap");
    ReadRunwayEnd(f, "1", r.ends[0]);
    ReadRunwayEnd(f, "2", r.ends[1]);
    d.runways.push_back(r);
  } else {
    throw DescriptionError("unknown keyword " + kind);
  }
  // Must stay after all the reads above, since a key read later would be reported as unknown.
  f.Finish();
}

namespace {

// Splits `key=value` pairs; values may be quoted with \" and \\ escapes.
Fields ParseFields(const std::string& line, std::size_t& at) {
  // Starts at `at` and leaves it at the end of the line or at the # of a trailing comment. No
  // space may stand between the key and its equals sign.
  Fields fields;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size() || line[at] == '#') break;
    const std::size_t eq = line.find('=', at);
    if (eq == std::string::npos) throw DescriptionError("expected key=value at: " + line.substr(at));
    const std::string key = line.substr(at, eq - at);
    // A word without its own equals sign runs on to the next one: "dme range=40" yields the key
    // "dme range", which the space gives away.
    if (key.empty() || key.find_first_of(" \t\"") != std::string::npos) {
      throw DescriptionError("bad key at: " + line.substr(at));
    }
    at = eq + 1;
    std::string value;
    if (at < line.size() && line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        char c = line[at++];
        // Inside quotes a backslash makes the next character literal, whichever it is, so "A
        // \"B\"" becomes A "B". Spaces and # are ordinary there; outside quotes they end the
        // value.
        if (c == '\\' && at < line.size()) {
          value.push_back(line[at++]);
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          value.push_back(c);
        }
      }
      if (!closed) throw DescriptionError("unterminated quote");
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '#') {
        value.push_back(line[at++]);
      }
    }
    // emplace leaves an existing entry alone and reports false, so a repeated key is an error
    // rather than a silent choice between two values.
    if (!fields.emplace(key, value).second) throw DescriptionError("key given twice: " + key);
  }
  return fields;
}

}  // namespace

Description ParseText(const std::string& text, const std::string& baseDir) {
  Description description;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline splits at the newline only, so files with CRLF line ends would otherwise leave a
    // carriage return on the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] == '#') continue;
    const std::size_t end = line.find_first_of(" \t#", at);
    const std::string kind = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // ParseFields continues right after the keyword. A keyword alone on its line, such as scenery,
    // starts it at the end and gives no fields.
    at = end == std::string::npos ? line.size() : end;
    try {
      AddFacility(description, kind, ParseFields(line, at), baseDir);
    } catch (const DescriptionError& e) {
      // The same exception type is thrown again with the line number in front, since the inner
      // code knows only the keyword and the key.
      throw DescriptionError("line " + std::to_string(number) + ": " + e.what());
    }
  }
  return description;
}

namespace {

// Renders a JSON value as the text form would spell it, so that AddFacility needs no JSON
// knowledge. Null, objects and arrays of another length than three are refused.
std::string JsonText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  // Tested before is_number, which is also true of integers, so whole numbers keep their exact
  // digits.
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) {
    std::ostringstream out;
    // Seventeen significant digits bring a double back unchanged through strtod. The default
    // format also drops a zero fraction: 150.0 becomes "150", which Integer accepts.
    out.precision(17);
    out << value.get<double>();
    return out.str();
  }
  if (value.is_array() && value.size() == 3) {
    return JsonText(value[0]) + "," + JsonText(value[1]) + "," + JsonText(value[2]);
  }
  throw DescriptionError("unsupported JSON value: " + value.dump());
}

Fields JsonFields(const nlohmann::json& object, bool skipType) {
  if (!object.is_object()) throw DescriptionError("expected a JSON object: " + object.dump());
  Fields fields;
  for (const auto& [key, value] : object.items()) {
    // The type has already served as the keyword, and left in the fields it would be refused by
    // Finish as unknown.
    if (skipType && key == "type") continue;
    fields[key] = JsonText(value);
  }
  return fields;
}

}  // namespace

Description ParseJson(const std::string& text, const std::string& baseDir) {
  Description description;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw DescriptionError(std::string("bad JSON: ") + e.what());
  }
  if (!root.is_object()) throw DescriptionError("the JSON description must be an object");
  for (const auto& [key, value] : root.items()) {
    if (key == "bounds" || key == "variation") {
      AddFacility(description, key, JsonFields(value, false), baseDir);
    } else if (key == "scenery") {
      // Only a JSON true turns this on; false and values of other types leave it off. In the text
      // form the keyword alone is enough.
      description.scenery = value.is_boolean() ? value.get<bool>() : false;
    } else if (key == "facilities") {
      if (!value.is_array()) throw DescriptionError("facilities must be an array");
      for (const auto& facility : value) {
        if (!facility.is_object() || !facility.contains("type") || !facility["type"].is_string()) {
          throw DescriptionError("each facility needs a \"type\"");
        }
        AddFacility(description, facility["type"].get<std::string>(), JsonFields(facility, true),
                    baseDir);
      }
    } else {
      throw DescriptionError("unknown key " + key);
    }
  }
  return description;
}

Description ParseFile(const std::string& path) {
  // Binary mode keeps the bytes as they are; ParseText removes carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DescriptionError("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  const std::size_t slash = path.find_last_of('/');
  // "data/a.txt" gives "data" and a bare "a.txt" gives ".", so tables are looked up beside the
  // description and not in the current directory.
  const std::string baseDir = slash == std::string::npos ? "." : path.substr(0, slash);
  const bool json = path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
  return json ? ParseJson(text.str(), baseDir) : ParseText(text.str(), baseDir);
}

}  // namespace bglc
