#include "simdata/data_loader.h"

#include <cstdio>
#include <memory>

#include "simdata/data_file.h"
#include "simdata/nav_reader.h"

namespace simdata {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Head(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {};
  char bytes[64];
  const std::size_t n = std::fread(bytes, 1, sizeof bytes, file.get());
  return std::string(bytes, n);
}

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

bool IsDataFile(const std::string& path) { return LooksLikeDataFile(Head(path)); }

std::string BundledVariationFile(const std::string& dataDir) { return dataDir + "/magvar/wmm2025.var"; }

DataFileReader::DataFileReader(const std::string& variationFile) : m_variationFile(variationFile) {}

DataFileReader::DataFileReader(std::shared_ptr<const geo::VariationGrid> grid)
    : m_grid(std::move(grid)), m_gridRead(true) {}

std::optional<scenery::FileReport> DataFileReader::Read(scenery::LoadState& db, const std::string& path,
                                                        scenery::LoadFlags flags) {
  if (!IsDataFile(path)) return std::nullopt;
  scenery::FileReport report;
  report.path = path;
  DataText text = ReadDataText(path);
  switch (text.status) {
    case DataText::Status::kRead: break;
    case DataText::Status::kCannotOpen: report.status = scenery::FileStatus::kCannotOpen; return report;
    case DataText::Status::kDamaged: report.status = scenery::FileStatus::kDamaged; return report;
    case DataText::Status::kTooLarge: report.status = scenery::FileStatus::kTooLarge; return report;
  }
  const Header header = ReadHeader(text.bytes);
  if (header.kind == DataKind::kNone) {
    // A gzip stream of something else: a compressed scenery file is not one Pelmar reads.
    report.status = scenery::FileStatus::kUnknownFormat;
    return report;
  }
  if (!IsKnownVersion(header.kind, header.version)) {
    report.status = scenery::FileStatus::kUnknownFormat;
    report.notes.push_back("2: " + std::string(header.kind == DataKind::kAirports ? "airport" : "navaid") +
                           " data version " + std::to_string(header.version) + " is not one Pelmar reads");
    return report;
  }
  if (!m_gridRead && !m_variationFile.empty()) {
    if (auto grid = geo::VariationGrid::Read(m_variationFile)) {
      m_grid = std::make_shared<const geo::VariationGrid>(std::move(*grid));
    }
  }
  m_gridRead = true;
  if (m_grid) db.SetVariationGrid(m_grid);
  ReadNotes notes;
  const std::string_view body = std::string_view(text.bytes).substr(header.bodyStart);
  if (header.kind == DataKind::kAirports) {
    const AptCounts c = ReadAirportRows(body, header.bodyLine, header.version, db, flags, notes, m_datums);
    report.kept = Plural(c.airports, "airport", "airports") + ", " + Plural(c.runways, "runway", "runways") +
                  ", " + std::to_string(c.atis) + " ATIS; " +
                  Plural(static_cast<long>(c.unusedRows), "row", "rows") + " of other kinds not used";
  } else {
    const NavCounts c =
        ReadNavaidRows(body, header.bodyLine, header.version, db, flags, m_grid.get(), m_staged, notes);
    report.kept = std::to_string(c.vor) + " VOR, " + std::to_string(c.ils) + " ILS, " +
                  std::to_string(c.ndb) + " NDB, " + std::to_string(c.lom) + " LOM, " +
                  Plural(c.marker, "marker", "markers") + "; " +
                  Plural(static_cast<long>(c.unusedRows), "DME or other row", "DME and other rows") +
                  " not kept as records";
  }
  notes.MoveInto(report);
  return report;
}

void DataFileReader::BeforeLinking(scenery::LoadState& db) { JoinStaged(db, m_staged); }

void DataFileReader::Finish(scenery::LoadState& db) {
  (void)db;
  for (const DatumPosition& d : m_datums) {
    d.airport->latMicroDeg = d.latMicroDeg;
    d.airport->lonMicroDeg = d.lonMicroDeg;
  }
  m_datums.clear();
}

scenery::LoadReport LoadFiles(scenery::FacilityDatabase& db, const std::vector<std::string>& paths,
                              scenery::LoadFlags flags, const std::string& programDir,
                              const std::string& variationFile) {
  DataFileReader reader(variationFile);
  return db.LoadFiles(paths, flags, programDir, &reader);
}

}  // namespace simdata
