// The map's symbols: one facility (or waypoint, marker, aircraft) on an empty map, painted by the
// map window's own paint with its layer on and off.
#include <cmath>
#include <functional>
#include <memory>

#include "basemap/map_doc.h"
#include "basemap/map_file.h"
#include "flightplan/waypoint_list.h"
#include "legend.h"
#include "legend_image.h"
#include "legend_window.h"
#include "mapview/map_view.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

namespace legend {

namespace {

// The shared position of the symbols, midway between the corners of the outline in Frame().
constexpr double kLat = 40.0, kLon = -95.0;
constexpr double kPageWidthInch = 8.0, kPageHeightInch = 10.5;

// Degrees to whole microdegrees, cut towards zero, so -95.0 becomes -95000000.
std::int32_t Micro(double deg) { return static_cast<std::int32_t>(std::trunc(deg * 1e6)); }

// An outline far from the symbols, only to give the map its extent.
std::unique_ptr<basemap::MapRegion> Frame() {
  auto region = std::make_unique<basemap::MapRegion>();
  region->kind = 1;
  region->minZoom = 255;
  // Four corners in order, with the first repeated at the end to close the ring.
  for (auto [lat, lon] :
       {std::pair{30.0, -110.0}, {50.0, -110.0}, {50.0, -80.0}, {30.0, -80.0}, {30.0, -110.0}})
    region->points.push_back({Micro(lat), Micro(lon)});
  region->pointCount = static_cast<std::int32_t>(region->points.size());
  // The bounds repeat the extremes of the points above, so the two must be changed together.
  region->westMicroDeg = Micro(-110.0), region->eastMicroDeg = Micro(-80.0);
  region->southMicroDeg = Micro(30.0), region->northMicroDeg = Micro(50.0);
  return region;
}

// Everything one picture needs. The data is filled in first, then Open() builds the view on it,
// and only then can Paint() be called, since it uses the view without checking it. The view is
// declared after the objects it is given, so it is destroyed before them.
struct MapScene {
  scenery::FacilityDatabase db;
  flightplan::WaypointList route;
  prefs::AppSettings settings;
  position::AircraftPosition aircraft;
  basemap::CMapDoc document;
  std::int64_t memory = 0;
  PageWindow window{{800, 1000}, {203, 266}, 96};
  std::unique_ptr<mapview::CMapView> view;

  // Opens the map, switches the chart settings on before the view is built from them, and centres
  // the view on the symbols' position once it is initialised.
  bool Open(const std::string& mapPath, std::int32_t metresPerUnit) {
    document.OnOpenDocument(mapPath);
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = 1;
    settings.chartRunways = settings.chartAircraft = settings.chartWaypoints = 1;
    view = std::make_unique<mapview::CMapView>(
        window, document,
        mapview::MapViewContext{db, settings, aircraft, nullptr, &memory, &route});
    // The callback hands the proposed projection straight back, so the defaults are taken without
    // asking anyone.
    const bool opened = view->OnInitialUpdate(
        false, [](const mapview::ProjectionChoice& defaults) { return defaults; });
    // PageWindow turns a message box into a flag, so an error shown that way also counts as a
    // failure here.
    if (!opened || window.Failed()) return false;
    view->CentreOn(Micro(kLat), Micro(kLon), metresPerUnit);
    return true;
  }

  QPoint centre;  // device point of the symbols' position at the last paint

  QImage Paint() {
    return PaintPage(kPageWidthInch, kPageHeightInch, [&](platform::Surface& surface) {
      view->OnPrepareSurface(surface);
      // Taken after the surface is prepared, with the same scroll origin as the view, so that the
      // point matches this paint. Symbol() cuts its close-ups around it.
      const platform::Point device = surface.LogicalToDevice(
          view->FacilityToLogical(Micro(kLat), Micro(kLon), view->ScrollOrigin()));
      centre = QPoint(device.x, device.y);
      view->OnDraw(surface);
    });
  }
};

// One station at the shared position; `flags` is what tells the callers' kinds of station apart.
void AddVor(scenery::FacilityDatabase& db, std::uint16_t flags, const char* ident) {
  scenery::VorRecord vor;
  vor.latMicroDeg = Micro(kLat), vor.lonMicroDeg = Micro(kLon);
  vor.frequency = 11390;
  vor.flags = flags;
  scenery::SetText(vor.ident, ident);
  scenery::SetText(vor.name, "SAMPLE");
  db.AddVor(vor);
}

// Returns the record without adding it, so the caller can enter the same beacon as an NDB or as a
// LOM.
scenery::NdbRecord Beacon(const char* ident) {
  scenery::NdbRecord ndb;
  ndb.latMicroDeg = Micro(kLat), ndb.lonMicroDeg = Micro(kLon);
  ndb.frequency = 35000;
  scenery::SetText(ndb.ident, ident);
  scenery::SetText(ndb.name, "SAMPLE");
  return ndb;
}

void AddAirport(scenery::FacilityDatabase& db) {
  scenery::AirportRecord record;
  record.latMicroDeg = Micro(kLat), record.lonMicroDeg = Micro(kLon);
  record.name = "Sample Field";
  scenery::SetText(record.ident, "KSMP");
  record.labelAngle = 315;
  record.elevationDm = 3000;
  record.longestRunway = 70;
  // The runways are attached to the record the database returns, not to the local one.
  scenery::AirportRecord& airport = db.AddAirport(record);
  // Two runways with the same middle point, crossing at right angles: heading 900 with number 9 is
  // 90 degrees, 1800 with number 18 is 180.
  for (auto [heading, number] : {std::pair<std::int16_t, std::int16_t>{900, 9}, {1800, 18}}) {
    scenery::RunwayRecord runway;
    runway.latMicroDeg = airport.latMicroDeg, runway.lonMicroDeg = airport.lonMicroDeg;
    runway.heading = heading;
    runway.number = number;
    runway.length = 7000;
    runway.width = 150;
    runway.surface = 1;
    db.AddRunway(airport, runway);
  }
}

using Layers = mapview::CMapView::Layers;

// Sets the scene up with `add`, paints it with `layer` on and off and saves the difference.
bool Symbol(const Options& options, const std::string& name, std::int32_t metresPerUnit,
            const std::function<void(MapScene&)>& add,
            const std::function<void(Layers&, std::int16_t)>& layer, int reach = 0) {
  // A new scene for each picture, so nothing added for one symbol can show up in another.
  MapScene scene;
  add(scene);
  if (!scene.Open(options.workFolder + "/legend.map", metresPerUnit)) return false;
  // Starts from the layers already shown and changes only the one under test, so the rest of the
  // map is equal in both paints and drops out of the comparison.
  Layers layers = scene.view->Shown();
  layer(layers, 1);
  scene.view->Show(layers);
  const QImage with = scene.Paint();
  layer(layers, 0);
  scene.view->Show(layers);
  const QImage without = scene.Paint();
  // With a reach only the middle of the symbol is kept, to show its centre piece enlarged.
  const QRect limit =
      reach > 0 ? QRect(scene.centre - QPoint(reach, reach), QSize(2 * reach, 2 * reach)) : QRect();
  // A reach of 40 limits the comparison to 80 x 80 pixels around the centre; with the margin of 4
  // the large picture is at most 88 x 88.
  return SaveSymbol(options.outFolder, name, with, DiffBox(with, without, limit),
                    reach > 0 ? 4 : 12);
}

}  // namespace

// Writes the map file first, because every scene opens it. A failure there ends the run, whereas a
// symbol that fails only clears the result and the others are still drawn.
bool RenderMapSymbols(const Options& options) {
  const auto frame = Frame();
  if (!basemap::WriteMapFile(options.workFolder + "/legend.map", 2, frame.get())) return false;
  // Each of these touches a single layer and takes the value to set, so Symbol() can use the same
  // function for both paints.
  auto vor = [](Layers& l, std::int16_t on) { l.vor = on; };
  auto ndb = [](Layers& l, std::int16_t on) { l.ndb = on; };
  auto lom = [](Layers& l, std::int16_t on) { l.lom = on; };
  auto airports = [](Layers& l, std::int16_t on) { l.airports = on; };
  auto waypoints = [](Layers& l, std::int16_t on) { l.waypoints = on; };
  auto aircraft = [](Layers& l, std::int16_t on) { l.aircraft = on; };
  // 1:2,000,000 on the fine resolution: labels and the detailed symbols, no rose numbers.
  constexpr std::int32_t kRegional = 20;
  bool ok = true;
  ok &= Symbol(
      options, "map_vor", kRegional, [](MapScene& s) { AddVor(s.db, 0, "VOR"); }, vor);
  ok &= Symbol(
      options, "map_vordme", kRegional, [](MapScene& s) { AddVor(s.db, scenery::kFlagDme, "DME"); },
      vor);
  ok &= Symbol(
      options, "map_vortac", kRegional, [](MapScene& s) { AddVor(s.db, 0x02, "TAC"); }, vor);
  // The station symbols in the middle of the rose, close up at 1:300,000.
  ok &= Symbol(
      options, "map_vor_centre", 3, [](MapScene& s) { AddVor(s.db, 0, "VOR"); }, vor, 40);
  ok &= Symbol(
      options, "map_vordme_centre", 3, [](MapScene& s) { AddVor(s.db, scenery::kFlagDme, "DME"); },
      vor, 40);
  ok &= Symbol(
      options, "map_vortac_centre", 3, [](MapScene& s) { AddVor(s.db, 0x02, "TAC"); }, vor, 40);
  // Zoomed in to 1:1,000,000 the rose carries its numbers.
  ok &= Symbol(
      options, "map_vor_rose", 10, [](MapScene& s) { AddVor(s.db, 0x02, "TAC"); }, vor);
  ok &= Symbol(
      options, "map_ndb", 10, [](MapScene& s) { s.db.AddNdb(Beacon("NB")); }, ndb);
  ok &= Symbol(
      options, "map_lom", 10, [](MapScene& s) { s.db.AddLom(Beacon("LM")); }, lom);
  ok &= Symbol(
      options, "map_airport", kRegional, [](MapScene& s) { AddAirport(s.db); }, airports);
  // The scale number counts in steps of 100,000, as 20 for 1:2,000,000 shows, so this is the
  // airport at 1:200,000.
  ok &= Symbol(
      options, "map_airport_runways", 2, [](MapScene& s) { AddAirport(s.db); }, airports);
  ok &= Symbol(
      options, "map_waypoints", kRegional,
      [](MapScene& s) {
        // Three points on a slanting line through the centre, each a third as far north as east:
        // about 39.8, -95.6, then 40.0, -95.0, then 40.17, -94.5. The insertion point is asked for
        // again each time because the list has grown.
        for (double dLon : {-0.6, 0.0, 0.5})
          s.route.InsertWaypoint(s.route.FindInsertionPoint(), nullptr, Micro(kLat + dLon / 3),
                                 Micro(kLon + dLon), flightplan::WaypointKind::kPosition, {});
      },
      waypoints);
  ok &= Symbol(
      options, "map_aircraft", kRegional,
      [](MapScene& s) {
        s.aircraft.latitudeDeg = kLat, s.aircraft.longitudeDeg = kLon;
        s.aircraft.receiving = true;
      },
      aircraft);
  // A measuring line is not a layer: drawn against the same map without it.
  {
    MapScene scene;
    if (!scene.Open(options.workFolder + "/legend.map", kRegional)) return false;
    // Here the plain map is painted first, and the marker is then added to the same view.
    const QImage without = scene.Paint();
    mapview::MapMarker marker;
    // The ends are chosen as device points, 140 across and 70 up, and converted by the view, which
    // must therefore be open and centred already.
    const auto a = scene.view->DeviceToMap({330, 520});
    const auto b = scene.view->DeviceToMap({470, 450});
    marker.latitude1 = a.latitudeDeg, marker.longitude1 = a.longitudeDeg;
    marker.latitude2 = b.latitudeDeg, marker.longitude2 = b.longitudeDeg;
    // The metric coordinates are stored relative to the view's offsets, while the latitudes and
    // longitudes above are kept as converted.
    marker.east1 = a.eastM - scene.view->EastOffset(),
    marker.north1 = a.northM - scene.view->NorthOffset();
    marker.east2 = b.eastM - scene.view->EastOffset(),
    marker.north2 = b.northM - scene.view->NorthOffset();
    scene.view->SetMarkers({marker}, 0);
    const QImage with = scene.Paint();
    ok &= SaveSymbol(options.outFolder, "map_marker", with, DiffBox(with, without));
  }
  return ok;
}

}  // namespace legend
