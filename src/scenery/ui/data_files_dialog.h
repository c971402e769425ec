#pragma once

#include <string>
#include <vector>

#include "prefs/app_settings.h"
#include "prefs/profile.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"

class QWidget;

namespace scenery::ui {

struct DataFilesChoice {
  bool accepted = false;           // ended with OK or "Las&t Set"
  bool lastSet = false;            // ended with "Las&t Set"
  std::vector<std::string> files;  // host paths of the Files Added list, in order
  scenery::LoadFlags flags = scenery::kDefaultLoadFlags;
  // "&Reload All Files" was checked at OK: the caller clears the waypoints, LoadChosenFiles
  // clears the database.
  bool reloadAll = false;
};

// Runs "Open Flight Simulator Data Files"; file sets live in `profile`, drive/directory in
// `settings` (changed in memory by Options); bundledDataDir maps an unmapped C:.
// `databaseHasFacilities` (an airport, VOR, NDB or LOM is loaded) enables "&Reload All Files"
// and disables "Las&t Set".
DataFilesChoice RunDataFilesDialog(QWidget* parent, prefs::Profile& profile,
                                   prefs::AppSettings& settings, const std::string& bundledDataDir,
                                   bool databaseHasFacilities = false);

// Whether the database holds what enables "&Reload All Files".
// What "Las&t Set" would answer, without showing the dialog; not accepted when the profile
// holds no last set.
DataFilesChoice LastSetChoice(prefs::Profile& profile, prefs::AppSettings& settings, const std::string& bundledDataDir);

bool HasFacilities(const scenery::FacilityDatabase& db);

// Loads the chosen files into db under a wait cursor, with a progress dialog when the load
// takes longer than a moment; programDir holds arpt_ids.txt. Returns the load's report.
scenery::LoadReport LoadChosenFiles(QWidget* parent, scenery::FacilityDatabase& db, const DataFilesChoice& choice,
                    const std::string& programDir);

}  // namespace scenery::ui
