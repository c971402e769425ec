// The map window's commands: update rules, the mode toggles, the scale commands with their
// dialogs, Find, Route Options and the airport filter.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "geo/dms.h"
#include "map_fixture.h"
#include "mapview/map_commands.h"

namespace {

using namespace mapview;
using mapview_test::MapFixture;

// Asks the view for the state of one menu entry, and fails when the view does not claim the id.
platform::CommandUi Update(CMapView& view, int id) {
  platform::CommandUi ui;
  ui.checked = ui.enabled = true;  // an update that forgets to set them shows here
  EXPECT_TRUE(view.OnUpdateCommand(id, ui)) << id;
  return ui;
}

// Each entry is tried on an empty fixture and on one holding just the data it needs, so an entry
// that looks at the wrong kind of data fails.
TEST(MapCommandsTest, DataTogglesAreDisabledAndUncheckedWithoutTheirData) {
  struct Case {
    int id;
    std::function<void(MapFixture&)> addData;
  };
  // Each function adds the least that makes its entry available: one record, or for the aircraft
  // the flag that it is being received.
  const Case cases[] = {
      {kCmdShowAirports, [](MapFixture& f) { f.AddAirport(40, -95); }},
      {kCmdShowVor, [](MapFixture& f) { f.AddVor(40, -95, 11420, "ABC"); }},
      {kCmdShowNdb, [](MapFixture& f) { f.AddNdb(40, -95); }},
      {kCmdShowLom,
       [](MapFixture& f) {
         // A record with default values is enough, as only its presence matters to the entry.
         scenery::NdbRecord lom;
         f.db.AddLom(lom);
       }},
      {kCmdShowWaypoints, [](MapFixture& f) { f.AddWaypoint(40, -95); }},
      {kCmdShowAircraft, [](MapFixture& f) { f.aircraft.receiving = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Fresh fixtures for each case, so that data added for one entry cannot enable the next.
    MapFixture empty;
    CMapView& bare = empty.Open();
    platform::CommandUi ui = Update(bare, c.id);
    EXPECT_FALSE(ui.enabled);
    EXPECT_FALSE(ui.checked);
    // A toggle switched on while its data are absent still shows unchecked.
    ASSERT_TRUE(bare.OnCommand(c.id));
    // The view accepts the command even though the entry is disabled, but the check mark waits for
    // the data.
    EXPECT_FALSE(Update(bare, c.id).checked);

    MapFixture full;
    c.addData(full);
    CMapView& view = full.Open();
    ui = Update(view, c.id);
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.checked);  // every chart preference of the fixture is on
    // Opening the view may have asked for repaints already, so the count is taken here and the
    // toggle must add exactly one.
    const int repaints = full.window.invalidateCount;
    ASSERT_TRUE(view.OnCommand(c.id));
    EXPECT_EQ(full.window.invalidateCount, repaints + 1);
    ui = Update(view, c.id);
    EXPECT_TRUE(ui.enabled);
    EXPECT_FALSE(ui.checked);
  }
}

// The position {0, 0} stands for nothing drawn. The first paint has to move it away from there, or
// the final check would pass without the toggle doing anything.
TEST(MapCommandsTest, AircraftToggleForgetsWhereTheSymbolWasDrawn) {
  MapFixture f;
  f.aircraft = {41.0, -90.0, 1000.0, true};
  CMapView& view = f.Open();
  f.Paint();
  ASSERT_NE(view.AircraftDrawn(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
  view.OnCommand(kCmdShowAircraft);
  EXPECT_EQ(view.AircraftDrawn(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
}

// The second argument of Open decides whether the map has a projected lattice: with 0 the grid
// commands have no effect, with 1 they select a spacing.
TEST(MapCommandsTest, GridEntriesFollowTheProjectedLattice) {
  // The spacing is counted in half degrees: 30 minutes is 1, 1 degree is 2 and 15 degrees is 30.
  const int spacings[][2] = {{kCmdGrid30Min, 1},
                             {kCmdGrid1Deg, 2},
                             {kCmdGrid5Deg, 10},
                             {kCmdGrid10Deg, 20},
                             {kCmdGrid15Deg, 30}};
  MapFixture plain;
  CMapView& flat = plain.Open(platform::MapMode::HighMetric, 0);
  for (const auto& [id, spacing] : spacings) {
    const platform::CommandUi ui = Update(flat, id);
    EXPECT_FALSE(ui.enabled) << id;
    EXPECT_FALSE(ui.checked) << id;
    // The command is sent although its entry is disabled, since the view must hold the rule by
    // itself and not rely on the menu.
    flat.OnCommand(id);
    EXPECT_EQ(flat.GridSpacing(), 0) << id;  // no lattice, no grid
  }
  EXPECT_FALSE(Update(flat, kCmdGridOff).enabled);

  MapFixture gridded;
  CMapView& view = gridded.Open(platform::MapMode::HighMetric, 1);
  EXPECT_TRUE(Update(view, kCmdGrid5Deg).checked);  // 5 degrees to start with
  for (const auto& [id, spacing] : spacings) {
    view.OnCommand(id);
    EXPECT_EQ(view.GridSpacing(), spacing);
    // After each choice all entries are looked at, so that the check mark is seen to leave the old
    // one as well as reach the new one.
    for (const auto& [other, otherSpacing] : spacings) {
      const platform::CommandUi ui = Update(view, other);
      EXPECT_TRUE(ui.enabled);
      EXPECT_EQ(ui.checked, other == id) << id << " " << other;
    }
  }
  // Spacing 0 means no grid. The Off entry stays available then but carries no check mark of its
  // own, and neither does any spacing.
  view.OnCommand(kCmdGridOff);
  EXPECT_EQ(view.GridSpacing(), 0);
  const platform::CommandUi off = Update(view, kCmdGridOff);
  EXPECT_TRUE(off.enabled);
  EXPECT_FALSE(off.checked);
  for (const auto& [id, spacing] : spacings) EXPECT_FALSE(Update(view, id).checked);
}

// The three modes exclude each other: a command switches its mode on and the others off, or, given
// again, returns to no mode and the arrow cursor.
TEST(MapCommandsTest, AtMostOneModeIsOnAndEachSetsItsCursor) {
  MapFixture f;
  // The route's display starts switched off, so the check at the end can tell that plotting
  // switched it on.
  f.settings.chartWaypoints = 0;
  CMapView& view = f.Open();
  ASSERT_EQ(view.Shown().waypoints, 0);
  struct Step {
    int command;
    std::int16_t plot, zoom, marker;
    platform::StandardCursor cursor;
  };
  using platform::StandardCursor;
  // The steps build on each other, so their order matters. The first four go straight from one
  // mode to another, the later ones switch a mode off by its own command.
  const Step steps[] = {
      {kCmdPlotWaypoints, 1, 0, 0, StandardCursor::MapPlot},
      {kCmdZoomMode, 0, 1, 0, StandardCursor::MapZoom},
      {kCmdDrawMarkers, 0, 0, 1, StandardCursor::MapMarker},
      {kCmdPlotWaypoints, 1, 0, 0, StandardCursor::MapPlot},
      {kCmdPlotWaypoints, 0, 0, 0, StandardCursor::Arrow},
      {kCmdZoomMode, 0, 1, 0, StandardCursor::MapZoom},
      {kCmdZoomMode, 0, 0, 0, StandardCursor::Arrow},
      {kCmdDrawMarkers, 0, 0, 1, StandardCursor::MapMarker},
      {kCmdDrawMarkers, 0, 0, 0, StandardCursor::Arrow},
  };
  for (const Step& step : steps) {
    // Emptied before each command, so that the comparison below demands exactly one cursor change
    // per step and not just the right last one.
    f.window.cursors.clear();
    view.OnCommand(step.command);
    EXPECT_EQ(view.PlotMode(), step.plot) << step.command;
    EXPECT_EQ(view.ZoomMode(), step.zoom) << step.command;
    EXPECT_EQ(view.MarkerMode(), step.marker) << step.command;
    for (const int id : {kCmdPlotWaypoints, kCmdZoomMode, kCmdDrawMarkers}) {
      const platform::CommandUi ui = Update(view, id);
      EXPECT_TRUE(ui.enabled);
      // Picks the mode that belongs to the entry; the check mark must agree with what the view
      // reports about itself.
      const bool on = id == kCmdPlotWaypoints ? step.plot
                      : id == kCmdZoomMode    ? step.zoom
                                              : step.marker;
      EXPECT_EQ(ui.checked, on) << step.command << " " << id;
    }
    EXPECT_EQ(f.window.cursors, std::vector<StandardCursor>{step.cursor}) << step.command;
  }
  // Plotting switched the route's display on and left it on.
  EXPECT_EQ(view.Shown().waypoints, 1);
}

// Ten markers are the limit. Below it the mode can be switched on; at the limit the entry is
// enabled only while the mode is on.
TEST(MapCommandsTest, DrawMarkersEnabledWhileOnOrBelowTenMarkers) {
  MapFixture f;
  CMapView& view = f.Open();
  view.SetMarkers(std::vector<MapMarker>(9), 0);
  EXPECT_TRUE(Update(view, kCmdDrawMarkers).enabled);
  // The mode goes on while there are nine markers. The tenth then arrives with the mode active,
  // which separates the two conditions for the entry.
  view.OnCommand(kCmdDrawMarkers);
  view.SetMarkers(std::vector<MapMarker>(10), 9);
  EXPECT_TRUE(Update(view, kCmdDrawMarkers).enabled);  // so that it can be switched off
  view.OnCommand(kCmdDrawMarkers);
  EXPECT_EQ(view.MarkerMode(), 0);
  EXPECT_FALSE(Update(view, kCmdDrawMarkers).enabled);
  EXPECT_TRUE(Update(view, kCmdClearMarkers).enabled);

  // The pane gets a text first, so that clearing the markers is seen to wipe it. A hex escape runs
  // on over every following hex digit; it ends here because T and M are none.
  f.window.statusPanes[3] = "090\xb0T (092\xb0M)   12.0 nm";
  view.OnCommand(kCmdClearMarkers);
  EXPECT_EQ(view.MarkerCount(), 0);
  EXPECT_EQ(f.window.statusPanes[3], "");
  EXPECT_FALSE(Update(view, kCmdClearMarkers).enabled);
  EXPECT_TRUE(Update(view, kCmdDrawMarkers).enabled);
}

// A fresh view has no markers, so entering the mode must not leave it reporting that they are
// full.
TEST(MapCommandsTest, DrawMarkersStartsWithTheMarkersNotFull) {
  MapFixture f;
  CMapView& view = f.Open();
  view.OnCommand(kCmdDrawMarkers);
  EXPECT_FALSE(view.MarkersFull());
}

// The dialog receives the current scale and the map mode, and its answer is limited to the range
// from 1 to the full page's scale. Both modes are tried because they differ in units per metre.
TEST(MapCommandsTest, ZoomToHandsTheScaleAndModeAndClampsTheAnswer) {
  for (const std::int16_t mapMode : {std::int16_t{3}, std::int16_t{2}}) {
    MapFixture f;
    CMapView& view = f.Open(static_cast<platform::MapMode>(mapMode));
    const std::int32_t full = view.FullPageScale();
    // The full page must be coarser than 4, so that a quarter of it is still a valid scale and the
    // cases stay distinct.
    ASSERT_GT(full, 4);
    std::optional<std::int32_t> answer;
    std::pair<std::int32_t, std::int16_t> asked{};
    MapDialogs dialogs;
    // The lambda captures by reference, so one installed dialog gives each case's answer and
    // records what it was asked.
    dialogs.zoomTo = [&](std::int32_t scale, std::int16_t unitMode) {
      asked = {scale, unitMode};
      return answer;
    };
    view.SetDialogs(dialogs);
    struct Case {
      std::optional<std::int32_t> typed;
      std::int32_t expected;
    };
    // The rows run on one view and in order: the cancelled dialog, nullopt, is expected to leave
    // the 1 that the row before it set.
    const Case cases[] = {{full / 4, full / 4}, {0, 1},           {-7, 1},
                          {std::nullopt, 1},    {full + 1, full}, {full / 2, full / 2}};
    for (const Case& c : cases) {
      // Read before the command, since the dialog must be shown the old scale and not the one it
      // is about to set.
      const std::int32_t before = view.MetresPerUnit();
      answer = c.typed;
      ASSERT_TRUE(view.OnCommand(kCmdZoomTo));
      EXPECT_EQ(asked, (std::pair<std::int32_t, std::int16_t>{before, mapMode}));
      EXPECT_EQ(view.MetresPerUnit(), c.expected);
      if (c.typed && *c.typed > full) {
        EXPECT_EQ(view.ScrollX(), 0);  // the full page at the top-left
        EXPECT_EQ(view.ScrollY(), 0);
      }
    }
    // The last case leaves half the full scale. The text multiplies it by the units per metre,
    // 100000 in mode 3, so a scale of 5 reads 1:500000. The product is taken in 64 bits because it
    // can outgrow 32.
    EXPECT_EQ(f.window.statusPanes[0],
              "1:" + std::to_string(std::int64_t{full / 2} * view.UnitsPerMetre()));
  }
}

// Halving is integer division, so an odd scale loses one on the way: 101 goes to 50 and back to
// 100. That is why the second expectation is full / 2 * 2 and a further step is needed to reach
// the full page again.
TEST(MapCommandsTest, ZoomInAndOutHalveAndDoubleWithinTheLimits) {
  MapFixture f;
  CMapView& view = f.Open();
  const std::int32_t full = view.FullPageScale();
  view.OnCommand(kCmdZoomIn);
  EXPECT_EQ(view.MetresPerUnit(), full / 2);
  view.OnCommand(kCmdZoomOut);
  EXPECT_EQ(view.MetresPerUnit(), full / 2 * 2);
  view.OnCommand(kCmdZoomOut);
  EXPECT_EQ(view.MetresPerUnit(), full);  // past the coarsest: the full page
  view.SetScale(1);
  view.OnCommand(kCmdZoomIn);
  EXPECT_EQ(view.MetresPerUnit(), 1);  // past the finest: one metre per unit
  // Starts well inside the range, so that Full Page has a visible change to make.
  view.SetScale(full / 8);
  view.OnCommand(kCmdFullPage);
  EXPECT_EQ(view.MetresPerUnit(), full);
  // These entries need no data and keep no state, so on an empty map they are enabled and
  // unchecked.
  for (const int id : {kCmdZoomIn, kCmdZoomOut, kCmdZoomTo, kCmdFullPage, kCmdAirportOptions,
                       kCmdFindAirport, kCmdFindVor, kCmdFindNdb, kCmdRouteOptions}) {
    const platform::CommandUi ui = Update(view, id);
    EXPECT_TRUE(ui.enabled) << id;
    EXPECT_FALSE(ui.checked) << id;
  }
}

// Every change of scale or scroll puts another place under the resting mouse: panes 1 and 2
// say which at once, not at the next mouse move.
TEST(MapCommandsTest, ScaleCommandsRefreshThePositionUnderTheMouse) {
  struct Case {
    const char* name;
    int command;
  };
  const Case cases[] = {{"Zoom In", kCmdZoomIn},     {"Zoom Out", kCmdZoomOut},
                        {"Zoom To", kCmdZoomTo},     {"Full Page", kCmdFullPage},
                        {"Find Airport", kCmdFindAirport}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    const scenery::AirportRecord& airport = f.AddAirport(37.0, -100.0);
    CMapView& view = f.Open();
    const std::int32_t full = view.FullPageScale();
    MapDialogs dialogs;
    dialogs.zoomTo = [&](std::int32_t, std::int16_t) { return std::optional<std::int32_t>(full / 3); };
    dialogs.find = [&](int) -> flightplan::FacilityRef { return &airport; };
    view.SetDialogs(dialogs);
    if (c.command == kCmdZoomOut || c.command == kCmdFullPage) view.SetScale(full / 8);
    const platform::Point mouse{150, 120};
    view.OnMouseMove(mouse);
    const std::string latitudeBefore = f.window.statusPanes[1];
    ASSERT_FALSE(latitudeBefore.empty());
    ASSERT_TRUE(view.OnCommand(c.command));
    const CMapView::MapPosition at = view.DeviceToMap(mouse);
    EXPECT_EQ(f.window.statusPanes[1], geo::FormatDms(at.latitudeDeg, geo::DmsKind::Latitude));
    EXPECT_EQ(f.window.statusPanes[2], geo::FormatDms(at.longitudeDeg, geo::DmsKind::Longitude));
    EXPECT_NE(f.window.statusPanes[1], latitudeBefore);  // the place under the mouse moved
  }
}

// Each command asks the dialog for its own kind of facility: 5 for airports, 1 for VORs and 3 for
// NDBs. Cancelling must change neither the scale nor the layers.
TEST(MapCommandsTest, FindSwitchesTheLayerOnAndCentresAtOneToHalfAMillion) {
  struct Case {
    int command;
    int kind;
    std::int16_t mapMode;
    std::int32_t metresPerUnit;
  };
  // One to 500,000 depends on the map mode: 5 metres per unit at 100000 units per metre in mode 3,
  // or 50 at 10000 in mode 2.
  const Case cases[] = {
      {kCmdFindAirport, 5, 3, 5}, {kCmdFindVor, 1, 3, 5}, {kCmdFindNdb, 3, 2, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    MapFixture f;
    // With all three layers off at the start, the one that comes on must be the work of the
    // command.
    f.settings.chartAirports = f.settings.chartVor = f.settings.chartNdb = 0;
    // All three facilities stand at the same place, so the check of the centre can use the
    // airport's coordinates whichever was found.
    const scenery::AirportRecord& airport = f.AddAirport(39.0, -95.0);
    const scenery::VorRecord& vor = f.AddVor(39.0, -95.0, 11420, "ABC");
    const scenery::NdbRecord& ndb = f.AddNdb(39.0, -95.0);
    CMapView& view = f.Open(static_cast<platform::MapMode>(c.mapMode));
    int askedKind = 0;
    bool cancel = true;
    MapDialogs dialogs;
    // The return type is spelled out because the branches return different things: an empty
    // reference for a cancelled dialog, or a pointer to one of three record types.
    dialogs.find = [&](int kind) -> flightplan::FacilityRef {
      askedKind = kind;
      if (cancel) return {};
      if (kind == 5) return &airport;
      if (kind == 1) return &vor;
      return &ndb;
    };
    view.SetDialogs(dialogs);
    const std::int32_t before = view.MetresPerUnit();
    view.OnCommand(c.command);
    EXPECT_EQ(askedKind, c.kind);
    EXPECT_EQ(view.MetresPerUnit(), before);  // cancelled: nothing changes
    EXPECT_EQ(view.Shown().airports + view.Shown().vor + view.Shown().ndb, 0);

    cancel = false;
    view.OnCommand(c.command);
    EXPECT_EQ(view.MetresPerUnit(), c.metresPerUnit);
    // Only the layer of the facility that was found comes on; the other two stay off.
    const CMapView::Layers shown = view.Shown();
    EXPECT_EQ(shown.airports, c.kind == 5 ? 1 : 0);
    EXPECT_EQ(shown.vor, c.kind == 1 ? 1 : 0);
    EXPECT_EQ(shown.ndb, c.kind == 3 ? 1 : 0);
    EXPECT_EQ(f.window.statusPanes[0], "1:500000");
    // The facility lands in the window's centre (the map's middle is far from every edge).
    const platform::Point centre =
        view.FacilityToLogical(airport.latMicroDeg, airport.lonMicroDeg, view.ScrollOrigin());
    // The surface has to be prepared by the view first, as that sets the origin and scale
    // LogicalToDevice works with.
    auto surface = f.window.ClientSurface();
    view.OnPrepareSurface(*surface);
    const platform::Point device = surface->LogicalToDevice(centre);
    // Rounding between logical units and pixels may cost a little, hence the tolerance of two
    // pixels.
    EXPECT_NEAR(device.x, 400, 2);
    EXPECT_NEAR(device.y, 500, 2);
  }
}

TEST(MapCommandsTest, FindKeepsOneToHalfAMillionOnAMapFinerThanThat) {
  // A map a few hundred metres across: its full page is finer than 1:500,000, where a scale
  // command would fall back to the full page.
  MapFixture f(
      {{4,
        255,
        {{39.0, -95.0}, {39.002, -95.0}, {39.002, -94.998}, {39.0, -94.998}, {39.0, -95.0}}}});
  const scenery::AirportRecord& airport = f.AddAirport(39.001, -94.999);
  CMapView& view = f.Open();
  // The test rests on this: 5 metres per unit must be coarser than the full page, or both commands
  // would end at 5.
  ASSERT_LT(view.FullPageScale(), 5);
  MapDialogs dialogs;
  dialogs.find = [&](int) -> flightplan::FacilityRef { return &airport; };
  view.SetDialogs(dialogs);
  // Find sets its scale without the upper limit that Zoom To applies, and so it stays at 5 here.
  view.OnCommand(kCmdFindAirport);
  EXPECT_EQ(view.MetresPerUnit(), 5);
  // The same scale through Zoom To is coarser than the full page: the full page it is.
  dialogs.zoomTo = [](std::int32_t, std::int16_t) { return std::optional<std::int32_t>(5); };
  view.SetDialogs(dialogs);
  view.OnCommand(kCmdZoomTo);
  EXPECT_EQ(view.MetresPerUnit(), view.FullPageScale());
}

// The dialog works on a set of options that the view takes over only when the dialog returns true,
// and even then without the enabled flag.
TEST(MapCommandsTest, RouteOptionsStoreTheFourValuesOnlyOnOk) {
  MapFixture f;
  // A value unlike the 40 the dialog writes, so that the stored one tells which of the two is in
  // force.
  f.settings.autoRouteRange = 80;
  CMapView& view = f.Open();
  // The router is switched on first; the dialog writes 0 into the enabled flag, and only a flag
  // that was 1 can show that this is ignored.
  view.OnCommand(kCmdAutoRoute);
  EXPECT_TRUE(Update(view, kCmdAutoRoute).checked);
  bool ok = false;
  flightplan::AutoRouteOptions shown;
  MapDialogs dialogs;
  dialogs.routeOptions = [&](flightplan::AutoRouteOptions& options) {
    shown = options;
    // The values are overwritten even when the dialog is about to be cancelled, so the view must
    // not have lent out its own options.
    options = {0, 40, 60, 0, 0};
    return ok;
  };
  view.SetDialogs(dialogs);
  view.OnCommand(kCmdRouteOptions);
  EXPECT_EQ(shown.rangePercent, 80);
  EXPECT_EQ(view.AutoRoute().rangePercent, 80);  // cancelled
  ok = true;
  view.OnCommand(kCmdRouteOptions);
  const flightplan::AutoRouteOptions& stored = view.AutoRoute();
  EXPECT_EQ(stored.enabled, 1);  // the dialog does not switch the router
  EXPECT_EQ(stored.rangePercent, 40);
  EXPECT_EQ(stored.deviationNm, 60);
  EXPECT_EQ(stored.toVor, 0);
  EXPECT_EQ(stored.toNdb, 0);
  view.OnCommand(kCmdAutoRoute);
  EXPECT_EQ(view.AutoRoute().enabled, 0);
  EXPECT_FALSE(Update(view, kCmdAutoRoute).checked);
}

// A repaint is asked for only when the filter was accepted. The accepted one asks for an ILS
// (0x04) and for a runway of at least 7500 ft (0x08).
TEST(MapCommandsTest, AirportOptionsRepaintOnlyOnOk) {
  MapFixture f;
  CMapView& view = f.Open();
  bool ok = false;
  MapDialogs dialogs;
  dialogs.airportOptions = [&](AirportFilter& filter) {
    if (ok) filter = {0x04, 0x08};
    return ok;
  };
  view.SetDialogs(dialogs);
  int repaints = f.window.invalidateCount;
  view.OnCommand(kCmdAirportOptions);
  EXPECT_EQ(f.window.invalidateCount, repaints);
  ok = true;
  view.OnCommand(kCmdAirportOptions);
  EXPECT_EQ(f.window.invalidateCount, repaints + 1);
  EXPECT_EQ(view.AirportFilterValue(), (AirportFilter{0x04, 0x08}));
}

// False from both calls tells the caller that the id is not the map's, so that it can be offered
// elsewhere.
TEST(MapCommandsTest, UnknownCommandsAreLeftToTheWindow) {
  MapFixture f;
  CMapView& view = f.Open();
  platform::CommandUi ui;
  for (const int id : {57607, 57608, 57648, 0}) {
    EXPECT_FALSE(view.OnCommand(id));
    EXPECT_FALSE(view.OnUpdateCommand(id, ui));
  }
}

// A command whose dialog has not been installed still counts as handled, but it must act like a
// cancelled one and leave the scale alone.
TEST(MapCommandsTest, CommandsWithoutDialogsDoNothing) {
  MapFixture f;
  CMapView& view = f.Open();
  const std::int32_t scale = view.MetresPerUnit();
  for (const int id : {kCmdZoomTo, kCmdFindAirport, kCmdRouteOptions, kCmdAirportOptions})
    EXPECT_TRUE(view.OnCommand(id));
  EXPECT_EQ(view.MetresPerUnit(), scale);
}

// The airport filter: both sets, the paved and ILS walks over the runways, and the thresholds.
TEST(AirportFilterTest, HidesByFacilitiesThenByLength) {
  // Only the addresses of these two are used: a runway end or an airport has the facility when its
  // pointer is not null.
  scenery::IlsRecord ils;
  scenery::AtisRecord atis;
  struct Runway {
    std::uint8_t surface;
    bool ils1, ils2;
  };
  struct Case {
    const char* what;
    // The first value holds the facilities asked for: 0x01 paved, 0x02 lights, 0x04 ILS, 0x08
    // ATIS. The second holds the lengths: 0x01 any, 0x02 2500 ft, 0x04 5000 ft, 0x08 7500 ft, 0x10
    // 10000 ft.
    AirportFilter filter;
    std::vector<Runway> runways;
    std::uint8_t lighting;
    bool hasAtis;
    std::int16_t longest;
    bool hidden;
  };
  // The longest runway is given in hundreds of feet, so 24 falls short of 2500 ft and 25 meets it.
  // Surfaces 1 and 2 count as paved, 0 and 3 do not. All facilities asked for must be present, but
  // one runway, or one end of it, is enough for each. The length bit for any length overrules a
  // threshold set beside it, yet cannot save an airport that fails on its facilities.
  const Case cases[] = {
      {"no filter", {0, 0}, {}, 0, false, 0, false},
      {"paved asked, grass only",
       {0x01, 0},
       {{0, false, false}, {3, false, false}},
       1,
       true,
       80,
       true},
      {"paved by the second runway",
       {0x01, 0},
       {{0, false, false}, {2, false, false}},
       0,
       false,
       80,
       false},
      {"surface 1 counts as paved", {0x01, 0}, {{1, false, false}}, 0, false, 80, false},
      {"lights asked, none", {0x02, 0}, {{1, false, false}}, 0, true, 80, true},
      {"lights present", {0x02, 0}, {{1, false, false}}, 2, false, 80, false},
      {"ILS at the second end only", {0x04, 0}, {{1, false, true}}, 0, false, 80, false},
      {"ILS asked, none", {0x04, 0}, {{1, false, false}}, 0, true, 80, true},
      {"ATIS asked, none", {0x08, 0}, {{1, true, true}}, 1, false, 80, true},
      {"ATIS present", {0x08, 0}, {}, 0, true, 0, false},
      {"any length shows", {0, 0x01}, {}, 0, false, 0, false},
      {"2500 with 24", {0, 0x02}, {}, 0, false, 24, true},
      {"2500 with 25", {0, 0x02}, {}, 0, false, 25, false},
      {"5000 with 49", {0, 0x04}, {}, 0, false, 49, true},
      {"5000 with 50", {0, 0x04}, {}, 0, false, 50, false},
      {"7500 with 74", {0, 0x08}, {}, 0, false, 74, true},
      {"10000 with 99", {0, 0x10}, {}, 0, false, 99, true},
      {"10000 with 100", {0, 0x10}, {}, 0, false, 100, false},
      {"any length before a threshold", {0, 0x11}, {}, 0, false, 10, false},
      {"facilities fail before length", {0x01, 0x01}, {}, 0, false, 120, true},
      {"both pass", {0x0F, 0x08}, {{2, true, false}}, 1, true, 80, false},
  };
  for (const Case& c : cases) {
    MapFixture f;
    CMapView& view = f.Open();
    MapDialogs dialogs;
    // The view is given its filter through the dialog, the same way a user sets it.
    dialogs.airportOptions = [&](AirportFilter& filter) {
      filter = c.filter;
      return true;
    };
    view.SetDialogs(dialogs);
    view.OnCommand(kCmdAirportOptions);
    // Sized once before the loop: the airport keeps pointers to these elements, and a growing
    // vector would move them.
    std::vector<scenery::RunwayRecord> runways(c.runways.size());
    scenery::AirportRecord airport;
    for (std::size_t i = 0; i < runways.size(); ++i) {
      runways[i].surface = c.runways[i].surface;
      runways[i].ils1 = c.runways[i].ils1 ? &ils : nullptr;
      runways[i].ils2 = c.runways[i].ils2 ? &ils : nullptr;
      airport.runways.push_back(&runways[i]);
    }
    airport.lighting = c.lighting;
    airport.atis = c.hasAtis ? &atis : nullptr;
    airport.longestRunway = c.longest;
    EXPECT_EQ(view.AirportHidden(airport), c.hidden) << c.what;
  }
}

TEST(AirportFilterTest, HiddenAirportsAreNotDrawn) {
  MapFixture f;
  scenery::AirportRecord& airport = f.AddAirport(39.0, -95.0);
  airport.longestRunway = 49;
  f.AddRunway(airport, 900, 4900).surface = 2;  // paved: 1:500,000 charts it
  CMapView& view = f.Open();
  view.CentreOn(39000000, -95000000, 5);
  ASSERT_EQ(f.Paint()->CallsOf(mapview_test::Op::Ellipse).size(), 1u);
  MapDialogs dialogs;
  dialogs.airportOptions = [](AirportFilter& filter) {
    filter = {0, 0x04};  // at least 5000 ft: 4900 ft is hidden
    return true;
  };
  view.SetDialogs(dialogs);
  view.OnCommand(kCmdAirportOptions);
  EXPECT_TRUE(f.Paint()->CallsOf(mapview_test::Op::Ellipse).empty());
}

// A projection dialog given nonsense leaves a view that draws nothing, yet every command
// still works on it without harm.
TEST(MapCommandsTest, EveryCommandSurvivesAProjectionThatCannotWork) {
  MapFixture f;
  const scenery::AirportRecord& airport = f.AddAirport(39.0, -95.0);
  // The view is built by hand, because this test has to pass its own projection dialog to
  // OnInitialUpdate.
  f.view = std::make_unique<CMapView>(
      f.window, f.document,
      MapViewContext{f.db, f.settings, f.aircraft, nullptr, &f.memory, &f.route});
  f.view->OnInitialUpdate(false, [](const ProjectionChoice&) {
    ProjectionChoice nonsense;
    nonsense.kind = 1;  // Lambert with parallels either side of the equator: no cone
    nonsense.stdLat1 = -45.0;
    nonsense.stdLat2 = 45.0;
    nonsense.midLat = 200.0;
    nonsense.midLon = -1e9;
    nonsense.datum = -1;
    // A grid is asked for, but a projection that fails has no lattice; the last check expects the
    // spacing to have stayed 0.
    nonsense.grid = 1;
    return nonsense;
  });
  CMapView& view = *f.view;
  // Should the projection turn out to be usable after all, the rest would test nothing of
  // interest, so the test stops here.
  ASSERT_FALSE(view.Projector().Valid());
  MapDialogs dialogs;
  dialogs.zoomTo = [](std::int32_t, std::int16_t) {
    // The smallest 32-bit number, written as a difference because 2147483648 does not fit an int.
    // The limit must turn it into 1.
    return std::optional<std::int32_t>(-2147483647 - 1);
  };
  dialogs.find = [&](int) -> flightplan::FacilityRef { return &airport; };
  // All bits are set, including those that stand for no facility or length in the cases above.
  dialogs.airportOptions = [](AirportFilter& filter) {
    filter = {0xFF, 0xFF};
    return true;
  };
  dialogs.routeOptions = [](flightplan::AutoRouteOptions&) { return true; };
  view.SetDialogs(dialogs);
  // Walks a whole range of ids and skips those the view does not claim, so a new command within
  // the range is covered without a change here.
  for (int id = 32770; id <= 32822; ++id) {
    platform::CommandUi ui;
    if (!view.OnUpdateCommand(id, ui)) continue;
    // Given twice, so that a toggle is worked in both directions and a mode is both entered and
    // left before the paint that follows.
    view.OnCommand(id);
    view.OnCommand(id);
    // No command may push the scale below one metre per unit, not even with the full page of a
    // broken projection as its limit.
    EXPECT_GE(view.MetresPerUnit(), 1) << id;
    f.Paint();
  }
  EXPECT_EQ(view.GridSpacing(), 0);
}

}  // namespace
