#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The fuzz input as a file, since the importers read paths. On a memory file system when there
// is one: the writers flush what they save to the disk, which would bound the rate by the disk's.
inline std::string FuzzFile(const char* suffix, const std::uint8_t* data, std::size_t size) {
  static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  const std::string path = folder + "/pelmar-fuzz-" + std::to_string(getpid()) + suffix;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}
