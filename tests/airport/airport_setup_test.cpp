/*
 * Checks what the view works out when it is made: the fitted scale, the page origin, the map
 * centre, and which layers exist and start switched on. Records and settings are therefore filled
 * in before MakeView. A layer's Has value follows from the runways, while its Show value also
 * depends on the settings.
 */
#include <gtest/gtest.h>

#include "airport_fixture.h"

namespace airport_test {
namespace {

TEST(AirportSetup, SingleNorthSouthRunwayFitsAtScale800) {
  AirportFixture f;
  f.AddRunway(3600, 36);
  auto view = f.MakeView();
  // At 800 the 5000 ft runway takes up 6250 units of the page's height.
  EXPECT_EQ(view->FullScale(), 800);
  EXPECT_EQ(view->Scale(), 800);
  EXPECT_EQ(view->OriginX(), 4000);
  EXPECT_EQ(view->OriginY(), 4500);
  EXPECT_NEAR(view->CenterLat(), 41.0, 1e-9);
  EXPECT_NEAR(view->CenterLon(), -87.0, 1e-9);
  EXPECT_EQ(f.window.statusPanes[0], "1:800");
}

TEST(AirportSetup, WithoutRunwaysKeepsScale2500AndEveryToggleOff) {
  AirportFixture f;
  auto view = f.MakeView();
  EXPECT_EQ(view->FullScale(), 2500);
  EXPECT_FALSE(view->HasApproachItems() || view->HasDisplaced() || view->HasLocalizer() || view->HasGlideSlope());
  EXPECT_FALSE(view->ShowApproach() || view->ShowDisplaced() || view->ShowLocalizer() || view->ShowGlideSlope());
}

TEST(AirportSetup, ZeroLengthRunwaysFallBackToTheSmallestScale) {
  AirportFixture f;
  f.AddRunway(900, 9, 0, 0);
  auto view = f.MakeView();
  // With no length to fit, the scale ends at 100, the same limit that stops zooming in. Painting
  // must still get through.
  EXPECT_EQ(view->FullScale(), 100);
  EXPECT_FALSE(AirportFixture::Paint(*view).empty());
}

TEST(AirportSetup, MalsfAloneIsNoApproachItem) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  // Type 2 with strobes is tracked by a flag of its own. It counts neither as type 2 nor as an
  // approach item, so the approach layer starts off.
  r.approachLights1 = 2;
  r.strobes1 = 3;
  auto view = f.MakeView();
  EXPECT_FALSE(view->HasApproachItems());
  EXPECT_TRUE(view->MalsfPresent());
  EXPECT_FALSE(view->ApproachTypePresent(2));
  EXPECT_FALSE(view->ShowApproach());
}

TEST(AirportSetup, PresenceAndTogglesFollowTheRunwaysAndSettings) {
  AirportFixture f;
  // Turns the ILS layers off at the start. The localizer is still found, which is why HasLocalizer
  // and ShowLocalizer differ below.
  f.settings.diagramIls = 0;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  r.displaced2 = 300;
  r.thresholdLights1 = 4;
  r.lights = 2;
  f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.01);
  auto view = f.MakeView();
  EXPECT_TRUE(view->HasApproachItems());
  EXPECT_TRUE(view->ShowApproach());
  EXPECT_TRUE(view->HasDisplaced());
  EXPECT_TRUE(view->ShowDisplaced());
  EXPECT_TRUE(view->HasLocalizer());
  EXPECT_FALSE(view->HasGlideSlope());
  EXPECT_FALSE(view->ShowLocalizer());
  EXPECT_EQ(view->EdgeLightBits(), 2);
  EXPECT_EQ(view->ThresholdLightBits(), 4);
}

struct LightLengthCase {
  int type, flashers, feet;
};

TEST(AirportSetup, ApproachLightLayoutLengths) {
  AirportFixture f;
  auto view = f.MakeView();
  // Types 3 and 5 grow with their flashers: 1400 + 3 * 100 = 1700 and 1400 + 2 * 100 = 1600. Type
  // 2 stays at 1400 despite having three. Types 0, 9 and 10 have no length, whatever the flasher
  // count.
  const LightLengthCase cases[] = {{0, 0, 0},    {1, 4, 400},   {2, 3, 1400},  {3, 3, 1700}, {4, 0, 1400},
                                   {5, 2, 1600}, {6, 0, 2400},  {7, 0, 2400},  {8, 9, 1500}, {9, 0, 0},
                                   {10, 5, 0}};
  for (const LightLengthCase& c : cases)
    EXPECT_EQ(view->ApproachLightLength(c.type, c.flashers), c.feet) << "type " << c.type;
}

}  // namespace
}  // namespace airport_test
