// The airport diagram's lights and transmitters: one runway drawn by the diagram's own paint
// with one layer on and off.
#include <cmath>
#include <functional>

#include "airport/airport_view.h"
#include "legend.h"
#include "legend_image.h"
#include "legend_window.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

namespace legend {

namespace {

constexpr double kLat = 41.0, kLon = -87.0;

std::int32_t Micro(double deg) { return static_cast<std::int32_t>(std::trunc(deg * 1e6)); }

struct Scene {
  scenery::FacilityDatabase db;
  prefs::AppSettings settings;
  PageWindow window{{0, 0}, {203, 266}, 96};
  scenery::AirportRecord* airport = nullptr;
  scenery::RunwayRecord* runway = nullptr;

  Scene() {
    scenery::AirportRecord field;
    field.name = "Sample Field";
    scenery::SetText(field.ident, "KSMP");
    field.latMicroDeg = Micro(kLat), field.lonMicroDeg = Micro(kLon);
    airport = &db.AddAirport(field);
    scenery::RunwayRecord strip;
    strip.latMicroDeg = airport->latMicroDeg, strip.lonMicroDeg = airport->lonMicroDeg;
    strip.heading = 900;
    strip.number = 9;
    strip.length = 3000;
    strip.width = 150;
    strip.surface = 1;
    runway = &db.AddRunway(*airport, strip);
    settings.diagramApproach = settings.diagramDisplaced = settings.diagramIls = 1;
  }
};

struct LayerSet {
  bool approach = true, displaced = true, localizer = true, glideSlope = true;
};

// Paints the diagram with every layer, then with `off` cleared, at `feetPerInch`.
bool Symbol(const Options& options, const std::string& name,
            const std::function<void(Scene&)>& setUp, const std::function<void(LayerSet&)>& off,
            int feetPerInch = 1200) {
  Scene scene;
  setUp(scene);
  airport::CAirportView view(scene.window, scene.db, scene.settings);
  view.OnInitialUpdate(*scene.airport, 0);
  view.SetScale(feetPerInch);
  auto paint = [&](const LayerSet& layers) {
    view.SetLayers({layers.approach, layers.displaced, layers.localizer, layers.glideSlope});
    return PaintPage(airport::kPageWidth / 1000.0, airport::kPageHeight / 1000.0,
                     [&](platform::Surface& surface) {
                       view.OnPrepareSurface(surface);
                       view.OnDraw(surface);
                     });
  };
  LayerSet all;
  const QImage with = paint(all);
  off(all);
  const QImage without = paint(all);
  return SaveSymbol(options.outFolder, name, with, DiffBox(with, without), 24);
}

}  // namespace

bool RenderDiagramSymbols(const Options& options) {
  auto approach = [](LayerSet& l) { l.approach = false; };
  bool ok = true;
  // The approach light systems the diagram draws, by their number in the scenery (1..8); the
  // ICAO systems (9, 10) have no picture of their own. System 1 is only its flashers.
  for (int type = 1; type <= 8; ++type)
    ok &= Symbol(
        options, "diagram_als" + std::to_string(type),
        [type](Scene& s) {
          s.runway->approachLights1 = static_cast<std::uint8_t>(type);
          if (type == 1) s.runway->strobes1 = 5;
        },
        approach);
  ok &= Symbol(
      options, "diagram_als_strobes",
      [](Scene& s) {
        s.runway->approachLights1 = 5;
        s.runway->strobes1 = 5;
      },
      approach);
  ok &= Symbol(
      options, "diagram_reil", [](Scene& s) { s.runway->thresholdLights1 = 4; }, approach);
  ok &= Symbol(
      options, "diagram_vasi",
      [](Scene& s) {
        s.runway->vasiType1 = 2;
        s.runway->vasiSlope1 = 30;
        // Left of the landing direction, three bars from 700 ft before the middle towards the
        // threshold.
        s.runway->vasiData1 = {-250, -700, 300};
      },
      approach);
  ok &= Symbol(
      options, "diagram_displaced", [](Scene& s) { s.runway->displaced1 = 1000; },
      [](LayerSet& l) { l.displaced = false; });
  auto addIls = [](Scene& s) {
    scenery::IlsRecord ils;
    ils.flags = scenery::kFlagLocalizer | scenery::kFlagGlideSlope;
    ils.frequency = 10990;
    ils.localizerCourse = 900;
    scenery::SetText(ils.ident, "ISMP");
    // Localizer beyond the far end, glide slope beside the touchdown zone of runway 9.
    ils.latMicroDeg = Micro(kLat), ils.lonMicroDeg = Micro(kLon + 0.0080);
    ils.gsLatMicroDeg = Micro(kLat - 0.0012), ils.gsLonMicroDeg = Micro(kLon - 0.0040);
    s.db.AddIls(*s.runway, 1, ils);
  };
  ok &= Symbol(options, "diagram_localizer", addIls, [](LayerSet& l) { l.localizer = false; });
  ok &= Symbol(options, "diagram_glideslope", addIls, [](LayerSet& l) { l.glideSlope = false; });
  return ok;
}

}  // namespace legend
