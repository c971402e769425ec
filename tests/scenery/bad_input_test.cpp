// Damaged scenery files: the reader loads what it can and never runs away.
#include <gtest/gtest.h>

#include "scenery/details.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;

constexpr const char* kSample = R"scn(
airport name="Foo Field" lat=41.5 lon=-87.5 elev=200
runway lat=41.5 lon=-87.5 elev=200 heading=90 length=5000 width=150 number=9
vor ident=FOO name="FOO" lat=41.6 lon=-87.6 freq=108.30
ils ident=IFOO name="FOO" lat=41.5 lon=-87.48 elev=200 freq=110.55 course=90
ndb ident=FO name="FOOTS" lat=41.4 lon=-87.4 freq=353.5
marker type=outer lat=41.5 lon=-87.6
atis lat=41.5 lon=-87.5 freq=118.25
)scn";

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Loads and counts the file both ways; the whole point is that this returns.
FacilityDatabase& LoadBoth(FacilityDatabase& db, const std::vector<std::uint8_t>& bytes,
                           const std::string& name) {
  const std::string path = test_support::WriteBytes(bytes, name);
  db.LoadFiles({path}, 0x17FF, test_support::TempDir());
  CountDetails(path);
  db.MagneticVariation(41.5, -87.5);
  return db;
}

TEST(BadInput, TruncatedFilesLoadWhatTheyHold) {
  const std::vector<std::uint8_t> whole = test_support::CompileText(kSample);
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{128},
                             std::size_t{140}, whole.size() / 2, whole.size() - 1}) {
    std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    FacilityDatabase db;
    LoadBoth(db, part, "truncated.bgl");
    EXPECT_LE(db.vorCount + db.ilsCount + db.ndbCount + db.airportCount + db.runwayCount, 5)
        << length;
  }
}

TEST(BadInput, SectionOffsetsBeyondTheFileOrNegativeAreEmpty) {
  const std::vector<std::uint8_t> whole = test_support::CompileText(kSample);
  for (int at : {0x12, 0x3A, 0x42, 0x4A, 0x4E, 0x66, 0x6E}) {
    for (std::uint32_t offset : {0x7FFFFFF0u, 0xFFFFFF00u, static_cast<std::uint32_t>(whole.size())}) {
      std::vector<std::uint8_t> bytes = whole;
      PutU32(bytes, static_cast<std::size_t>(at), offset);
      FacilityDatabase db;
      LoadBoth(db, bytes, "offsets.bgl");
      EXPECT_LE(db.airportCount, 1) << std::hex << at << " " << offset;
    }
  }
}

TEST(BadInput, TablesThatPointIntoThemselvesEnd) {
  const std::vector<std::uint8_t> whole = test_support::CompileText(kSample);
  const std::uint32_t vor = GetU32(whole, 0x12);
  const std::uint32_t ndb = GetU32(whole, 0x4E);
  const std::uint32_t airports = GetU32(whole, 0x42);
  ASSERT_TRUE(vor && ndb && airports);

  std::vector<std::uint8_t> bytes = whole;
  // Every VOR group lists its own group table as its records.
  for (std::size_t entry = vor; bytes[entry] == 1; entry += 5) {
    const std::uint32_t table = GetU32(bytes, entry + 1);
    if (table == 0) continue;
    for (std::size_t group = vor + table; bytes[group] == 0x15; group += 9) {
      PutU32(bytes, group + 5, table);
    }
  }
  // The NDB group entry lists its own group table as its records.
  PutU32(bytes, ndb + 5, 0);
  // The airport index steps onto itself.
  bytes[airports + 1] = 0;
  bytes[airports + 2] = 0;
  FacilityDatabase db;
  LoadBoth(db, bytes, "loops.bgl");
  EXPECT_EQ(db.vorCount, 0);
  EXPECT_EQ(db.ndbCount, 0);
  EXPECT_LE(db.airportCount, 1);
}

TEST(BadInput, SharedGroupsCannotMultiplyTheWork) {
  // A VOR section of 20000 channels that all list the same group of 200 stations would visit
  // four million records; the reader stops at what the file's size allows.
  std::vector<std::uint8_t> bytes(128, 0);
  const std::size_t section = bytes.size();
  PutU32(bytes, 0x12, static_cast<std::uint32_t>(section));
  const std::size_t channels = 20000;
  bytes.resize(section + channels * 5 + 5, 0);
  const std::size_t groups = bytes.size();
  for (std::size_t k = 0; k < channels; ++k) {
    bytes[section + k * 5] = 1;
    PutU32(bytes, section + k * 5 + 1, static_cast<std::uint32_t>(groups - section));
  }
  bytes.resize(groups + 18, 0);
  bytes[groups] = 0x15;
  PutU32(bytes, groups + 5, static_cast<std::uint32_t>(bytes.size() - section));
  for (int i = 0; i < 200; ++i) {
    std::vector<std::uint8_t> vor(44, ' ');
    vor[0] = 4;
    vor[1] = 40;
    for (int j = 2; j < 15; ++j) vor[j] = 0;
    bytes.insert(bytes.end(), vor.begin(), vor.end());
  }
  bytes.push_back(0);
  FacilityDatabase db;
  LoadBoth(db, bytes, "shared.bgl");
  EXPECT_GT(db.vorCount, 0);
  EXPECT_LE(db.vorCount, static_cast<std::int32_t>(bytes.size() / 44));
}

TEST(BadInput, AirportNameWithoutNulIsBounded) {
  std::vector<std::uint8_t> bytes(128, 0);
  const std::size_t section = bytes.size();
  PutU32(bytes, 0x42, static_cast<std::uint32_t>(section));
  bytes.resize(section + 16, 0);
  bytes[section] = 1;  // index entry: marker, step 8, records at offset 16
  bytes[section + 1] = 8;
  PutU32(bytes, section + 3, 16);
  std::vector<std::uint8_t> record(0x1B, 0);
  record[0] = 3;
  record[1] = 0xFF;  // length 0x7FFF, far past the end
  record[2] = 0x7F;
  bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.insert(bytes.end(), 5000, 'A');
  FacilityDatabase db;
  LoadBoth(db, bytes, "noname.bgl");
  ASSERT_EQ(db.airportCount, 1);
  EXPECT_LE(db.airportList[0]->name.size(), 255u);
  EXPECT_EQ(db.airportList[0]->name.find_first_not_of('A'), std::string::npos);
}

TEST(BadInput, RunwayScanEndBeyondTheFileStopsAtTheFile) {
  std::vector<std::uint8_t> bytes = test_support::CompileText(kSample);
  PutU32(bytes, 0x42, 0x7FFFFFF0);  // the airport section would end the scan
  FacilityDatabase db;
  db.LoadFiles({test_support::WriteBytes(bytes, "scanend.bgl")}, kLoadRunways);
  EXPECT_EQ(db.runwayCount, 0);  // found, then dropped for want of an airport
  EXPECT_EQ(CountDetails(test_support::WriteBytes(bytes, "scanend2.bgl")).counts.runway, 1);
}

}  // namespace
