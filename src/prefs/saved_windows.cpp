// The saved window list in the profile.
#include "prefs/saved_windows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace prefs {

namespace {

constexpr const char* kListSection = "Windows";

struct KindName {
  SavedWindowKind kind;
  const char* name;
};
constexpr std::array<KindName, 5> kKinds{{{SavedWindowKind::kMap, "map"},
                                          {SavedWindowKind::kDiagram, "diagram"},
                                          {SavedWindowKind::kPlate, "plate"},
                                          {SavedWindowKind::kFlightPlan, "flightplan"},
                                          {SavedWindowKind::kGps, "gps"}}};

std::string SectionOf(int index) { return "Window " + std::to_string(index + 1); }

std::optional<WindowRect> ParseRect(const std::string& text) {
  std::istringstream in(text);
  WindowRect r;
  std::string rest;
  if (!(in >> r.left >> r.top >> r.right >> r.bottom) || (in >> rest)) return std::nullopt;
  // A window of no size, or one far off any screen, is not worth bringing back as it was.
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  for (const int v : {r.left, r.top, r.right, r.bottom})
    if (v < -100000 || v > 100000) return std::nullopt;
  return r;
}

}  // namespace

std::vector<SavedWindow> ReadSavedWindows(const Profile& profile) {
  std::vector<SavedWindow> windows;
  const int count = std::clamp(profile.GetInt(kListSection, "Count", 0), 0, kMaxSavedWindows);
  for (int i = 0; i < count; ++i) {
    const std::string section = SectionOf(i);
    const std::string kindName = profile.GetString(section, "Kind", "");
    if (kindName.empty()) break;
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindName& k) { return kindName == k.name; });
    if (kind == kKinds.end()) continue;
    SavedWindow w;
    w.kind = kind->kind;
    w.file = profile.GetString(section, "File", "");
    w.state = profile.GetString(section, "State", "");
    w.maximized = profile.GetInt(section, "Maximized", 0) != 0 ? 1 : 0;
    const std::optional<WindowRect> rect = ParseRect(profile.GetString(section, "Rect", ""));
    if (!rect) continue;
    w.rect = *rect;
    const bool needsFile = w.kind == SavedWindowKind::kMap || w.kind == SavedWindowKind::kDiagram ||
                           w.kind == SavedWindowKind::kPlate || w.kind == SavedWindowKind::kFlightPlan;
    if (needsFile && w.file.empty()) continue;
    windows.push_back(std::move(w));
  }
  return windows;
}

bool WriteSavedWindows(Profile& profile, const std::vector<SavedWindow>& all) {
  const int before = std::clamp(profile.GetInt(kListSection, "Count", 0), 0, kMaxSavedWindows);
  const int count = std::min(static_cast<int>(all.size()), kMaxSavedWindows);
  bool ok = profile.WriteInt(kListSection, "Count", count);
  for (int i = 0; i < count; ++i) {
    const SavedWindow& w = all[static_cast<std::size_t>(i)];
    const std::string section = SectionOf(i);
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindName& k) { return k.kind == w.kind; });
    char rect[64];
    std::snprintf(rect, sizeof rect, "%d %d %d %d", w.rect.left, w.rect.top, w.rect.right, w.rect.bottom);
    ok = profile.WriteString(section, "Kind", kind->name) && ok;
    ok = profile.WriteString(section, "Rect", rect) && ok;
    ok = profile.WriteInt(section, "Maximized", w.maximized) && ok;
    ok = profile.WriteString(section, "File", w.file) && ok;
    ok = profile.WriteString(section, "State", w.state) && ok;
  }
  for (int i = count; i < before; ++i) ok = profile.DeleteSection(SectionOf(i)) && ok;
  return ok;
}

}  // namespace prefs
