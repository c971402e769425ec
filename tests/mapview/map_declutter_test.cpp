#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "chartlook/chart_colours.h"
#include "mapview/label_placement.h"
#include "mapview/map_view.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"
#include "position/aircraft_position.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

namespace {

using mapview::LabelRect;
using platform::recording::Call;
using platform::recording::Op;
using platform::recording::RecordingSurface;

constexpr int kDpi = 96;
constexpr platform::Size kClientPx{900, 620};
const platform::Size kClientMm{kClientPx.cx * 254 / (10 * kDpi), kClientPx.cy * 254 / (10 * kDpi)};

// The bundled US map over the Chicago sample scenery, every facility layer on.
class ChicagoMap : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = PELMAR_TEST_BINARY_DIR "/data";
    db.LoadFiles({data + "/c/fltsim5/scenery/chicago.bgl"}, scenery::kDefaultLoadFlags, data);
    ASSERT_GT(db.airportCount, 20);
    ASSERT_TRUE(document.OnOpenDocument(data + "/maps/usa.map"));
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = 1;
    settings.chartRunways = 1;
  }
  std::unique_ptr<mapview::CMapView> Open(std::int32_t metresPerUnit) {
    auto view = std::make_unique<mapview::CMapView>(window, document,
                                                    mapview::MapViewContext{db, settings, aircraft, nullptr, nullptr});
    view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& d) { return d; });
    view->OnSize(kClientPx.cx, kClientPx.cy);
    view->CentreOn(41880000, -87630000, metresPerUnit);
    return view;
  }
  static std::vector<Call> Paint(mapview::CMapView& view) {
    RecordingSurface surface(kClientMm, kDpi);
    view.OnPrepareSurface(surface);
    view.OnDraw(surface);
    return surface.Calls();
  }

  scenery::FacilityDatabase db;
  prefs::AppSettings settings;
  position::AircraftPosition aircraft;
  basemap::CMapDoc document;
  platform::testing::FakeWindow window{kClientPx, kClientMm, kDpi};
};

// The boxes of the labels drawn: each boxed navaid label's rectangle, and each airport's block
// of text lines (the label font's lines that stand one under the other outside any box).
std::vector<LabelRect> DrawnLabelBoxes(const std::vector<Call>& calls) {
  std::vector<LabelRect> boxes;
  for (const Call& call : calls)
    if (call.op == Op::Rectangle)
      boxes.push_back({call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y});
  const std::size_t boxedLabels = boxes.size();
  RecordingSurface probe(kClientMm, kDpi);
  bool open = false;
  platform::Point last{};
  int lastHeight = 0;
  for (const Call& call : calls) {
    // Rose numbers use a cell height (positive); labels a character height (negative).
    if (call.op != Op::TextOut || call.font.height >= 0) continue;
    if (call.text.rfind("1:", 0) == 0) continue;  // the printed page's scale, not a label
    probe.SelectFont(call.font);
    const platform::Size extent = probe.GetTextExtent(call.text);
    const platform::Point at = call.points[0];
    const LabelRect line{at.x - extent.cx / 2, at.y, at.x - extent.cx / 2 + extent.cx, at.y - extent.cy};
    bool inBox = false;
    for (std::size_t i = 0; i < boxedLabels; ++i)
      inBox = inBox || (line.left >= boxes[i].left && line.right <= boxes[i].right && line.top <= boxes[i].top &&
                        line.bottom >= boxes[i].bottom);
    if (inBox) {
      open = false;
      continue;
    }
    if (open && at.x == last.x && at.y == last.y - lastHeight) {
      LabelRect& block = boxes.back();
      block.left = std::min(block.left, line.left);
      block.right = std::max(block.right, line.right);
      block.bottom = line.bottom;
    } else {
      boxes.push_back(line);
    }
    open = true;
    last = at;
    lastHeight = extent.cy;
  }
  return boxes;
}

int Overlaps(const std::vector<LabelRect>& boxes) {
  int count = 0;
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) count += mapview::RectsOverlap(boxes[a], boxes[b]) ? 1 : 0;
  return count;
}

TEST_F(ChicagoMap, DeclutteredLabelsNeverOverlapAtOneToOneMillion) {
  auto view = Open(10);  // 1:1,000,000 at 0.01 mm per unit
  ASSERT_EQ(view->MetresPerUnit() * view->UnitsPerMetre(), 1000000);
  const std::vector<LabelRect> crowded = DrawnLabelBoxes(Paint(*view));
  // The placement of the labels' own quadrants piles them on each other around the city.
  ASSERT_GT(crowded.size(), 20u);
  EXPECT_GT(Overlaps(crowded), 5);

  view->SetDeclutter(true);
  const std::vector<LabelRect> placed = DrawnLabelBoxes(Paint(*view));
  EXPECT_EQ(Overlaps(placed), 0);
  EXPECT_LT(placed.size(), crowded.size());
  // The two big airports come first and keep their labels.
  const std::vector<Call> calls = Paint(*view);
  const auto drawn = [&](const std::string& text) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.op == Op::TextOut && c.text.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(drawn("(KORD)"));
  EXPECT_TRUE(drawn("(KMDW)"));
}

TEST_F(ChicagoMap, NoOverlapAtTheOtherScalesEither) {
  for (const std::int32_t metresPerUnit : {20, 5}) {
    auto view = Open(metresPerUnit);
    view->SetDeclutter(true);
    const std::vector<LabelRect> placed = DrawnLabelBoxes(Paint(*view));
    EXPECT_GT(placed.size(), 5u) << metresPerUnit;
    EXPECT_EQ(Overlaps(placed), 0) << metresPerUnit;
  }
}

TEST_F(ChicagoMap, APartialRepaintDrawsTheLabelsOfTheWholePaint) {
  auto view = Open(10);
  view->SetDeclutter(true);
  const std::vector<LabelRect> whole = DrawnLabelBoxes(Paint(*view));
  // The left half of the window repainted alone: the labels drawn there are among those of the
  // whole paint, at the same places, however many of their rivals lie outside the half.
  RecordingSurface half(kClientMm, kDpi);
  view->OnPrepareSurface(half);
  const platform::Point corner = half.DeviceToLogical({kClientPx.cx / 2, kClientPx.cy});
  struct HalfClip : RecordingSurface {
    using RecordingSurface::RecordingSurface;
    platform::LogicalBox clip;
    platform::LogicalBox ClipBox() const override { return clip; }
  } clipped(kClientMm, kDpi);
  view->OnPrepareSurface(clipped);
  clipped.clip = {0, 0, corner.x, corner.y};
  view->OnDraw(clipped);
  const std::vector<LabelRect> part = DrawnLabelBoxes(clipped.Calls());
  ASSERT_GT(part.size(), 3u);
  for (const LabelRect& box : part) {
    bool found = false;
    for (const LabelRect& w : whole)
      found = found || (w.left == box.left && w.top == box.top && w.right == box.right && w.bottom == box.bottom);
    EXPECT_TRUE(found) << box.left << "," << box.top;
  }
}

TEST_F(ChicagoMap, PrintingKeepsTheLabelsOwnQuadrantsUnlessAsked) {
  auto plain = Open(10);
  plain->OnBeginPrinting();
  const std::vector<Call> parts = Paint(*plain);

  auto screen = Open(10);
  screen->SetDeclutter(true);  // on for the screen only, as the map window has it
  screen->OnBeginPrinting();
  const std::vector<Call> printed = Paint(*screen);
  ASSERT_EQ(printed.size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(printed[i].op, parts[i].op) << i;
    EXPECT_EQ(printed[i].points, parts[i].points) << i;
    EXPECT_EQ(printed[i].text, parts[i].text) << i;
  }

  auto asked = Open(10);
  asked->SetDeclutter(true, true);
  asked->OnBeginPrinting();
  EXPECT_EQ(Overlaps(DrawnLabelBoxes(Paint(*asked))), 0);
}

}  // namespace

#include "map_fixture.h"

namespace mapview_test {
namespace {

// The first line of each airport's label, by name: where it was drawn.
Point NameAt(const RecordingSurface& surface, const std::string& name) {
  for (const Call& call : surface.CallsOf(Op::TextOut))
    if (call.text == name) return call.points[0];
  return {-99999, -99999};
}

// Three airports on one point, all with the south-east corner as their own (the block rises
// from 2 NM south-east of the point). The one with the longer runway keeps it whichever comes
// first in the list. At 1:2,000,000 a block is taller than its offset, so the north-east
// place meets the south-east one: the next airport takes the south-west place, the mirror of
// the first; the third finds the north-west place meeting that one, and is left out.
TEST(DeclutterPriority, TheLongerRunwayKeepsItsQuadrant) {
  for (const bool majorFirst : {false, true}) {
    MapFixture fixture;
    auto add = [&](const char* name, std::int16_t longest) {
      scenery::AirportRecord& a = fixture.AddAirport(40, -95);
      a.name = name;
      a.longestRunway = longest;
      // A paved runway keeps the field on a chart of this scale.
      fixture.AddRunway(a, 900, static_cast<std::int16_t>(longest * 100)).surface = 1;
    };
    if (majorFirst) add("Big Field", 80);
    add("Small Field", 30);
    add("Other Field", 30);
    if (!majorFirst) add("Big Field", 80);
    mapview::CMapView& view = fixture.Open();
    view.CentreOn(40000000, -95000000, 20);
    const auto own = fixture.Paint();
    view.SetDeclutter(true);
    const auto surface = fixture.Paint();
    const Point c = view.FacilityToLogical(40000000, -95000000, view.ScrollOrigin());
    const Point big = NameAt(*surface, "Big Field"), small = NameAt(*surface, "Small Field");
    // In its own place: where the labels of the original placement all are.
    EXPECT_EQ(big, NameAt(*own, "Big Field")) << majorFirst;
    EXPECT_EQ(NameAt(*own, "Small Field").y, big.y);
    EXPECT_GT(big.x, c.x);
    EXPECT_LT(small.x, c.x) << majorFirst;
    EXPECT_EQ(small.y, big.y) << majorFirst;
    EXPECT_EQ(NameAt(*surface, "Other Field").x, -99999) << majorFirst;
  }
}

// An NDB's label outranks a small airport's; with every place taken the airport's is left out,
// while its symbol stays.
TEST(DeclutterPriority, NavaidsBeforeSmallAirportsAndLeftOutWhenAllIsTaken) {
  MapFixture fixture;
  scenery::AirportRecord& field = fixture.AddAirport(40, -95);
  field.longestRunway = 20;
  fixture.AddRunway(field, 900, 2000);  // charted at this scale, but no major airport
  // Four labels of the same size about one point (four beacons, not one repeated).
  scenery::NdbRecord beacon = fixture.AddNdb(40, -95);
  for (int i = 1; i < 4; ++i) {
    beacon.frequency = static_cast<std::int32_t>(35000 + 1000 * i);
    fixture.db.AddNdb(beacon);
  }
  mapview::CMapView& view = fixture.Open();
  view.CentreOn(40000000, -95000000, 5);
  const auto crowded = fixture.Paint();
  view.SetDeclutter(true);
  const auto placed = fixture.Paint();
  EXPECT_EQ(crowded->CallsOf(Op::Rectangle).size(), 4u);
  EXPECT_EQ(placed->CallsOf(Op::Rectangle).size(), 4u);  // the four NDBs, one per quadrant
  EXPECT_NE(NameAt(*crowded, "Test Field").x, -99999);
  EXPECT_EQ(NameAt(*placed, "Test Field").x, -99999);
  EXPECT_EQ(placed->CallsOf(Op::Ellipse).size(), crowded->CallsOf(Op::Ellipse).size());
}

}  // namespace
}  // namespace mapview_test
