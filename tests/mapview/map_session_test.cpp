#include <gtest/gtest.h>

#include <cstdlib>

#include "map_fixture.h"
#include "mapview/map_session.h"

namespace mapview_test {
namespace {

using mapview::MapSession;

TEST(MapSessionLine, WrittenThenReadGivesTheSameSession) {
  MapSession s;
  s.projection.kind = 2;
  s.projection.datum = 8;
  s.projection.stdLat1 = 33.25;
  s.projection.stdLat2 = 45.5;
  s.projection.midLat = 39.125;
  s.projection.midLon = -96.0;
  s.projection.measurement = 1;
  s.projection.mapMode = platform::MapMode::HighMetric;
  s.projection.grid = 1;
  s.metresPerUnit = 10;
  s.centreLatMicroDeg = 41880000;
  s.centreLonMicroDeg = -87630000;
  s.layers = {true, false, true, false, true, false};
  s.declutter = false;
  s.gridSpacing = 10;
  const std::string line = mapview::FormatMapSession(s);
  const auto back = mapview::ParseMapSession(line);
  ASSERT_TRUE(back.has_value()) << line;
  EXPECT_EQ(mapview::FormatMapSession(*back), line);
  EXPECT_EQ(back->projection.stdLat1, 33.25);
  EXPECT_EQ(back->projection.mapMode, platform::MapMode::HighMetric);
  EXPECT_EQ(back->centreLonMicroDeg, -87630000);
  EXPECT_TRUE(back->layers.ndb);
  EXPECT_FALSE(back->layers.vor);
  EXPECT_FALSE(back->declutter);
}

TEST(MapSessionLine, ALineThatIsNotOneIsNone) {
  const char* good = "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 10 20";
  ASSERT_TRUE(mapview::ParseMapSession(good).has_value());
  const char* bad[] = {
      "",
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000",                    // a part missing
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0",   // no window part
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 -1 0",  // a negative scroll
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 1 2 3 4;",  // one too many
      "9 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",   // no such kind
      "2 8 33 45 39 -96 0 6 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",   // twips
      "2 8 nan 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",
      "2 8 33 45 39 -96 0 3 0; 0 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",    // no scale
      "2 8 33 45 39 -96 0 3 0; 10 91000000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",   // beyond the pole
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 2 0 0 0 1 0; 800 600 0 0",   // a toggle of 2
      "2 8 33 45 39 -96 0 3 0; 10 41880000 -87630000; 1 1 1 0 0 0 1 99; 800 600 0 0",  // a grid of 49.5 degrees
      "2 8 33 45 39 -96 0 3 0; 10x 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",
      "2 8 33 45 39 -96 0 3 0 7; 10 41880000 -87630000; 1 1 1 0 0 0 1 0; 800 600 0 0",
  };
  for (const char* line : bad) EXPECT_FALSE(mapview::ParseMapSession(line).has_value()) << line;
}

TEST(MapSessionView, ASecondWindowTakesTheFirstOnesPlace) {
  MapFixture first, second;
  mapview::CMapView& view = first.Open(platform::MapMode::HighMetric, 1);
  view.OnSize(800, 600);
  view.CentreOn(40000000, -95000000, 20);
  view.Show({true, true, false, false, false, false});
  view.SetDeclutter(true);
  view.SetGridSpacing(2);
  const MapSession saved = mapview::CaptureSession(view);
  EXPECT_EQ(saved.metresPerUnit, 20);
  EXPECT_EQ(saved.projection.grid, 1);

  mapview::CMapView& again = second.Open(saved.projection.mapMode, saved.projection.grid);
  again.OnSize(800, 600);
  mapview::ApplySession(again, saved);
  EXPECT_EQ(again.MetresPerUnit(), 20);
  // The same window size: the very same scroll position.
  EXPECT_EQ(again.ScrollX(), view.ScrollX());
  EXPECT_EQ(again.ScrollY(), view.ScrollY());
  EXPECT_TRUE(again.Shown().airports && again.Shown().vor && !again.Shown().ndb);
  EXPECT_TRUE(again.Declutter());
  EXPECT_EQ(again.GridSpacing(), 2);
  const mapview::CMapView::MapPosition centre = again.WindowCentre();
  EXPECT_NEAR(centre.latitudeDeg, 40.0, 0.01);
  EXPECT_NEAR(centre.longitudeDeg, -95.0, 0.01);

  // A window of another size is centred on the same place instead, within a pixel.
  MapFixture third;
  mapview::CMapView& smaller = third.Open(saved.projection.mapMode, saved.projection.grid);
  smaller.OnSize(600, 400);
  mapview::ApplySession(smaller, saved);
  EXPECT_NEAR(smaller.WindowCentre().latitudeDeg, 40.0, 0.01);
  EXPECT_NEAR(smaller.WindowCentre().longitudeDeg, -95.0, 0.01);
}

}  // namespace
}  // namespace mapview_test
