#include <charconv>
#include <cmath>

#include "gps/fix_reader.h"

namespace gps {

namespace {

// Sentences are at most 82 characters; a little slack for receivers that overrun it.
constexpr std::size_t kMaxSentenceBytes = 128;

std::vector<std::string> Fields(const std::string& body) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = body.find(',', start);
    fields.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "ddmm.mmmm" with its hemisphere: degrees, negative south or west; none when malformed or out
// of range. `degreeDigits` is 2 for a latitude, 3 for a longitude.
std::optional<double> Angle(const std::string& text, const std::string& hemisphere, int degreeDigits) {
  if (text.size() < static_cast<std::size_t>(degreeDigits) + 2 || hemisphere.size() != 1) return std::nullopt;
  for (int i = 0; i < degreeDigits; ++i) {
    if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9') return std::nullopt;
  }
  const std::optional<double> degrees = ParseDecimal(text.substr(0, static_cast<std::size_t>(degreeDigits)));
  const std::optional<double> minutes = ParseDecimal(text.substr(static_cast<std::size_t>(degreeDigits)));
  if (!degrees || !minutes || *minutes < 0.0 || *minutes >= 60.0) return std::nullopt;
  const double value = *degrees + *minutes / 60.0;
  const double limit = degreeDigits == 2 ? 90.0 : 180.0;
  if (value > limit) return std::nullopt;
  const char h = hemisphere[0];
  const char negative = degreeDigits == 2 ? 'S' : 'W';
  const char positive = degreeDigits == 2 ? 'N' : 'E';
  if (h != negative && h != positive) return std::nullopt;
  return h == negative ? -value : value;
}

// "hhmmss" or "hhmmss.ss": seconds since midnight.
std::optional<double> TimeOfDay(const std::string& text) {
  if (text.size() < 6) return std::nullopt;
  for (std::size_t i = 0; i < 6; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const int h = (text[0] - '0') * 10 + (text[1] - '0');
  const int m = (text[2] - '0') * 10 + (text[3] - '0');
  const std::optional<double> sec = ParseDecimal(text.substr(4));
  if (h > 23 || m > 59 || !sec || *sec < 0.0 || *sec >= 61.0) return std::nullopt;
  return h * 3600.0 + m * 60.0 + *sec;
}

}  // namespace

std::optional<double> ParseDecimal(const std::string& text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

NmeaReader::NmeaReader() : m_lines(kMaxSentenceBytes) {}

void NmeaReader::Restart() {
  m_lines.Clear();
  m_lastTime.clear();
  m_pending.reset();
  m_altitudes = Altitudes::Unknown;
}

void NmeaReader::Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) {
  m_stats.rejected += m_lines.Feed(bytes, count, [&](const std::string& line) {
    ++m_stats.lines;
    Sentence(line, fixes);
  });
}

void NmeaReader::Flush(std::vector<TextFix>& fixes) {
  // A source that sends GGA (or one not yet known not to) will send this epoch's too, a serial
  // line a moment later: the fix waits for its altitude, or at worst for the next epoch.
  if (!m_pending || (m_altitudes != Altitudes::None && !m_pending->altitudeM)) return;
  Emit(fixes);
}

void NmeaReader::Emit(std::vector<TextFix>& fixes) {
  if (!m_pending) return;
  fixes.push_back(*m_pending);
  m_pending.reset();
  ++m_stats.fixes;
}

bool NmeaReader::Sentence(const std::string& line, std::vector<TextFix>& fixes) {
  const auto reject = [this] {
    ++m_stats.rejected;
    return false;
  };
  // Anything before the '$' (noise, a half sentence) is not part of it.
  const std::size_t dollar = line.rfind('$');
  const std::size_t star = line.rfind('*');
  if (dollar == std::string::npos || star == std::string::npos || star < dollar || star + 3 != line.size())
    return reject();
  const std::string body = line.substr(dollar + 1, star - dollar - 1);
  const int high = HexDigit(line[star + 1]);
  const int low = HexDigit(line[star + 2]);
  if (high < 0 || low < 0) return reject();
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  if (sum != static_cast<unsigned>(high * 16 + low)) return reject();
  const std::vector<std::string> f = Fields(body);
  if (f[0].size() != 5) return reject();
  const std::string talker = f[0].substr(0, 2);
  const std::string type = f[0].substr(2);
  if (talker != "GP" && talker != "GN") return reject();
  if (type != "RMC" && type != "GGA") {
    ++m_stats.ignored;
    return false;
  }
  TextFix fix;
  std::string time;
  if (type == "RMC") {
    // time, status, lat, N/S, lon, E/W, speed (kt), track (true), date, variation, E/W[, mode]
    if (f.size() < 12) return reject();
    if (f[2] != "A") {  // no fix: a well-formed sentence without a position
      ++m_stats.ignored;
      return false;
    }
    const std::optional<double> lat = Angle(f[3], f[4], 2);
    const std::optional<double> lon = Angle(f[5], f[6], 3);
    if (!lat || !lon) return reject();
    fix.latDeg = *lat;
    fix.lonDeg = *lon;
    if (!f[7].empty()) {
      const std::optional<double> speed = ParseDecimal(f[7]);
      if (!speed || *speed < 0.0 || *speed > 10000.0) return reject();
      fix.groundSpeedKt = speed;
    }
    if (!f[8].empty()) {
      const std::optional<double> track = ParseDecimal(f[8]);
      if (!track || *track < 0.0 || *track > 360.0) return reject();
      fix.trackTrueDeg = track;
    }
    time = f[1];
  } else {
    // time, lat, N/S, lon, E/W, quality, satellites, HDOP, altitude, M, geoid, M, age, station
    if (f.size() < 12) return reject();
    if (f[6].empty() || f[6] == "0") {
      ++m_stats.ignored;
      return false;
    }
    const std::optional<double> lat = Angle(f[2], f[3], 2);
    const std::optional<double> lon = Angle(f[4], f[5], 3);
    if (!lat || !lon) return reject();
    fix.latDeg = *lat;
    fix.lonDeg = *lon;
    if (!f[9].empty()) {
      const std::optional<double> altitude = ParseDecimal(f[9]);
      if (!altitude || f[10] != "M" || *altitude < -1000.0 || *altitude > 100000.0) return reject();
      fix.altitudeM = altitude;
    }
    time = f[1];
  }
  if (!time.empty()) {
    fix.utcSecondsOfDay = TimeOfDay(time);
    if (!fix.utcSecondsOfDay) return reject();
  }
  // Simulators stamp whole seconds and send twice a second: one epoch is one time at one place.
  if (!time.empty() && time == m_lastTime && fix.latDeg == m_lastLatDeg && fix.lonDeg == m_lastLonDeg) {
    // The second sentence of the epoch: only an altitude adds to its fix, which is still
    // held when both came in one read.
    if (!fix.altitudeM) return false;
    m_altitudes = Altitudes::Sent;
    if (m_pending) {
      m_pending->altitudeM = fix.altitudeM;
      Emit(fixes);  // the epoch is whole
    } else {
      fix.altitudeOnly = true;
      fixes.push_back(fix);
    }
    return true;
  }
  // An epoch without an altitude, from a source not known to send one: it sends none.
  if (m_pending && !m_pending->altitudeM && m_altitudes == Altitudes::Unknown) m_altitudes = Altitudes::None;
  Emit(fixes);
  if (fix.altitudeM) m_altitudes = Altitudes::Sent;
  m_lastTime = time;
  m_lastLatDeg = fix.latDeg;
  m_lastLonDeg = fix.lonDeg;
  m_pending = fix;
  return true;
}

std::unique_ptr<FixReader> MakeFixReader(platform::StreamKind kind) {
  switch (kind) {
    case platform::StreamKind::Nmea: return std::make_unique<NmeaReader>();
    case platform::StreamKind::Gpsd: return std::make_unique<GpsdReader>();
    case platform::StreamKind::Xgps: return std::make_unique<XgpsReader>();
    case platform::StreamKind::NullModem: break;
  }
  return nullptr;
}

}  // namespace gps
