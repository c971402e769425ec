#pragma once

#include <string>
#include <vector>

#include "prefs/app_settings.h"
#include "prefs/profile.h"

// The simulator's DOS view of the host's folders: drive letters mapped through the profile's
// [Drives], directories in DOS form ("\fltsim5\scenery"), names compared case-blind.
namespace scenery {

// What "List Files of Type" lists: scenery files, or the airport and navaid data files of
// today's simulators (apt.dat, nav.dat, earth_nav.dat, user_nav.dat and any *.dat.gz).
enum class FileType { kScenery = 0, kSimulatorData = 1 };

// A drive letter the profile maps (or the default C:), with the host folder it names.
struct MappedDrive {
  int drive = 0;           // A = 1
  std::string hostFolder;
  bool missing = false;    // the folder is not there (a removed disk, a renamed folder)
};

class DosFolder {
 public:
  // `flightGearDir` is what an unmapped F: shows when it exists (prefs::DriveFolder).
  DosFolder(const prefs::Profile& profile, std::string bundledDataDir,
            std::string flightGearDir = prefs::kFlightGearDataDir);

  // Drive numbers (A = 1) that map to an existing host folder, in letter order.
  std::vector<int> Drives() const;
  // Every mapped drive in letter order, those whose folder is missing too, so that they can
  // be shown as such and mapped again.
  std::vector<MappedDrive> MappedDrives() const;

  // Moves to a drive and a directory on it ("\" is the root); a directory that is not there
  // is kept all the same (its listings are empty), as a typed path would be.
  void SetLocation(int drive, const std::string& directory);
  // Opens a sub-directory of the current one by its listed name, or ".." for the parent.
  void OpenDirectory(const std::string& name);

  int Drive() const { return m_drive; }
  const std::string& Directory() const { return m_directory; }
  // "c:\fltsim5\scenery", lower-cased, as the dialog builds paths from it.
  std::string DosDirectory() const;

  // Sub-directory names, lower-cased and sorted, with ".." first below the root.
  std::vector<std::string> Directories() const;
  // The files of the listed type (names in any case), lower-cased and sorted.
  std::vector<std::string> Files() const;
  void SetFileType(FileType type) { m_type = type; }
  FileType Type() const { return m_type; }

  // DosDirectory() + '\' + name (no doubled '\' at the root).
  std::string DosPath(const std::string& fileName) const;
  // The host file of a DOS path "x:\dir\file" through the drive map, each component matched
  // case-blind; "" when the drive is not mapped or the text is no DOS path.
  std::string HostPathOf(const std::string& dosPath) const;

 private:
  std::string HostDirectory() const;

  const prefs::Profile& m_profile;
  std::string m_bundledDataDir;
  std::string m_flightGearDir;
  int m_drive = 3;
  FileType m_type = FileType::kScenery;
  std::string m_directory = "\\";
};

}  // namespace scenery
