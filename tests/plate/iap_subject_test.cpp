// What the plate does with a subject it cannot be set up for, and with ILS data short of what
// a full plate needs: nothing, or a plate of what there is.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "plate/iap_view.h"
#include "plate_fixture.h"
#include "platform/recording/recording_surface.h"

namespace {

// Test names from the cases' own names.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& row) {
  return row.param.name;
}

using plate_test::PlateFixture;
using platform::recording::Op;

// Compares the whole string, so a longer text that merely contains the wanted one does not count.
bool HasText(const platform::recording::RecordingSurface& surface, const std::string& text) {
  for (const auto& call : surface.CallsOf(Op::TextOut))
    if (call.text == text) return true;
  return false;
}

// Searching backwards from position 0 leaves rfind one place to match, the very beginning, so this
// is a prefix test. It serves texts whose tail varies with the data, such as the distance after
// "FAF to MAP ".
bool HasTextStarting(const platform::recording::RecordingSurface& surface,
                     const std::string& start) {
  for (const auto& call : surface.CallsOf(Op::TextOut))
    if (call.text.rfind(start, 0) == 0) return true;
  return false;
}

// A false flag hands the view a null pointer for that record.
struct MissingCase {
  const char* name;
  bool airport, runway, ils;
};

class PlateMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(PlateMissing, NothingIsSetUpOrDrawn) {
  const MissingCase& c = GetParam();
  // The fixture builds all three records whatever the case says; the gap is made below, in the
  // subject, so the database itself stays complete.
  PlateFixture fixture(90.0, 600);
  const plate::PlateSubject subject{c.airport ? fixture.airport : nullptr,
                                    c.runway ? fixture.runway : nullptr,
                                    c.ils ? fixture.ils : nullptr, true};
  EXPECT_FALSE(plate::CIAPView::CanOpen(subject));
  // Built by hand because PlateFixture::Open drops the result of OnInitialUpdate, which is what
  // this test needs to see refused.
  plate::CIAPView view(fixture.window, fixture.db);
  EXPECT_FALSE(view.OnInitialUpdate(subject));
  // What a window may still send the view does nothing harmful.
  view.OnSetFafAndDh(250, 3000);
  EXPECT_EQ(fixture.window.invalidateCount, 0);  // no fix search ran
  view.OnHoldingProcedure();
  view.OnLButtonDown({10, 10}, true);
  view.OnMouseMove({20, 20});
  view.OnKeyDown(plate::PlateKey::PageDown);
  view.OnRButtonDown({30, 30});
  platform::recording::RecordingSurface surface;
  view.OnPrepareSurface(surface);
  // Drops whatever OnPrepareSurface recorded, so that the emptiness check below speaks for OnDraw
  // alone.
  surface.Clear();
  view.OnDraw(surface);
  EXPECT_TRUE(surface.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Plate, PlateMissing,
                         testing::Values(MissingCase{"NoAirport", false, true, true},
                                         MissingCase{"NoRunway", true, false, true},
                                         MissingCase{"NoIls", true, true, false},
                                         MissingCase{"Nothing", false, false, false}),
                         CaseName<MissingCase>);

// One way to spoil a complete fixture, and the exact title the plate must still print.
struct ThinCase {
  const char* name;
  std::function<void(PlateFixture&)> spoil;
  const char* title;
};

class PlateThinData : public testing::TestWithParam<ThinCase> {};

TEST_P(PlateThinData, SetsUpAndPaintsToTheEnd) {
  PlateFixture fixture(90.0, 600);
  // The view is handed pointers to these same records, so the damage has to be done before
  // OnInitialUpdate reads them.
  GetParam().spoil(fixture);
  plate::CIAPView view(fixture.window, fixture.db);
  ASSERT_TRUE(view.OnInitialUpdate({fixture.airport, fixture.runway, fixture.ils, true}));
  EXPECT_TRUE(std::isfinite(view.FafAltitude()));
  // Both halves are needed: an infinite scale would pass the comparison with zero, and a zero or
  // negative one would pass isfinite.
  EXPECT_TRUE(std::isfinite(view.PlanUnitsPerFoot()) && view.PlanUnitsPerFoot() > 0.0);
  EXPECT_TRUE(std::isfinite(view.Faf().lat) && std::isfinite(view.Faf().lon));
  // Switches the holding pattern on, so that its points go through the coordinate check below as
  // well.
  view.OnHoldingProcedure();
  platform::recording::RecordingSurface surface;
  view.OnPrepareSurface(surface);
  view.OnDraw(surface);
  EXPECT_TRUE(HasText(surface, GetParam().title));
  // The timing table comes last: the paint ran to its end.
  EXPECT_TRUE(HasTextStarting(surface, "FAF to MAP "));
  // A coordinate made from a value that is not a number comes out as the most negative int.
  for (const auto& call : surface.Calls())
    for (const platform::Point& p : call.points)
      ASSERT_TRUE(p.x != INT_MIN && p.y != INT_MIN) << OpName(call.op);
}

// Courses are stored in tenths of a degree, so 3650 is 365 degrees and -900 is -90. The titles
// still say "Rwy 9" because the runway's number, which the fixture derives from course 090, is
// left alone.
INSTANTIATE_TEST_SUITE_P(
    Plate, PlateThinData,
    testing::Values(
        ThinCase{"GlideSlopeFlagWithoutItsPosition",
                 [](PlateFixture& f) { f.ils->gsLatMicroDeg = f.ils->gsLonMicroDeg = 0; },
                 "ILS Rwy 9"},
        ThinCase{"LocalizerOnlyWithoutMarkers",
                 [](PlateFixture& f) {
                   // A plain assignment, so the glide slope flag the fixture had set is lost, and
                   // the title turns from ILS to LOC.
                   f.ils->flags = scenery::kFlagLocalizer;
                   f.ils->outerMarker = nullptr;
                 },
                 "LOC Rwy 9"},
        ThinCase{"NegativeGlideSlopeAngle", [](PlateFixture& f) { f.ils->gsAngle = -6860; },
                 "ILS Rwy 9"},
        ThinCase{"TinyGlideSlopeAngle", [](PlateFixture& f) { f.ils->gsAngle = 1; }, "ILS Rwy 9"},
        ThinCase{"RunwayOfNoLength", [](PlateFixture& f) { f.runway->length = 0; }, "ILS Rwy 9"},
        ThinCase{"CourseBeyondAFullTurn", [](PlateFixture& f) { f.ils->localizerCourse = 3650; },
                 "ILS Rwy 9"},
        ThinCase{"NegativeCourse", [](PlateFixture& f) { f.ils->localizerCourse = -900; },
                 "ILS Rwy 9"},
        ThinCase{"OuterMarkerOnTheGlideSlope",
                 [](PlateFixture& f) {
                   // Puts the two points in exactly the same place, so the distance between them
                   // is zero and no bearing from one to the other is defined.
                   f.ils->outerMarker->latMicroDeg = f.ils->gsLatMicroDeg;
                   f.ils->outerMarker->lonMicroDeg = f.ils->gsLonMicroDeg;
                 },
                 "ILS Rwy 9"}),
    CaseName<ThinCase>);

}  // namespace
