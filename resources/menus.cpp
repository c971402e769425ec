#include "resources/menus.h"

#include <map>

namespace resources {

namespace {

using Kind = MenuItem::Kind;

MenuItem Item(int id, const char* text) { return {Kind::Command, id, text, {}}; }
// Separators and pop-ups both carry id 0, so an id alone does not tell items apart; FindItem
// checks the kind as well.
MenuItem Separator() { return {Kind::Separator, 0, "", {}}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return {Kind::Popup, 0, text, std::move(items)}; }
// One entry stands in for the whole recent-file list, so the bars need no rebuilding when the list
// changes. It carries the first recent-file id but is not a Command, so FindItem does not return
// it for kRecentFile1.
MenuItem RecentFiles() { return {Kind::RecentFiles, kRecentFile1, "", {}}; }

// The File menu of a document window: the main File menu with Close, Save and printing.
MenuItem DocumentFileMenu(bool save) {
  std::vector<MenuItem> items = {Item(kFileOpen, "&Open Map...\tCtrl+O"),
                                 Item(kOpenFlightPlan, "Open &Flight Plan..."),
                                 Item(kExportFlightPlan, "Expor&t Flight Plan..."),
                                 Item(kLoadDataFiles, "&Load Data Files..."),
                                 Item(kFileClose, "&Close")};
  if (save) items.push_back(Item(kFileSave, "&Save Route\tCtrl+S"));
  for (MenuItem item : {Separator(), Item(kImportMap, "&Import Map..."), Item(kExportMap, "&Export Map..."),
                        Item(kExportChart, "Export C&hart..."), Separator(), Item(kSummary, "&Summary..."), Separator(), Item(kPrint, "&Print...\tCtrl+P"),
                        Item(kPrintPreview, "Print Pre&view"), Item(kPrintSetup, "P&rint Setup..."), Separator(),
                        RecentFiles(), Separator(), Item(kAppExit, "E&xit")})
    items.push_back(item);
  return Popup("&File", std::move(items));
}

std::vector<MenuItem> EditItems() {
  return {Item(kEditUndo, "&Undo\tCtrl+Z"), Item(kEditRedo, "&Redo\tCtrl+Y"), Separator(), Item(kEditCut, "Cu&t\tCtrl+X"),
          Item(kEditCopy, "&Copy\tCtrl+C"), Item(kEditPaste, "&Paste\tCtrl+V")};
}

MenuItem EditMenu(bool find, bool route = false) {
  std::vector<MenuItem> items = EditItems();
  items.push_back(Separator());
  if (route) {
    for (MenuItem item : {Item(kInsertWaypoint, "&Insert Waypoint...\tIns"), Item(kDeleteWaypoint, "&Delete Waypoint\tDel"),
                          Item(kMoveWaypointUp, "Move &Up\tAlt+Up"), Item(kMoveWaypointDown, "Move Do&wn\tAlt+Down"),
                          Separator()})
      items.push_back(item);
  }
  if (find) {
    items.push_back(Popup("&Find", {Item(kFindAirport, "&Airport..."), Item(kFindVor, "&VOR..."),
                                    Item(kFindNdb, "&NDB...")}));
    items.push_back(Separator());
  }
  items.push_back(Item(kQuickSearch, "&Quick Search\tCtrl+Shift+F"));
  items.push_back(Separator());
  items.push_back(Item(kPreferences, "P&references..."));
  return Popup("&Edit", std::move(items));
}

MenuItem ViewMenu() {
  return Popup("&View", {Item(kViewToolbar, "&Toolbar"), Item(kViewStatusBar, "&Status Bar")});
}

MenuItem NavigationMenu(bool map) {
  std::vector<MenuItem> items = {Item(kPlotWaypoints, "&Plot Waypoints")};
  if (map) {
    items.push_back(Item(kAutoRoute, "&Auto Route\tCtrl+J"));
    items.push_back(Item(kRouteOptions, "&Route Options..."));
    items.push_back(Separator());
    items.push_back(Item(kDrawMarkers, "&Draw Markers\tCtrl+E"));
    items.push_back(Item(kClearMarkers, "Clear &Markers\tCtrl+K"));
    items.push_back(Separator());
    items.push_back(Item(kFollowAircraft, "&Follow Aircraft"));
  }
  for (MenuItem item : {Item(kClearWaypoints, "&Clear Waypoints"), Item(kShowFlightPlan, "&Show Flight Plan"),
                        Item(kEnterRoute, "&Enter Route..."), Separator(), Item(kGps, "&GPS"),
                        Item(kSaveTrack, "Save &Track..."), Item(kRepeatNmea, "Repeat &NMEA")})
    items.push_back(item);
  return Popup("&Navigation", std::move(items));
}

// New Projection is pushed first because it heads the list; only the map bar has it.
MenuItem WindowMenu(bool newProjection) {
  std::vector<MenuItem> items;
  if (newProjection) items.push_back(Item(kWindowNew, "&New Projection..."));
  items.push_back(Item(kWindowCascade, "&Cascade"));
  items.push_back(Item(kWindowTileHorizontal, "&Tile"));
  items.push_back(Item(kWindowArrange, "&Arrange Icons"));
  return Popup("&Window", std::move(items));
}

MenuItem HelpMenu() {
  return Popup("&Help", {Item(kHelpIndex, "&Pelmar Help Topics"), Item(kLegend, "&Legend"),
                         Item(kHelpUsing, "&Using Help"), Item(kTechSupport, "&Tech Support..."), Separator(),
                         Item(kAppAbout, "&About Pelmar...")});
}

MenuItem ScaleMenu() {
  return Popup("&Scale", {Item(kZoomMode, "&Zoom\tCtrl+M"), Item(kZoomIn, "Zoom &In\t+"),
                          Item(kZoomOut, "Zoom &Out\t-"), Item(kZoomTo, "Zoom &To..."),
                          Item(kFullPage, "&Full Page"), Item(kFitWindow, "Fit &Window")});
}

std::map<int, std::vector<MenuItem>> BuildMenus() {
  std::map<int, std::vector<MenuItem>> menus;
  menus[kMenuMain] = {
      Popup("&File", {Item(kFileOpen, "&Open Map...\tCtrl+O"), Item(kOpenFlightPlan, "Open &Flight Plan..."),
                      Item(kExportFlightPlan, "Expor&t Flight Plan..."),
                      Item(kLoadDataFiles, "&Load Data Files..."), Separator(), Item(kImportMap, "&Import Map..."),
                      Item(kExportMap, "&Export Map..."), Separator(), Item(kSummary, "&Summary..."), Separator(),
                      Item(kPrintSetup, "P&rint Setup..."), Separator(), RecentFiles(), Separator(),
                      Item(kAppExit, "E&xit")}),
      EditMenu(false), ViewMenu(),
      Popup("&Navigation", {Item(kPlotWaypoints, "&Plot Waypoints"), Item(kClearWaypoints, "&Clear Waypoints"),
                            Item(kShowFlightPlan, "&Show Flight Plan"), Item(kEnterRoute, "&Enter Route..."),
                            Separator(), Item(kGps, "&GPS")}),
      HelpMenu()};
  menus[kMenuMap] = {
      DocumentFileMenu(false), EditMenu(true), ViewMenu(),
      Popup("&Display", {Item(kShowAirports, "&Airports\tCtrl+A"), Item(kShowVor, "&VOR\tCtrl+R"),
                         Item(kShowNdb, "&NDB\tCtrl+N"), Item(kShowLom, "&LOM/LMM\tCtrl+L"),
                         Item(kShowWaypoints, "&Waypoints\tCtrl+W"), Item(kShowAircraft, "Aircra&ft\tCtrl+F"),
                         Separator(),
                         Popup("&Grid", {Item(kGrid30Minutes, "30'"), Item(kGrid1Degree, "1\xB0"),
                                         Item(kGrid5Degrees, "5\xB0"), Item(kGrid10Degrees, "10\xB0"),
                                         Item(kGrid15Degrees, "15\xB0"), Item(kGridOff, "Off")}),
                         Separator(), Item(kAirportOptions, "Airport &Options..."),
                         Item(kDeclutterLabels, "De&clutter Labels")}),
      ScaleMenu(), NavigationMenu(true), WindowMenu(true), HelpMenu()};
  menus[kMenuDiagram] = {
      DocumentFileMenu(false), EditMenu(false), ViewMenu(),
      Popup("&Display", {Item(kApproachLights, "&Approach Lights\tCtrl+T"),
                         Item(kDisplacedThresholds, "&Displaced Thresholds\tCtrl+D"),
                         Popup("ILS Transmitters", {Item(kLocalizer, "&Localizer\tCtrl+I"),
                                                    Item(kGlideSlope, "&Glide slope\tCtrl+G"),
                                                    Item(kIlsBoth, "&Both On\tCtrl+B")})}),
      Popup("&Scale", {Item(kZoomIn, "Zoom &In\t+"), Item(kZoomOut, "Zoom &Out\t-"), Item(kZoomTo, "Zoom &To..."),
                       Item(kFullPage, "&Full Page")}),
      NavigationMenu(false), WindowMenu(false), HelpMenu()};
  menus[kMenuPlate] = {
      DocumentFileMenu(false), EditMenu(false), ViewMenu(),
      Popup("&Display", {Item(kHoldingProcedure, "&Holding Procedure\tCtrl+H"),
                         Item(kSetFafAndDh, "&Set FAF and DH...")}),
      NavigationMenu(false), WindowMenu(false), HelpMenu()};
  menus[kMenuFlightPlan] = {DocumentFileMenu(true), EditMenu(false, true), ViewMenu(), NavigationMenu(false),
                            WindowMenu(false), HelpMenu()};
  menus[kMenuGps] = {DocumentFileMenu(false), EditMenu(false), ViewMenu(), NavigationMenu(false),
                     WindowMenu(false), HelpMenu()};
  return menus;
}

}  // namespace

// The map is never changed after it is built, so callers may keep the reference, and pointers
// FindItem returns from it, for the life of the program. An unknown id gets the shared empty
// vector, because a reference to a temporary would dangle.
const std::vector<MenuItem>& MenuBar(int menuId) {
  static const std::map<int, std::vector<MenuItem>> menus = BuildMenus();
  static const std::vector<MenuItem> none;
  const auto found = menus.find(menuId);
  return found == menus.end() ? none : found->second;
}

const std::vector<Accelerator>& Accelerators() {
  static const std::vector<Accelerator> table = {
      {"Ctrl+A", kShowAirports},   {"Ctrl+B", kIlsBoth},        {"Ctrl+C", kEditCopy},
      {"Ctrl+Insert", kEditCopy},  {"Ctrl+D", kDisplacedThresholds}, {"Ctrl+E", kDrawMarkers},
      {"Ctrl+F", kShowAircraft},   {"Ctrl+G", kGlideSlope},     {"Ctrl+H", kHoldingProcedure},
      {"Ctrl+I", kLocalizer},      {"Ctrl+J", kAutoRoute},      {"Ctrl+K", kClearMarkers},
      {"Ctrl+L", kShowLom},        {"Ctrl+M", kZoomMode},       {"Ctrl+N", kShowNdb},
      {"Ctrl+O", kFileOpen},       {"Ctrl+P", kPrint},          {"Ctrl+R", kShowVor},
      {"Ctrl+S", kFileSave},       {"Ctrl+T", kApproachLights}, {"Ctrl+V", kEditPaste},
      {"Shift+Insert", kEditPaste}, {"Ctrl+W", kShowWaypoints}, {"Ctrl+X", kEditCut},
      {"Shift+Del", kEditCut},     {"Ctrl+Z", kEditUndo},       {"Alt+Backspace", kEditUndo},
      {"Ctrl+Y", kEditRedo},
      {"Keypad+", kZoomIn},        {"Keypad-", kZoomOut},       {"F1", kHelp},
      {"Shift+F1", kContextHelp},  {"F6", kNextPane},           {"Shift+F6", kPreviousPane},
      // Additions; Ctrl+F alone is the aircraft toggle.
      {"Ctrl+Shift+F", kQuickSearch},
  };
  return table;
}

// One list serves every caller, whatever bar is in use, so a button's command may be missing from
// the current menus: kFindAirport is in the map bar only.
const std::vector<ToolButton>& ToolBar() {
  static const std::vector<ToolButton> buttons = {
      {kFileOpen, "open_map", "Open Map"},
      {0, "", ""},
      {kFindAirport, "find_airport", "Find Airport"},
      {0, "", ""},
      {kPlotWaypoints, "plot_waypoints", "Plot Waypoints"},
      {kDrawMarkers, "draw_markers", "Draw Markers"},
      {0, "", ""},
      {kShowAirports, "airports", "Airports"},
      {kShowVor, "vor", "VOR"},
      {kShowNdb, "ndb", "NDB"},
      {0, "", ""},
      {kZoomMode, "zoom", "Zoom"},
      {kZoomIn, "zoom_in", "Zoom In"},
      {kZoomOut, "zoom_out", "Zoom Out"},
      {0, "", ""},
      {kPrint, "print", "Print"},
      {kAppAbout, "about", "About"},
      {kContextHelp, "context_help", "Help"},
  };
  return buttons;
}

// Works left to right and stops at the first tab. "Print Pre&view" gives "Print Preview", and
// "&&&X" gives "&X": the first pair yields one "&", the third mark is dropped and X is kept.
std::string PlainText(const std::string& menuText) {
  std::string plain;
  for (std::size_t i = 0; i < menuText.size(); ++i) {
    const char c = menuText[i];
    if (c == '\t') break;
    if (c == '&') {
      // The bounds test comes first, so a lone "&" at the very end is dropped without looking past
      // the text.
      if (i + 1 < menuText.size() && menuText[i + 1] == '&') {
        plain += '&';
        ++i;
      }
      continue;
    }
    plain += c;
  }
  return plain;
}

// Searches depth first in menu order: kFindVor in the map bar is reached through Edit and then its
// nested Find pop-up. Pop-ups are entered but not returned themselves. The result points into
// `bar`, so the vector must outlive it and stay unmodified while the pointer is used.
const MenuItem* FindItem(const std::vector<MenuItem>& bar, int id) {
  for (const MenuItem& item : bar) {
    if (item.kind == Kind::Command && item.id == id) return &item;
    if (item.kind == Kind::Popup)
      if (const MenuItem* found = FindItem(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace resources
