// The position as NMEA 0183 sentences.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "gps/nmea.h"

namespace {

using gps::NmeaFix;

constexpr std::int64_t kDec22At080005 = 1797926405;  // 2026-12-22 08:00:05 UTC

// Builds a complete fix around the given position. The speed of 150.04 shows the rounding to one
// decimal, and the variation counts west as positive.
NmeaFix Fix(double lat, double lon) {
  NmeaFix fix;
  fix.latDeg = lat;
  fix.lonDeg = lon;
  fix.altitudeM = 1066.8;
  fix.groundSpeedKt = 150.04;
  fix.trackTrueDeg = 40.0;
  fix.variationWestDeg = 3.5;
  fix.utcSeconds = kDec22At080005;
  return fix;
}

TEST(Nmea, ChecksumOfAWellKnownSentence) {
  EXPECT_EQ(gps::NmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");
  EXPECT_EQ(gps::NmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
            "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
}

// Positions become degrees and minutes: 0.8542 x 60 = 51.252 gives 4151.2520, and 0.6076 x 60 =
// 36.456 gives 08736.4560 with three degree digits.
TEST(Nmea, RecommendedMinimumAndFixSentences) {
  const NmeaFix fix = Fix(41.8542, -87.6076);
  const std::string rmc = gps::GprmcSentence(fix);
  EXPECT_EQ(rmc.substr(0, rmc.find('*')), "$GPRMC,080005.00,A,4151.2520,N,08736.4560,W,150.0,40.0,221226,3.5,W");
  EXPECT_EQ(rmc.substr(rmc.find('*') + 1), gps::NmeaChecksum(rmc.substr(1, rmc.find('*') - 1)) + "\r\n");
  const std::string gga = gps::GpggaSentence(fix);
  EXPECT_EQ(gga.substr(0, gga.find('*')), "$GPGGA,080005.00,4151.2520,N,08736.4560,W,1,08,1.0,1066.8,M,0.0,M,,");
}

// The sign picks the letter and the number is printed without it; zero counts as east. An absent
// value and a NaN both leave two empty fields, with the commas kept so that the field count stays
// the same.
TEST(Nmea, VariationIsEastOrWestOrLeftEmptyWhenUnknown) {
  const struct {
    std::optional<double> westDeg;
    const char* fields;
  } cases[] = {{3.5, ",221226,3.5,W"}, {-1.3, ",221226,1.3,E"}, {0.0, ",221226,0.0,E"},
               {std::nullopt, ",221226,,"}, {std::numeric_limits<double>::quiet_NaN(), ",221226,,"}};
  for (const auto& c : cases) {
    NmeaFix fix = Fix(41.8542, -87.6076);
    fix.variationWestDeg = c.westDeg;
    const std::string rmc = gps::GprmcSentence(fix);
    const std::string body = rmc.substr(0, rmc.find('*'));
    EXPECT_EQ(body.substr(body.size() - std::string(c.fields).size()), c.fields) << rmc;
    EXPECT_EQ(rmc.substr(rmc.find('*') + 1), gps::NmeaChecksum(body.substr(1)) + "\r\n");
  }
}

// 0.99999999 degrees is 59.9999994 minutes, which would print as 60.0000 at four decimals; the
// carry makes it the next whole degree with 00.0000 minutes.
TEST(Nmea, MinutesThatRoundToSixtyCarryIntoTheDegree) {
  const std::string gga = gps::GpggaSentence(Fix(47.99999999, -0.99999999));
  EXPECT_NE(gga.find(",4800.0000,N,00100.0000,W,"), std::string::npos) << gga;
  const std::string south = gps::GpggaSentence(Fix(-33.5, 151.25));
  EXPECT_NE(south.find(",3330.0000,S,15115.0000,E,"), std::string::npos) << south;
}

TEST(Nmea, RecommendedNavigationTowardTheDestination) {
  gps::NmeaLeg leg;
  leg.fromIdent = "KAAA";
  leg.toIdent = "KXYZ";
  leg.fromLatDeg = 41.0;
  leg.fromLonDeg = -88.0;
  leg.toLatDeg = 42.0;
  leg.toLonDeg = -88.0;
  NmeaFix fix = Fix(41.5, -87.99);  // east of a northbound leg: right of course
  fix.trackTrueDeg = 0.0;
  const std::string rmb = gps::GprmbSentence(fix, leg);
  // At latitude 41.5 the offset of 0.01 degrees is 0.6 x cos(41.5) = 0.45 nm. The letter is the
  // side to steer to, opposite the side the aircraft is on.
  EXPECT_EQ(rmb.substr(0, rmb.find(",KAAA")), "$GPRMB,A,0.45,L") << rmb;
  // From 41.5 to 42.0 along the meridian is half a degree, 30.0 nm.
  EXPECT_NE(rmb.find(",KAAA,KXYZ,4200.0000,N,08800.0000,W,30.0,"), std::string::npos) << rmb;
  EXPECT_NE(rmb.find(",V*"), std::string::npos);
  fix.lonDeg = -88.01;  // now west of it
  EXPECT_EQ(gps::GprmbSentence(fix, leg).substr(0, 15), "$GPRMB,A,0.45,R");
  // 0.002 degrees of latitude is 0.12 nm from the destination, close enough for the arrival flag
  // to change from V to A.
  const std::string arrived = gps::GprmbSentence(Fix(41.998, -88.0), leg);
  EXPECT_NE(arrived.find(",A*"), std::string::npos) << arrived;
}

// Commas, '*' and '$' structure a sentence, so they are removed from a name before it goes in. The
// unset origin name leaves an empty field.
TEST(Nmea, IdentifiersCannotBreakTheSentence) {
  gps::NmeaLeg leg;
  leg.toIdent = "A,B*C$D";
  leg.toLatDeg = 1.0;
  const std::string rmb = gps::GprmbSentence(Fix(0.0, 0.0), leg);
  EXPECT_NE(rmb.find(",,ABCD,"), std::string::npos) << rmb;
}

}  // namespace
