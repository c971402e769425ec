#pragma once

#include <string>
#include <vector>

#include "prefs/app_settings.h"
#include "prefs/profile.h"

// The document windows open at exit, kept for "Restore windows": [Windows] Count, then one
// section [Window N] each with its kind, place, file and the kind's own state line.
namespace prefs {

enum class SavedWindowKind { kMap, kDiagram, kPlate, kFlightPlan, kGps };

struct SavedWindow {
  SavedWindowKind kind = SavedWindowKind::kMap;
  WindowRect rect;         // within the main window's document area (pixels)
  int maximized = 0;
  std::string file;        // the map of a map, diagram or plate window; the flight plan's file
  std::string state;       // what the window itself writes: a map's session, an airport ...
  bool operator==(const SavedWindow&) const = default;
};

// More than this many windows are not kept.
inline constexpr int kMaxSavedWindows = 32;

// Bottom to top as the windows were stacked. Entries of an unknown kind, or without the file
// their kind needs, are left out; a count beyond the sections that follow stops at the first
// one missing.
std::vector<SavedWindow> ReadSavedWindows(const Profile& profile);
// Replaces what was kept, sections of a longer list before included.
bool WriteSavedWindows(Profile& profile, const std::vector<SavedWindow>& windows);

}  // namespace prefs
