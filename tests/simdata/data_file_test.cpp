#include "simdata/data_file.h"

#include <gtest/gtest.h>

#include "data_text.h"

namespace {

using namespace simdata;
using simdata_test::Gzip;

TEST(DataFile, RecognisedByTheFirstLinesOnly) {
  struct Case {
    std::string head;
    bool data;
  } cases[] = {
      {"I\n1000 Version - x\n", true},
      {"A\r\n810 Version\r\n", true},
      {"\r\n810 Version - data cycle\r\n", true},  // FlightGear's nav.dat has no I line
      {"\n1100 Version", true},
      {"\nVersion 810\n", false},
      {"I", false},  // nothing after it
      {"IA\n1000 Version\n", false},
      {"1 100 0 0 KXYZ name\n", false},
      {std::string("\x01\x00\x40\x9c\x00\x00", 6), false},  // the start of a scenery header
      {"\x1f\x8b\x08", true},
      {"A\r1000 Version\r1 10 0 0 K name\r", true},  // an old Macintosh file: CR alone
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeDataFile(c.head), c.data) << c.head;
}

TEST(DataFile, HeaderGivesKindAndVersion) {
  struct Case {
    std::string text;
    DataKind kind;
    int version;
  } cases[] = {
      {"I\n1000 Version - metadata AptXP1000\n1 10 0 0 K name\n", DataKind::kAirports, 1000},
      {"I\n1200 Version - metadata NavXP1200\n3 1 2 3 11000 50 1 ABC ENRT K1 X VOR\n", DataKind::kNavaids, 1200},
      // No metadata: the first row decides (airport rows 1, 16, 17 only in apt.dat).
      {"I\n1100 Version\n\n17 10 0 0 H1 heliport\n", DataKind::kAirports, 1100},
      {"I\n1100 Version\n\n16 10 0 0 S1 seaplane base\n", DataKind::kAirports, 1100},
      {"I\n1100 Version\n2 1 2 3 300 25 0 AB ENRT K1 X NDB\n", DataKind::kNavaids, 1100},
      {"I\nnew Version\n2 1 2 3 300 25 0 AB X NDB\n", DataKind::kNavaids, 0},
      {"X\n1000 Version\n", DataKind::kNone, 0},
  };
  for (const Case& c : cases) {
    const Header h = ReadHeader(c.text);
    EXPECT_EQ(h.kind, c.kind) << c.text;
    EXPECT_EQ(h.version, c.version) << c.text;
  }
  EXPECT_TRUE(IsKnownVersion(DataKind::kAirports, 850));
  EXPECT_FALSE(IsKnownVersion(DataKind::kAirports, 810));
  EXPECT_TRUE(IsKnownVersion(DataKind::kNavaids, 1150));
  EXPECT_FALSE(IsKnownVersion(DataKind::kNavaids, 1000));
}

TEST(DataFile, InflatesWholeAndSeveralMembers) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "110 2 0.25 0.00 Taxiway " + std::to_string(i) + "\n";
  std::string out;
  ASSERT_EQ(InflateGzip(Gzip(text), out, kMaxDataBytes), InflateResult::kOk);
  EXPECT_EQ(out, text);
  ASSERT_EQ(InflateGzip(Gzip("I\n") + Gzip(text), out, kMaxDataBytes), InflateResult::kOk);
  EXPECT_EQ(out, "I\n" + text);
}

TEST(DataFile, DamagedOrOversizedStreamsAreRefused) {
  std::string text(300000, 'x');
  for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 23);
  const std::string gz = Gzip(text);
  std::string corrupt = gz;
  corrupt[gz.size() / 2] = static_cast<char>(corrupt[gz.size() / 2] ^ 0x55);
  std::string lyingSize = gz;  // a trailer that claims 4 GiB - 1
  for (std::size_t i = gz.size() - 4; i < gz.size(); ++i) lyingSize[i] = '\xff';
  struct Case {
    std::string name, bytes;
    std::size_t max;
    InflateResult result;
  } cases[] = {
      {"truncated", gz.substr(0, gz.size() / 3), kMaxDataBytes, InflateResult::kDamaged},
      {"no trailer", gz.substr(0, gz.size() - 8), kMaxDataBytes, InflateResult::kDamaged},
      {"corrupt", corrupt, kMaxDataBytes, InflateResult::kDamaged},
      {"lying size", lyingSize, kMaxDataBytes, InflateResult::kDamaged},
      {"garbage after", gz + "trailing", kMaxDataBytes, InflateResult::kDamaged},
      {"over the limit", gz, 100000, InflateResult::kTooLarge},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(InflateGzip(c.bytes, out, c.max), c.result) << c.name;
    EXPECT_LE(out.size(), std::max<std::size_t>(c.max, text.size() + 1)) << c.name;
  }
}

TEST(DataFile, CarriageReturnsAloneBreakLines) {
  test_support::TempFolder dir;
  test_support::WriteBytes(dir.File("mac"), "A\r1000 Version\r\r1 600 0 0 KXYZ Test\r99\r");
  const DataText text = ReadDataText(dir.File("mac"));
  EXPECT_EQ(text.bytes, "A\n1000 Version\n\n1 600 0 0 KXYZ Test\n99\n");
  const Header h = ReadHeader(text.bytes);
  EXPECT_EQ(h.kind, DataKind::kAirports);
  EXPECT_EQ(h.version, 1000);
  std::string windows = "I\r\n1000 Version\r\n";  // CR LF stays as it is: rows drop the CR
  NormaliseLineBreaks(windows);
  EXPECT_EQ(windows, "I\r\n1000 Version\r\n");
}

TEST(DataFile, ReadsPlainAndCompressedFiles) {
  test_support::TempFolder dir;
  const std::string text = simdata_test::AptText(1000, "1 600 0 0 KXYZ Test");
  test_support::WriteBytes(dir.File("plain"), text);
  test_support::WriteBytes(dir.File("packed"), Gzip(text));
  test_support::WriteBytes(dir.File("cut"), Gzip(text).substr(0, 20));
  EXPECT_EQ(ReadDataText(dir.File("plain")).bytes, text);
  const DataText packed = ReadDataText(dir.File("packed"));
  EXPECT_TRUE(packed.compressed);
  EXPECT_EQ(packed.bytes, text);
  EXPECT_EQ(ReadDataText(dir.File("cut")).status, DataText::Status::kDamaged);
  EXPECT_EQ(ReadDataText(dir.File("missing")).status, DataText::Status::kCannotOpen);
  EXPECT_EQ(ReadDataText(dir.Path().string()).status, DataText::Status::kCannotOpen);
  EXPECT_EQ(ReadDataText(dir.File("plain"), 10).status, DataText::Status::kTooLarge);
}

}  // namespace
