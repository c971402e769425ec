/*
 * Compiles scenery descriptions and writes the result into one temporary folder shared by the
 * whole test program. WriteScenery chains CompileText and WriteBytes.
 */
#include "scenery_fixture.h"

#include <fstream>
#include <stdexcept>

#include "bglc/description.h"
#include "temp_folder.h"

namespace test_support {

std::string TempDir() {
  // Created on the first call and destroyed at normal program exit; files of the same name
  // overwrite each other.
  static TempFolder folder;
  return folder.Path().string();
}

std::vector<std::uint8_t> CompileText(const std::string& description) {
  return bglc::Compile(bglc::ParseText(description, TempDir()));
}

std::string WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const std::string path = TempDir() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string WriteScenery(const std::string& description, const std::string& name) {
  return WriteBytes(CompileText(description), name);
}

}  // namespace test_support
