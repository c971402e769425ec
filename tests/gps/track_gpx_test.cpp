// The flown trail as a GPX track.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "gps/track_gpx.h"

namespace {

constexpr std::int64_t kDec22At080005 = 1797926405;  // 2026-12-22 08:00:05 UTC

TEST(TrackGpx, OneSegmentPerUnbrokenStretchWithUtcTimes) {
  position::AircraftTrail trail;
  trail.Add(100.0, 41.5, -87.25, true);
  trail.Add(101.0, 41.5001, -87.2501, false);
  trail.Add(160.0, -33.9, 151.2, true);  // a jump: a new segment
  const std::string gpx = gps::TrailGpx(trail, kDec22At080005, 160.0);
  EXPECT_EQ(gpx,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"Pelmar\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
            "  <trk>\n    <name>Flown track</name>\n"
            "    <trkseg>\n"
            "      <trkpt lat=\"41.5000000\" lon=\"-87.2500000\"><time>2026-12-22T07:59:05Z</time></trkpt>\n"
            "      <trkpt lat=\"41.5001000\" lon=\"-87.2501000\"><time>2026-12-22T07:59:06Z</time></trkpt>\n"
            "    </trkseg>\n"
            "    <trkseg>\n"
            "      <trkpt lat=\"-33.9000000\" lon=\"151.2000000\"><time>2026-12-22T08:00:05Z</time></trkpt>\n"
            "    </trkseg>\n"
            "  </trk>\n</gpx>\n");
}

// A decimal comma locale changes nothing; an empty trail is an empty track.
TEST(TrackGpx, TheLocaleDoesNotEnter) {
  position::AircraftTrail trail;
  trail.Add(0.0, 1.25, 2.5, true);
  const std::string before = gps::TrailGpx(trail, 0, 0.0);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(gps::TrailGpx(trail, 0, 0.0), before);
    std::setlocale(LC_ALL, "C");
  }
  EXPECT_NE(before.find("lat=\"1.2500000\" lon=\"2.5000000\"><time>1970-01-01T00:00:00Z"), std::string::npos);
  EXPECT_EQ(gps::TrailGpx(position::AircraftTrail(), 0, 0.0).find("<trkseg>"), std::string::npos);
}

}  // namespace
