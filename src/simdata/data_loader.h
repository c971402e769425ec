#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/variation_grid.h"
#include "scenery/facility_database.h"
#include "simdata/apt_reader.h"
#include "simdata/nav_reader.h"

namespace simdata {

// Reads apt.dat and nav.dat files, plain or gzip-compressed, in a load beside scenery files:
// a file is taken when its content is one (a gzip stream, or a first line "I" or "A", or an
// empty one before "NNN Version"), whatever its name. Once every file is read, localizers and
// markers join the runway ends the data names; the linking passes take the rest, and then
// airports with a datum go back onto it. `variationFile` is the bundled variation table: it
// gives a localizer its variation and the database its variation where no scenery table
// does; without it a localizer's variation is 0.
class DataFileReader : public scenery::OtherFileReader {
 public:
  explicit DataFileReader(const std::string& variationFile = {});
  // With a grid already read (a caller that loads many times).
  explicit DataFileReader(std::shared_ptr<const geo::VariationGrid> grid);
  std::optional<scenery::FileReport> Read(scenery::LoadState& db, const std::string& path,
                                          scenery::LoadFlags flags) override;
  void BeforeLinking(scenery::LoadState& db) override;
  void Finish(scenery::LoadState& db) override;

 private:
  std::string m_variationFile;
  std::shared_ptr<const geo::VariationGrid> m_grid;
  bool m_gridRead = false;
  std::vector<DatumPosition> m_datums;
  StagedComponents m_staged;
};

// Whether the file's first bytes are those of a data file (it may still fail to read).
bool IsDataFile(const std::string& path);

// The bundled variation table under a program's data folder.
std::string BundledVariationFile(const std::string& dataDir);

// Loads scenery and data files together, as FacilityDatabase::LoadFiles does scenery files.
scenery::LoadReport LoadFiles(scenery::FacilityDatabase& db, const std::vector<std::string>& paths,
                              scenery::LoadFlags flags, const std::string& programDir,
                              const std::string& variationFile);

}  // namespace simdata
