// What a save clears away beside its file: only the temporaries a dead writer of that same
// file left, never anything that might still be written or that is not such a temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fileio/atomic_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// The pid of a process that has ended and been reaped.
pid_t DeadPid() {
  // Until waitpid reaps the child, its pid still exists as that of a zombie. The wait must
  // therefore come before the pid is handed out as a dead one.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

std::string Temporary(const std::string& target, pid_t pid,
                      const std::string& random = "0123456789ab") {
  // For the target plan.fp and pid 4242 this gives .plan.fp.4242-0123456789ab.tmp: a dot, the
  // target's name, the pid, twelve lower-case hexadecimal digits and the ending.
  return "." + target + "." + std::to_string(pid) + "-" + random + ".tmp";
}

// One entry placed beside the target before a save. The name is relative to the test folder, while
// make receives the full path; what serves only to label a failed check.
struct Sibling {
  const char* what;
  std::string name;
  std::function<void(const std::string& path)> make;
  // Whether the save is expected to clear the entry away; where false, it must still be there
  // afterwards.
  bool removed;
};

void RegularFile(const std::string& path) { WriteBytes(path, "left over"); }

// Creates outside.txt at once but only describes the other entries, so the caller must run each
// row's make before it saves.
std::vector<Sibling> Siblings(const TempFolder& folder) {
  const pid_t dead = DeadPid();
  // The symbolic link row points here. Its contents are checked after the save, to show that
  // clearing did not reach through the link.
  const std::string outside = folder.File("outside.txt");
  WriteBytes(outside, "not ours to remove");
  // Two rows are to be removed; the others each break one condition, such as the pid, the target's
  // name, the file type or the exact form of the name. Rows that share the dead pid and the target
  // use different digits, since equal names would overwrite each other.
  std::vector<Sibling> rows = {
      {"a dead writer's temporary", Temporary("plan.fp", dead), RegularFile, true},
      {"a second one, other digits", Temporary("plan.fp", dead, "fedcba987654"), RegularFile, true},
      {"this process's temporary", Temporary("plan.fp", getpid()), RegularFile, false},
      {"a live process of another pid", Temporary("plan.fp", 1), RegularFile, false},
      {"another target's", Temporary("other.fp", dead), RegularFile, false},
      {"a target whose name extends this one", Temporary("plan.fp.1", dead), RegularFile, false},
      {"a target this one extends", Temporary("plan", dead), RegularFile, false},
      {"a folder", Temporary("plan.fp", dead, "0000000000aa"),
       [](const std::string& p) { fs::create_directory(p); }, false},
      {"a symbolic link", Temporary("plan.fp", dead, "0000000000bb"),
       [outside](const std::string& p) { fs::create_symlink(outside, p); }, false},
      {"a named pipe", Temporary("plan.fp", dead, "0000000000cc"),
       [](const std::string& p) { mkfifo(p.c_str(), 0600); }, false},
      {"no pid (the older naming)", ".plan.fp.0123456789ab.tmp", RegularFile, false},
      {"a pid of zero", Temporary("plan.fp", 0), RegularFile, false},
      {"a pid with a leading zero", ".plan.fp.0" + std::to_string(dead) + "-0123456789ab.tmp",
       RegularFile, false},
      {"a pid too long", ".plan.fp.12345678901-0123456789ab.tmp", RegularFile, false},
      {"upper-case digits", Temporary("plan.fp", dead, "0123456789AB"), RegularFile, false},
      {"too few digits", Temporary("plan.fp", dead, "0123456789a"), RegularFile, false},
      {"more after the end", Temporary("plan.fp", dead) + ".bak", RegularFile, false},
      {"not hidden", Temporary("plan.fp", dead).substr(1), RegularFile, false},
      {"another separator", ".plan.fp-" + std::to_string(dead) + "-0123456789ab.tmp", RegularFile,
       false},
      {"the stream's older partial file", ".plan.fp.partial", RegularFile, false},
  };
  // Only root can make a file of another user here.
  if (geteuid() == 0) {
    rows.push_back({"another user's", Temporary("plan.fp", dead, "0000000000dd"),
                    [](const std::string& p) {
                      RegularFile(p);
                      // If the change of owner failed, the file would be an ordinary left-over of
                      // this user and its removal would look like a fault in the save, so the row
                      // gives up instead.
                      if (chown(p.c_str(), 65534, 65534) != 0)
                        throw std::runtime_error("chown failed");
                    },
                    false});
  }
  return rows;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link counts as existing even if its target is
  // gone. A status that cannot be read is not not_found either, and also counts as existing.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Each writer clears the same way; the destination exists or not.
TEST(StaleTemporaryTest, SaveRemovesOnlyDeadWritersTemporariesOfItsFile) {
  // Both ways of saving must clear alike: one call that does it all, and the pair that lets the
  // caller fill the temporary by its path before it replaces the target.
  const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> saves = {
      {"WriteFileAtomically",
       [](const std::string& path) { return fileio::WriteFileAtomically(path, "new"); }},
      {"CreateTemporaryFor and ReplaceWithFile",
       [](const std::string& path) {
         const std::string temporary = fileio::CreateTemporaryFor(path);
         // An empty name means that no temporary could be created, so there is nothing to write or
         // to rename.
         if (temporary.empty()) return false;
         WriteBytes(temporary, "new");
         return fileio::ReplaceWithFile(temporary, path);
       }},
  };
  for (const auto& [saveName, save] : saves) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(saveName) + (existing ? ", over a file" : ", a new file"));
      // Each of the four combinations gets a fresh folder, so entries kept by one run cannot be
      // counted in the next.
      TempFolder folder;
      const std::string target = folder.File("plan.fp");
      if (existing) WriteBytes(target, "old");
      const std::vector<Sibling> rows = Siblings(folder);
      // The entries must exist before the save, because clearing happens as part of it.
      for (const Sibling& row : rows) row.make(folder.File(row.name));

      ASSERT_TRUE(save(target));
      EXPECT_EQ(ReadBytes(target), "new");
      for (const Sibling& row : rows) {
        EXPECT_EQ(Exists(folder.File(row.name)), !row.removed) << row.what << ": " << row.name;
      }
      EXPECT_EQ(ReadBytes(folder.File("outside.txt")), "not ours to remove");
      // Nothing else appeared: the save's own temporary is gone too.
      const std::size_t kept = static_cast<std::size_t>(
          std::count_if(rows.begin(), rows.end(), [](const Sibling& row) { return !row.removed; }));
      // The two extra names are the target and outside.txt. Without root there are 20 rows, 18 of
      // them kept, so 20 names remain; the row added for root makes that 21.
      EXPECT_EQ(folder.Names().size(), kept + 2);
    }
  }
}

// A save through a link clears beside the file the link names, where its temporary goes.
TEST(StaleTemporaryTest, SaveThroughLinkClearsBesideTheLinkedFile) {
  TempFolder folder;
  fs::create_directory(folder.File("real"));
  const std::string target = folder.File("real/PELMAR.INI");
  WriteBytes(target, "old");
  fs::create_symlink(target, folder.File("link.ini"));
  const pid_t dead = DeadPid();
  // This name carries the linked file's own name and lies in its folder, so it matches what a save
  // to that file would leave. The one below is named after the link and lies beside it, so it must
  // stay although its pid is just as dead.
  const std::string stale = folder.File("real/" + Temporary("PELMAR.INI", dead));
  const std::string ofLink = folder.File(Temporary("link.ini", dead));
  RegularFile(stale);
  RegularFile(ofLink);

  ASSERT_TRUE(fileio::WriteFileAtomically(folder.File("link.ini"), "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_FALSE(Exists(stale));
  EXPECT_TRUE(Exists(ofLink));
}

TEST(StaleTemporaryTest, TemporaryIsNamedAfterThisProcess) {
  TempFolder folder;
  const std::string temporary = fileio::CreateTemporaryFor(folder.File("out.json"));
  ASSERT_FALSE(temporary.empty());
  const std::string name = fs::path(temporary).filename().string();
  const std::string prefix = ".out.json." + std::to_string(getpid()) + "-";
  EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
  // The 16 characters after the prefix are twelve digits and the four of .tmp.
  EXPECT_EQ(name.size(), prefix.size() + 16) << name;
  // Its own live writer's temporary survives the next save's clearing.
  EXPECT_EQ(fileio::RemoveStaleTemporaries(folder.File("out.json")), 0);
  EXPECT_TRUE(Exists(temporary));
  // A folder cannot be a target, and the refusal shows as an empty name.
  EXPECT_TRUE(fileio::CreateTemporaryFor(folder.Path().string()).empty());
}

}  // namespace
