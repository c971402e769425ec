// The mouse beside the modes: the middle-button drag, the wheel, Ctrl+wheel about the pointer
// and Fit Window.
#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"

namespace mapview_test {
namespace {

using mapview::MouseMode;

// The map at 20 metres per unit centred on 40 N 100 W, with room to scroll every way.
mapview::CMapView& OpenNear(MapFixture& f, std::int32_t metresPerUnit = 20) {
  f.Open();
  f.view->CentreOn(Micro(40.0), Micro(-100.0), metresPerUnit);
  return *f.view;
}

// Plane metres between what two pixels show (before and after a change of the view).
double PlaneGap(const mapview::CMapView::MapPosition& a, const mapview::CMapView::MapPosition& b) {
  return std::hypot(double(a.eastM) - b.eastM, double(a.northM) - b.northM);
}

// Metres of the plane one pixel covers at the view's scale.
double PixelMetres(const mapview::CMapView& view) { return view.MetresPerUnit() * view.UnitsPerPixel(); }

TEST(MiddleDrag, PansInEveryModeAndLeavesTheModeAlone) {
  for (const MouseMode mode : {MouseMode::None, MouseMode::Plot, MouseMode::Zoom, MouseMode::Markers}) {
    SCOPED_TRACE(static_cast<int>(mode));
    MapFixture f;
    mapview::CMapView& view = OpenNear(f);
    view.SetMouseMode(mode);
    view.OnSetCursor();
    const platform::StandardCursor modeCursor = f.window.cursors.back();
    const Point from{400, 500}, to{370, 480};
    const mapview::CMapView::MapPosition grabbed = view.DeviceToMap(from);
    const std::int32_t x = view.ScrollX(), y = view.ScrollY();
    f.window.scrolls.clear();
    view.OnMButtonDown(from);
    EXPECT_EQ(f.window.cursors.back(), platform::StandardCursor::Pan);
    view.OnMouseMove({385, 490});
    view.OnMouseMove(to);
    view.OnMButtonUp(to);
    EXPECT_EQ(f.window.cursors.back(), modeCursor);
    EXPECT_EQ(view.ScrollX() - x, 30);
    EXPECT_EQ(view.ScrollY() - y, 20);
    // The ground grabbed stays under the pointer; the window moved its contents, step by step.
    EXPECT_LE(PlaneGap(grabbed, view.DeviceToMap(to)), PixelMetres(view));
    ASSERT_EQ(f.window.scrolls.size(), 2u);
    EXPECT_EQ(f.window.scrolls[0], (Point{-15, -10}));
    // Nothing the left button does happened: no waypoint, no marker, the same mode.
    EXPECT_EQ(view.Mode(), mode);
    EXPECT_TRUE(f.route.Empty());
    EXPECT_EQ(view.MarkerCount(), 0);
    EXPECT_FALSE(view.Panning());
    // Once released, moving the pointer scrolls nothing.
    view.OnMouseMove({300, 300});
    EXPECT_EQ(view.ScrollX() - x, 30);
  }
}

TEST(MiddleDrag, StopsAtTheEdgeOfThePage) {
  MapFixture f;
  mapview::CMapView& view = f.Open();
  view.SetScale(view.FullPageScale() / 4);
  view.OnKeyDown(mapview::MapKey::Home, false);
  f.window.scrolls.clear();
  view.OnMButtonDown({100, 100});
  view.OnMouseMove({160, 130});  // drags the page right and down: already at its top-left
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
  EXPECT_TRUE(f.window.scrolls.empty());
  view.OnMouseMove({100, 100});  // back, and on past the start as far as the range allows
  view.OnMouseMove({100 - 20 * view.ScrollXMax(), 90});
  EXPECT_EQ(view.ScrollX(), view.ScrollXMax());
  EXPECT_EQ(view.ScrollY(), 40);  // the pointer went up 30 and 10 more
}

TEST(Wheel, ScrollsATenthOfTheWindowEachNotch) {
  // The fixture's window is 800 x 1000 pixels.
  const struct {
    int notches;
    bool sideways;
    int dx, dy;
  } cases[] = {
      {-1, false, 0, 100}, {1, false, 0, -100}, {-3, false, 0, 300},
      {-1, true, 80, 0},   {2, true, -160, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notches * (c.sideways ? 10 : 1));
    MapFixture f;
    mapview::CMapView& view = OpenNear(f, 10);
    const std::int32_t x = view.ScrollX(), y = view.ScrollY();
    const std::int32_t scale = view.MetresPerUnit();
    view.OnMouseWheel({200, 200}, c.notches, c.sideways, false);
    EXPECT_EQ(view.ScrollX() - x, c.dx);
    EXPECT_EQ(view.ScrollY() - y, c.dy);
    EXPECT_EQ(view.MetresPerUnit(), scale);
  }
}

TEST(CtrlWheel, ZoomsAStepPerNotchKeepingThePointUnderThePointer) {
  const struct {
    int notches;
    std::int32_t expected;
  } cases[] = {{1, 10}, {2, 5}, {-1, 40}};
  // Both page resolutions: on the 0.10 mm pages a unit is a third of a pixel.
  for (const platform::MapMode mode : {platform::MapMode::HighMetric, platform::MapMode::LowMetric})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.notches);
      MapFixture f;
      mapview::CMapView& view = f.Open(mode);
      for (const Point pointer : {Point{150, 220}, Point{700, 900}, Point{401, 333}}) {
        view.CentreOn(Micro(40.0), Micro(-100.0), 20);
        const mapview::CMapView::MapPosition before = view.DeviceToMap(pointer);
        view.OnMouseWheel(pointer, c.notches, false, true);
        EXPECT_EQ(view.MetresPerUnit(), c.expected);
        EXPECT_LE(PlaneGap(before, view.DeviceToMap(pointer)), PixelMetres(view));
        EXPECT_EQ(f.window.statusPanes[0], "1:" + std::to_string(std::int64_t{c.expected} * view.UnitsPerMetre()));
      }
    }
}

TEST(CtrlWheel, StopsAtOneMetreAndAtTheFullPage) {
  MapFixture f;
  mapview::CMapView& view = OpenNear(f, 1);
  const int paints = f.window.invalidateCount;
  view.OnMouseWheel({300, 300}, 1, false, true);
  EXPECT_EQ(view.MetresPerUnit(), 1);
  EXPECT_EQ(f.window.invalidateCount, paints);  // nothing changed, nothing repainted

  view.CentreOn(Micro(40.0), Micro(-100.0), view.FullPageScale() / 2);
  view.OnMouseWheel({300, 300}, -5, false, true);
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
}

TEST(FitWindow, TheWholeMapFillsTheWindow) {
  const platform::Size clients[] = {{800, 1000}, {1600, 400}, {300, 300}, {2400, 2400}};
  for (const platform::Size client : clients) {
    SCOPED_TRACE(std::to_string(client.cx) + "x" + std::to_string(client.cy));
    MapFixture f;
    mapview::CMapView& view = f.Open();
    view.OnSize(client.cx, client.cy);
    view.CentreOn(Micro(40.0), Micro(-100.0), 3);
    ASSERT_TRUE(view.OnCommand(mapview::kCmdFitWindow));
    const double wide = view.MapWidth() / double(view.MetresPerUnit()) / view.UnitsPerPixel();
    const double high = -view.MapHeight() / double(view.MetresPerUnit()) / view.UnitsPerPixel();
    EXPECT_LE(wide, client.cx + 1.0);
    EXPECT_LE(high, client.cy + 1.0);
    // One scale step coarser would leave the window's tighter direction part empty.
    const double s = view.MetresPerUnit();
    EXPECT_TRUE(wide * s / (s - 1) > client.cx || high * s / (s - 1) > client.cy);
    EXPECT_EQ(view.ScrollX(), 0);
    EXPECT_EQ(view.ScrollY(), 0);
    EXPECT_EQ(f.window.statusPanes[0], "1:" + std::to_string(std::int64_t{view.MetresPerUnit()} * 100000));
    // Full Page still means the page.
    view.OnCommand(mapview::kCmdFullPage);
    EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
  }
}

TEST(FitWindow, IsAlwaysEnabled) {
  MapFixture f;
  mapview::CMapView& view = f.Open();
  platform::CommandUi ui;
  ui.checked = true;
  ASSERT_TRUE(view.OnUpdateCommand(mapview::kCmdFitWindow, ui));
  EXPECT_TRUE(ui.enabled);
  EXPECT_FALSE(ui.checked);
}

}  // namespace
}  // namespace mapview_test
