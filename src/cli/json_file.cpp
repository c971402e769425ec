#include "cli/messages.h"
#include "cli/json_file.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "fileio/atomic_file.h"

namespace cli {

JsonFile::~JsonFile() {
  if (m_temporary.empty()) return;
  // Closed before removal, since some platforms refuse to remove an open file.
  close();
  std::remove(m_temporary.c_str());
}

bool OpenJsonFile(JsonFile& file, const std::string& path) {
  int error = 0;
  if (!file.is_open() && file.m_temporary.empty()) {
    file.m_temporary = fileio::CreateTemporaryFor(path, &error);
    if (!file.m_temporary.empty()) {
      file.open(file.m_temporary, std::ios::binary | std::ios::trunc);
      if (file) return true;
      error = errno;
      std::remove(file.m_temporary.c_str());
      file.m_temporary.clear();
    }
  }
  Tell(Message(path, "cannot write: " + fileio::FailureReason(error)));
  return false;
}

bool CloseJsonFile(JsonFile& file, const std::string& path) {
  file << "\n";
  file.close();
  const std::string temporary = std::move(file.m_temporary);
  file.m_temporary.clear();
  // The replacement removes the temporary itself when it fails.
  int error = file ? 0 : EIO;
  if (file && !temporary.empty() && fileio::ReplaceWithFile(temporary, path, &error)) return true;
  if (!temporary.empty()) std::remove(temporary.c_str());
  Tell(Message(path, "cannot write: " + fileio::FailureReason(error)));
  return false;
}

}  // namespace cli
