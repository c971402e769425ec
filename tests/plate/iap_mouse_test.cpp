// The plate beside its keys: the middle-button drag, the wheel a tenth of the window, and
// Ctrl+wheel looking at the page larger about the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "plate/iap_view.h"
#include "plate_fixture.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"

namespace {

using plate_test::PlateFixture;
using platform::Point;

// The page point (0.001 inch) under a client pixel, on the fixture's 96-dpi screen seen
// `magnification` times larger.
Point PageAt(const plate::CIAPView& view, Point pointer, double magnification) {
  platform::recording::RecordingSurface probe({320, 240}, static_cast<int>(96 * magnification), false);
  view.OnPrepareSurface(probe);
  return probe.DeviceToLogical({pointer.x + view.ScrollPosition().x, pointer.y + view.ScrollPosition().y});
}

TEST(PlateMouse, MiddleDragAndWheelMoveThePage) {
  PlateFixture fixture(90.0, 600);
  fixture.window.SetClientSize({300, 200});
  plate::CIAPView view = fixture.Open();
  view.OnMButtonDown({200, 150});
  view.OnMouseMove({170, 100});
  view.OnMButtonUp();
  EXPECT_EQ(view.ScrollPosition(), (Point{30, 50}));
  view.OnMouseMove({100, 100});  // released: the page stays
  EXPECT_EQ(view.ScrollPosition(), (Point{30, 50}));
  view.OnMouseWheel(-2, false);
  EXPECT_EQ(view.ScrollPosition(), (Point{30, 90}));
  view.OnMouseWheel(1, true);
  EXPECT_EQ(view.ScrollPosition(), (Point{0, 90}));
}

TEST(PlateMouse, CtrlWheelMagnifiesAboutThePointer) {
  const struct {
    int notches;
    double expected;
  } cases[] = {{1, 1.25}, {3, 2.0}, {20, 8.0}, {-1, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notches);
    PlateFixture fixture(90.0, 600);
    fixture.window.SetClientSize({300, 200});
    plate::CIAPView view = fixture.Open();
    view.OnKeyDown(plate::PlateKey::PageDown);
    const Point pointer{120, 80};
    const Point before = PageAt(view, pointer, 1.0);
    view.OnZoomWheel(pointer, c.notches);
    EXPECT_EQ(view.Magnification(), c.expected);
    EXPECT_EQ(fixture.window.magnification, c.expected);
    // The page grows with it; the same page point stays under the pointer (within a pixel).
    EXPECT_NEAR(view.PageDevice().x, 768 * c.expected, 2);
    const Point after = PageAt(view, pointer, c.expected);
    EXPECT_LE(std::abs(after.x - before.x), 1000 / (96 * c.expected) + 1);
    EXPECT_LE(std::abs(after.y - before.y), 1000 / (96 * c.expected) + 1);
  }
}

}  // namespace
