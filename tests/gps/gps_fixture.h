/*
 * Puts a receiver view together with the fakes, database, route, aircraft position and settings it
 * works on, and leaves them open to the test. A test fills the database, route and settings first,
 * then presses keys on the view or calls StartSimulated or StartLinked to reach the position page.
 * StartLinked sends an encoded frame through the port, so its position travels the same path as
 * received bytes. Results are read from the fakes, the view or the drawing calls that Paint
 * records.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flightplan/waypoint_list.h"
#include "gps/gps_view.h"
#include "gps_test_frames.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"
#include "platform/testing/loopback_port.h"
#include "scenery/facility_database.h"

// A receiver on a fake window and a loopback port, with facilities and waypoints added by hand.
namespace gps_test {

struct ReceiverFixture {
  ReceiverFixture() { view = std::make_unique<gps::CGPSView>(window, port, db, route, aircraft, settings); }
  // Destroying the view stops its source, which closes the port and kills the timers, so the view
  // has to go while those members still exist.
  ~ReceiverFixture() { view.reset(); }

  scenery::AirportRecord& AddAirport(double lat, double lon, const char* ident) {
    scenery::AirportRecord a;
    // The cast cuts toward zero, so a product that lands just under a whole number loses one
    // microdegree; 41.5 becomes 41500000.
    a.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    a.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    a.name = "Test Field";
    scenery::SetText(a.ident, ident);
    return db.AddAirport(a);
  }
  // The variation is in tenths of a degree: 30 turns a true track of 270 into a shown track of
  // 273.
  scenery::VorRecord& AddVor(double lat, double lon, const char* ident, std::int16_t variationTenths = 0) {
    scenery::VorRecord v;
    v.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    v.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    v.frequency = 11430;
    v.variation = variationTenths;
    scenery::SetText(v.ident, ident);
    return db.AddVor(v);
  }
  scenery::NdbRecord& AddNdb(double lat, double lon, const char* ident) {
    scenery::NdbRecord n;
    n.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
    n.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
    n.frequency = 35000;
    scenery::SetText(n.ident, ident);
    return db.AddNdb(n);
  }
  flightplan::Waypoint& AddWaypoint(double lat, double lon) {
    return *route.InsertWaypoint(route.FindInsertionPoint(), nullptr, static_cast<std::int32_t>(lat * 1e6),
                                 static_cast<std::int32_t>(lon * 1e6), flightplan::WaypointKind::kPosition, {});
  }
  flightplan::Waypoint& AddWaypoint(const scenery::AirportRecord& a) {
    return *route.InsertWaypoint(route.FindInsertionPoint(), nullptr, a.latMicroDeg, a.lonMicroDeg,
                                 flightplan::WaypointKind::kAirport, &a);
  }

  // Powered and running the simulated flight, on the position page at the start position.
  void StartSimulated() {
    // Index 0 selects the simulated flight; it has to be set before OnEnt, which starts the
    // source.
    settings.modemBaud = 0;
    view->OnPwr();
    view->OnEnt();
    // OnEnt leaves the view on standby; the first tick brings up the position page and moves the
    // aircraft by one step.
    view->OnReceiverTimer(gps::kSimulateTimer);
  }
  // Powered and linked to the peer, on the position page at `lat`, `lon`.
  void StartLinked(double lat, double lon, double altM = 1000.0);

  std::unique_ptr<platform::recording::RecordingSurface> Paint() {
    auto surface = std::make_unique<platform::recording::RecordingSurface>();
    view->OnDraw(*surface);
    return surface;
  }
  // The texts drawn, in order.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& call : Paint()->CallsOf(platform::recording::Op::TextOut)) texts.push_back(call.text);
    return texts;
  }

  platform::testing::FakeWindow window;
  platform::testing::LoopbackPort port;
  scenery::FacilityDatabase db;
  flightplan::WaypointList route;
  position::AircraftPosition aircraft;
  prefs::AppSettings settings;
  std::unique_ptr<gps::CGPSView> view;
};

inline void ReceiverFixture::StartLinked(double lat, double lon, double altM) {
  settings.modemBaud = 5;
  view->OnPwr();
  view->OnEnt();
  // The stream is 37 bytes: a header for the handshake, a 33-byte frame with its own header, and a
  // closing header, without which the frame would stay incomplete.
  std::vector<std::uint8_t> bytes = {0xE6, 0x05};
  const auto frame = Frame(33, LatitudeUnits(lat), LongitudeUnits(lon), AltitudeUnits(altM));
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  bytes.push_back(0xE6);
  bytes.push_back(0x05);
  port.Deliver(bytes);
  // Drops what the receiver has written so far, so a test sees just what comes later.
  port.TakeWritten();
}

}  // namespace gps_test
