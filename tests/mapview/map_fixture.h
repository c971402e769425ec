/*
 * Lets tests drive a real map view without a screen: region outlines are chained, written to a
 * temporary map file and opened through the document, and painting goes to a surface that records
 * its calls. The view works on the database, route, settings and aircraft held by the fixture, so
 * what a test adds there reaches it. A view must exist, normally through Open, before Paint is
 * called. The free functions then translate positions to pixels and search the recorded calls.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "basemap/map_file.h"
#include "flightplan/waypoint_list.h"
#include "mapview/map_view.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"
#include "temp_folder.h"

// A map view over a small map file written for the test, with a facility database filled by hand.
namespace mapview_test {

using platform::Point;
using platform::recording::Call;
using platform::recording::Op;
using platform::recording::RecordingSurface;

// An outline is closed only if its last point repeats the first; nothing here adds the closing
// point.
struct RegionSpec {
  std::uint8_t kind = 0;
  std::uint8_t minZoom = 0;
  std::vector<std::pair<double, double>> points;  // (lat, lon) degrees
};

// Builds a singly linked list in the order of the specs, each region owning the next, so the
// returned pointer owns them all. No specs give a null pointer.
inline std::unique_ptr<basemap::MapRegion> MakeChain(const std::vector<RegionSpec>& specs) {
  std::unique_ptr<basemap::MapRegion> first;
  basemap::MapRegion* last = nullptr;
  for (const RegionSpec& spec : specs) {
    auto region = std::make_unique<basemap::MapRegion>();
    region->kind = spec.kind;
    region->minZoom = spec.minZoom;
    // The box starts inside out, with limits far beyond any longitude (180 degrees is 180000000)
    // but still within 32 bits, so the first point sets all four sides. A region without points
    // keeps this inverted box.
    region->westMicroDeg = region->southMicroDeg = 2000000000;
    region->eastMicroDeg = region->northMicroDeg = -2000000000;
    for (auto [lat, lon] : spec.points) {
      // The cast cuts toward zero where Micro rounds, so the two can differ by one microdegree for
      // the same position.
      const basemap::MapPoint p{static_cast<std::int32_t>(lat * 1e6), static_cast<std::int32_t>(lon * 1e6)};
      region->points.push_back(p);
      region->westMicroDeg = std::min(region->westMicroDeg, p.lonOrEast);
      region->eastMicroDeg = std::max(region->eastMicroDeg, p.lonOrEast);
      region->southMicroDeg = std::min(region->southMicroDeg, p.latOrNorth);
      region->northMicroDeg = std::max(region->northMicroDeg, p.latOrNorth);
    }
    region->pointCount = static_cast<std::int32_t>(region->points.size());
    // The address is taken before the move empties region; the object itself stays put on the
    // heap, so last remains valid as the tail.
    basemap::MapRegion* raw = region.get();
    if (last == nullptr) first = std::move(region);
    else last->next = std::move(region);
    last = raw;
  }
  return first;
}

// A square of land 30..48 N, 120..70 W by default.
inline std::vector<RegionSpec> UsaLikeRegions() {
  // Five points, the first repeated to close the square. MakeChain derives a box from -120000000
  // to -70000000 in longitude and 30000000 to 48000000 in latitude.
  return {{4, 255, {{30, -120}, {48, -120}, {48, -70}, {30, -70}, {30, -120}}}};
}

class MapFixture {
 public:
  explicit MapFixture(std::vector<RegionSpec> regions = UsaLikeRegions()) {
    const std::string path = folder.File("test.map");
    const auto chain = MakeChain(regions);
    // Throws because gtest's fatal assertions cannot be used in a constructor. The chain is needed
    // only until the file is written; the document reads the regions back from it.
    if (!basemap::WriteMapFile(path, 2, chain.get())) throw std::runtime_error("cannot write map");
    document.OnOpenDocument(path);
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = 1;
    settings.chartRunways = settings.chartAircraft = settings.chartWaypoints = 1;
  }

  // Replaces any earlier view, so references returned by a previous call become invalid. The
  // callback stands in for the user's answer: it keeps the offered projection and changes just the
  // map mode and the grid.
  mapview::CMapView& Open(platform::MapMode mapMode = platform::MapMode::HighMetric,
                          std::int16_t grid = 0) {
    view = std::make_unique<mapview::CMapView>(window, document,
                                               mapview::MapViewContext{db, settings, aircraft, nullptr, &memory, &route});
    view->OnInitialUpdate(false, [&](const mapview::ProjectionChoice& defaults) {
      mapview::ProjectionChoice choice = defaults;
      choice.mapMode = mapMode;
      choice.grid = grid;
      return choice;
    });
    return *view;
  }

  // Paints onto a fresh page surface (203 x 266 mm) and returns it.
  std::unique_ptr<RecordingSurface> Paint(bool printing = false) {
    // Page size and resolution match those of the fixture's window, so screen and recorded output
    // share one geometry.
    auto surface = std::make_unique<RecordingSurface>(platform::Size{203, 266}, 96, printing);
    // Printing is bracketed around preparing and drawing, so the view is in its printing state for
    // both and has left it when the surface is returned.
    if (printing) view->OnBeginPrinting();
    view->OnPrepareSurface(*surface);
    view->OnDraw(*surface);
    if (printing) view->OnEndPrinting();
    return surface;
  }

  // Returns the database's record, not the local one, so a test can compare its address with what
  // a hit test finds.
  scenery::VorRecord& AddVor(double lat, double lon, std::int32_t frequency, const char* ident, std::uint16_t flags = 0) {
    scenery::VorRecord vor;
    vor.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    vor.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    vor.frequency = frequency;
    vor.flags = flags;
    scenery::SetText(vor.ident, ident);
    scenery::SetText(vor.name, "TEST VOR");
    return db.AddVor(vor);
  }
  scenery::NdbRecord& AddNdb(double lat, double lon) {
    scenery::NdbRecord ndb;
    ndb.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    ndb.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    ndb.frequency = 35000;
    scenery::SetText(ndb.ident, "AB");
    scenery::SetText(ndb.name, "ALPHA");
    return db.AddNdb(ndb);
  }
  scenery::AirportRecord& AddAirport(double lat, double lon, std::int16_t labelAngle = 315) {
    scenery::AirportRecord airport;
    airport.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    airport.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    airport.name = "Test Field";
    airport.labelAngle = labelAngle;
    airport.elevationDm = 1000;
    airport.longestRunway = 50;
    return db.AddAirport(airport);
  }
  // The position is copied from the airport at the time of the call; the number stays 9 whatever
  // heading is given.
  scenery::RunwayRecord& AddRunway(scenery::AirportRecord& airport, std::int16_t headingTenths, std::int16_t lengthFt) {
    scenery::RunwayRecord runway;
    runway.latMicroDeg = airport.latMicroDeg;
    runway.lonMicroDeg = airport.lonMicroDeg;
    runway.heading = headingTenths;
    runway.length = lengthFt;
    runway.number = 9;
    return db.AddRunway(airport, runway);
  }

  // Appends a waypoint at a position (degrees) to the route.
  flightplan::Waypoint& AddWaypoint(double lat, double lon) {
    // The insertion point is asked for anew on each call, so it takes the waypoints added before
    // into account. The result is dereferenced, so the insertion must succeed.
    return *route.InsertWaypoint(route.FindInsertionPoint(), nullptr, static_cast<std::int32_t>(lat * 1e6),
                                 static_cast<std::int32_t>(lon * 1e6), flightplan::WaypointKind::kPosition, {});
  }

  // Declared first and so destroyed last, after the document opened from a file in it.
  test_support::TempFolder folder;
  scenery::FacilityDatabase db;
  flightplan::WaypointList route;
  prefs::AppSettings settings;
  position::AircraftPosition aircraft;
  // The client area is 800 by 1000 pixels, which puts the window centre at (400, 500).
  platform::testing::FakeWindow window{{800, 1000}, {203, 266}, 96};
  basemap::CMapDoc document;
  // Lives outside the view, so views opened one after another on the same fixture share it.
  std::int64_t memory = 0;
  // Declared last so that it is destroyed first, while the window, document and other members
  // handed to it still exist.
  std::unique_ptr<mapview::CMapView> view;
};

inline std::int32_t Micro(double degrees) {
  return static_cast<std::int32_t>(std::lround(degrees * 1e6));
}

// The window pixel where the view shows a position (degrees), as the fixture's window maps it.
inline Point DeviceOf(const mapview::CMapView& view, double lat, double lon) {
  // The surface must be prepared by the view before it converts, because that sets the mapping
  // LogicalToDevice uses.
  RecordingSurface screen({203, 266}, 96, false);
  view.OnPrepareSurface(screen);
  return screen.LogicalToDevice(
      view.FacilityToLogical(Micro(lat), Micro(lon), view.ScrollOrigin()));
}

// The calls of one kind whose text is `text`.
inline std::vector<Call> TextsOf(const RecordingSurface& surface, const std::string& text) {
  std::vector<Call> result;
  for (const Call& call : surface.CallsOf(Op::TextOut))
    if (call.text == text) result.push_back(call);
  return result;
}

// Whether a polygon is the surface's 16-bit box: the land around a view zoomed far in.
inline bool IsSurfaceBox(const std::vector<Point>& points) {
  if (points.size() < 4) return false;
  // Marks the corners seen, indexed by the signs of x and y: (-32767, 32767) sets corner[0][1].
  // Order and repeats do not matter, so a closed outline of five points passes, while four points
  // that repeat a corner fail.
  bool corner[2][2] = {};
  for (const Point& p : points) {
    if (std::abs(p.x) != 32767 || std::abs(p.y) != 32767) return false;
    corner[p.x > 0][p.y > 0] = true;
  }
  return corner[0][0] && corner[0][1] && corner[1][0] && corner[1][1];
}

}  // namespace mapview_test
