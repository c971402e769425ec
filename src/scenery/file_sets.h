#pragma once

#include <string>
#include <vector>

#include "prefs/profile.h"

// Named lists of scenery files kept in the profile: [Defaults] count/default1..N hold the
// names in the order they were first saved, [name] files/file1..M the DOS paths.
namespace scenery {

inline constexpr const char* kLastSetName = "*Last Set*";

// default1..defaultN; a count beyond what the file holds stops at the first missing name, and
// a negative or absurd count gives none, so a damaged profile never hangs the dialog.
std::vector<std::string> FileSetNames(const prefs::Profile& profile);

// file1..fileM of [name] (M = its "files"), empty entries left out.
std::vector<std::string> FileSetFiles(const prefs::Profile& profile, const std::string& name);

enum class SaveResult { kAdded, kReplaced, kRefused };

// Adds the name to [Defaults] when it is not there (exact comparison), then writes the files.
// An empty name, or one that cannot head a profile section (']', a line break, surrounding
// blanks), is refused before anything is written, so no name is listed without its files.
SaveResult SaveFileSet(prefs::Profile& profile, const std::string& name,
                       const std::vector<std::string>& files);

}  // namespace scenery
