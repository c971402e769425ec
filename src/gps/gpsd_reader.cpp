#include <cctype>
#include <cmath>

#include "gps/fix_reader.h"

namespace gps {

namespace {

// A TPV is a few hundred bytes; SKY with many satellites a few thousand.
constexpr std::size_t kMaxReportBytes = 16384;
constexpr int kMaxDepth = 16;
constexpr double kKnotsPerMps = 3600.0 / 1852.0;

// Just enough JSON for one flat report: the top-level members that are strings or numbers;
// nested values are checked for balance and skipped.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : m_text(text) {}

  struct Member {
    std::string key;
    std::string text;       // a string's content, or a number's spelling
    bool number = false;
    bool string = false;
  };

  // False when the line is not one JSON object.
  template <typename F>
  bool Object(F&& member) {
    Space();
    if (!Take('{')) return false;
    Space();
    if (Take('}')) return End();
    while (true) {
      Member m;
      Space();
      if (!String(m.key)) return false;
      Space();
      if (!Take(':')) return false;
      Space();
      if (!Value(m, 1)) return false;
      member(m);
      Space();
      if (Take('}')) return End();
      if (!Take(',')) return false;
    }
  }

 private:
  bool End() {
    Space();
    return m_at == m_text.size();
  }
  void Space() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) ++m_at;
  }
  bool Take(char c) {
    if (m_at < m_text.size() && m_text[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (m_at >= m_text.size()) return false;
      const char e = m_text[m_at++];
      if (e == 'u') {
        // Code points are of no use in the fields read here: checked, kept as '?'.
        for (int i = 0; i < 4; ++i) {
          if (m_at >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_at]))) return false;
          ++m_at;
        }
        out.push_back('?');
      } else if (e == '"' || e == '\\' || e == '/') {
        out.push_back(e);
      } else if (e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
        out.push_back(' ');
      } else {
        return false;
      }
    }
    return false;
  }
  bool Value(Member& m, int depth) {
    if (m_at >= m_text.size()) return false;
    const char c = m_text[m_at];
    if (c == '"') {
      m.string = true;
      return String(m.text);
    }
    if (c == '{' || c == '[') return Nested(depth);
    for (const char* word : {"true", "false", "null"}) {
      const std::string w = word;
      if (m_text.compare(m_at, w.size(), w) == 0) {
        m_at += w.size();
        return true;
      }
    }
    const std::size_t start = m_at;
    while (m_at < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '-' ||
                                    m_text[m_at] == '+' || m_text[m_at] == '.' || m_text[m_at] == 'e' ||
                                    m_text[m_at] == 'E'))
      ++m_at;
    if (m_at == start) return false;
    m.number = true;
    m.text = m_text.substr(start, m_at - start);
    return true;
  }
  bool Nested(int depth) {
    if (depth > kMaxDepth) return false;
    const char close = m_text[m_at] == '{' ? '}' : ']';
    const bool object = close == '}';
    ++m_at;
    Space();
    if (Take(close)) return true;
    while (true) {
      Space();
      if (object) {
        std::string key;
        if (!String(key)) return false;
        Space();
        if (!Take(':')) return false;
        Space();
      }
      Member ignored;
      if (!Value(ignored, depth + 1)) return false;
      Space();
      if (Take(close)) return true;
      if (!Take(',')) return false;
    }
  }

  const std::string& m_text;
  std::size_t m_at = 0;
};

// JSON numbers may carry an exponent; the decimal reader takes fixed notation only.
std::optional<double> Number(const std::string& text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return ParseDecimal(text);
  const std::optional<double> mantissa = ParseDecimal(text.substr(0, e));
  const std::optional<double> exponent = ParseDecimal(text.substr(e + 1));
  if (!mantissa || !exponent || std::fabs(*exponent) > 300 || *exponent != std::trunc(*exponent)) return std::nullopt;
  const double value = *mantissa * std::pow(10.0, *exponent);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

GpsdReader::GpsdReader() : m_lines(kMaxReportBytes) {}

void GpsdReader::Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) {
  m_stats.rejected += m_lines.Feed(bytes, count, [&](const std::string& line) {
    ++m_stats.lines;
    Report(line, fixes);
  });
}

bool GpsdReader::Report(const std::string& line, std::vector<TextFix>& fixes) {
  std::string kind;
  std::optional<double> mode, lat, lon, altMsl, alt, speed, track;
  bool badNumber = false;
  Scanner scanner(line);
  const bool parsed = scanner.Object([&](const Scanner::Member& m) {
    if (m.key == "class" && m.string) kind = m.text;
    if (!m.number) return;
    const std::optional<double> value = Number(m.text);
    if (!value) badNumber = true;
    if (m.key == "mode") mode = value;
    else if (m.key == "lat") lat = value;
    else if (m.key == "lon") lon = value;
    else if (m.key == "altMSL") altMsl = value;
    else if (m.key == "alt") alt = value;
    else if (m.key == "speed") speed = value;
    else if (m.key == "track") track = value;
  });
  if (!parsed || badNumber) {
    ++m_stats.rejected;
    return false;
  }
  if (kind != "TPV" || !mode || *mode < 2 || !lat || !lon) {
    ++m_stats.ignored;  // another class, or no fix yet
    return false;
  }
  if (std::fabs(*lat) > 90.0 || std::fabs(*lon) > 180.0) {
    ++m_stats.rejected;
    return false;
  }
  TextFix fix;
  fix.latDeg = *lat;
  fix.lonDeg = *lon;
  // Newer daemons give altMSL; older ones mean the same by alt. Only a 3D fix has one.
  const std::optional<double> altitude = altMsl ? altMsl : alt;
  if (*mode >= 3 && altitude && *altitude > -1000.0 && *altitude < 100000.0) fix.altitudeM = altitude;
  if (speed && *speed >= 0.0 && *speed < 5000.0) fix.groundSpeedKt = *speed * kKnotsPerMps;
  if (track && *track >= 0.0 && *track <= 360.0) fix.trackTrueDeg = track;
  fixes.push_back(fix);
  ++m_stats.fixes;
  return true;
}

}  // namespace gps
