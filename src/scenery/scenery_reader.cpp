#include "scenery/scenery_reader.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "scenery/airport_ids.h"
#include "scenery/airport_index.h"
#include "scenery/association.h"
#include "scenery/load_state.h"
#include "scenery/record_decode.h"
#include "scenery/scenery_file.h"
#include "scenery/section_walks.h"

namespace scenery {

namespace {

void ReadVorIls(SceneryFile& file, LoadState& db, LoadFlags flags) {
  const bool vor = (flags & kLoadVor) != 0, ils = (flags & kLoadIls) != 0;
  if (!vor && !ils) return;  // the walk itself keeps nothing
  walk::VorIls(file, [&](const unsigned char* p, std::int32_t frequency) {
    // A station of an unwanted kind matches neither branch, yet the walk still steps over it by
    // its record size.
    if (p[0] == 4 && vor) {
      DecodeVor(p, frequency, db.NewVor());
    } else if (p[0] == 5 && ils) {
      DecodeIls(p, frequency, db.NewPendingIls());
    }
  });
}

void ReadRunways(SceneryFile& file, LoadState& db, LoadFlags flags) {
  const bool skipUnnumbered = (flags & kSkipUnnumberedRunways) != 0;
  file.ScanRunways(false, [&](const unsigned char* p) {
    // Tests the low six bits only: 0x40 counts as unnumbered, 0x41 as numbered. Answering false
    // leaves the record unconsumed, so the scan moves on one byte instead of 64.
    if (skipUnnumbered && (p[0x1B] & 0x3F) == 0) return false;
    DecodeRunway(p, db.NewPendingRunway());
    return true;
  });
}

void ReadAirports(SceneryFile& file, LoadState& db, LoadFlags flags, AirportIndex& index) {
  walk::Airports(file, [&](const unsigned char* p, std::string_view rawName) {
    const AirportPosition at = DecodeAirportPosition(p);
    const std::size_t square = index.Locate(at.latMicroDeg, at.lonMicroDeg);
    const char initial = rawName.empty() ? '\0' : rawName.front();
    // Must come before NewAirport, so that a duplicate leaves no empty record behind; the airport
    // read first is the one kept.
    if (index.HasDuplicate(at.latMicroDeg, at.lonMicroDeg, at.elevationDm, initial)) return;
    AirportRecord& airport = db.NewAirport();
    airport.latMicroDeg = at.latMicroDeg;
    airport.lonMicroDeg = at.lonMicroDeg;
    airport.elevationDm = at.elevationDm;
    airport.loadOptions = flags & kAirportOptionMask;
    airport.labelAngle = 315;
    // Cleaning only ever shortens the name: the kept part is copied once, at its final size.
    const std::size_t kept = CleanAirportName(rawName, airport.ident);
    airport.name.assign(rawName.data(), kept);
    // The cleaned name is a prefix of the raw one, so if any of it is left it still begins with
    // `initial`.
    index.Add(square, at.latMicroDeg, at.lonMicroDeg, at.elevationDm, kept > 0 ? initial : '\0');
  });
}

void ReadAtis(SceneryFile& file, LoadState& db) {
  walk::Atis(file, [&](const unsigned char* p) { DecodeAtis(p, db.NewPendingAtis()); });
}

void ReadNdbs(SceneryFile& file, LoadState& db, LoadFlags flags) {
  const bool ndb = (flags & kLoadNdb) != 0, lom = (flags & kLoadLom) != 0;
  if (!ndb && !lom) return;
  walk::Ndbs(file, [&](const unsigned char* p) {
    // The name is the record's last field: 0x12 + 24 = 42 bytes, the size the walk requested.
    const bool locator = IsLocatorName(FixedTextView(p + 0x12, 24));
    // With only kLoadNdb set, a name containing "(LOM" at its first '(' is skipped and every other
    // one is kept.
    if (locator ? !lom : !ndb) return;
    DecodeNdb(p, locator ? db.NewLom() : db.NewNdb());
  });
}

void ReadMarkers(SceneryFile& file, LoadState& db) {
  walk::Markers(file, [&](const unsigned char* p) { DecodeMarker(p, db.NewPendingMarker()); });
}

FileReport ReadOneFile(LoadState& db, const std::string& path, LoadFlags flags,
                       AirportIndex& index) {
  FileReport report;
  report.path = path;
  SceneryFile file;
  if (!file.Open(path)) {
    report.status = FileStatus::kCannotOpen;
    return report;
  }
  // Nothing sound fits in less than the header; reading it would only decode zeros.
  if (file.FileSize() < static_cast<std::int64_t>(kHeaderSize)) {
    report.status = FileStatus::kNotScenery;
    return report;
  }
  // Damage is reported but does not end the read; a walk whose section starts beyond the end of
  // the file visits nothing.
  report.damagedSections = file.DamagedSections();
  ReadVorIls(file, db, flags);
  if ((flags & kLoadRunways) != 0) ReadRunways(file, db, flags);
  if ((flags & kLoadAirports) != 0) ReadAirports(file, db, flags, index);
  if ((flags & kLoadAtis) != 0) ReadAtis(file, db);
  ReadNdbs(file, db, flags);
  if ((flags & kLoadMarkers) != 0) ReadMarkers(file, db);
  const std::int32_t variation = file.header().Offset(header::kVariation);
  if ((flags & kLoadVariation) != 0 && variation != 0) db.SetVariation(path, variation);
  return report;
}

}  // namespace

FileReport ReadFile(LoadState& db, const std::string& path, LoadFlags flags) {
  AirportIndex index(db.airports());
  return ReadOneFile(db, path, flags, index);
}

// Only a failed open gives 0: a file shorter than the header still answers 1.
int ReadFile(FacilityDatabase& db, const std::string& path, LoadFlags flags) {
  LoadState state(db);
  return ReadFile(state, path, flags).status == FileStatus::kCannotOpen ? 0 : 1;
}

LoadReport FacilityDatabase::LoadFiles(const std::vector<std::string>& paths, LoadFlags flags,
                                       const std::string& programDir, OtherFileReader* other) {
  if (onBusy) onBusy(true);
  LoadState state(*this);
  const std::size_t firstNewAirport = m_airportList.size();
  const LoadState::ListEnds ends = state.Ends();
  LoadReport report;
  report.files.reserve(paths.size());
  {
    // Gone before the linking passes, which take over its memory instead of fresh pages.
    AirportIndex index(m_airportList);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // Reading a file again would only repeat its records; Reload All Files empties the
      // database first for a fresh read.
      if (state.Loaded(paths[i])) {
        FileReport again;
        again.path = paths[i];
        again.status = FileStatus::kAlreadyLoaded;
        report.files.push_back(std::move(again));
      } else {
        std::optional<FileReport> read;
        if (other != nullptr) read = other->Read(state, paths[i], flags);
        report.files.push_back(read ? std::move(*read) : ReadOneFile(state, paths[i], flags, index));
        if (report.files.back().Read()) state.MarkLoaded(paths[i]);
      }
      if (onFileRead) onFileRead(i + 1, paths.size());
    }
  }
  // Files with overlapping areas, or one file under two names, repeat records.
  state.DropRepeats(ends);
  if (other != nullptr) other->BeforeLinking(state);
  AssociatePending(state, firstNewAirport);
  if (other != nullptr) other->Finish(state);
  if ((flags & kAssignAirportIds) != 0) AssignAirportIds(*this, programDir);
  if (onBusy) onBusy(false);
  return report;
}

}  // namespace scenery
