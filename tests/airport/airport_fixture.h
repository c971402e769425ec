/*
 * Sets up a small database with one airport and records what a diagram view draws for it. A test
 * adds runways, ILS records or a variation to the fixture, makes a view, paints it and then
 * searches the recorded calls with the free functions at the end. The view is given the fixture's
 * own window, database and settings.
 */
#pragma once

#include <string>
#include <vector>

#include "airport/airport_view.h"
#include "platform/recording/recording_surface.h"
#include "platform/testing/fake_window.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

// An airport built by hand in its own database, and a diagram view on it.
namespace airport_test {

using platform::Point;
using platform::recording::Call;
using platform::recording::Op;
using platform::recording::RecordingSurface;

struct AirportFixture {
  scenery::FacilityDatabase db;
  prefs::AppSettings settings;
  platform::testing::FakeWindow window;
  // Points at the record inside db, not at the local one the constructor fills, so changes made
  // through it reach the database.
  scenery::AirportRecord* airport = nullptr;

  explicit AirportFixture(double latDeg = 41.0, double lonDeg = -87.0) {
    scenery::AirportRecord field;
    field.name = "Test Field";
    scenery::SetText(field.ident, "KTST");
    // Degrees become millionths, so 41.0 is stored as 41000000; the cast drops any remaining
    // fraction.
    field.latMicroDeg = static_cast<std::int32_t>(latDeg * 1e6);
    field.lonMicroDeg = static_cast<std::int32_t>(lonDeg * 1e6);
    field.elevationDm = 1000;
    airport = &db.AddAirport(field);
    settings.diagramApproach = settings.diagramDisplaced = settings.diagramIls = 1;
  }

  // A runway at the airport's position, `length` x `width` feet.
  scenery::RunwayRecord& AddRunway(std::int16_t heading, std::int16_t number, std::int16_t length = 5000,
                                   std::int16_t width = 100) {
    // Position is copied from the airport as it is now; moving the airport later does not move the
    // runway.
    scenery::RunwayRecord runway;
    runway.latMicroDeg = airport->latMicroDeg;
    runway.lonMicroDeg = airport->lonMicroDeg;
    runway.heading = heading;
    runway.number = number;
    runway.length = length;
    runway.width = width;
    runway.surface = 1;
    return db.AddRunway(*airport, runway);
  }

  // An ILS serving `end` (1 or 2) of `runway`.
  scenery::IlsRecord& AddIls(scenery::RunwayRecord& runway, int end, std::int32_t frequency, std::uint16_t flags,
                             double latDeg, double lonDeg) {
    scenery::IlsRecord ils;
    ils.frequency = frequency;
    ils.flags = flags;
    // Both positions of the record are set to the same point; a test that needs them apart can
    // change the returned record.
    ils.latMicroDeg = ils.gsLatMicroDeg = static_cast<std::int32_t>(latDeg * 1e6);
    ils.lonMicroDeg = ils.gsLonMicroDeg = static_cast<std::int32_t>(lonDeg * 1e6);
    scenery::SetText(ils.ident, "ITST");
    return db.AddIls(runway, end, ils);
  }

  // A VOR beside the airport, so that the variation lookup finds `tenthsWest`.
  void SetVariation(std::int16_t tenthsWest) {
    scenery::VorRecord vor;
    vor.latMicroDeg = airport->latMicroDeg;
    vor.lonMicroDeg = airport->lonMicroDeg;
    vor.variation = tenthsWest;
    db.AddVor(vor);
  }

  // The view is returned with its initial update already done for the fixture's airport.
  std::unique_ptr<airport::CAirportView> MakeView(int units = 0) {
    auto view = std::make_unique<airport::CAirportView>(window, db, settings);
    view->OnInitialUpdate(*airport, units);
    return view;
  }

  static std::vector<Call> Paint(airport::CAirportView& view) {
    // Each paint uses a new surface, so the result holds the calls of this paint alone, in the
    // order they were made.
    RecordingSurface surface;
    view.OnPrepareSurface(surface);
    view.OnDraw(surface);
    return surface.Calls();
  }
};

// Copies the matching calls and keeps their order.
inline std::vector<Call> Of(const std::vector<Call>& calls, Op op) {
  std::vector<Call> result;
  for (const Call& call : calls)
    if (call.op == op) result.push_back(call);
  return result;
}

inline std::vector<std::string> Texts(const std::vector<Call>& calls) {
  std::vector<std::string> result;
  for (const Call& call : calls)
    if (call.op == Op::TextOut) result.push_back(call.text);
  return result;
}

// Returns the first exact match, or null when the text was not drawn. The pointer leads into the
// given vector, so keep that vector in a variable for as long as the result is used.
inline const Call* FindText(const std::vector<Call>& calls, const std::string& text) {
  for (const Call& call : calls)
    if (call.op == Op::TextOut && call.text == text) return &call;
  return nullptr;
}

}  // namespace airport_test
