#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The fuzz input as a file, since the importers read paths.
inline std::string FuzzFile(const char* suffix, const std::uint8_t* data, std::size_t size) {
  const std::string path = "/tmp/pelmar-fuzz-" + std::to_string(getpid()) + suffix;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}
