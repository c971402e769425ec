#include "prefs/app_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace prefs {
namespace {

namespace fs = std::filesystem;

// The pointer to member ties a key to its field, so a row added to the table is both loaded and
// saved.
struct IntKey {
  const char* section;
  const char* key;
  int AppSettings::*member;
};

// The integer keys in the order the main window saves them; "size" goes before them and
// "directory" after.
constexpr IntKey kIntKeys[] = {
    {"Profile", "maximized", &AppSettings::maximized},
    {"Profile", "tool", &AppSettings::tool},
    {"Profile", "status", &AppSettings::status},
    {"Projection", "Resolution", &AppSettings::projectionResolution},
    {"Projection", "Measurement", &AppSettings::projectionMeasurement},
    {"Projection", "Grid", &AppSettings::projectionGrid},
    {"Chart", "Airports", &AppSettings::chartAirports},
    {"Chart", "VOR", &AppSettings::chartVor},
    {"Chart", "NDB", &AppSettings::chartNdb},
    {"Chart", "LOM", &AppSettings::chartLom},
    {"Chart", "Waypoints", &AppSettings::chartWaypoints},
    {"Chart", "Aircraft", &AppSettings::chartAircraft},
    {"Chart", "Runways", &AppSettings::chartRunways},
    {"Diagram", "Approach", &AppSettings::diagramApproach},
    {"Diagram", "Displaced", &AppSettings::diagramDisplaced},
    {"Diagram", "ILS", &AppSettings::diagramIls},
    {"Load", "IDs", &AppSettings::loadIds},
    {"AutoRoute", "Range", &AppSettings::autoRouteRange},
    {"AutoRoute", "Deviation", &AppSettings::autoRouteDeviation},
    {"AutoRoute", "VOR", &AppSettings::autoRouteVor},
    {"AutoRoute", "NDB", &AppSettings::autoRouteNdb},
    {"Modem", "port", &AppSettings::modemPort},
    {"Modem", "baud", &AppSettings::modemBaud},
    {"Modem", "bits", &AppSettings::modemBits},
    {"Modem", "parity", &AppSettings::modemParity},
    {"Modem", "stop", &AppSettings::modemStop},
    {"Modem", "flow", &AppSettings::modemFlow},
    {"Profile", "drive", &AppSettings::drive},
};

// Added beside the keys of the original profile, in a section of their own.
constexpr IntKey kSessionKeys[] = {
    {"Session", "RestoreWindows", &AppSettings::restoreWindows},
    {"Session", "LoadLastSet", &AppSettings::loadLastSet},
};

// The range from tab to carriage return also takes in line feed, vertical tab and form feed,
// whatever the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads count integers the way sscanf reads "%d %d ...": whitespace before each, an
// optional sign, at least one digit; what follows the last is ignored. A number beyond
// the range of int fails rather than being undefined.
template <std::size_t count>
std::optional<std::array<int, count>> ScanInts(std::string_view text) {
  std::array<int, count> values{};
  std::size_t i = 0;
  for (int& value : values) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digitsBegin = i;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      magnitude = magnitude * 10 + (text[i] - '0');
      // The bound is one above the largest int because that is the magnitude of the smallest int,
      // and the sign is applied later. Testing after every digit also keeps the 64-bit sum from
      // overflowing on long input.
      if (magnitude > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    // Catches text that ends early, a lone sign and a foreign character: "10 10 500" read as four
    // integers fails here on the fourth, and "10,20" fails on the second at the comma.
    if (i == digitsBegin) return std::nullopt;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Only 2147483648 without a minus sign is stopped here; with one it is the smallest int and
    // passes.
    if (signedValue > std::numeric_limits<int>::max()) return std::nullopt;
    value = static_cast<int>(signedValue);
  }
  return values;
}

std::string JoinInts(std::initializer_list<int> values) {
  std::string text;
  for (int value : values) {
    // A converted number is never empty, so empty text means the first value: {10, 10, 500, 400}
    // gives "10 10 500 400".
    if (!text.empty()) text += ' ';
    text += std::to_string(value);
  }
  return text;
}

// The entry of folder whose name equals name but for ASCII case; the smallest such name
// when there are several, so the choice does not depend on the directory's order.
std::optional<std::string> CaseBlindEntry(const fs::path& folder, std::string_view name) {
  std::optional<std::string> found;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be opened sets ec and the loop is skipped, giving no match. An error part
  // way ends the loop and keeps the best match so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualNoCaseAscii(entry, name) && (!found || entry < *found)) found = std::move(entry);
  }
  return found;
}

// Values a hand-edited profile may hold beyond what the dialogs can set. The auto-route
// amounts are clamped to the Preferences dialog's 0..100; a serial code outside its list
// means nothing to the port, so it falls back to the default.
void BringIntoRange(AppSettings& settings) {
  settings.autoRouteRange = std::clamp(settings.autoRouteRange, 0, 100);
  settings.autoRouteDeviation = std::clamp(settings.autoRouteDeviation, 0, 100);
  const AppSettings defaults;
  struct Codes {
    int AppSettings::*member;
    int low, high;
  };
  // baud indexes the rate table 0..8 (7 and 8 only through the profile); bits is a byte
  // size, parity and stop the platform's codes.
  constexpr Codes kCodes[] = {{&AppSettings::modemPort, 1, 4},   {&AppSettings::modemBaud, 0, 8},
                              {&AppSettings::modemBits, 5, 8},   {&AppSettings::modemParity, 0, 4},
                              {&AppSettings::modemStop, 0, 2},   {&AppSettings::modemFlow, 0, 2}};
  for (const Codes& code : kCodes) {
    int& value = settings.*code.member;
    if (value < code.low || value > code.high) value = defaults.*code.member;
  }
}

}  // namespace

AppSettings ReadSettings(const Profile& profile) {
  AppSettings settings;
  for (const IntKey& key : kIntKeys) {
    settings.*key.member = profile.GetInt(key.section, key.key, settings.*key.member);
  }
  for (const IntKey& key : kSessionKeys)
    settings.*key.member = profile.GetInt(key.section, key.key, settings.*key.member) != 0 ? 1 : 0;
  if (auto rect = ScanInts<4>(profile.GetString("Profile", "size", ""))) {
    settings.size = WindowRect{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
  }
  settings.directory = profile.GetString("Profile", "directory", settings.directory);
  settings.lastMap = profile.GetString("Last", "Map", settings.lastMap);
  settings.lastProjection = profile.GetString("Last", "Projection", settings.lastProjection);
  BringIntoRange(settings);
  return settings;
}

bool WriteSettings(Profile& profile, const AppSettings& settings) {
  const WindowRect& r = settings.size;
  bool ok = profile.WriteString("Profile", "size", JoinInts({r.left, r.top, r.right, r.bottom}));
  for (const IntKey& key : kIntKeys) {
    ok = profile.WriteInt(key.section, key.key, settings.*key.member) && ok;
  }
  ok = profile.WriteString("Profile", "directory", settings.directory) && ok;
  // Only once asked for, so that a profile that never used them holds the original keys alone.
  const AppSettings defaults;
  for (const IntKey& key : kSessionKeys) {
    const bool present = profile.GetString(key.section, key.key, "\n") != "\n";
    if (present || settings.*key.member != defaults.*key.member)
      ok = profile.WriteInt(key.section, key.key, settings.*key.member) && ok;
  }
  return ok;
}

std::string ModemDevicePath(const Profile& profile, int port) {
  if (port < 1 || port > 4) return "";
  // Ports count from 1 and the fallback devices from 0, so port 2 looks up "COM2" and falls back
  // to "/dev/ttyS1".
  return profile.GetString("Modem", "COM" + std::to_string(port), "/dev/ttyS" + std::to_string(port - 1));
}

bool WriteLastMap(Profile& profile, const std::string& mapPath) {
  return profile.WriteString("Last", "Map", mapPath);
}

bool WriteLastProjection(Profile& profile, const LastProjection& p) {
  // The order must match the one in which ParseLastProjection fills the struct.
  return profile.WriteString("Last", "Projection",
                             JoinInts({p.kind, p.datum, p.measurement, p.mappingMode, p.grid}));
}

std::optional<LastProjection> ParseLastProjection(const std::string& text) {
  const auto values = ScanInts<5>(text);
  if (!values) return std::nullopt;
  const auto& v = *values;
  return LastProjection{v[0], v[1], v[2], v[3], v[4]};
}

std::optional<LastProjection> ReadLastProjection(const Profile& profile) {
  return ParseLastProjection(profile.GetString("Last", "Projection", ""));
}

std::string DriveFolder(const Profile& profile, int driveNumber,
                        const std::string& bundledDataDir, const std::string& flightGearDir) {
  if (driveNumber < 1 || driveNumber > 26) return {};
  const std::string letter(1, static_cast<char>('A' + driveNumber - 1));
  std::string folder = profile.GetString("Drives", letter, "");
  if (folder.empty() && driveNumber == 3) folder = (fs::path(bundledDataDir) / "c").string();
  std::error_code ec;
  if (folder.empty() && driveNumber == kFlightGearDrive && !flightGearDir.empty() &&
      fs::is_directory(flightGearDir, ec)) {
    folder = flightGearDir;
  }
  return folder;
}

bool MapDrive(Profile& profile, int driveNumber, const std::string& hostFolder) {
  if (driveNumber < 1 || driveNumber > 26 || hostFolder.empty()) return false;
  return profile.WriteString("Drives", std::string(1, static_cast<char>('A' + driveNumber - 1)),
                             hostFolder);
}

std::string HostPath(const std::string& driveFolder, const std::string& dosDirectory) {
  if (driveFolder.empty()) return {};
  std::vector<std::string_view> components;
  std::string_view rest = dosDirectory;
  while (!rest.empty()) {
    const std::size_t separator = rest.find_first_of("\\/");
    const std::string_view component = rest.substr(0, separator);
    rest = separator == rest.npos ? std::string_view{} : rest.substr(separator + 1);
    // Leading, doubled and trailing separators produce empty components, which are dropped:
    // "\fltsim5\scenery" yields "fltsim5" and "scenery".
    if (component.empty() || component == ".") continue;
    // Resolved on the list of names before the disk is looked at; with nothing left to remove it
    // is ignored, so "\a\..\..\b" ends as "b".
    if (component == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(component);
  }

  fs::path path(driveFolder);
  bool onDisk = true;  // below a missing folder nothing can match
  for (std::string_view component : components) {
    std::error_code ec;
    // The exact spelling wins when it exists, and the folder is listed only when it does not. If
    // "fltsim5" is missing but "FLTSIM5" is there, the path continues with "FLTSIM5".
    if (onDisk && !fs::exists(path / component, ec)) {
      if (auto entry = CaseBlindEntry(path, component)) {
        path /= *entry;
        continue;
      }
      // From here on the remaining components are appended as written, so a directory that does
      // not exist still gives a path.
      onDisk = false;
    }
    path /= component;
  }
  return path.string();
}

}  // namespace prefs
