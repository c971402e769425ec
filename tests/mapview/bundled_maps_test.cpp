// The base maps the program ships, as built into the build tree: every region named, and the
// land and lakes filled at the full page of every projection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "basemap/map_check.h"
#include "map_fixture.h"

namespace {

using namespace mapview_test;

std::string Bundled(const std::string& name) { return PELMAR_TEST_BINARY_DIR "/data/maps/" + name; }

const platform::Colour kYellow{255, 255, 0};
const platform::Colour kCyan{0, 255, 255};

// The box around some calls' points (logical units).
struct Box {
  int west = 1 << 30, east = -(1 << 30), south = 1 << 30, north = -(1 << 30);
  void Add(const Point& p) {
    west = std::min(west, p.x), east = std::max(east, p.x);
    south = std::min(south, p.y), north = std::max(north, p.y);
  }
  int Width() const { return east - west; }
  int Height() const { return north - south; }
};

// Filled polygons of one brush colour and the box around them.
struct Fills {
  int polygons = 0;
  Box box;
};

Fills FillsOf(const RecordingSurface& surface, platform::Colour colour) {
  Fills fills;
  for (const Call& call : surface.CallsOf(Op::Polygon)) {
    if (call.brush.colour != colour || call.points.size() < 3) continue;
    ++fills.polygons;
    for (const Point& p : call.points) fills.box.Add(p);
  }
  return fills;
}

// The box around every outline drawn, lines and fills.
Box Drawn(const RecordingSurface& surface) {
  Box box;
  for (Op op : {Op::Polygon, Op::Polyline})
    for (const Call& call : surface.CallsOf(op))
      for (const Point& p : call.points) box.Add(p);
  return box;
}

class BundledMapTest : public testing::TestWithParam<std::string> {};

TEST_P(BundledMapTest, IsAMapAndEveryRegionHasAName) {
  basemap::MapContents contents;
  const auto result = basemap::ReadCheckedMapRegions(Bundled(GetParam()), contents);
  ASSERT_TRUE(result.ok) << result.message;
  int regions = 0, nameless = 0;
  for (const basemap::MapRegion* r = contents.firstRegion.get(); r != nullptr; r = r->next.get()) {
    ++regions;
    if (r->Name().find_first_not_of(' ') == std::string::npos) ++nameless;
  }
  EXPECT_GT(regions, 1000);
  EXPECT_EQ(nameless, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, BundledMapTest, testing::Values("usa.map", "world.map"),
                         [](const auto& param) {
                           return param.param.substr(0, param.param.find('.'));
                         });

// The US map's fills need its full page finer than 1:25,500,000 (minZoom 255) in every
// projection with the default parameters; the yellow of the land must also cover the page,
// not lie beside it.
class UsaFullPageTest : public testing::TestWithParam<std::int16_t> {};

TEST_P(UsaFullPageTest, LandAndLakesAreFilled) {
  MapFixture fixture;
  ASSERT_TRUE(fixture.document.OnOpenDocument(Bundled("usa.map")).ok);
  fixture.view = std::make_unique<mapview::CMapView>(
      fixture.window, fixture.document,
      mapview::MapViewContext{fixture.db, fixture.settings, fixture.aircraft, nullptr,
                              &fixture.memory, &fixture.route});
  fixture.view->OnInitialUpdate(false, [&](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice choice = defaults;
    choice.kind = GetParam();
    return choice;
  });
  const mapview::CMapView& view = *fixture.view;
  ASSERT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_LT(view.FullPageScale(), 255 * view.ScaleStep());
  const auto surface = fixture.Paint();
  const Fills land = FillsOf(*surface, kYellow);
  const Fills lakes = FillsOf(*surface, kCyan);
  // The continent (under the US land) and the islands, spanning the map; the Great Lakes and more.
  EXPECT_GE(land.polygons, 10);
  const Box all = Drawn(*surface);
  EXPECT_GE(land.box.Width(), all.Width() * 9 / 10);
  EXPECT_GE(land.box.Height(), all.Height() * 9 / 10);
  EXPECT_GE(lakes.polygons, 5);
}

INSTANTIATE_TEST_SUITE_P(Projections, UsaFullPageTest, testing::Range<std::int16_t>(0, 7),
                         [](const auto& param) { return "kind" + std::to_string(param.param); });

}  // namespace
