/*
 * Drives the airport diagram view through its commands, keys and mouse clicks and checks the state
 * it reports back. A fixture supplies the facility database, the settings and a recording window.
 * Runways and ILS records go in before MakeView, because the view fits its scale and finds out
 * which layers exist at that moment. Commands and keys then change scale, origin or layers, while
 * a click returns a ClickAction naming what was hit. Page y grows upward, so points lower on the
 * page have more negative values.
 */
#include <gtest/gtest.h>

#include "airport_fixture.h"

namespace airport_test {
namespace {

using airport::ClickAction;

// With no runways the view starts at 2500 and a zoom step is 100, so zooming out gives 2600.
TEST(AirportInteraction, ZoomStepsStopAtOneHundred) {
  AirportFixture f;
  auto view = f.MakeView();
  view->OnCommand(airport::kCmdZoomOut);
  EXPECT_EQ(view->Scale(), 2600);
  EXPECT_EQ(f.window.statusPanes[0], "1:2600");
  view->SetScale(100);
  // The key counts as handled even at the lower limit, where the scale stays at 100. A character
  // the view doesn't use returns false instead.
  EXPECT_TRUE(view->OnChar('+'));
  EXPECT_EQ(view->Scale(), 100);
  EXPECT_TRUE(view->OnChar('_'));
  EXPECT_EQ(view->Scale(), 200);
  EXPECT_FALSE(view->OnChar('x'));
  // Zero is refused and leaves 200 in place, while 1234 is taken as it is, without rounding to a
  // step of 100. Full page then returns to the fitted scale, not to the last one used.
  view->OnCommand(airport::kCmdZoomTo, 0);
  EXPECT_EQ(view->Scale(), 200);
  view->OnCommand(airport::kCmdZoomTo, 1234);
  EXPECT_EQ(view->Scale(), 1234);
  view->OnCommand(airport::kCmdFullPage);
  EXPECT_EQ(view->Scale(), 2500);
}

TEST(AirportInteraction, LocalizerWithoutGlideSlopeTogglesAlone) {
  AirportFixture f;
  f.AddIls(f.AddRunway(900, 9), 1, 11030, scenery::kFlagLocalizer, 41.0, -87.0);
  auto view = f.MakeView();
  // The combined command needs both transmitters. With a localizer alone it is disabled, while the
  // localizer's own command still works.
  EXPECT_FALSE(view->OnUpdateCommand(airport::kCmdBothIls).enabled);
  EXPECT_FALSE(view->OnUpdateCommand(airport::kCmdGlideSlope).enabled);
  EXPECT_TRUE(view->OnUpdateCommand(airport::kCmdLocalizer).checked);
  view->OnCommand(airport::kCmdLocalizer);
  EXPECT_FALSE(view->ShowLocalizer());
  EXPECT_FALSE(view->OnUpdateCommand(airport::kCmdLocalizer).checked);
}

TEST(AirportInteraction, BothSwitchesBothLayers) {
  AirportFixture f;
  f.AddIls(f.AddRunway(900, 9), 1, 11030, scenery::kFlagLocalizer | scenery::kFlagGlideSlope, 41.0, -87.0);
  auto view = f.MakeView();
  // The menu text names what the command will do next, so it reads "Both Off" while both layers
  // are showing.
  EXPECT_EQ(view->OnUpdateCommand(airport::kCmdBothIls).text, "Both Off\tCtrl+B");
  view->OnCommand(airport::kCmdBothIls);
  EXPECT_FALSE(view->ShowLocalizer() || view->ShowGlideSlope());
  EXPECT_EQ(view->OnUpdateCommand(airport::kCmdBothIls).text, "Both On\tCtrl+B");
  view->OnCommand(airport::kCmdBothIls);
  EXPECT_TRUE(view->ShowLocalizer() && view->ShowGlideSlope());
}

TEST(AirportInteraction, ShiftArrowsMoveTheDrawing) {
  AirportFixture f;
  auto view = f.MakeView();
  EXPECT_TRUE(view->OnKeyDown(airport::DiagramKey::Right, true));
  // The origin starts at (4000, 4500) and a shifted arrow moves it by 100. OriginY is measured
  // down the page, so Down raises it to 4600. Without Shift the key is left unhandled and nothing
  // moves.
  EXPECT_EQ(view->OriginX(), 4100);
  EXPECT_TRUE(view->OnKeyDown(airport::DiagramKey::Down, true));
  EXPECT_EQ(view->OriginY(), 4600);
  EXPECT_FALSE(view->OnKeyDown(airport::DiagramKey::Right, false));
  EXPECT_EQ(view->OriginX(), 4100);
}

TEST(AirportInteraction, ScaleChangesKeepTheMovedDrawingAndClearTheLastPane) {
  AirportFixture f;
  f.AddRunway(3600, 36);
  auto view = f.MakeView();
  view->OnKeyDown(airport::DiagramKey::Left, true);
  view->OnKeyDown(airport::DiagramKey::Up, true);
  for (const int command : {airport::kCmdZoomIn, airport::kCmdZoomOut, airport::kCmdFullPage}) {
    // A stale text is planted before each command, so every one of the three has to clear the pane
    // itself. The origin must stay at the moved (3900, 4400), even for the full page command.
    f.window.statusPanes[3] = "stale";
    view->OnCommand(command);
    EXPECT_EQ(view->OriginX(), 3900) << command;
    EXPECT_EQ(view->OriginY(), 4400) << command;
    EXPECT_EQ(f.window.statusPanes[3], "") << command;
    EXPECT_EQ(f.window.statusPanes[0], "1:" + std::to_string(view->Scale())) << command;
  }
}

TEST(AirportInteraction, PointerPositionInvertsThePositionMapping) {
  AirportFixture f;
  f.AddRunway(3600, 36);
  auto view = f.MakeView();
  // A foot is 1000 / scale units, so 1000 ft at scale 800 is 1250 units. The y is that of the page
  // centre, which is why the latitude must come back as 41.0. The way back allows one unit because
  // page points are whole numbers.
  const geo::LatLon p = view->PageToPosition({4000 + 1250, -4500});  // 1000 ft east at scale 800
  EXPECT_NEAR(p.lat, 41.0, 1e-6);
  const Point back = view->PositionToPage(p.lat, p.lon);
  EXPECT_NEAR(back.x, 5250, 1);
  EXPECT_NEAR(back.y, -4500, 1);
}

TEST(AirportInteraction, ClickNearLocalizerOpensTheNavigationAidUnlessHidden) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  scenery::IlsRecord& ils = f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.0);
  auto view = f.MakeView();
  const Point loc = view->PositionToPage(41.0, -87.0);
  // Thirty units lie inside the symbol's radius of 40. The point is also on the runway, since the
  // localizer sits at the runway's centre and the offset runs along it. The transmitter therefore
  // wins while its layer shows, and the runway answers once it is hidden.
  ClickAction a = view->OnLButtonDown({loc.x + 30, loc.y}, false);
  EXPECT_EQ(a.kind, ClickAction::Kind::NavigationAid);
  EXPECT_EQ(a.ils, &ils);
  EXPECT_EQ(a.navaidKind, 2);
  view->SetLayers({.approach = true, .displaced = true});
  a = view->OnLButtonDown({loc.x + 30, loc.y}, false);
  EXPECT_EQ(a.kind, ClickAction::Kind::RunwayDialog);
  EXPECT_EQ(a.runway, &r);
}

TEST(AirportInteraction, GlideSlopeIsHitOnlyWhereTheLocalizerIsNot) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  scenery::IlsRecord& ils =
      f.AddIls(r, 1, 11030, scenery::kFlagLocalizer | scenery::kFlagGlideSlope, 41.0, -87.02);
  // Positions are stored in millionths of a degree. The glide slope is put 0.021 degrees east of
  // the localizer, so a click on one can't reach the other.
  ils.gsLatMicroDeg = 41'000'000;
  ils.gsLonMicroDeg = -86'999'000;
  auto view = f.MakeView();
  const Point gs = view->PositionToPage(41.0, -86.999);
  ClickAction a = view->OnLButtonDown({gs.x, gs.y + 40}, false);
  EXPECT_EQ(a.kind, ClickAction::Kind::NavigationAid);
  EXPECT_EQ(a.navaidKind, 7);
  // Just beyond the symbol's 40 units the click falls on the runway beneath.
  a = view->OnLButtonDown({gs.x, gs.y + 41}, false);
  EXPECT_EQ(a.kind, ClickAction::Kind::RunwayDialog);
  // Naming just the localizer switches the glide slope layer off, and a click on the symbol's very
  // centre goes through to the runway.
  view->SetLayers({.localizer = true});
  a = view->OnLButtonDown({gs.x, gs.y}, false);
  EXPECT_EQ(a.kind, ClickAction::Kind::RunwayDialog);
}

TEST(AirportInteraction, AnUnlabelledRunwayAnswersNoClick) {
  AirportFixture f;
  f.airport->loadOptions = airport::kLoadNoLabel;
  scenery::RunwayRecord& r = f.AddRunway(900, 0);
  f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.02);
  auto view = f.MakeView();
  const Point c = view->PositionToPage(41.0, -87.0);
  // End 1 has an ILS and the click is on its half, so a numbered runway would offer its plate with
  // Shift and its dialog without. The localizer lies far to the west and can't be what is hit.
  for (const bool shift : {false, true})
    EXPECT_EQ(view->OnLButtonDown({c.x - 100, c.y}, shift).kind, ClickAction::Kind::None) << shift;
}

TEST(AirportInteraction, ShiftClickOnEndOneHalfOpensItsPlate) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  f.AddIls(r, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.02);
  auto view = f.MakeView();
  const Point c = view->PositionToPage(41.0, -87.0);
  // Turns 1000 ft into page units at the fitted scale. Along the runway that stays within the 2500
  // ft on either side of the centre, but across it the point is far outside the 100 ft width.
  const int unitsPer1000Ft = 1000 * 1000 / view->Scale();
  ClickAction a = view->OnLButtonDown({c.x - unitsPer1000Ft, c.y}, true);  // west half: end 1 of runway 9
  EXPECT_EQ(a.kind, ClickAction::Kind::ApproachPlate);
  EXPECT_EQ(a.end, 1);
  // Without an ILS at the clicked end there is no plate to open, so Shift falls back to the runway
  // dialog.
  a = view->OnLButtonDown({c.x + unitsPer1000Ft, c.y}, true);  // end 2 has no ILS
  EXPECT_EQ(a.kind, ClickAction::Kind::RunwayDialog);
  a = view->OnLButtonDown({c.x, c.y + unitsPer1000Ft}, false);  // 1000 ft to the side
  EXPECT_EQ(a.kind, ClickAction::Kind::None);
}

}  // namespace
}  // namespace airport_test
