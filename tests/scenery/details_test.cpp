// The per-file Details figures: counted like a load, but keeping nothing.
#include <gtest/gtest.h>

#include "scenery/details.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;

TEST(Details, CountsRecordsALoadWouldDrop) {
  const std::string path = test_support::WriteScenery(R"scn(
bounds north=45 south=0 east=-45 west=-90
scenery
airport name="A" lat=40 lon=-90 elev=100
airport name="A twin" lat=40.001 lon=-90 elev=100
runway lat=45 lon=-90 heading=0 length=3000 width=75 number=0
runway lat=45 lon=-90.5 heading=0 length=0 width=0 number=2
ils ident=IX name=X lat=30 lon=-80 freq=110.1 course=10
vor ident=V name=V lat=40 lon=-90 freq=113.0
ndb ident=N name="NDB ONE" lat=40 lon=-90 freq=300
ndb ident=L name="LOC (LOM)" lat=40 lon=-90 freq=301
ndb ident=M name="LOC (LMM)" lat=40 lon=-90 freq=302
atis lat=10 lon=10 freq=120
marker type=inner lat=0 lon=0
variation value=0
)scn",
                                                      "details.bgl");
  const DetailsReport r = CountDetails(path);
  ASSERT_TRUE(r.opened);
  // The duplicate airport, the lone ILS, ATIS and marker, and both runways (one unnumbered,
  // one with zero dimensions that only the looser test accepts) all count.
  EXPECT_EQ(r.counts.airport, 2);
  EXPECT_EQ(r.counts.runway, 2);
  EXPECT_EQ(r.counts.ils, 1);
  EXPECT_EQ(r.counts.vor, 1);
  EXPECT_EQ(r.counts.ndb, 1);
  EXPECT_EQ(r.counts.lom, 2);
  EXPECT_EQ(r.counts.atis, 1);
  EXPECT_EQ(r.counts.marker, 1);
  EXPECT_EQ(r.counts.variation, 1);
  EXPECT_EQ(r.memory.runway, 140);
  EXPECT_EQ(r.memory.lom, 116);
  EXPECT_EQ(r.memory.variation, static_cast<long>(path.size()) + 1);
  EXPECT_EQ(r.totalMemory, 2 * 42 + 140 + 90 + 62 + 58 + 116 + 20 + 18 + r.memory.variation);
  EXPECT_TRUE(r.scenery);
  // Chosen by its DOS name, that name's length counts, not the host path's.
  const std::string dosPath = "C:\\FLTSIM5\\SCENERY\\DETAILS.BGL";
  const DetailsReport chosen = CountDetails(path, dosPath);
  EXPECT_EQ(chosen.memory.variation, static_cast<long>(dosPath.size()) + 1);
  EXPECT_EQ(chosen.totalMemory, r.totalMemory - r.memory.variation + chosen.memory.variation);
  // Bounds a whole number of header units, so the texts are exact.
  EXPECT_EQ(r.fromLat, " 0\xB0 00' 00.00\" N");
  EXPECT_EQ(r.fromLon, "90\xB0 00' 00.00\" W");
  EXPECT_EQ(r.toLat, "45\xB0 00' 00.00\" N");
  EXPECT_EQ(r.toLon, "45\xB0 00' 00.00\" W");
}

TEST(Details, FileWithoutSceneryOrVariationAndAMissingFile) {
  const DetailsReport r =
      CountDetails(test_support::WriteScenery("vor ident=V name=V lat=40 lon=-90 freq=113.0\n", "plain.bgl"));
  EXPECT_FALSE(r.scenery);
  EXPECT_EQ(r.counts.variation, 0);
  EXPECT_EQ(r.memory.variation, 0);
  EXPECT_EQ(r.totalMemory, 62);
  EXPECT_FALSE(CountDetails(test_support::TempDir() + "/absent.bgl").opened);
}

}  // namespace
