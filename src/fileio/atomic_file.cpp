#include "fileio/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

namespace fileio {

namespace fs = std::filesystem;

namespace {

std::string Resolved(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// The rename is only lasting once the folder's entry is on the disk. File systems that cannot
// flush a folder refuse with EINVAL; the new file is in place either way, so that is no failure.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// The data of an open file on the disk, with the permissions of the file it will replace.
bool SyncFile(int fd, const std::string& destination) {
  struct stat old {};
  if (::stat(destination.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    (void)::fchmod(fd, old.st_mode & 07777);
  }
  return ::fsync(fd) == 0;
}

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kRandomDigits = 12;

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The writer's process of `entry` when it is a temporary of the file called `name`
// (".<name>.<pid>-<12 hex digits>.tmp"), else 0. A pid is digits ending at the dash, so the
// temporaries of "plan.fp.1" never pass for those of "plan.fp".
pid_t OwnerOf(std::string_view entry, std::string_view name) {
  if (entry.size() < name.size() + 2 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry[name.size() + 1] != '.') {
    return 0;
  }
  const std::string_view rest = entry.substr(name.size() + 2);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9 || rest[0] == '0') return 0;
  const std::string_view tail = rest.substr(dash + 1);
  if (tail.size() != kRandomDigits + kTemporaryEnd.size() || tail.substr(kRandomDigits) != kTemporaryEnd) return 0;
  for (std::size_t i = 0; i < kRandomDigits; ++i) {
    if (!IsLowerHex(tail[i])) return 0;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (error != std::errc() || end != rest.data() + dash) return 0;
  return pid > 0 ? pid : 0;
}

// ESRCH is the only proof of death: EPERM means a process of another user holds the pid.
bool IsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Creates a new temporary beside `destination` exclusively, never reusing a stranger's file;
// its descriptor, or -1. The pid is asked each time: a forked child writes under its own.
int CreateTemporary(const std::string& destination, std::string& temporary) {
  RemoveStaleTemporaries(destination);
  const std::string prefix =
      (fs::path(FolderOf(destination)) / ("." + fs::path(destination).filename().string() + ".")).string();
  static std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%ld-%012llx.tmp", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFFull));
    const std::string candidate = prefix + suffix;
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporary = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

AtomicFile::~AtomicFile() {
  if (m_file != nullptr) std::fclose(m_file);
  if (!m_tempPath.empty()) std::remove(m_tempPath.c_str());
}

bool AtomicFile::Open(const std::string& path) {
  if (m_file != nullptr) return false;
  m_error = 0;
  const std::string destination = Resolved(path);
  std::error_code ec;
  if (fs::is_directory(destination, ec)) {
    m_error = EISDIR;
    return false;
  }
  std::string temporary;
  const int fd = CreateTemporary(destination, temporary);
  if (fd < 0) {
    m_error = errno;
    return false;
  }
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    m_error = errno;
    ::close(fd);
    std::remove(temporary.c_str());
    return false;
  }
  m_path = destination;
  m_tempPath = temporary;
  m_failed = false;
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) Fail();
  return !m_failed;
}

bool AtomicFile::WriteAt(long offset, std::string_view bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (std::fseek(m_file, offset, SEEK_SET) != 0) Fail();
  if (!m_failed) Write(bytes);
  if (!m_failed && std::fseek(m_file, 0, SEEK_END) != 0) Fail();
  return !m_failed;
}

bool AtomicFile::Commit() {
  if (m_file == nullptr) return false;
  bool ok = !m_failed;
  if (ok && std::fflush(m_file) != 0) ok = Fail();
  if (ok && !SyncFile(fileno(m_file), m_path)) ok = Fail();
  if (std::fclose(m_file) != 0 && ok) ok = Fail();
  m_file = nullptr;
  if (ok && std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) ok = Fail();
  if (!ok) return false;
  m_tempPath.clear();
  SyncFolder(FolderOf(m_path));
  return true;
}

int RemoveStaleTemporaries(const std::string& destination) {
  const std::string name = fs::path(destination).filename().string();
  if (name.empty()) return 0;
  DIR* folder = ::opendir(FolderOf(destination).c_str());
  if (folder == nullptr) return 0;
  const int folderFd = ::dirfd(folder);
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t owner = OwnerOf(entry->d_name, name);
    if (owner == 0 || !IsGone(owner)) continue;
    // Looked at and removed through the open folder, so a folder renamed meanwhile cannot
    // redirect the removal; a link found here is itself never followed.
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}

std::string CreateTemporaryFor(const std::string& path, int* error) {
  const std::string destination = Resolved(path);
  std::error_code ec;
  if (fs::is_directory(destination, ec)) {
    if (error != nullptr) *error = EISDIR;
    return {};
  }
  std::string temporary;
  const int fd = CreateTemporary(destination, temporary);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return {};
  }
  ::close(fd);
  return temporary;
}

bool AtomicFile::Fail() {
  if (!m_failed || m_error == 0) m_error = errno != 0 ? errno : EIO;
  m_failed = true;
  return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error) {
  AtomicFile file;
  const bool ok = file.Open(path) && file.Write(bytes) && file.Commit();
  if (error != nullptr) *error = ok ? 0 : (file.Error() != 0 ? file.Error() : EIO);
  return ok;
}

std::string FailureReason(int error) {
  return error == 0 ? std::string("unknown error") : std::generic_category().message(error);
}

bool ReplaceWithFile(const std::string& temporary, const std::string& path, int* error) {
  const std::string destination = Resolved(path);
  const int fd = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC);
  bool ok = fd >= 0 && SyncFile(fd, destination);
  int failure = ok ? 0 : errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, failure = errno;
  if (ok && std::rename(temporary.c_str(), destination.c_str()) != 0) ok = false, failure = errno;
  if (!ok) {
    if (error != nullptr) *error = failure != 0 ? failure : EIO;
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(destination));
  return true;
}

}  // namespace fileio
