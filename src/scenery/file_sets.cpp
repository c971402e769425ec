/*
 * Stores named lists of scenery paths in a profile as a count plus keys numbered from 1. Saving
 * first lists the names just as a reader would, so a new one lands right after the last name a
 * reader can reach. An existing name keeps its place and only its files are written again.
 */
#include "scenery/file_sets.h"

#include <algorithm>
#include <cctype>

namespace scenery {
namespace {

// Far more than a person saves; bounds the walk of a count a damaged profile inflated.
constexpr int kMaxEntries = 4096;

// The clamp turns a negative count into 0, so the loops that use it do not run.
int BoundedCount(const prefs::Profile& profile, const std::string& section, const char* key) {
  return std::clamp(profile.GetInt(section, key, 0), 0, kMaxEntries);
}

}  // namespace

std::vector<std::string> FileSetNames(const prefs::Profile& profile) {
  std::vector<std::string> names;
  const int count = BoundedCount(profile, "Defaults", "count");
  for (int i = 1; i <= count; ++i) {
    std::string name = profile.GetString("Defaults", "default" + std::to_string(i), "");
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> FileSetFiles(const prefs::Profile& profile, const std::string& name) {
  std::vector<std::string> files;
  const int count = BoundedCount(profile, name, "files");
  for (int i = 1; i <= count; ++i) {
    std::string path = profile.GetString(name, "file" + std::to_string(i), "");
    // A gap is skipped here, while in the name list it ends the walk: with files = 3 and file2
    // missing, two paths come back.
    if (!path.empty()) files.push_back(std::move(path));
  }
  return files;
}

SaveResult SaveFileSet(prefs::Profile& profile, const std::string& name,
                       const std::vector<std::string>& files) {
  // The casts matter because isspace is undefined for negative char values, which accented letters
  // can have.
  const bool blankEdge = !name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) ||
                                           std::isspace(static_cast<unsigned char>(name.back())));
  if (name.empty() || blankEdge || name.find_first_of("]\r\n") != std::string::npos)
    return SaveResult::kRefused;
  const std::vector<std::string> names = FileSetNames(profile);
  const bool isNew = std::find(names.begin(), names.end(), name) == names.end();
  if (isNew) {
    // Counted from the names found, not from the stored count: if that says 5 but default3 is
    // missing, the new name becomes default3 and the count 3.
    const int count = static_cast<int>(names.size()) + 1;
    profile.WriteInt("Defaults", "count", count);
    profile.WriteString("Defaults", "default" + std::to_string(count), name);
  }
  // This count bounds later reads, so higher file keys left from a longer list are not read.
  profile.WriteInt(name, "files", static_cast<int>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i)
    profile.WriteString(name, "file" + std::to_string(i + 1), files[i]);
  return isNew ? SaveResult::kAdded : SaveResult::kReplaced;
}

}  // namespace scenery
