#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Saves that survive a crash or a power cut. The new contents go to a temporary file beside
// the destination, reach the disk, and only then replace the old file by a rename, which the
// folder's flush makes lasting; a reader, or the disk after a crash, finds the old file or
// the new one, never an empty or half-written one.
//
// A temporary is named ".<name>.<pid>-<12 hex digits>.tmp" after the writer's process, so
// that one a crash left behind can be told from one still being written: each save first
// removes the temporaries of its own destination whose process is gone.
namespace fileio {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // A temporary that was not committed is removed; the destination stays as it was.
  ~AtomicFile();

  // Creates the temporary in the destination's folder. A symbolic link is followed, so the
  // file it names is replaced rather than the link. False when `path` is a folder or its
  // folder cannot take a new file.
  bool Open(const std::string& path);
  std::FILE* File() const { return m_file; }
  bool Write(std::string_view bytes);
  // Writes `bytes` at `offset` and returns to the end.
  bool WriteAt(long offset, std::string_view bytes);
  // Flushes the data to the disk, gives the file the permissions of the one it replaces,
  // renames it over the destination and flushes the folder. False, with the destination
  // untouched, when a write failed or the data could not reach the disk.
  bool Commit();
  // The errno of the first failure of Open, a write or Commit; 0 while none failed.
  int Error() const { return m_error; }

 private:
  // Records errno as the reason and marks the file failed; returns false.
  bool Fail();

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_tempPath;
  bool m_failed = false;
  int m_error = 0;
};

// Removes the temporaries of `destination` (the file itself, not a link to it) whose writer
// is no longer alive on this host: only regular files of this user named by the pattern
// above, never through a symbolic link. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& destination);

// A new empty temporary for a save of `path` (a link followed) after the stale ones are gone,
// for a writer that streams the file itself and hands it to ReplaceWithFile; empty when the
// folder cannot take one (then `error`, when given, receives the errno).
std::string CreateTemporaryFor(const std::string& path, int* error = nullptr);

// The whole of `bytes` as the new contents of `path`, by AtomicFile; on failure `error`, when
// given, receives the errno that stopped it.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error = nullptr);

// The reason for an errno, for a message to the user ("No space left on device").
std::string FailureReason(int error);

// Puts a finished file that another library wrote (`temporary`, in the destination's folder)
// in place of `path` the same way: flushed, renamed, folder flushed. The temporary is
// removed on failure, and `error`, when given, receives the errno.
bool ReplaceWithFile(const std::string& temporary, const std::string& path, int* error = nullptr);

}  // namespace fileio
