#pragma once

#include <string>
#include <vector>

#include "prefs/app_settings.h"

// The application's decisions that need no window: where the main window goes, and how a
// recent file is opened.
namespace app {

// The saved normal rectangle made usable on these screens (available areas, pixels): an
// empty, inverted or absurdly large rectangle gives the first-run one; one that lies on no
// screen moves onto the first screen, keeping its size where it fits.
prefs::WindowRect SanePlacement(const prefs::WindowRect& saved,
                                const std::vector<prefs::WindowRect>& screens);

// A recent file opens as a map when the text from its last '.' begins with ".map" in any case;
// anything else is a flight plan.
bool IsMapPath(const std::string& path);

// What a file dropped on the main window is. `foreignRoute`: its first bytes are another
// program's route (GPX, FlightGear, X-Plane), which Open Flight Plan reads whatever the name.
// Otherwise a map by the recent-file rule, a flight plan by its ending (.fp, or a foreign
// route's .gpx, .fgfp, .fms, so that its reader reports what is wrong with it).
enum class DroppedKind { Map, FlightPlan, Unknown };
DroppedKind ClassifyDroppedFile(const std::string& path, bool foreignRoute);

// A view's caption: the document's title, ":n" when the document has several views, and what
// the view shows after a dash when it says (Windows-1252, as the titles are).
std::string FrameTitle(const std::string& documentTitle, std::size_t index, std::size_t count,
                       const std::string& subject);

// The map [Last] Map names for the start after "Last Set": a relative name (the default
// "usa.map" among them) is one of the bundled maps in bundledDataDir + "/maps", wherever the
// program was started from; a full path is kept.
std::string LastMapPath(const std::string& lastMap, const std::string& bundledDataDir);

// The recent-file list kept in the profile: at most four paths, the newest first.
class RecentFiles {
 public:
  static constexpr int kSize = 4;
  void Load(const prefs::Profile& profile);
  // Moves or adds `path` to the front; the same path in another letter case counts as the same.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  bool Save(prefs::Profile& profile) const;
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  std::vector<std::string> m_paths;
};

}  // namespace app
