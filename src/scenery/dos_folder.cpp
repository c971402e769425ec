#include "scenery/dos_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "prefs/app_settings.h"

namespace scenery {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative char values other than
  // EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Listing stops here: a DOS directory list box never held more, and a huge folder must not
// stall the dialog.
constexpr std::size_t kMaxEntries = 4096;

// Returns the names that pass keep, lower-cased, sorted and without duplicates. An empty folder
// name or an unreadable folder gives an empty list, and an error part way through ends the walk
// with what was found so far.
template <class Keep>
std::vector<std::string> List(const std::string& folder, Keep keep) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (keep(*it)) names.push_back(Lower(it->path().filename().string()));
    // The cap applies before sorting, so in a larger folder the host's own listing order decides
    // which names appear.
    if (names.size() >= kMaxEntries) break;
  }
  std::sort(names.begin(), names.end());
  // On a case-sensitive host, "A.BGL" and "a.bgl" both become "a.bgl" and are listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace

DosFolder::DosFolder(const prefs::Profile& profile, std::string bundledDataDir, std::string flightGearDir)
    : m_profile(profile), m_bundledDataDir(std::move(bundledDataDir)), m_flightGearDir(std::move(flightGearDir)) {}

std::vector<int> DosFolder::Drives() const {
  std::vector<int> drives;
  for (int drive = 1; drive <= 26; ++drive) {
    const std::string folder = prefs::DriveFolder(m_profile, drive, m_bundledDataDir, m_flightGearDir);
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) drives.push_back(drive);
  }
  return drives;
}

std::vector<MappedDrive> DosFolder::MappedDrives() const {
  std::vector<MappedDrive> drives;
  for (int drive = 1; drive <= 26; ++drive) {
    std::string folder = prefs::DriveFolder(m_profile, drive, m_bundledDataDir, m_flightGearDir);
    if (folder.empty()) continue;
    std::error_code ec;
    const bool missing = !fs::is_directory(folder, ec);
    drives.push_back({drive, std::move(folder), missing});
  }
  return drives;
}

// Normalises the directory text: "fltsim5/scenery/" becomes "\fltsim5\scenery", and an empty text
// becomes the root.
void DosFolder::SetLocation(int drive, const std::string& directory) {
  m_drive = drive;
  std::string dir = directory;
  std::replace(dir.begin(), dir.end(), '/', '\\');
  if (dir.empty() || dir.front() != '\\') dir.insert(dir.begin(), '\\');
  while (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  m_directory = dir;
}

void DosFolder::OpenDirectory(const std::string& name) {
  if (name.empty() || name == ".") return;
  if (name == "..") {
    // The parent of "\fltsim5\scenery" is "\fltsim5"; a single leading backslash means the parent
    // is the root, and the root stays where it is.
    const std::size_t cut = m_directory.find_last_of('\\');
    m_directory = cut == 0 || cut == std::string::npos ? "\\" : m_directory.substr(0, cut);
    return;
  }
  // The root is replaced by an empty text so that joining does not produce a double backslash.
  SetLocation(m_drive, (m_directory == "\\" ? "" : m_directory) + "\\" + name);
}

std::string DosFolder::DosDirectory() const {
  // A drive outside 1 to 26 gets '?', which HostPathOf rejects because it is not a letter.
  const char letter = m_drive >= 1 && m_drive <= 26 ? static_cast<char>('a' + m_drive - 1) : '?';
  return Lower(std::string(1, letter) + ":" + m_directory);
}

std::string DosFolder::HostDirectory() const {
  return prefs::HostPath(prefs::DriveFolder(m_profile, m_drive, m_bundledDataDir, m_flightGearDir), m_directory);
}

std::vector<std::string> DosFolder::Directories() const {
  std::vector<std::string> names = List(HostDirectory(), [](const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_directory(ec);
  });
  if (m_directory != "\\") names.insert(names.begin(), "..");
  return names;
}

// Listing goes by name; the loader itself takes each file by what it holds.
bool OfType(FileType type, const std::string& lowerName) {
  if (type == FileType::kScenery) return lowerName.size() > 4 && lowerName.ends_with(".bgl");
  for (const char* name : {"apt.dat", "nav.dat", "earth_nav.dat", "user_nav.dat"}) {
    if (lowerName == name) return true;
  }
  return lowerName.size() > 7 && lowerName.ends_with(".dat.gz");
}

std::vector<std::string> DosFolder::Files() const {
  return List(HostDirectory(), [this](const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && OfType(m_type, Lower(entry.path().filename().string()));
  });
}

std::string DosFolder::DosPath(const std::string& fileName) const {
  const std::string dir = DosDirectory();
  return dir + (dir.back() == '\\' ? "" : "\\") + fileName;
}

std::string DosFolder::HostPathOf(const std::string& dosPath) const {
  if (dosPath.size() < 3 || dosPath[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(dosPath[0])))
    return {};
  const int drive = std::toupper(static_cast<unsigned char>(dosPath[0])) - 'A' + 1;
  return prefs::HostPath(prefs::DriveFolder(m_profile, drive, m_bundledDataDir, m_flightGearDir), dosPath.substr(2));
}

}  // namespace scenery
