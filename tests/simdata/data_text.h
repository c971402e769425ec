#pragma once

#include <libdeflate.h>

#include <string>

#include "simdata/data_loader.h"
#include "temp_folder.h"

// Small apt.dat and nav.dat texts written into a temporary folder, plain or gzip.
namespace simdata_test {

inline std::string Gzip(const std::string& text) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::string out(libdeflate_gzip_compress_bound(c, text.size()), '\0');
  out.resize(libdeflate_gzip_compress(c, text.data(), text.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

inline std::string AptText(int version, const std::string& rows) {
  return "I\n" + std::to_string(version) + " Version - test data\n\n" + rows + "\n99\n";
}
inline std::string NavText(int version, const std::string& rows) {
  return "I\n" + std::to_string(version) + " Version - test data\n" + rows + "\n99\n";
}

inline std::string VariationFile() {
  return std::string(PELMAR_TEST_SOURCE_DIR) + "/data/magvar/wmm2025.var";
}

// Loads the files with the bundled variation table; answers the report.
inline scenery::LoadReport Load(scenery::FacilityDatabase& db, const std::vector<std::string>& paths,
                                scenery::LoadFlags flags = scenery::kDefaultLoadFlags) {
  return simdata::LoadFiles(db, paths, flags, {}, VariationFile());
}

}  // namespace simdata_test
