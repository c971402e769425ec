// The text sources' readers: NMEA 0183, gpsd's JSON and X-Plane's ForeFlight datagrams.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gps/fix_reader.h"
#include "gps/nmea.h"

namespace {

using gps::TextFix;

// The text, then the end of the stream: an NMEA fix still waiting for its GGA comes out too.
std::vector<TextFix> FeedAll(gps::FixReader& reader, const std::string& text) {
  std::vector<TextFix> fixes;
  reader.Feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), fixes);
  if (auto* nmea = dynamic_cast<gps::NmeaReader*>(&reader)) nmea->Emit(fixes);
  return fixes;
}

// The text as one read of a stream that goes on.
std::vector<TextFix> Read(gps::FixReader& reader, const std::string& text) {
  std::vector<TextFix> fixes;
  reader.Feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), fixes);
  return fixes;
}

std::string Rmc(const std::string& fields) { return gps::NmeaSentence("GPRMC," + fields); }
std::string Gga(const std::string& fields) { return gps::NmeaSentence("GPGGA," + fields); }

TEST(NmeaReader, ReadsTheFixOfRmcAndGga) {
  gps::NmeaReader reader;
  const auto fixes = FeedAll(reader, Rmc("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") +
                                         Gga("123520,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,"));
  ASSERT_EQ(fixes.size(), 2u);
  EXPECT_NEAR(fixes[0].latDeg, 48.1173, 1e-9);
  EXPECT_NEAR(fixes[0].lonDeg, 11.516666666666667, 1e-9);
  EXPECT_FALSE(fixes[0].altitudeM);  // an RMC-only fix keeps the last altitude
  EXPECT_DOUBLE_EQ(*fixes[0].groundSpeedKt, 22.4);
  EXPECT_DOUBLE_EQ(*fixes[0].trackTrueDeg, 84.4);
  EXPECT_NEAR(fixes[1].latDeg, -48.1173, 1e-9);
  EXPECT_NEAR(fixes[1].lonDeg, -11.516666666666667, 1e-9);
  EXPECT_DOUBLE_EQ(*fixes[1].altitudeM, 545.4);
  EXPECT_EQ(reader.Stats().fixes, 2u);
  EXPECT_EQ(reader.Stats().rejected, 0u);
}

// The RMC and GGA of one second are one fix with the GGA's altitude; a GGA that comes in a
// later read updates the altitude of the fix already given out.
TEST(NmeaReader, TheSentencesOfOneEpochAreOneFix) {
  gps::NmeaReader reader;
  const std::string rmc = Rmc("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const std::string gga = Gga("123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  auto fixes = FeedAll(reader, rmc + gga);
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes[0].altitudeM, std::optional<double>(545.4));
  EXPECT_EQ(fixes[0].groundSpeedKt, std::optional<double>(22.4));

  // In two reads (a serial line): the RMC waits for its GGA.
  gps::NmeaReader split;
  EXPECT_TRUE(Read(split, rmc).empty());
  const auto whole = Read(split, gga);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_FALSE(whole[0].altitudeOnly);
  EXPECT_EQ(whole[0].altitudeM, std::optional<double>(545.4));
  EXPECT_EQ(whole[0].groundSpeedKt, std::optional<double>(22.4));
  // The epoch repeated after it went out only updates the altitude.
  const auto again = Read(split, Gga("123519,4807.038,N,01131.000,E,1,08,0.9,546.0,M,46.9,M,,"));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].altitudeOnly);
  EXPECT_EQ(again[0].altitudeM, std::optional<double>(546.0));
  EXPECT_EQ(split.Stats().fixes, 1u);

  // Simulators stamp whole seconds twice a second: another place at the same time is a fix.
  gps::NmeaReader twice;
  EXPECT_EQ(FeedAll(twice, rmc + Rmc("123519,A,4807.040,N,01131.000,E,022.4,084.4,230394,003.1,W")).size(), 2u);
}

// The same sentence split at every byte gives the same fix.
TEST(NmeaReader, ASentenceSplitAnywhereIsJoined) {
  const std::string s = Gga("123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  for (std::size_t cut = 1; cut < s.size(); ++cut) {
    gps::NmeaReader reader;
    auto fixes = FeedAll(reader, s.substr(0, cut));
    const auto rest = FeedAll(reader, s.substr(cut));
    fixes.insert(fixes.end(), rest.begin(), rest.end());
    ASSERT_EQ(fixes.size(), 1u) << cut;
    EXPECT_DOUBLE_EQ(*fixes[0].altitudeM, 545.4);
  }
}

struct BadLine {
  const char* what;
  std::string line;
  bool ignored;  // well-formed and of no use, rather than rejected
};

class NmeaBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(NmeaBadLines, GiveNoFixAndAreCounted) {
  gps::NmeaReader reader;
  const std::string good = Rmc("000001,A,4100.000,N,08700.000,W,100.0,090.0,010126,,");
  const auto fixes = FeedAll(reader, GetParam().line + "\r\n" + good);
  ASSERT_EQ(fixes.size(), 1u) << "the good sentence after it still reads";
  EXPECT_DOUBLE_EQ(fixes[0].latDeg, 41.0);
  EXPECT_EQ(reader.Stats().ignored, GetParam().ignored ? 1u : 0u);
  EXPECT_EQ(reader.Stats().rejected, GetParam().ignored ? 0u : 1u);
}

std::string WithChecksum(const std::string& sentence, const char* sum) {
  return sentence.substr(0, sentence.find('*') + 1) + sum;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NmeaBadLines,
    ::testing::Values(
        BadLine{"bad checksum", WithChecksum(Rmc("120000,A,4807.038,N,01131.000,E,1,1,1,,"), "00"), false},
        BadLine{"no checksum", "$GPRMC,120000,A,4807.038,N,01131.000,E,1,1,1,,", false},
        BadLine{"not hex", WithChecksum(Rmc("120000,A,4807.038,N,01131.000,E,1,1,1,,"), "G1"), false},
        BadLine{"unknown talker", gps::NmeaSentence("ZZRMC,120000,A,4807.038,N,01131.000,E,1,1,1,,"), false},
        BadLine{"truncated", gps::NmeaSentence("GPRMC,120000,A,4807.038,N"), false},
        BadLine{"empty position", Rmc("120000,A,,,,,1,1,1,,"), false},
        BadLine{"minutes over 60", Rmc("120000,A,4867.038,N,01131.000,E,1,1,1,,"), false},
        BadLine{"latitude over 90", Gga("120000,9100.000,N,01131.000,E,1,08,0.9,5,M,4,M,,"), false},
        BadLine{"longitude over 180", Gga("120000,4807.038,N,18100.000,E,1,08,0.9,5,M,4,M,,"), false},
        BadLine{"bad hemisphere", Gga("120000,4807.038,Q,01131.000,E,1,08,0.9,5,M,4,M,,"), false},
        BadLine{"NaN", Gga("120000,nan,N,01131.000,E,1,08,0.9,5,M,4,M,,"), false},
        BadLine{"bad time", Rmc("126000,A,4807.038,N,01131.000,E,1,1,1,,"), false},
        BadLine{"altitude in feet", Gga("120000,4807.038,N,01131.000,E,1,08,0.9,5,F,4,M,,"), false},
        BadLine{"absurd speed", Rmc("120000,A,4807.038,N,01131.000,E,99999,1,1,,"), false},
        BadLine{"other sentence", gps::NmeaSentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), true},
        BadLine{"RMC without fix", Rmc("120000,V,4807.038,N,01131.000,E,1,1,1,,"), true},
        BadLine{"GGA without fix", Gga("120000,4807.038,N,01131.000,E,0,00,,,M,,M,,"), true},
        BadLine{"megabyte line", std::string(1 << 20, 'A'), false}));

// A flood of bytes that are no sentences keeps no more than one bounded line.
TEST(NmeaReader, ABinaryFloodIsCountedAndReadingGoesOn) {
  gps::NmeaReader reader;
  std::string flood;
  for (int i = 0; i < 200000; ++i) flood.push_back(static_cast<char>((i * 7919) % 251 + 1));
  FeedAll(reader, flood);
  const auto fixes = FeedAll(reader, "\n" + Rmc("120000,A,4100.000,N,08700.000,W,1,1,1,,"));
  EXPECT_EQ(fixes.size(), 1u);
  EXPECT_GT(reader.Stats().rejected, 0u);
}

TEST(GpsdReader, ReadsTpvReportsOnly) {
  gps::GpsdReader reader;
  const auto fixes = FeedAll(
      reader,
      "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n"
      "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/pts/3\"}]}\n"
      "{\"class\":\"TPV\",\"device\":\"/dev/pts/3\",\"mode\":3,\"time\":\"2026-01-01T00:00:01.000Z\","
      "\"lat\":41.975,\"lon\":-87.9,\"altHAE\":300.5,\"altMSL\":334.1,\"alt\":334.1,\"track\":271.5,"
      "\"speed\":51.444,\"note\":\"a \\\"quoted\\\" \\u00e9\"}\n"
      "{\"class\":\"TPV\",\"mode\":2,\"lat\":-33.5,\"lon\":151.25,\"alt\":12.0}\n"
      "{\"class\":\"TPV\",\"mode\":1}\n"
      "{\"class\":\"SKY\",\"satellites\":[{\"PRN\":1,\"el\":45,\"used\":true},{\"PRN\":2}]}\n");
  ASSERT_EQ(fixes.size(), 2u);
  EXPECT_DOUBLE_EQ(fixes[0].latDeg, 41.975);
  EXPECT_DOUBLE_EQ(fixes[0].lonDeg, -87.9);
  EXPECT_DOUBLE_EQ(*fixes[0].altitudeM, 334.1);
  EXPECT_NEAR(*fixes[0].groundSpeedKt, 100.0, 1e-3);
  EXPECT_DOUBLE_EQ(*fixes[0].trackTrueDeg, 271.5);
  EXPECT_FALSE(fixes[1].altitudeM);  // a 2D fix has no altitude
  EXPECT_EQ(reader.Stats().ignored, 4u);
  EXPECT_EQ(reader.Stats().rejected, 0u);
}

TEST(GpsdReader, MalformedReportsAreRejected) {
  for (const std::string& line : std::vector<std::string>{"{\"class\":\"TPV\",\"mode\":3,\"lat\":41.0,\"lon\":-87.0", "{\"class\":\"TPV\",\"mode\":3,\"lat\":95.0,\"lon\":1}",
        "{\"class\":\"TPV\",\"mode\":3,\"lat\":NaN,\"lon\":1}", "{\"class\":\"TPV\",\"mode\":3,\"lat\":1e999,\"lon\":1}",
        "{\"class\":\"TPV\" \"mode\":3}", "[1,2,3]", "{\"class\":\"TPV\",\"x\":" + std::string(40, '[') + std::string(40, ']') + "}",
        "{\"class\":\"TPV\",\"mode\":3,\"lat\":1,\"lon\":1} trailing", "{\"cl\\qss\":1}", std::string(20000, '{')}) {
    gps::GpsdReader reader;
    EXPECT_TRUE(FeedAll(reader, line + "\n").empty()) << line.substr(0, 60);
    EXPECT_EQ(reader.Stats().rejected, 1u) << line.substr(0, 60);
  }
}

TEST(XgpsReader, ReadsPositionAndAttitudeDatagrams) {
  gps::XgpsReader reader;
  const auto fixes = FeedAll(reader,
                             "XGPSX-Plane 12,-87.9048,41.9786,200.5,-90.0,51.444\n"
                             "XATTX-Plane 12,275.2,2.5,-1.0,0,0,0,0,0,0,0,0,0\n"
                             "XTRAFFICX-Plane 12,1,41.9,-87.9,300,0,1,90,100,N1\n");
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_DOUBLE_EQ(fixes[0].latDeg, 41.9786);
  EXPECT_DOUBLE_EQ(fixes[0].lonDeg, -87.9048);
  EXPECT_DOUBLE_EQ(*fixes[0].altitudeM, 200.5);
  EXPECT_DOUBLE_EQ(*fixes[0].trackTrueDeg, 270.0);
  EXPECT_NEAR(*fixes[0].groundSpeedKt, 100.0, 1e-3);
  EXPECT_NEAR(*reader.HeadingTrueDeg(), 275.2, 1e-9);
  EXPECT_EQ(reader.Stats().ignored, 1u);
}

TEST(XgpsReader, AbsurdValuesAreRejected) {
  for (const char* line : {"XGPSsim,-87.9,91.0,200,90,50", "XGPSsim,-187.9,41.0,200,90,50",
                           "XGPSsim,-87.9,41.0,200,90,-5", "XGPSsim,-87.9,41.0,9e9,90,50", "XGPSsim,-87.9,41.0,200,90",
                           "XGPSsim,-87.9,41.0,inf,90,50", "XGPSsim,-87.9,,200,90,50", "XGPSsim", "XATTsim,1e5,0,0",
                           "XATTsim,90,0"}) {
    gps::XgpsReader reader;
    EXPECT_TRUE(FeedAll(reader, std::string(line) + "\n").empty()) << line;
    EXPECT_EQ(reader.Stats().rejected, 1u) << line;
    EXPECT_FALSE(reader.HeadingTrueDeg()) << line;
  }
}

TEST(ParseDecimal, TakesPlainDecimalsOnly) {
  EXPECT_EQ(gps::ParseDecimal("12.5"), std::optional<double>(12.5));
  EXPECT_EQ(gps::ParseDecimal("+3"), std::optional<double>(3.0));
  EXPECT_EQ(gps::ParseDecimal("-0.25"), std::optional<double>(-0.25));
  for (const char* bad : {"", "1,5", "1.5x", "nan", "inf", " 1", "1e5", "--1"}) EXPECT_FALSE(gps::ParseDecimal(bad)) << bad;
}

}  // namespace
