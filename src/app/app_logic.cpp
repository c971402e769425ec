#include "app/app_logic.h"

#include <string_view>

#include <algorithm>
#include <filesystem>
#include <string>

namespace app {

namespace {

constexpr int kLargestSide = 32767;

// Rectangles that merely touch along an edge do not intersect.
bool Intersects(const prefs::WindowRect& a, const prefs::WindowRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

std::string LastMapPath(const std::string& lastMap, const std::string& bundledDataDir) {
  const std::filesystem::path path(lastMap);
  if (lastMap.empty() || path.is_absolute()) return lastMap;
  return (std::filesystem::path(bundledDataDir) / "maps" / path).string();
}

prefs::WindowRect SanePlacement(const prefs::WindowRect& saved,
                                const std::vector<prefs::WindowRect>& screens) {
  const prefs::WindowRect firstRun;
  // Widened before subtracting, so extreme saved coordinates cannot overflow an int.
  const long long width = static_cast<long long>(saved.right) - saved.left;
  const long long height = static_cast<long long>(saved.bottom) - saved.top;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return firstRun;
  if (screens.empty()) return saved;
  // Some strip must show on a screen, enough to take hold of the window.
  for (const prefs::WindowRect& screen : screens) {
    // On a screen from 0 to 1920 the inner right edge is 1912: a saved left of 1911 still counts
    // as visible, 1912 does not. The top edge must also lie on the screen itself.
    prefs::WindowRect inner = screen;
    inner.left += 8;
    inner.top += 8;
    inner.right -= 8;
    inner.bottom -= 8;
    if (Intersects(saved, inner) && saved.top >= screen.top && saved.top < screen.bottom)
      return saved;
  }
  const prefs::WindowRect& screen = screens.front();
  prefs::WindowRect moved;
  // At most the screen's width less 20, so 1900 on a 1920 screen, and at least 1 on a tiny one.
  const int w =
      static_cast<int>(std::min<long long>(width, std::max(screen.right - screen.left - 20, 1)));
  const int h =
      static_cast<int>(std::min<long long>(height, std::max(screen.bottom - screen.top - 20, 1)));
  moved.left = screen.left + firstRun.left;
  moved.top = screen.top + firstRun.top;
  moved.right = moved.left + w;
  moved.bottom = moved.top + h;
  return moved;
}

bool IsMapPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  return prefs::EqualNoCaseAscii(std::string_view(path).substr(dot, 4), ".map");
}

void RecentFiles::Load(const prefs::Profile& profile) {
  m_paths.clear();
  for (int i = 1; i <= kSize; ++i) {
    const std::string path = profile.GetString("Recent File List", "File" + std::to_string(i), "");
    // Gaps close up: with File1 and File3 set, the next Save writes File1 and File2 and deletes
    // File3.
    if (!path.empty()) m_paths.push_back(path);
  }
}

void RecentFiles::Remove(const std::string& path) {
  std::erase_if(m_paths, [&](const std::string& p) { return prefs::EqualNoCaseAscii(p, path); });
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  Remove(path);
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > kSize) m_paths.resize(kSize);
}

bool RecentFiles::Save(prefs::Profile& profile) const {
  bool ok = true;
  for (int i = 1; i <= kSize; ++i) {
    const std::string key = "File" + std::to_string(i);
    if (static_cast<std::size_t>(i) <= m_paths.size()) {
      // The write comes before `&& ok`, so an earlier failure does not skip the remaining entries.
      ok = profile.WriteString("Recent File List", key, m_paths[i - 1]) && ok;
    } else if (!profile.GetString("Recent File List", key, "").empty()) {
      ok = profile.DeleteKey("Recent File List", key) && ok;
    }
  }
  return ok;
}

std::string FrameTitle(const std::string& documentTitle, std::size_t index, std::size_t count,
                       const std::string& subject) {
  std::string title = documentTitle;
  if (count > 1) title += ":" + std::to_string(index + 1);
  if (!subject.empty()) title += " \x97 " + subject;  // an em dash
  return title;
}

DroppedKind ClassifyDroppedFile(const std::string& path, bool foreignRoute) {
  if (foreignRoute) return DroppedKind::FlightPlan;
  if (IsMapPath(path)) return DroppedKind::Map;
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return DroppedKind::Unknown;
  for (const char* ending : {".fp", ".gpx", ".fgfp", ".fms"})
    if (prefs::EqualNoCaseAscii(std::string_view(path).substr(dot), ending)) return DroppedKind::FlightPlan;
  return DroppedKind::Unknown;
}

}  // namespace app
