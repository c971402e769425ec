#include "geo/dms.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace geo {
namespace {

const std::string kDeg = "\xB0";  // the degree sign, Windows-1252

TEST(Dms, SplitKeepsSecondsToTenThousandthsTruncated) {
  const struct {
    double value;
    int degrees;
    int minutes;
    int tenThousandths;  // of a second
  } cases[] = {
      {45.5, 45, 30, 31},  // the bias 8.7e-7 degree shows as 0.0031 s
      {-122.5, 122, 30, 31},
      {0.0, 0, 0, 31},
      {47.6205, 47, 37, 138031},
      {-33.8688, 33, 52, 76831},
      {179.99999, 179, 59, 599671},
      {10.9999999, 11, 0, 27},  // the bias carries it into the next degree
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Dms dms = SplitDms(c.value);
    EXPECT_EQ(dms.degrees, c.degrees);
    EXPECT_EQ(dms.minutes, c.minutes);
    EXPECT_DOUBLE_EQ(dms.seconds, c.tenThousandths * 0.0001);
  }
}

TEST(Dms, SplitOfANonFiniteValueIsZero) {
  for (double value : {double{NAN}, double{INFINITY}, -double{INFINITY}, 1e300}) {
    SCOPED_TRACE(value);
    const Dms dms = SplitDms(value);
    EXPECT_EQ(dms.degrees, 0);
    EXPECT_EQ(dms.minutes, 0);
    EXPECT_EQ(dms.seconds, 0.0);
  }
}

TEST(Dms, FormatTable) {
  const struct {
    double value;
    DmsKind kind;
    std::string text;
  } cases[] = {
      {45.5, DmsKind::Latitude, "45" + kDeg + " 30' 00.00\" N"},
      {-45.5, DmsKind::Latitude, "45" + kDeg + " 30' 00.00\" S"},
      {7.25, DmsKind::Latitude, " 7" + kDeg + " 15' 00.00\" N"},  // one pad blank of two left
      {-7.25, DmsKind::Longitude, " 7" + kDeg + " 15' 00.00\" W"},
      {-122.5, DmsKind::Longitude, "122" + kDeg + " 30' 00.00\" W"},  // no blank at all
      {122.5, DmsKind::Longitude, "122" + kDeg + " 30' 00.00\" E"},
      {0.0, DmsKind::Latitude, " 0" + kDeg + " 00' 00.00\" N"},
      {0.0, DmsKind::Longitude, " 0" + kDeg + " 00' 00.00\" E"},
      {47.6205, DmsKind::Latitude, "47" + kDeg + " 37' 13.80\" N"},
      {-33.8688, DmsKind::Latitude, "33" + kDeg + " 52' 07.68\" S"},
      {179.99999, DmsKind::Longitude, "179" + kDeg + " 59' 59.97\" E"},
      // printf rounds 59.9995 s up, as the original did
      {10.999999, DmsKind::Latitude, "10" + kDeg + " 59' 60.00\" N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatDms(c.value, c.kind), c.text);
    char buffer[kDmsBufferSize];
    EXPECT_EQ(std::string(FormatDms(c.value, c.kind, buffer)), c.text);
  }
}

TEST(Dms, FormatReturnsPointerIntoTheCallersBuffer) {
  char buffer[kDmsBufferSize];
  EXPECT_EQ(FormatDms(7.25, DmsKind::Latitude, buffer), buffer + 1);
  EXPECT_EQ(FormatDms(-122.5, DmsKind::Longitude, buffer), buffer);
}

// FormatDms must write exactly what the C library's printf writes with the same format.
TEST(Dms, FormatMatchesPrintfOverASweep) {
  for (double value = -180.0; value <= 180.0; value += 0.0137) {
    for (DmsKind kind : {DmsKind::Latitude, DmsKind::Longitude}) {
      const Dms dms = SplitDms(value);
      const char hemisphere =
          kind == DmsKind::Latitude ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
      char expected[64];
      std::snprintf(expected, sizeof expected, "%3d%c %02d' %05.2lf\" %c", dms.degrees, 0xB0,
                    dms.minutes, dms.seconds, hemisphere);
      const char* start = expected[0] == ' ' ? expected + 1 : expected;
      ASSERT_EQ(FormatDms(value, kind), start) << value;
    }
  }
}

TEST(Dms, ParseTable) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"45 30 S", -45.5},
      {"12.5", 12.5},
      {"", 0.0},
      {"45" + kDeg + " 30' 00.00\" N", 45.5},
      {"122" + kDeg + " 30' 00.00\" W", -122.5},
      {" 7" + kDeg + " 15' 00.00\" N", 7.25},
      {"10 30 36 w", -(10.0 + 30 * 0.016666666666666666 + 36 * 0.0002777777777777778)},
      {"45 S", -45.0},
      {"45 s", -45.0},
      {"  12.5   W", -12.5},
      {"45 30 15 E", 45.0 + 30 * 0.016666666666666666 + 15 * 0.0002777777777777778},
      {"45 x 30 S", 45.0},  // reading stops at "x", which is no hemisphere
      {"45 30 15 20 S", 45.0 + 30 * 0.016666666666666666 + 15 * 0.0002777777777777778},
      {"45" + kDeg + "30'", 45.0},  // no blank: the rest is passed over
      {"abc", 0.0},
      {"S", 0.0},
      {"1e1 S", -10.0},  // numbers read as "%lf" reads them
      {"+5.5", 5.5},
      {"-45 30", -44.5},  // the sign belongs to the degrees only
      {"0x10", 16.0},
      {"N 45", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ParseDms(c.text), c.value);
  }
}

TEST(Dms, ParseStopsAtANul) {
  const std::string text("45 S\0 W", 7);
  EXPECT_DOUBLE_EQ(ParseDms(text), -45.0);
  EXPECT_DOUBLE_EQ(ParseDms(std::string("12\0 30", 6)), 12.0);
}

TEST(Dms, ParseReadsBackFormatWithinAHundredthOfASecond) {
  constexpr double kHundredthSecond = 0.01 / 3600.0;
  for (double value = -180.0; value <= 180.0; value += 0.00731) {
    for (DmsKind kind : {DmsKind::Latitude, DmsKind::Longitude}) {
      const std::string text = FormatDms(value, kind);
      ASSERT_NEAR(ParseDms(text), value, kHundredthSecond) << text;
    }
  }
}

// The Qt layer sets the process locale from the environment; a decimal comma must not leak into
// the core's text forms.
TEST(Dms, TextFormsIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const std::string text = FormatDms(47.6205, DmsKind::Latitude);
  const double value = ParseDms("12.5 W");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "47" + kDeg + " 37' 13.80\" N");
  EXPECT_DOUBLE_EQ(value, -12.5);
}

}  // namespace
}  // namespace geo
