// Tooltips over the map's facilities and waypoints, found by the hit test without its side
// effects.
#include <gtest/gtest.h>

#include "map_fixture.h"

namespace mapview_test {
namespace {

TEST(MapToolTip, NamesWhatThePointerRestsOn) {
  MapFixture f;
  scenery::AirportRecord& field = f.AddAirport(41.0, -100.0);
  scenery::SetText(field.ident, "KTST");
  f.AddRunway(field, 900, 7500);
  f.AddRunway(field, 1800, 9200);
  scenery::AtisRecord atis;
  atis.frequency = 13540;
  f.db.AddAtis(field, atis);
  scenery::VorRecord& vor = f.AddVor(39.0, -95.0, 11390, "TVR");
  vor.elevationDm = 3048;
  scenery::NdbRecord& ndb = f.AddNdb(38.0, -105.0);
  ndb.frequency = 35050;
  f.AddWaypoint(42.0, -90.0);
  mapview::CMapView& view = f.Open();
  view.CentreOn(Micro(40.0), Micro(-100.0), 20);
  const struct {
    const char* name;
    double lat, lon;
    std::string expected;
  } cases[] = {
      {"airport", 41.0, -100.0,
       "KTST  Test Field\nATIS 135.40\nElevation 328 ft\nLongest runway 9200 ft"},
      {"VOR", 39.0, -95.0, "TVR  TEST VOR\nVOR 113.90\nElevation 1000 ft"},
      {"NDB", 38.0, -105.0, "AB  ALPHA\nNDB 350.5 kHz\nElevation 0 ft"},
      {"waypoint", 42.0, -90.0, "Waypoint 1\n42\xB0 00' 00.00\" N  90\xB0 00' 00.00\" W"},
      {"open land", 40.0, -102.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view.ToolTipAt(DeviceOf(view, c.lat, c.lon)), c.expected);
  }
}

TEST(MapToolTip, RestingOnAMarkerChangesNothing) {
  MapFixture f;
  mapview::CMapView& view = f.Open();
  view.CentreOn(Micro(40.0), Micro(-100.0), 20);
  view.SetMouseMode(mapview::MouseMode::Markers);
  for (const int y : {200, 400}) {
    view.OnLButtonDown({100, y}, false);
    view.OnMouseMove({300, y});
    view.OnLButtonUp({300, y});
  }
  view.SetMouseMode(mapview::MouseMode::None);
  ASSERT_EQ(view.MarkerCount(), 2);
  ASSERT_EQ(view.CurrentMarker(), 1);
  // A click on the first marker's end would make it current; resting there does not.
  EXPECT_EQ(view.ToolTipAt({100, 200}), "");
  EXPECT_EQ(view.CurrentMarker(), 1);
}

}  // namespace
}  // namespace mapview_test
