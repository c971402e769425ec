#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "scenery/facility_database.h"
#include "simdata/data_loader.h"

// One fuzz input as a data file loaded with the linking passes. The first byte chooses: its
// high bit set, the rest is the whole file (gzip, sniffing, version lines); else its low two
// bits choose one of the versions read, whose header line goes before the rest.
inline int LoadFuzzInput(const std::uint8_t* data, std::size_t size, const char* metadata, const int (&versions)[4]) {
  if (size == 0) return 0;
  std::string bytes;
  if ((data[0] & 0x80) == 0) {
    bytes = "I\n" + std::to_string(versions[data[0] & 3]) + " Version - " + metadata + "\n";
  }
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  const std::string path = folder + "/pelmar-fuzz-" + std::to_string(getpid()) + ".dat";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  scenery::FacilityDatabase db;
  // Every load flag but the identifier list, with and without the runway options.
  const scenery::LoadFlags flags = (data[0] & 0x40) != 0 ? 0x07FF : 0x01FF;
  // The grid is read once: reading it for every input would be most of the time.
  static const auto grid = [] {
    auto read = geo::VariationGrid::Read(PELMAR_VARIATION_FILE);
    return read ? std::make_shared<const geo::VariationGrid>(std::move(*read)) : nullptr;
  }();
  simdata::DataFileReader reader(grid);
  db.LoadFiles({path}, flags, {}, &reader);
  std::remove(path.c_str());
  return 0;
}
