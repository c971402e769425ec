// The approach plate's fixes: marker beacons and the locator, drawn by the plate's own paint on
// an approach set up with and without the fix; only the plan view around the fix is compared.
#include <cmath>
#include <functional>

#include "geo/navigation.h"
#include "legend.h"
#include "legend_image.h"
#include "legend_window.h"
#include "plate/iap_view.h"
#include "scenery/facility_database.h"

namespace legend {

namespace {

constexpr double kLat = 41.5, kLon = -87.5, kCourse = 90.0;

std::int32_t Micro(double deg) { return static_cast<std::int32_t>(std::trunc(deg * 1e6)); }

// The point `nm` out from the runway centre on the approach side.
geo::LatLon Out(double nm) {
  return geo::RhumbDestination(kLat, kLon, std::fmod(kCourse + 180.0, 360.0), nm);
}

enum Fix : unsigned { kOuter = 1, kMiddle = 2, kInner = 4, kLocator = 8 };

struct Scene {
  scenery::FacilityDatabase db;
  PageWindow window{{1536, 2016}, {203, 266}, 96};
  scenery::AirportRecord* airport = nullptr;
  scenery::RunwayRecord* runway = nullptr;
  scenery::IlsRecord* ils = nullptr;

  scenery::MarkerRecord Marker(double nm, std::uint8_t type) {
    scenery::MarkerRecord marker;
    const geo::LatLon p = Out(nm);
    marker.latMicroDeg = Micro(p.lat), marker.lonMicroDeg = Micro(p.lon);
    marker.type = type;
    return marker;
  }

  explicit Scene(unsigned fixes) {
    scenery::AirportRecord field;
    field.latMicroDeg = Micro(kLat), field.lonMicroDeg = Micro(kLon);
    field.name = "Sample Field";
    scenery::SetText(field.ident, "KSMP");
    airport = &db.AddAirport(field);
    scenery::RunwayRecord strip;
    strip.latMicroDeg = airport->latMicroDeg, strip.lonMicroDeg = airport->lonMicroDeg;
    strip.elevationDm = 1800;
    strip.heading = static_cast<std::int16_t>(kCourse * 10);
    strip.length = 8000;
    strip.width = 150;
    strip.number = 9;
    runway = &db.AddRunway(*airport, strip);
    scenery::IlsRecord localizer;
    localizer.flags = scenery::kFlagGlideSlope | scenery::kFlagLocalizer;
    localizer.localizerCourse = runway->heading;
    localizer.frequency = 10990;
    scenery::SetText(localizer.ident, "ISMP");
    const geo::LatLon far = Out(-4000.0 / 6076.1), gs = Out(3000.0 / 6076.1);
    localizer.latMicroDeg = Micro(far.lat), localizer.lonMicroDeg = Micro(far.lon);
    localizer.gsLatMicroDeg = Micro(gs.lat), localizer.gsLonMicroDeg = Micro(gs.lon);
    ils = &db.AddIls(*runway, 1, localizer);
    if (fixes & kOuter) db.AddMarker(*ils, Marker(5.0, 6));
    if (fixes & kMiddle) db.AddMarker(*ils, Marker(1.0, 5));
    if (fixes & kInner) db.AddMarker(*ils, Marker(0.9, 4));
    if (fixes & kLocator) {
      scenery::NdbRecord lom;
      const geo::LatLon p = Out(5.0);
      lom.latMicroDeg = Micro(p.lat), lom.lonMicroDeg = Micro(p.lon);
      lom.frequency = 35000;
      scenery::SetText(lom.ident, "SM");
      scenery::SetText(lom.name, "SAMPL");
      db.AddLom(lom);
    }
  }
};

// The plate painted with `fixes`; `at` receives the device point of the fix `nm` out.
QImage Paint(unsigned fixes, double nm, QPoint& at) {
  Scene scene(fixes);
  plate::CIAPView view(scene.window, scene.db);
  view.OnInitialUpdate({scene.airport, scene.runway, scene.ils, true});
  return PaintPage(8.0, 10.5, [&](platform::Surface& surface) {
    view.OnPrepareSurface(surface);
    const geo::LatLon p = Out(nm);
    const platform::Point device = surface.LogicalToDevice(view.PlanPoint(p.lat, p.lon));
    at = QPoint(device.x, device.y);
    view.OnDraw(surface);
  });
}

// Without the outer marker the whole plan view moves (the final approach fix is placed there), so
// that fix is cut out against a blank page: all the chart drawn around it stays in the picture.
bool Symbol(const Options& options, const std::string& name, unsigned base, unsigned fix, double nm,
            int reach) {
  QPoint at, ignored;
  const QImage with = Paint(base | fix, nm, at);
  const bool movesPlan = (base & kOuter) == 0;
  QImage without = movesPlan ? QImage(with.size(), with.format()) : Paint(base, nm, ignored);
  if (movesPlan) without.fill(Qt::white);
  const QRect limit(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
  return SaveSymbol(options.outFolder, name, with, DiffBox(with, without, limit),
                    movesPlan ? 0 : 16);
}

// The locator shares its fix with the outer marker, and adding it moves the plan view by a few
// pixels, so a plain difference would take in the course line and its number beside the fix.
// The picture is cut to the locator's own magenta (its disc and label) and the whole navy lens of
// the marker under it instead.
bool LocatorSymbol(const Options& options, int reach) {
  QPoint at;
  const QImage with = Paint(kOuter | kLocator, 5.0, at);
  const QRect limit(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
  const auto magenta = [](QRgb c) { return qRed(c) > qGreen(c) + 80 && qBlue(c) > qGreen(c) + 80; };
  const auto navy = [](QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60; };
  const QRect lens = ColourBox(with, QRect(at.x() - reach / 3, at.y() - reach / 2, 2 * reach / 3, reach), navy);
  return SaveSymbol(options.outFolder, "plate_locator", with, ColourBox(with, limit, magenta) | lens, 16);
}

}  // namespace

bool RenderPlateSymbols(const Options& options) {
  const int reach = kDotsPerInch / 3;
  bool ok = true;
  ok &= Symbol(options, "plate_outer_marker", 0, kOuter, 5.0, reach);
  ok &= Symbol(options, "plate_middle_marker", kOuter, kMiddle, 1.0, reach / 2);
  ok &= Symbol(options, "plate_inner_marker", kOuter, kInner, 0.9, reach / 2);
  ok &= LocatorSymbol(options, kDotsPerInch);
  return ok;
}

}  // namespace legend
