#pragma once

// Identifiers of the program's resources: menus, dialogs, commands and bar windows.
namespace resources {

// Menus (and the icons of the document types).
inline constexpr int kMenuMain = 2;
// Menu ids are the keys of the map behind MenuBar, so they must differ; with a repeated value the
// later bar would replace the earlier one.
inline constexpr int kMenuMap = 3;
inline constexpr int kMenuFlightPlan = 4;
inline constexpr int kMenuDiagram = 5;
inline constexpr int kMenuGps = 6;
inline constexpr int kMenuPlate = 7;

// Dialogs and windows.
inline constexpr int kDialogAbout = 100;
inline constexpr int kStatusBarId = 103;
inline constexpr int kToolBarId = 0xE800;

// Commands of the application, the main frame and the views.
enum Command : int {
  kZoomIn = 32771,
  kZoomOut = 32772,
  kZoomTo = 32773,
  kFullPage = 32774,
  kShowVor = 32775,
  kShowNdb = 32777,
  kAirportOptions = 32778,
  kShowAirports = 32780,
  kShowLom = 32783,
  kSummary = 32784,
  kIlsBoth = 32785,
  kShowWaypoints = 32786,
  kShowFlightPlan = 32787,
  kPlotWaypoints = 32789,
  kClearWaypoints = 32792,
  kOpenFlightPlan = 32793,
  kExportMap = 32794,
  kImportMap = 32795,
  kDisplacedThresholds = 32796,
  kApproachLights = 32797,
  kGrid30Minutes = 32798,
  kGrid1Degree = 32799,
  kGrid5Degrees = 32800,
  kGrid10Degrees = 32801,
  kGrid15Degrees = 32802,
  kGridOff = 32803,
  kGlideSlope = 32804,
  kLocalizer = 32805,
  kGps = 32806,
  kPreferences = 32807,
  kShowAircraft = 32808,
  kFollowAircraft = 33040,
  kSaveTrack = 33041,
  kRepeatNmea = 33042,
  kLoadDataFiles = 32809,
  kZoomMode = 32810,
  kTechSupport = 32811,
  kFindAirport = 32813,
  kFindVor = 32814,
  kFindNdb = 32815,
  kClearMarkers = 32816,
  kAutoRoute = 32817,
  kRouteOptions = 32818,
  kSetFafAndDh = 32819,
  kDrawMarkers = 32820,
  kHoldingProcedure = 32821,
  kLegend = 32822,

  // Additions for today's habits.
  kFitWindow = 33000,
  kQuickSearch = 33001,
  kExportChart = 33002,

  // Routes of other programs.
  kExportFlightPlan = 33060,
  // Additions beside the original commands, in the block 33020..33039.
  kEnterRoute = 33033,
  kMoveWaypointDown = 33034,
  kMoveWaypointUp = 33035,
  kInsertWaypoint = 33036,
  kDeleteWaypoint = 33037,
  kEditRedo = 33038,
  kDeclutterLabels = 33039,

  kFileNew = 57600,
  kFileOpen = 57601,
  kFileClose = 57602,
  kFileSave = 57603,
  kFileSaveAs = 57604,
  kPrintSetup = 57606,
  kPrint = 57607,
  kPrintPreview = 57608,
  // The recent-file ids run without a gap, so an entry's index is its id minus kRecentFile1: 57618
  // - 57616 = 2, the third file.
  kRecentFile1 = 57616,
  kRecentFile2 = 57617,
  kRecentFile3 = 57618,
  kRecentFile4 = 57619,
  kEditCopy = 57634,
  kEditCut = 57635,
  kEditPaste = 57637,
  kEditUndo = 57643,
  kWindowNew = 57648,
  kWindowArrange = 57649,
  kWindowCascade = 57650,
  kWindowTileHorizontal = 57651,
  kAppAbout = 57664,
  kAppExit = 57665,
  kHelpIndex = 57666,
  kHelpUsing = 57667,
  kContextHelp = 57668,
  kHelp = 57669,
  kNextPane = 57680,
  kPreviousPane = 57681,
  kViewToolbar = 59392,
  kViewStatusBar = 59393,
};

// Must agree with the ids above: kRecentFile1 + 4 - 1 = 57619, which is kRecentFile4.
inline constexpr int kRecentFileCount = 4;

}  // namespace resources
