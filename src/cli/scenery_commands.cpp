#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/database_json.h"
#include "cli/text_encoding.h"
#include "scenery/details.h"
#include "scenery/facility_database.h"

namespace cli {

namespace {

using namespace scenery;

LoadFlags FlagsOption(Arguments& args) {
  const auto flags = args.Value("--flags");
  return flags ? static_cast<LoadFlags>(Arguments::Hex(*flags)) : kDefaultLoadFlags;
}

// Loads like the loader does, telling on stderr which files it skipped or found damaged.
void Load(FacilityDatabase& db, const std::vector<std::string>& files, LoadFlags flags,
          const std::string& programDir) {
  PrintLoadNotes(db.LoadFiles(files, flags, programDir));
}

std::string Degrees(std::int32_t microDeg) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", microDeg * 1e-6);
  return text;
}

void PrintSummary(const FacilityDatabase& db) {
  std::cout << "VOR " << db.vorCount << ", ILS " << db.ilsCount << ", NDB " << db.ndbCount
            << ", LOM " << db.lomCount << ", markers " << db.markerCount << ", airports "
            << db.airportCount << ", ATIS " << db.atisCount << ", runways " << db.runwayCount
            << "\n";
  std::cout << "Variation: "
            << (db.variationFile ? *db.variationFile + " at " + std::to_string(db.variationOffset)
                                 : std::string("none"))
            << "\n";
  for (const AirportRecord* a : db.airportList) {
    std::cout << "airport " << Cp1252ToUtf8(AirportDisplayName(*a)) << "  " << Degrees(a->latMicroDeg)
              << " " << Degrees(a->lonMicroDeg) << "  " << a->runways.size() << " runways"
              << (a->atis != nullptr ? ", ATIS" : "") << "\n";
    for (const RunwayRecord* r : a->runways) {
      static constexpr const char* kLetters[4] = {"", "L", "R", "C"};
      std::cout << "  runway " << r->number << kLetters[r->designator & 3] << "  " << r->length
                << " x " << r->width << " ft  heading " << r->heading * 0.1
                << (r->ils1 != nullptr ? "  ILS " + ToString(r->ils1->ident) : "")
                << (r->ils2 != nullptr ? "  ILS(2) " + ToString(r->ils2->ident) : "") << "\n";
    }
  }
  for (const VorRecord* v : db.vorList) {
    std::printf("vor %-5s %6.2f %s\n", ToString(v->ident).c_str(), v->frequency * 0.01,
                Cp1252ToUtf8(ToString(v->name)).c_str());
  }
  for (const auto* list : {&db.ndbList, &db.lomList}) {
    for (const NdbRecord* n : *list) {
      std::printf("%s %-5s %6.1f %s\n", list == &db.ndbList ? "ndb" : "lom",
                  ToString(n->ident).c_str(), n->frequency * 0.01,
                  Cp1252ToUtf8(ToString(n->name)).c_str());
    }
  }
  std::fflush(stdout);
}

}  // namespace

void PrintLoadNotes(const LoadReport& report) {
  for (const FileReport& file : report.files) {
    switch (file.status) {
      case FileStatus::kCannotOpen:
        std::cerr << "pelmar-cli: cannot open " << file.path << ", skipped\n";
        break;
      case FileStatus::kNotScenery:
        std::cerr << "pelmar-cli: " << file.path << " is not a scenery file, skipped\n";
        break;
      case FileStatus::kRead:
        if (file.damagedSections.empty()) break;
        std::cerr << "pelmar-cli: " << file.path << ": damaged header, sections outside the file:";
        for (std::size_t i = 0; i < file.damagedSections.size(); ++i) {
          std::cerr << (i == 0 ? " " : ", ") << file.damagedSections[i];
        }
        std::cerr << "\n";
        break;
    }
  }
}

void LoadScenery(FacilityDatabase& db, const std::vector<std::string>& files,
                 const std::optional<std::string>& flagsText) {
  const LoadFlags flags = flagsText ? static_cast<LoadFlags>(Arguments::Hex(*flagsText)) : kDefaultLoadFlags;
  Load(db, files, flags, BundledDataDir());
}

std::string BundledDataDir() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "data";
  std::string path(exe, static_cast<std::size_t>(n));
  path.resize(path.find_last_of('/'));  // bin/
  const std::size_t parent = path.find_last_of('/');
  return (parent == std::string::npos ? std::string(".") : path.substr(0, parent)) + "/data";
}

int LoadCommand(Arguments args) {
  const LoadFlags flags = FlagsOption(args);
  const std::string programDir = args.Value("--program-dir").value_or(BundledDataDir());
  const bool json = args.Flag("--json");
  const std::vector<std::string> files = args.Rest();
  if (files.empty()) throw UsageError{};
  FacilityDatabase db;
  Load(db, files, flags, programDir);
  if (json) {
    std::cout << DatabaseJson(db).dump(2) << "\n";
  } else {
    PrintSummary(db);
  }
  return 0;
}

int DetailsCommand(Arguments args) {
  const bool json = args.Flag("--json");
  const std::vector<std::string> files = args.Rest();
  if (files.size() != 1) throw UsageError{};
  const DetailsReport report = CountDetails(files[0]);
  if (!report.opened) {
    std::cerr << "pelmar-cli: cannot open " << files[0] << "\n";
    return 1;
  }
  if (json) {
    std::cout << DetailsJson(report).dump(2) << "\n";
    return 0;
  }
  const DetailsCounts& c = report.counts;
  const DetailsCounts& m = report.memory;
  std::printf("From: %s %s\nTo:   %s %s\n", Cp1252ToUtf8(report.fromLat).c_str(),
              Cp1252ToUtf8(report.fromLon).c_str(), Cp1252ToUtf8(report.toLat).c_str(),
              Cp1252ToUtf8(report.toLon).c_str());
  const struct { const char* name; long count, memory; } rows[] = {
      {"VOR", c.vor, m.vor},       {"ILS", c.ils, m.ils},
      {"NDB", c.ndb, m.ndb},       {"LOM", c.lom, m.lom},
      {"ATIS", c.atis, m.atis},    {"Markers", c.marker, m.marker},
      {"Airports", c.airport, m.airport}, {"Runways", c.runway, m.runway},
      {"Variation", c.variation, m.variation}};
  for (const auto& row : rows) std::printf("%-10s %8ld %10ld\n", row.name, row.count, row.memory);
  std::printf("%-10s %8s %10ld\n", "Total", "", report.totalMemory);
  std::printf("Scenery    %s\n", report.scenery ? "(not used by Pelmar)" : "");
  return 0;
}

int VariationCommand(Arguments args) {
  const LoadFlags flags = FlagsOption(args);
  const auto lat = args.Value("--lat");
  const auto lon = args.Value("--lon");
  if (!lat || !lon) throw UsageError{};
  const double latDeg = Arguments::Number(*lat);
  const double lonDeg = Arguments::Number(*lon);
  const std::vector<std::string> files = args.Rest();
  if (files.empty()) throw UsageError{};
  FacilityDatabase db;
  Load(db, files, flags, BundledDataDir());
  std::printf("%.6f\n", db.MagneticVariation(latDeg, lonDeg));
  return 0;
}

}  // namespace cli
