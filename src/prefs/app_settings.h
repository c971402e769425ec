#pragma once

#include <optional>
#include <string>

#include "prefs/profile.h"

// The application's persisted settings, the "Last" map keys and the host folders of DOS
// drives, all kept in the profile.
namespace prefs {

// Normal-state rectangle of the main window (screen pixels).
struct WindowRect {
  int left = 10;
  int top = 10;
  int right = 500;
  int bottom = 400;
  bool operator==(const WindowRect&) const = default;
};

// One member per profile key; the initialisers are the first-run values. Integer keys stay
// int as the profile-integer function reads them, including the 0/1 toggles.
struct AppSettings {
  // [Profile]
  int tool = 5;  // show code of the tool bar: 5 visible, 0 hidden
  int status = 5;  // show code of the status bar: 5 visible, 0 hidden
  WindowRect size;
  int maximized = 0;
  int drive = 3;  // drive number of the scenery folder, A = 1 (3 is C:)
  std::string directory = "\\fltsim5\\scenery";  // scenery folder on that drive (DOS form)

  // [Projection] of new map windows
  int projectionResolution = 0;  // 1: 0.01 mm resolution
  int projectionMeasurement = 0;  // 0 feet and nautical miles, 1 metres and kilometres
  int projectionGrid = 0;

  // [Chart] initial display toggles of new map windows
  int chartAirports = 0;
  int chartVor = 0;
  int chartNdb = 0;
  int chartLom = 0;
  int chartWaypoints = 0;
  int chartAircraft = 0;
  int chartRunways = 0;

  // [Diagram] initial toggles of airport diagrams
  int diagramApproach = 0;
  int diagramDisplaced = 0;
  int diagramIls = 0;

  // [Load]
  int loadIds = 0;  // initial state of the "Airport IDs" load option

  // [AutoRoute]
  int autoRouteRange = 100;  // transmitter range used (percent)
  int autoRouteDeviation = 25;  // allowed route deviation (nautical miles)
  int autoRouteVor = 1;
  int autoRouteNdb = 1;

  // [Modem]
  int modemPort = 2;
  int modemBaud = 1;  // rate index
  int modemBits = 8;
  int modemParity = 0;  // parity code
  int modemStop = 0;  // stop-bits code
  int modemFlow = 1;  // flow control

  // [Session], beside the keys above: what the next start brings back
  int restoreWindows = 0;  // the windows open at exit come back after Last Set
  int loadLastSet = 0;     // Last Set loads at start without the data-file dialog

  // [Last], written by each new map window rather than by WriteSettings
  std::string lastMap = "usa.map";
  std::string lastProjection;  // "%d %d %d %d %d", see ParseLastProjection

  bool operator==(const AppSettings&) const = default;
};

// Missing keys give the defaults; a "size" that is not four integers keeps the default
// rectangle. Range and Deviation are clamped to 0..100; a port, baud, bits, parity, stop or
// flow code outside its list gives that key's default.
AppSettings ReadSettings(const Profile& profile);

// Everything but the "Last" keys, in the order the main window saves them on close: size,
// maximized, tool, status, the Projection, Chart, Diagram, Load, AutoRoute and Modem keys,
// then drive and directory, and last the [Session] keys. Returns whether every write reached
// the file.
bool WriteSettings(Profile& profile, const AppSettings& settings);

// The projection of the map window opened last ([Last] Projection).
struct LastProjection {
  int kind = 0;  // low half of the kind/datum value
  int datum = 0;  // high half
  int measurement = 0;  // units flag
  int mappingMode = 0;
  int grid = 0;
  bool operator==(const LastProjection&) const = default;
};

bool WriteLastMap(Profile& profile, const std::string& mapPath);
bool WriteLastProjection(Profile& profile, const LastProjection& projection);

// Five integers read as "%d %d %d %d %d" reads them; anything less is none.
std::optional<LastProjection> ParseLastProjection(const std::string& text);
std::optional<LastProjection> ReadLastProjection(const Profile& profile);

// Host device of serial port COMn (n in 1..4), mapped in [Modem] with the device name as key
// ("COM2=/dev/ttyUSB0"); unmapped ports are /dev/ttyS0../dev/ttyS3, other numbers "".
std::string ModemDevicePath(const Profile& profile, int port);

// Where Debian's FlightGear keeps its world (Airports/apt.dat.gz, Navaids/nav.dat.gz).
inline constexpr const char* kFlightGearDataDir = "/usr/share/games/flightgear";
inline constexpr int kFlightGearDrive = 6;  // F:

// Host folder of a DOS drive (1 = A:), mapped as DOS emulators do in [Drives] with the
// drive letter as key ("C=/home/me/fs5"). An unmapped C: is bundledDataDir + "/c", an
// unmapped F: is `flightGearDir` when that folder exists, so that a first run finds the
// simulator's data; other unmapped drives, and numbers outside 1..26, give an empty folder.
std::string DriveFolder(const Profile& profile, int driveNumber,
                        const std::string& bundledDataDir,
                        const std::string& flightGearDir = kFlightGearDataDir);
// Maps a drive (1 = A:) to a host folder in [Drives]; false for numbers outside 1..26, an
// empty folder, or a profile that refuses the write.
bool MapDrive(Profile& profile, int driveNumber, const std::string& hostFolder);

// The host path of a DOS directory on a drive mapped to driveFolder: "\fltsim5\scenery"
// becomes "<driveFolder>/fltsim5/scenery". DOS names are case-blind, so each component
// takes the spelling of an existing entry that differs only in ASCII case when the exact
// one is missing; ".." stops at the drive's root. An empty driveFolder gives "".
std::string HostPath(const std::string& driveFolder, const std::string& dosDirectory);

}  // namespace prefs
