#include "gps/track_gpx.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace gps {

namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// "YYYY-MM-DDThh:mm:ssZ" of seconds since 1970 (proleptic Gregorian, days from the civil date
// algorithm, so that no locale or time zone enters).
std::string UtcText(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t secondOfDay = seconds - days * 86400;
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[128];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day),
                static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
                static_cast<long long>(secondOfDay % 60));
  return text;
}

}  // namespace

std::string TrailGpx(const position::AircraftTrail& trail, std::int64_t utcNowSeconds, double trailNowSec) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Pelmar\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <trk>\n    <name>Flown track</name>\n";
  bool open = false;
  for (const position::TrailPoint& p : trail.Points()) {
    if (p.breakBefore || !open) {
      if (open) gpx += "    </trkseg>\n";
      gpx += "    <trkseg>\n";
      open = true;
    }
    const auto utc = utcNowSeconds - static_cast<std::int64_t>(std::llround(trailNowSec - p.timeSec));
    gpx += "      <trkpt lat=\"" + Fixed(p.latDeg, 7) + "\" lon=\"" + Fixed(p.lonDeg, 7) + "\"><time>" + UtcText(utc) +
           "</time></trkpt>\n";
  }
  if (open) gpx += "    </trkseg>\n";
  gpx += "  </trk>\n</gpx>\n";
  return gpx;
}

}  // namespace gps
