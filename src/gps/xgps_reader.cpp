#include <cmath>

#include "gps/fix_reader.h"

namespace gps {

namespace {

constexpr std::size_t kMaxDatagramBytes = 512;
constexpr double kKnotsPerMps = 3600.0 / 1852.0;

// The numbers after the sender's name; none when any is not a number.
std::optional<std::vector<double>> Numbers(const std::string& line, std::size_t wanted) {
  std::vector<double> values;
  std::size_t at = line.find(',');
  while (at != std::string::npos && values.size() < wanted) {
    const std::size_t next = line.find(',', at + 1);
    const std::optional<double> v =
        ParseDecimal(line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    if (!v) return std::nullopt;
    values.push_back(*v);
    at = next;
  }
  if (values.size() < wanted) return std::nullopt;
  return values;
}

}  // namespace

XgpsReader::XgpsReader() : m_lines(kMaxDatagramBytes) {}

void XgpsReader::Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) {
  m_stats.rejected += m_lines.Feed(bytes, count, [&](const std::string& line) {
    ++m_stats.lines;
    Datagram(line, fixes);
  });
}

bool XgpsReader::Datagram(const std::string& line, std::vector<TextFix>& fixes) {
  const bool position = line.compare(0, 4, "XGPS") == 0;
  const bool attitude = line.compare(0, 4, "XATT") == 0;
  if (!position && !attitude) {
    ++m_stats.ignored;  // XTRAFFIC and whatever else a sender adds
    return false;
  }
  if (attitude) {
    // heading (true), pitch, roll, ...
    const std::optional<std::vector<double>> v = Numbers(line, 3);
    if (!v || (*v)[0] < -360.0 || (*v)[0] > 720.0 || std::fabs((*v)[1]) > 90.0 || std::fabs((*v)[2]) > 180.0) {
      ++m_stats.rejected;
      return false;
    }
    m_headingDeg = std::fmod(std::fmod((*v)[0], 360.0) + 360.0, 360.0);
    return true;
  }
  // longitude, latitude, altitude (m MSL), track (true), ground speed (m/s)
  const std::optional<std::vector<double>> v = Numbers(line, 5);
  if (!v) {
    ++m_stats.rejected;
    return false;
  }
  const double lon = (*v)[0], lat = (*v)[1], alt = (*v)[2], track = (*v)[3], speed = (*v)[4];
  if (std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0 || alt < -1000.0 || alt > 100000.0 || speed < 0.0 ||
      speed > 5000.0 || track < -360.0 || track > 720.0) {
    ++m_stats.rejected;
    return false;
  }
  TextFix fix;
  fix.latDeg = lat;
  fix.lonDeg = lon;
  fix.altitudeM = alt;
  fix.groundSpeedKt = speed * kKnotsPerMps;
  fix.trackTrueDeg = std::fmod(std::fmod(track, 360.0) + 360.0, 360.0);
  fixes.push_back(fix);
  ++m_stats.fixes;
  return true;
}

}  // namespace gps
