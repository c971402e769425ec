// The atlas: which airports, in what order, and which pages each brings.
#include <gtest/gtest.h>

#include <string>

#include "atlas/atlas.h"
#include "platform/recording/recording_surface.h"
#include "scenery_fixture.h"

namespace {

using atlas::PageKind;

// Two ILS ends at one field, one field without an identifier, one outside the area.
constexpr const char* kScenery = R"scn(
airport name="Zulu Field [KZZZ]" lat=41.0 lon=-88.0 elev=200
runway lat=41.0 lon=-88.0 elev=200 heading=90 length=6000 width=150 number=9
ils ident=IZZE name=E lat=41.0 lon=-87.975 elev=200 freq=110.10 course=90
ils ident=IZZW name=W lat=41.0 lon=-88.025 elev=200 freq=110.30 course=270
airport name="Alpha Field [KAAA]" lat=41.5 lon=-88.5 elev=250
airport name="Meadow Strip" lat=41.2 lon=-88.2 elev=300
airport name="Far Away [KFAR]" lat=45.0 lon=-95.0 elev=400
)scn";

struct AtlasTest : ::testing::Test {
  void SetUp() override {
    // The scenery text goes through a real file and the normal loader, so these tests also depend
    // on the parser accepting every line above.
    db.LoadFiles({test_support::WriteScenery(kScenery, "atlas.bgl")}, scenery::kDefaultLoadFlags);
    // A failed assertion in SetUp keeps the test body from running, so a loading problem shows up
    // here and not as odd page counts later.
    ASSERT_EQ(db.airportCount, 4);
  }
  scenery::FacilityDatabase db;
  // Latitude and longitude of one corner, then of the opposite one. Far Away, at 45 and -95, lies
  // outside on both axes.
  atlas::Area chicago{40.0, -90.0, 43.0, -86.0};
};

TEST_F(AtlasTest, AirportsOfTheAreaByIdentifierThenNameEachWithItsPlates) {
  const atlas::AtlasContents book = atlas::BuildAtlas(db, chicago);
  ASSERT_EQ(book.index.size(), 3u);
  EXPECT_EQ(book.index[0].ident, "KAAA");
  EXPECT_EQ(book.index[1].ident, "KZZZ");
  EXPECT_EQ(book.index[2].name, "Meadow Strip");  // no identifier: after the others

  ASSERT_EQ(book.pages.size(), 6u);  // index, KAAA, KZZZ and its two plates, the strip
  EXPECT_EQ(book.pages[0].kind, PageKind::Index);
  EXPECT_EQ(book.pages[1].kind, PageKind::Diagram);
  // Entry 2 is the diagram of KZZZ and entry 3 its first plate; both refer to the same airport.
  EXPECT_EQ(book.pages[2].airport, book.pages[3].airport);
  EXPECT_EQ(book.pages[3].kind, PageKind::Plate);
  EXPECT_TRUE(book.pages[3].end1);
  EXPECT_EQ(book.pages[4].kind, PageKind::Plate);
  EXPECT_FALSE(book.pages[4].end1);
  EXPECT_EQ(scenery::ToString(book.pages[4].ils->ident), "IZZW");
  // The diagram is pages[2], hence page 3. KAAA has no ILS and takes up page 2 alone.
  EXPECT_EQ(book.index[1].page, 3);  // 1-based page of its diagram
  EXPECT_EQ(book.index[1].plates, 2);
  EXPECT_EQ(book.index[2].page, 6);
}

TEST_F(AtlasTest, IndexPageListsEveryAirportWithItsPage) {
  // A default area sets no limit: Far Away is listed too, which makes four lines.
  const atlas::AtlasContents book = atlas::BuildAtlas(db, {});
  EXPECT_EQ(book.index.size(), 4u);
  platform::recording::RecordingSurface surface;
  atlas::PaintIndexPage(surface, book, 0);
  std::vector<std::string> texts;
  for (const auto& call : surface.Calls()) {
    if (call.op == platform::recording::Op::TextOut) texts.push_back(call.text);
  }
  EXPECT_EQ(texts.front(), "Airports");
  for (const atlas::IndexLine& line : book.index) {
    // The search compares whole strings, so a page number has to be drawn by a text call of its
    // own, not joined to the name.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(line.page)), texts.end()) << line.name;
    EXPECT_NE(std::find(texts.begin(), texts.end(), line.name), texts.end());
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2 plates"), texts.end());
}

TEST_F(AtlasTest, EmptyAreaStillHasAnIndexPage) {
  // None of the four airports lies between 0 and 1 degrees.
  const atlas::AtlasContents book = atlas::BuildAtlas(db, {0.0, 0.0, 1.0, 1.0});
  ASSERT_EQ(book.pages.size(), 1u);
  EXPECT_EQ(book.pages[0].kind, PageKind::Index);
  EXPECT_TRUE(book.index.empty());
}

}  // namespace
