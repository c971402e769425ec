#include "fileio/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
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

}  // namespace

AtomicFile::~AtomicFile() {
  if (m_file != nullptr) std::fclose(m_file);
  if (!m_tempPath.empty()) std::remove(m_tempPath.c_str());
}

bool AtomicFile::Open(const std::string& path) {
  if (m_file != nullptr) return false;
  const std::string destination = Resolved(path);
  std::error_code ec;
  if (fs::is_directory(destination, ec)) return false;
  const std::string prefix =
      (fs::path(FolderOf(destination)) / ("." + fs::path(destination).filename().string() + ".")).string();
  static std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%012llx.tmp",
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFFull));
    const std::string candidate = prefix + suffix;
    m_file = std::fopen(candidate.c_str(), "wbx");  // exclusive: never reuse a stranger's file
    if (m_file != nullptr) {
      m_path = destination;
      m_tempPath = candidate;
      m_failed = false;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
  return !m_failed;
}

bool AtomicFile::WriteAt(long offset, std::string_view bytes) {
  if (m_file == nullptr || m_failed) return false;
  if (std::fseek(m_file, offset, SEEK_SET) != 0) m_failed = true;
  if (!m_failed) Write(bytes);
  if (!m_failed && std::fseek(m_file, 0, SEEK_END) != 0) m_failed = true;
  return !m_failed;
}

bool AtomicFile::Commit() {
  if (m_file == nullptr) return false;
  bool ok = !m_failed && std::fflush(m_file) == 0;
  ok = ok && SyncFile(fileno(m_file), m_path);
  ok = std::fclose(m_file) == 0 && ok;
  m_file = nullptr;
  if (!ok || std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) return false;
  m_tempPath.clear();
  SyncFolder(FolderOf(m_path));
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  return file.Open(path) && file.Write(bytes) && file.Commit();
}

bool ReplaceWithFile(const std::string& temporary, const std::string& path) {
  const std::string destination = Resolved(path);
  const int fd = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC);
  bool ok = fd >= 0 && SyncFile(fd, destination);
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), destination.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(destination));
  return true;
}

}  // namespace fileio
