#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "mapview/map_view.h"
#include "position/aircraft_position.h"
#include "prefs/app_settings.h"
#include "scenery/facility_database.h"

// The bundled US map with the whole bundled US scenery and every facility layer on, as the map
// benchmarks paint it.
struct UsChartData {
  UsChartData() {
    const std::string data = PELMAR_DATA_DIR;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/c/fltsim5/usa"))
      files.push_back(entry.path().string());
    db.LoadFiles(files, scenery::kDefaultLoadFlags, data);
    document.OnOpenDocument(data + "/maps/usa.map");
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom =
        settings.chartRunways = 1;
  }
  // A view of the map in its own default projection, hosted by `window`.
  std::unique_ptr<mapview::CMapView> NewView(platform::Window& window) {
    auto view = std::make_unique<mapview::CMapView>(
        window, document, mapview::MapViewContext{db, settings, aircraft, nullptr, nullptr});
    view->OnInitialUpdate(false, [](const mapview::ProjectionChoice& d) { return d; });
    return view;
  }
  scenery::FacilityDatabase db;
  prefs::AppSettings settings;
  position::AircraftPosition aircraft;
  basemap::CMapDoc document;
};
