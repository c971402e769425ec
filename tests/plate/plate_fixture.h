#pragma once

#include <cmath>
#include <cstdint>

#include "geo/navigation.h"
#include "plate/iap_view.h"
#include "platform/testing/fake_window.h"
#include "scenery/facility_database.h"

// An approach plate's facilities built by hand for the plate tests.
namespace plate_test {

constexpr double kLat = 41.5, kLon = -87.5;

// One airport with one runway and its ILS on end 1; markers and navaids placed along the course.
struct PlateFixture {
  scenery::FacilityDatabase db;
  scenery::AirportRecord* airport = nullptr;
  scenery::RunwayRecord* runway = nullptr;
  scenery::IlsRecord* ils = nullptr;
  platform::testing::FakeWindow window;

  static std::int32_t Micro(double deg) { return static_cast<std::int32_t>(std::trunc(deg * 1e6)); }

  // courseDeg: localizer course true; elevationFt: field; omNm: outer marker distance from the
  // runway centre on the approach side (0 = none).
  PlateFixture(double courseDeg, double elevationFt, double omNm = 5.0) {
    scenery::AirportRecord field;
    field.latMicroDeg = Micro(kLat), field.lonMicroDeg = Micro(kLon);
    field.name = "Test Field";
    scenery::SetText(field.ident, "KTST");
    airport = &db.AddAirport(field);
    scenery::RunwayRecord strip;
    strip.latMicroDeg = airport->latMicroDeg, strip.lonMicroDeg = airport->lonMicroDeg;
    strip.elevationDm = static_cast<std::int32_t>(std::lround(elevationFt / 3.28084 * 10.0));
    strip.heading = static_cast<std::int16_t>(std::lround(courseDeg * 10));
    strip.length = 8000;
    strip.width = 150;
    strip.number = static_cast<std::int16_t>(std::lround(courseDeg / 10.0)) == 0
                       ? 36
                       : static_cast<std::int16_t>(std::lround(courseDeg / 10.0));
    runway = &db.AddRunway(*airport, strip);
    scenery::IlsRecord localizer;
    localizer.flags = scenery::kFlagGlideSlope | scenery::kFlagLocalizer;
    localizer.localizerCourse = runway->heading;
    localizer.frequency = 10990;
    scenery::SetText(localizer.ident, "ITST");
    const geo::LatLon far = At(courseDeg, -4000.0 / 6076.1);
    localizer.latMicroDeg = Micro(far.lat), localizer.lonMicroDeg = Micro(far.lon);
    const geo::LatLon gs = At(courseDeg, 3000.0 / 6076.1);
    localizer.gsLatMicroDeg = Micro(gs.lat), localizer.gsLonMicroDeg = Micro(gs.lon);
    ils = &db.AddIls(*runway, 1, localizer);
    if (omNm > 0) {
      scenery::MarkerRecord outer;
      outer.type = 6;
      const geo::LatLon om = At(courseDeg, omNm);
      outer.latMicroDeg = Micro(om.lat), outer.lonMicroDeg = Micro(om.lon);
      db.AddMarker(*ils, outer);
    }
  }

  // The point `nm` out on the approach side of the runway centre (negative: beyond the far end).
  static geo::LatLon At(double courseDeg, double nm) {
    const double bearing = std::fmod(courseDeg + (nm >= 0 ? 180.0 : 0.0), 360.0);
    return geo::RhumbDestination(kLat, kLon, bearing, std::abs(nm));
  }

  scenery::VorRecord* AddVor(double bearingFromAirport, double nm,
                             std::int16_t variationTenths = 0) {
    scenery::VorRecord vor;
    const geo::LatLon p = geo::RhumbDestination(kLat, kLon, bearingFromAirport, nm);
    vor.latMicroDeg = Micro(p.lat), vor.lonMicroDeg = Micro(p.lon);
    vor.variation = variationTenths;
    vor.frequency = 11030;
    scenery::SetText(vor.ident, "VOR");
    scenery::SetText(vor.name, "TEST VOR");
    return &db.AddVor(vor);
  }

  plate::CIAPView Open() {
    plate::CIAPView view(window, db);
    view.OnInitialUpdate({airport, runway, ils, true});
    return view;
  }
};

}  // namespace plate_test
