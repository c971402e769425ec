// The approach plate's set-up, paint and holding on the recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "geo/constants.h"
#include "geo/navigation.h"
#include "plate/iap_view.h"
#include "plate/plate_geometry.h"
#include "plate/plate_painters.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"
#include "scenery/facility_database.h"
#include "plate_fixture.h"

namespace {

using platform::recording::Op;
using plate_test::kLat;
using plate_test::kLon;
using plate_test::PlateFixture;

// Keeps the texts in the order they were drawn, repeats included.
std::vector<std::string> Texts(const platform::recording::RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto& call : surface.CallsOf(Op::TextOut)) texts.push_back(call.text);
  return texts;
}

bool HasText(const platform::recording::RecordingSurface& surface, const std::string& text) {
  const std::vector<std::string> texts = Texts(surface);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each call paints on a new surface, so calls from an earlier paint never mix with the ones being
// checked. OnPrepareSurface has to come before OnDraw, as it does when a window paints.
std::unique_ptr<platform::recording::RecordingSurface> Paint(plate::CIAPView& view) {
  auto surface = std::make_unique<platform::recording::RecordingSurface>();
  view.OnPrepareSurface(*surface);
  view.OnDraw(*surface);
  return surface;
}

// Lets a test pass the result of Paint straight in; the temporary surface lives until the whole
// expression has been evaluated.
bool HasText(const std::unique_ptr<platform::recording::RecordingSurface>& surface, const std::string& text) {
  return HasText(*surface, text);
}

struct FafCase {
  double elevationFt;
  double fafAltitudeFt;
};
class FafAltitude : public ::testing::TestWithParam<FafCase> {};

// The field is rounded down to a multiple of 500 ft and 1500 is added: 1234 gives 1000 + 1500 =
// 2500, and 499 gives 0 + 1500. The 1500 case sits right on a step. The fixture stores it as 4572
// dm, which at 3.28084 ft per metre comes back as 1500.00005, so it stays on the upper side and
// gives 3000.
TEST_P(FafAltitude, FieldRoundedDownTo500Plus1500) {
  PlateFixture fixture(90.0, GetParam().elevationFt);
  plate::CIAPView view = fixture.Open();
  EXPECT_EQ(view.FafAltitude(), GetParam().fafAltitudeFt);
}

INSTANTIATE_TEST_SUITE_P(Plate, FafAltitude,
                         ::testing::Values(FafCase{1234, 2500}, FafCase{1500, 3000}, FafCase{499, 1500}));

TEST(PlateSetup, GlideSlopeAngleFromRawValue) {
  // A raw angle of zero has to give the same 3 degrees as 6860 does, not a flat glide path.
  for (std::uint16_t raw : {std::uint16_t{6860}, std::uint16_t{0}}) {
    PlateFixture fixture(90.0, 600);
    fixture.ils->gsAngle = raw;
    EXPECT_DOUBLE_EQ(fixture.Open().GsAngle(), 3.0) << raw;
  }
  PlateFixture fixture(90.0, 600);
  // In proportion to the 6860 above, 5716 x 3 / 6860 = 2.49971, which is why the expected value is
  // not a round 2.5.
  fixture.ils->gsAngle = 5716;  // 2.5 degrees
  EXPECT_NEAR(fixture.Open().GsAngle(), 2.4997, 1e-4);
}

TEST(PlateSetup, CourseTextEscapement) {
  // Escapements are in tenths of a degree. The cases fit course + 270 in the eastern half and
  // course + 90 in the western, within a full turn: 45 + 270 = 315 and 200 + 90 = 290, while 90
  // and 270 both come to 0, level text.
  const struct {
    double course;
    int escapement;
  } cases[] = {{45, 3150}, {200, 2900}, {90, 0}, {270, 0}};
  for (const auto& c : cases) {
    PlateFixture fixture(c.course, 600);
    EXPECT_EQ(fixture.Open().CourseEscapement(), c.escapement) << c.course;
  }
}

TEST(PlateSetup, VorsOnTheApproachSide) {
  // Course 090 is flown from the west, so the approach side lies around bearing 270 from the
  // field. The bearings 200 to 203 used below are at most 70 degrees off that and still count.
  PlateFixture fixture(90.0, 600);
  scenery::VorRecord* near = fixture.AddVor(90.0, 0.8);    // departure side, at the field
  fixture.AddVor(90.0, 5.0);                               // departure side: rejected
  scenery::VorRecord* west = fixture.AddVor(270.0, 8.0);   // approach side
  for (int i = 0; i < 4; ++i) fixture.AddVor(200.0 + i, 6.0);  // the last one is a sixth
  plate::CIAPView view = fixture.Open();
  ASSERT_EQ(view.VorCount(), 5);
  EXPECT_EQ(view.Vor(0), near);
  EXPECT_EQ(view.Vor(1), west);
  EXPECT_EQ(view.AirportVor(), near);
  // The view keeps the database's order. Index 5 of the list is the VOR at bearing 202, after the
  // near one, the rejected one, the west one and those at 200 and 201; the one at 203 finds the
  // five places taken.
  EXPECT_EQ(view.Vor(4), fixture.db.vorList[5]);
}

TEST(PlateSetup, ApproachNdbBearingIsAPlainDifference) {
  // Course 359; the NDB's bearing to the runway is about 1 degree: 358 apart, not taken.
  PlateFixture fixture(359.0, 600, 0.0);
  scenery::NdbRecord ndb;
  // Placed on bearing 181 from the field, so that the way back from the NDB to the runway is about
  // 001.
  const geo::LatLon p = geo::RhumbDestination(kLat, kLon, 181.0, 4.0);
  ndb.latMicroDeg = PlateFixture::Micro(p.lat), ndb.lonMicroDeg = PlateFixture::Micro(p.lon);
  fixture.db.AddNdb(ndb);
  EXPECT_EQ(fixture.Open().ApproachNdb(), nullptr);
  PlateFixture straight(3.0, 600, 0.0);
  // The database stores its own copy and returns a reference to it; the view's pointer is compared
  // with that address, not with the local record.
  const scenery::NdbRecord& taken = straight.db.AddNdb(ndb);
  EXPECT_EQ(straight.Open().ApproachNdb(), &taken);  // bearing 1 vs course 3
}

TEST(PlateSetup, LocatorAtTheOuterMarker) {
  PlateFixture fixture(90.0, 600);
  scenery::NdbRecord locator;
  // 3000 microdegrees is 0.003 degrees of latitude, about 0.18 nm north of the marker: the locator
  // need not coincide with it to be taken.
  locator.latMicroDeg = fixture.ils->outerMarker->latMicroDeg + 3000;
  locator.lonMicroDeg = fixture.ils->outerMarker->lonMicroDeg;
  const scenery::NdbRecord* lom = &fixture.db.AddLom(locator);
  plate::CIAPView view = fixture.Open();
  EXPECT_EQ(view.Locator(), lom);
  EXPECT_EQ(view.LocatorKind(), 6);
}

TEST(PlateSetup, DisplacementKeptOnlyWhenTheGlideSlopeIsNearer) {
  // Half of the 8000 ft runway puts its end 4000 ft from the centre, and the displacement is taken
  // off that. It must be set before Open, since the set-up is what decides whether to keep it.
  PlateFixture nearer(90.0, 600);
  nearer.runway->displaced1 = 500;  // threshold 3500 ft from the centre, antenna 3000 ft
  EXPECT_EQ(nearer.Open().Displacement(), 500);
  PlateFixture beyond(90.0, 600);
  beyond.runway->displaced1 = 1500;  // threshold 2500 ft from the centre, antenna beyond it
  EXPECT_EQ(beyond.Open().Displacement(), 0);
}

TEST(PlateSetup, FafBelowTheFieldStopsAfterItsSteps) {
  // With no outer marker there is nothing to take the fix from, so the view has to search for it
  // along the glide path.
  PlateFixture fixture(90.0, 2000, 0.0);
  plate::CIAPView view = fixture.Open();
  // The glide path starts near the field's 2000 ft and climbs outwards, so it never comes down to
  // 100 ft. The search has to give up by itself, and the altitude asked for is kept.
  view.OnSetFafAndDh(200, 100);
  EXPECT_TRUE(view.FafComputed());
  EXPECT_EQ(view.FafAltitude(), 100);
}

TEST(PlateSetup, FafSearchMeetsTheAltitude) {
  PlateFixture fixture(90.0, 600, 0.0);
  plate::CIAPView view = fixture.Open();
  ASSERT_TRUE(view.FafComputed());
  const geo::LatLon gs = view.GsRef(), faf = view.Faf();
  const double d = geo::GreatCircleCourseDistance(gs.lat, gs.lon, faf.lat, faf.lon).distance;
  // Rebuilds the height of the glide path over the fix found: the rise over the distance, the
  // earth's curvature and the field's elevation. The path climbs about 318 ft per nautical mile at
  // 3 degrees, so the 2 ft allowed is some 0.006 nm along it.
  const double h =
      std::sin(3.0 * geo::kRadPerDeg) * (6076.1 * d / std::cos(3.0 * geo::kRadPerDeg)) +
      plate::Curvature(d) + fixture.runway->elevationDm * 0.1 * 3.28084;
  EXPECT_NEAR(h, view.FafAltitude(), 2.0);
}

// The two courses must give mirrored profiles: the runway block at the right for 090 and at the
// left for 270, and tilted text at 15 degrees and at 345, which is 15 short of a full turn.
TEST(PlateProfile, RunwayNineAndTwentySeven) {
  const struct {
    double course;
    int runwayLeft;
    int escapement;
    bool gsBlockAtLeft;
  } cases[] = {{90.0, 7000, 150, true}, {270.0, 500, 3450, false}};
  for (const auto& c : cases) {
    PlateFixture fixture(c.course, 600);
    plate::CIAPView view = fixture.Open();
    const auto painted = Paint(view);
  const platform::recording::RecordingSurface& surface = *painted;
    const auto rectangles = surface.CallsOf(Op::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    // Page y grows upwards, so the second corner, at -9300, is the lower one: a block 500 wide and
    // 50 high.
    EXPECT_EQ(rectangles[0].points[0], (platform::Point{c.runwayLeft, -9250}));
    EXPECT_EQ(rectangles[0].points[1], (platform::Point{c.runwayLeft + 500, -9300}));
    bool profileFont = false;
    for (const auto& call : surface.CallsOf(Op::SelectFont))
      if (call.font.height == -166 && call.font.escapement == c.escapement) profileFont = true;
    EXPECT_TRUE(profileFont) << c.course;
    for (const auto& call : surface.CallsOf(Op::TextOut)) {
      if (call.text.rfind("GS ", 0) != 0) continue;
      if (c.gsBlockAtLeft) EXPECT_LT(call.points[0].x, 1000);
      else EXPECT_GT(call.points[0].x, 7000);
    }
    // The wedge opens away from the runway.
    for (const auto& call : surface.CallsOf(Op::Polygon)) {
      // Picks the wedge out from the other polygons by its four corners and its grey fill.
      if (call.points.size() != 4 || call.brush.colour != platform::Colour{192, 192, 192}) continue;
      const int dx = call.points[2].x - call.points[0].x;
      // Truncation goes towards zero, so both directions have the same length: 5750 x cos 165 is
      // -5554.07 and becomes -5554, and cos 15 gives 5554. Rounding down would make the first
      // -5555.
      EXPECT_EQ(dx, static_cast<int>(std::trunc(
                        5750 * std::cos((c.gsBlockAtLeft ? 165.0 : 15.0) * geo::kRadPerDeg))));
    }
  }
}

TEST(PlateProfile, TimingTableFromTheOuterMarker) {
  // Outer marker 4.96 nm from the runway end: the glide path there is above the FAF altitude,
  // so the marker is the fix.
  PlateFixture fixture(90.0, 0, 4.96 + 4000.0 / 6076.1);
  // The fixture measures the marker from the runway's centre, so the 4000 ft from there to the end
  // was added to the 4.96 nm wanted.
  plate::CIAPView view = fixture.Open();
  ASSERT_FALSE(view.FafComputed());
  const auto painted = Paint(view);
  const platform::recording::RecordingSurface& surface = *painted;
  EXPECT_TRUE(HasText(surface, "FAF to MAP 5.0 nm"));
  // These are the times for 5.0 nm at 60, 90, 120, 150 and 180 knots. They follow the rounded
  // distance printed above them: 4.96 nm would take 4:58 at 60 knots.
  EXPECT_TRUE(HasText(surface, "Min:Sec 5:00 3:20 2:30 2:00 1:40"));
}

TEST(PlateHolding, OutboundLabelAndSide) {
  PlateFixture fixture(90.0, 600);
  // Variation is stored in tenths of a degree, west positive, so 50 is 5 W.
  fixture.AddVor(0.0, 0.2, 50);  // variation 5 W at the field
  plate::CIAPView view = fixture.Open();
  EXPECT_DOUBLE_EQ(view.EndVariation(), 5.0);
  EXPECT_EQ(view.HoldSide(), 90.0);
  view.OnHoldingProcedure();
  EXPECT_TRUE(view.HoldingChecked());
  EXPECT_EQ(fixture.window.invalidatedRects.size(), 1u);
  const auto painted = Paint(view);
  const platform::recording::RecordingSurface& surface = *painted;
  // Outbound is the reverse of course 090, 270 true; 5 degrees of west variation are added to make
  // it 275 magnetic.
  EXPECT_TRUE(HasText(surface, std::string("275") + plate::kDegreeSign));
  EXPECT_TRUE(HasText(surface, "1 min"));
  // Course 090 holds south of the course line (page y below it).
  const plate::HoldingGeometry south = view.Holding();
  EXPECT_LT(south.h[0].y, view.Procedure().b.y);

  // A Shift-click in the pattern moves it north; a plain click does nothing.
  platform::recording::RecordingSurface probe;
  // The mouse handlers take device points while the hit box is in page units. The probe surface
  // must be prepared first, or its conversion would not use the plate's mapping.
  view.OnPrepareSurface(probe);
  const platform::Point inside =
      probe.LogicalToDevice({(south.hitBox.left + south.hitBox.right) / 2, (south.hitBox.top + south.hitBox.bottom) / 2});
  view.OnLButtonDown(inside, false);
  EXPECT_EQ(view.HoldSide(), 90.0);
  view.OnLButtonDown(inside, true);
  EXPECT_EQ(view.HoldSide(), -90.0);
  EXPECT_GT(view.Holding().h[0].y, view.Procedure().b.y);
  // The pattern is mirrored about the course line, so the point where its first turn starts stays
  // put when the side changes.
  EXPECT_EQ(view.Holding().turn1Start, view.Procedure().b);
}

// The side is an angle added to the course: 90 + 90 and 270 - 90 are both 180, south. The sign
// therefore has to differ between the two courses for the pattern to lie on the same side of the
// page.
TEST(PlateHolding, CourseTwoSeventyHoldsSouthToo) {
  PlateFixture fixture(270.0, 600);
  plate::CIAPView view = fixture.Open();
  EXPECT_EQ(view.HoldSide(), -90.0);
  EXPECT_LT(view.Holding().h[0].y, view.Procedure().b.y);
}

TEST(PlatePaint, TitleForms) {
  PlateFixture ils(90.0, 600);
  plate::CIAPView a = ils.Open();
  EXPECT_TRUE(HasText(Paint(a), "ILS Rwy 9"));
  PlateFixture dme(90.0, 600);
  // Adds DME to the flags already there, so the glide slope stays and the title remains an ILS
  // one.
  dme.ils->flags |= scenery::kFlagDme;
  plate::CIAPView b = dme.Open();
  EXPECT_TRUE(HasText(Paint(b), "ILS/DME Rwy 9"));
  PlateFixture loc(90.0, 600);
  loc.ils->flags = scenery::kFlagLocalizer;
  plate::CIAPView c = loc.Open();
  const auto painted = Paint(c);
  const platform::recording::RecordingSurface& surface = *painted;
  EXPECT_TRUE(HasText(surface, "LOC Rwy 9"));
  // Without a glide slope no text may begin with "GS ", which is to say that rfind must not return
  // 0 for any of them.
  for (const std::string& text : Texts(surface)) EXPECT_NE(text.rfind("GS ", 0), 0u) << text;
}

TEST(PlatePaint, DecisionHeightAfterSetFafAndDh) {
  PlateFixture fixture(90.0, 1000);
  plate::CIAPView view = fixture.Open();
  view.OnSetFafAndDh(250, 3000);
  EXPECT_EQ(fixture.window.invalidateCount, 1);
  // The height is entered above the field: 1000 + 250 gives the altitude, with the entered height
  // in brackets.
  EXPECT_TRUE(HasText(Paint(view), "DH 1250 (250)"));
}

// Points the profile (below the plan view, y under -7000) puts beside its ground line, which
// runs from 250 to 7750 across the page.
int ProfilePointsOffTheGroundLine(const platform::recording::RecordingSurface& surface) {
  int off = 0;
  for (const auto& call : surface.Calls()) {
    for (const platform::Point& p : call.points) {
      if (p.y < -7000 && p.y > -10000 && (p.x < 250 || p.x > 7750)) ++off;
    }
  }
  return off;
}

// The dialog's limits are what the profile can hold: at the highest fix and decision height it
// allows, in either direction of approach, everything stays on the ground line's width; a fix
// a thousand feet higher leaves it.
TEST(PlatePaint, TheLimitsOfSetFafAndDhKeepTheProfileOnThePage) {
  for (double course : {90.0, 270.0}) {
    PlateFixture fixture(course, 1000);
    plate::CIAPView view = fixture.Open();
    const plate::FafDhLimits limits = view.DialogLimits();
    EXPECT_EQ(limits.fieldElevationFt, 1000) << course;
    EXPECT_EQ(limits.FafMin(), 1001) << course;
    ASSERT_GT(limits.fafMaxFt, 3000) << course;  // several miles of profile
    ASSERT_GT(limits.dhMaxFt, 1000) << course;
    const int faf = limits.fafMaxFt, dh = limits.DhMax(limits.fafMaxFt);
    EXPECT_LT(dh, faf - 1000) << course;
    view.OnSetFafAndDh(static_cast<std::int16_t>(dh), static_cast<std::int16_t>(faf));
    EXPECT_EQ(ProfilePointsOffTheGroundLine(*Paint(view)), 0) << course;
    view.OnSetFafAndDh(static_cast<std::int16_t>(dh), static_cast<std::int16_t>(faf + 1000));
    EXPECT_GT(ProfilePointsOffTheGroundLine(*Paint(view)), 0) << course;
  }
}

// The locator's disc: the NDB pattern on the screen, solid magenta while a print job runs,
// and the pattern again once it has ended.
// The feather's plain half lies 3 degrees counter-clockwise of the back course on the page
// (P- = M + leg along u + 3), its silver half 3 degrees clockwise (P+ along u - 3).
TEST(PlatePaint, LocalizerFeatherHalvesOnTheirSides) {
  for (const double course : {90.0, 220.0, 354.0}) {
    SCOPED_TRACE(course);
    PlateFixture fixture(course, 600);
    plate::CIAPView view = fixture.Open();
    const platform::Point m = view.MapRefPoint();
    const double u = plate::PageAngleRad(view.Course() + 180.0);
    const double leg = view.PlanUnitsPerNm();  // the leg of one nautical mile
    const platform::Point minus = plate::Along(m, leg, u + 3.0 * geo::kRadPerDeg);
    const platform::Point plus = plate::Along(m, leg, u - 3.0 * geo::kRadPerDeg);
    ASSERT_NE(minus, plus);
    const auto painted = Paint(view);
    std::vector<std::pair<platform::Point, bool>> halves;  // far corner, silver
    for (const auto& call : painted->CallsOf(Op::Polygon))
      if (call.points.size() == 3 && call.points[0] == m &&
          (call.points[2] == minus || call.points[2] == plus))
        halves.emplace_back(call.points[2], call.brush.colour == platform::Colour{192, 192, 192});
    EXPECT_EQ(halves, (std::vector<std::pair<platform::Point, bool>>{{minus, false}, {plus, true}}));
  }
}

// The locator's disc: the NDB pattern on the screen, solid magenta while a print job runs,
// and the pattern again once it has ended.
TEST(PlatePaint, LocatorDiscSolidOnlyWhilePrinting) {
  PlateFixture fixture(90.0, 600);
  scenery::NdbRecord locator;
  locator.latMicroDeg = fixture.ils->outerMarker->latMicroDeg;
  locator.lonMicroDeg = fixture.ils->outerMarker->lonMicroDeg;
  fixture.db.AddLom(locator);
  plate::CIAPView view = fixture.Open();
  ASSERT_NE(view.Locator(), nullptr);
  const platform::Point centre =
      view.PlanPoint(locator.latMicroDeg * 1e-6, locator.lonMicroDeg * 1e-6);
  // The disc has a radius of half a nautical mile, cut to whole units here so that the corner
  // compared below matches exactly.
  const int r = static_cast<int>(std::trunc(view.PlanUnitsPerNm() * 0.5));
  // Paints afresh on each call, so it sees the printing state of that moment. The disc is found by
  // the upper left corner of its box, where y is centre plus r because page y grows upwards, and
  // by its null pen, which sets it apart from an outlined ellipse in the same box.
  auto discBrush = [&]() -> std::optional<platform::Brush> {
    const auto painted = Paint(view);
    for (const auto& call : painted->CallsOf(Op::Ellipse))
      if (call.points[0] == platform::Point{centre.x - r, centre.y + r} && call.pen.style == platform::PenStyle::Null)
        return call.brush;
    return std::nullopt;
  };
  const std::optional<platform::Brush> screen = discBrush();
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(screen->style, platform::BrushStyle::Pattern);
  view.OnBeginPrinting();
  const std::optional<platform::Brush> paper = discBrush();
  ASSERT_TRUE(paper.has_value());
  EXPECT_EQ(paper->style, platform::BrushStyle::Solid);
  EXPECT_EQ(paper->colour, (platform::Colour{255, 0, 255}));
  view.OnEndPrinting();
  EXPECT_EQ(discBrush()->style, platform::BrushStyle::Pattern);
}

TEST(PlateInteraction, PointerReadoutAtThePlanCentre) {
  PlateFixture fixture(90.0, 600);
  plate::CIAPView view = fixture.Open();
  // Page point (4000, -4000) is where the plan's centre is drawn, so turning it back into a
  // position must give that centre, here to within about a tenth of a millimetre on the ground.
  const geo::LatLon centre = view.PagePointPosition({4000, -4000});
  EXPECT_NEAR(centre.lat, view.PlanCenter().lat, 1e-9);
  EXPECT_NEAR(centre.lon, view.PlanCenter().lon, 1e-9);
  // No pointer has moved yet: the set-up itself puts the scale in the first status pane.
  EXPECT_EQ(fixture.window.statusPanes[0], view.StatusScale());
}

}  // namespace
