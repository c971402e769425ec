// fuzz_scenery: a scenery file from the fuzzer's bytes, loaded twice into one database (the
// second load meets the first's records and, without "Don't load if ID equals 0", keeps the
// unnumbered runways whose labels are calculated), counted by the Details report, then queried.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scenery/details.h"
#include "scenery/facility_database.h"

namespace {

// A private folder holding the input file and a tiny identifier list; removed at exit.
struct FuzzFolder {
  std::filesystem::path path;
  std::string input;
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    input = (path / "input.bgl").string();
    std::FILE* ids = std::fopen((path / "arpt_ids.txt").c_str(), "w");
    if (ids == nullptr) std::abort();
    std::fputs(
        "-33.9461 151.1772 YSSY\n0.0000 0.0000 NULL\n0.0100 0.0100 NUL2\n"
        "41.7868 -87.7522 KMDW\n41.9786 -87.9048 KORDLONG\n51.4700 -0.4543 EGLL\n",
        ids);
    std::fclose(ids);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

constexpr scenery::LoadFlags kFlags = 0x17FF;        // every item and the identifier list
constexpr scenery::LoadFlags kSecondFlags = 0x15FF;  // the same, unnumbered runways kept

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  std::FILE* file = std::fopen(folder.input.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  scenery::FacilityDatabase db;
  const std::vector<std::string> paths{folder.input};
  if (db.LoadFiles(paths, kFlags, folder.path.string()).files.size() != 1) std::abort();
  db.LoadFiles(paths, kSecondFlags, folder.path.string());
  // The counters follow the records whatever the load dropped or replaced.
  std::int32_t runwayRecords = 0, ilsRecords = 0, atisRecords = 0;
  for (const scenery::AirportRecord* airport : db.airportList) {
    atisRecords += airport->atis != nullptr;
    runwayRecords += static_cast<std::int32_t>(airport->runways.size());
    for (const scenery::RunwayRecord* runway : airport->runways) {
      ilsRecords += (runway->ils1 != nullptr) + (runway->ils2 != nullptr);
    }
  }
  if (db.runwayCount != runwayRecords || db.ilsCount != ilsRecords || db.atisCount != atisRecords ||
      db.airportCount != static_cast<std::int32_t>(db.airportList.size())) {
    std::abort();
  }
  const scenery::DetailsReport report = scenery::CountDetails(folder.input);
  if (!report.opened) std::abort();

  for (const auto& [latDeg, lonDeg] : {std::pair{0.0, 0.0}, std::pair{41.8, -87.7},
                                       std::pair{-89.9, 179.6}, std::pair{90.0, -0.3}}) {
    (void)db.MagneticVariation(latDeg, lonDeg);
  }
  // The label and name operations the views apply to what was loaded, on a few records.
  std::size_t runways = 0;
  for (const scenery::AirportRecord* airport : db.airportList) {
    std::string name = scenery::AirportDisplayName(*airport);
    (void)scenery::SplitAirportName(name);
    for (const scenery::RunwayRecord* runway : airport->runways) {
      if (++runways > 16) break;
      (void)db.RunwayEndLabels(*runway, airport->loadOptions);
    }
  }
  return 0;
}
