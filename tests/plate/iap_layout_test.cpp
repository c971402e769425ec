// The plan view's layout: its contents clipped to its frame, the labels kept inside it, and the
// localizer's label and the course numbers kept off the VOR roses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "geo/navigation.h"
#include "plate/iap_view.h"
#include "plate/plate_painters.h"
#include "platform/recording/recording_surface.h"
#include "plate_fixture.h"

namespace {

using platform::recording::Call;
using platform::recording::Op;
using platform::recording::RecordingSurface;
using plate_test::PlateFixture;

std::unique_ptr<RecordingSurface> Paint(plate::CIAPView& view) {
  auto surface = std::make_unique<RecordingSurface>();
  view.OnPrepareSurface(*surface);
  view.OnDraw(*surface);
  return surface;
}

double DistanceToSegment(platform::Point c, platform::Point a, platform::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0.0 ? 0.0 : std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

double DistanceToBox(platform::Point c, platform::Point corner1, platform::Point corner2) {
  const int left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  const int bottom = std::min(corner1.y, corner2.y), top = std::max(corner1.y, corner2.y);
  return std::hypot(c.x - std::clamp(c.x, left, right), c.y - std::clamp(c.y, bottom, top));
}

// Everything of the plan view is drawn under the clip of its frame, and nothing else is: the
// title block before it, the profile after it.
TEST(PlateLayout, ThePlanViewIsClippedToItsFrame) {
  PlateFixture fixture(90.0, 600);
  fixture.AddVor(0.0, 0.0);
  plate::CIAPView view = fixture.Open();
  const auto surface = Paint(view);
  const std::vector<Call>& calls = surface->Calls();
  std::vector<std::size_t> clips, clears;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op == Op::IntersectClip) clips.push_back(i);
    if (calls[i].op == Op::ClearClip) clears.push_back(i);
  }
  ASSERT_EQ(clips.size(), 1u);
  ASSERT_EQ(clears.size(), 1u);
  ASSERT_LT(clips[0], clears[0]);
  const platform::LogicalBox inside = plate::CIAPView::PlanViewInside();
  EXPECT_EQ(calls[clips[0]].points[0], (platform::Point{inside.left, inside.top}));
  EXPECT_EQ(calls[clips[0]].points[1], (platform::Point{inside.right, inside.bottom}));
  // The frame lies inside the page frame (250..7750, -1000..-7000) by half its line.
  EXPECT_EQ(inside, (platform::LogicalBox{260, -1010, 7740, -6990}));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const bool clipped = i > clips[0] && i < clears[0];
    if (calls[i].op != Op::TextOut) continue;
    // Title texts stand above the frame, profile texts below the separator: never clipped.
    const int y = calls[i].points[0].y;
    if (y > -1000 || y < -7000) {
      EXPECT_FALSE(clipped) << calls[i].text;
    }
  }
}

// A VOR at the airport's reference point, which lies off the runway where the localizer's
// label usually goes (ahead and to the left of the localizer, 2.3 NM away, its rose 2 NM
// wide), and one far to the north whose rose the frame cuts: the far one's label turns to stand
// whole inside the frame, and the localizer's label and the course numbers keep off the near
// one's rose.
TEST(PlateLayout, LabelsStayInsideTheFrameAndOffTheRoses) {
  for (double course : {90.0, 220.0}) {
    // Where the frame's top edge lies above the plan's centre, from a plate without the VORs.
    geo::LatLon top;
    {
      PlateFixture probe(course, 600);
      plate::CIAPView view = probe.Open();
      const platform::Point centre = view.PlanPoint(view.PlanCenter().lat, view.PlanCenter().lon);
      top = view.PagePointPosition({centre.x, plate::CIAPView::PlanViewInside().top - 100});
    }
    PlateFixture fixture(course, 600);
    const geo::LatLon antenna{fixture.ils->latMicroDeg * 1e-6, fixture.ils->lonMicroDeg * 1e-6};
    const geo::LatLon field = geo::RhumbDestination(antenna.lat, antenna.lon, std::fmod(course + 315.0, 360.0), 2.3);
    fixture.airport->latMicroDeg = PlateFixture::Micro(field.lat);
    fixture.airport->lonMicroDeg = PlateFixture::Micro(field.lon);
    scenery::VorRecord vor;
    vor.frequency = 11030;
    vor.latMicroDeg = fixture.airport->latMicroDeg;
    vor.lonMicroDeg = fixture.airport->lonMicroDeg;
    scenery::SetText(vor.ident, "FLD");
    fixture.db.AddVor(vor);
    scenery::VorRecord far = vor;
    far.latMicroDeg = PlateFixture::Micro(top.lat);
    far.lonMicroDeg = PlateFixture::Micro(top.lon);
    scenery::SetText(far.ident, "FAR");
    fixture.db.AddVor(far);
    plate::CIAPView view = fixture.Open();
    ASSERT_EQ(view.VorCount(), 2) << course;
    const platform::Point rose = view.PlanPoint(field.lat, field.lon);
    const double radius = 2.0 * view.PlanUnitsPerNm();  // the rose's radius
    // The course numbers stand in the gaps c..d and f..e of the course line.
    const plate::ProcedurePoints& p = view.Procedure();
    EXPECT_GE(DistanceToSegment(rose, p.c, p.d), radius) << course;
    EXPECT_GE(DistanceToSegment(rose, p.f, p.e), radius) << course;
    // The localizer's label is the last rounded box of the plan view.
    const auto surface = Paint(view);
    const std::vector<Call> boxes = surface->CallsOf(Op::RoundRect);
    ASSERT_FALSE(boxes.empty());
    const Call& localizer = boxes.back();
    EXPECT_GE(DistanceToBox(rose, localizer.points[0], localizer.points[1]), radius) << course;
    const platform::LogicalBox inside = plate::CIAPView::PlanViewInside();
    for (const Call& box : boxes) {
      for (const platform::Point& corner : {box.points[0], box.points[1]}) {
        EXPECT_TRUE(corner.x >= inside.left && corner.x <= inside.right && corner.y <= inside.top &&
                    corner.y >= inside.bottom)
            << course << " " << corner.x << "," << corner.y;
      }
    }
  }
}

}  // namespace
