#include <charconv>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <iostream>
#include <unistd.h>

#include "cli/messages.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/database_json.h"
#include "cli/options.h"
#include "fileio/data_dir.h"
#include "scenery/details.h"
#include "scenery/facility_database.h"
#include "simdata/data_details.h"
#include "simdata/data_loader.h"
#include "text/cp1252.h"

namespace cli {

namespace {

using namespace scenery;

// Millionths of a degree as "%.6f" prints the degrees, without going through a double.
void AppendDegrees(std::string& out, std::int32_t microDeg) {
  std::int64_t value = microDeg;
  if (value < 0) {
    out += '-';
    value = -value;
  }
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value / 1'000'000).ptr);
  const auto fraction = std::to_string(1'000'000 + value % 1'000'000);  // "1" and six digits
  out += '.';
  out.append(fraction, 1, 6);
}

// The text form goes out through one buffer: a world's hundred thousand lines would otherwise
// cost more in stream calls than the load itself.
class SummaryOut {
 public:
  ~SummaryOut() { Flush(); }
  SummaryOut& operator<<(std::string_view text) {
    m_text += text;
    if (m_text.size() >= 1 << 16) Flush();
    return *this;
  }
  template <class Integer>
    requires std::is_integral_v<Integer>
  SummaryOut& operator<<(Integer value) {
    char digits[24];
    return *this << std::string_view(digits, static_cast<std::size_t>(
                                                 std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }
  SummaryOut& operator<<(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);  // what an ostream prints by default
    return *this << std::string_view(text);
  }
  SummaryOut& Degrees(std::int32_t microDeg) {
    AppendDegrees(m_text, microDeg);
    return *this;
  }
  void Flush() {
    std::fwrite(m_text.data(), 1, m_text.size(), stdout);
    m_text.clear();
  }

 private:
  std::string m_text;
};

void PrintSummary(const FacilityDatabase& db) {
  SummaryOut out;
  out << "VOR " << db.vorCount << ", ILS " << db.ilsCount << ", NDB " << db.ndbCount << ", LOM " << db.lomCount
      << ", markers " << db.markerCount << ", airports " << db.airportCount << ", ATIS " << db.atisCount
      << ", runways " << db.runwayCount << "\n";
  out << "Variation: "
      << (db.variationFile ? *db.variationFile + " at " + std::to_string(db.variationOffset) : std::string("none"))
      << "\n";
  for (const AirportRecord* a : db.airportList) {
    out << "airport " << text::Cp1252ToUtf8(AirportDisplayName(*a)) << "  ";
    out.Degrees(a->latMicroDeg) << " ";
    out.Degrees(a->lonMicroDeg) << "  " << a->runways.size() << " runways"
                                << (a->atis != nullptr ? ", ATIS" : "") << "\n";
    for (const RunwayRecord* r : a->runways) {
      static constexpr const char* kLetters[4] = {"", "L", "R", "C"};
      out << "  runway " << r->number << kLetters[r->designator & 3] << "  " << r->length << " x " << r->width
          << " ft  heading " << r->heading * 0.1
          << (r->ils1 != nullptr ? "  ILS " + ToString(r->ils1->ident) : "")
          << (r->ils2 != nullptr ? "  ILS(2) " + ToString(r->ils2->ident) : "") << "\n";
    }
  }
  char line[256];
  for (const VorRecord* v : db.vorList) {
    std::snprintf(line, sizeof line, "vor %-5s %6.2f ", ToString(v->ident).c_str(), v->frequency * 0.01);
    out << line << text::Cp1252ToUtf8(ToString(v->name)) << "\n";
  }
  for (const auto* list : {&db.ndbList, &db.lomList}) {
    for (const NdbRecord* n : *list) {
      std::snprintf(line, sizeof line, "%s %-5s %6.1f ", list == &db.ndbList ? "ndb" : "lom",
                    ToString(n->ident).c_str(), n->frequency * 0.01);
      out << line << text::Cp1252ToUtf8(ToString(n->name)) << "\n";
    }
  }
  out.Flush();
  std::fflush(stdout);
}

}  // namespace

void PrintLoadNotes(const LoadReport& report, bool rowNotes) {
  for (const FileReport& file : report.files) {
    switch (file.status) {
      case FileStatus::kCannotOpen:
        Tell(Message(file.path, "cannot open, skipped"));
        break;
      case FileStatus::kNotScenery:
        Tell(Message(file.path, "not a scenery file, skipped"));
        break;
      case FileStatus::kDamaged:
      case FileStatus::kUnknownFormat:
      case FileStatus::kTooLarge:
        std::cerr << "pelmar-cli: " << file.path << ": " << SkipReason(file.status) << ", skipped\n";
        break;
      case FileStatus::kAlreadyLoaded:
        std::cerr << "pelmar-cli: " << file.path << " is already loaded, skipped\n";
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
    // Rows of a data file that were skipped; a load that kept everything says nothing, and only
    // `load`, whose job is the report, lists them: a chart of the world is no place for them.
    if (!rowNotes) continue;
    for (const std::string& note : file.notes) std::cerr << "pelmar-cli: " << file.path << ":" << note << "\n";
    if (file.moreNotes > 0) {
      std::cerr << "pelmar-cli: " << file.path << ": " << file.moreNotes << " more rows skipped\n";
    }
    if (file.Read() && !file.notes.empty()) std::cerr << "pelmar-cli: " << file.path << ": kept " << file.kept << "\n";
  }
}

void LoadScenery(FacilityDatabase& db, const SceneryOptions& options, bool rowNotes) {
  PrintLoadNotes(simdata::LoadFiles(db, options.files, options.flags,
                                    options.programDir.empty() ? BundledDataDir() : options.programDir,
                                    simdata::BundledVariationFile(BundledDataDir())),
                 rowNotes);
}

std::string BundledDataDir() { return fileio::ProgramDataDir(); }

int LoadCommand(Arguments args) {
  SceneryOptions scenery = TakeSceneryOptions(args);
  scenery.programDir = args.Value("--program-dir").value_or("");
  const bool json = args.Flag("--json");
  const std::vector<std::string> files = args.Rest();
  if (files.empty()) throw UsageError{};
  scenery.files.insert(scenery.files.end(), files.begin(), files.end());
  FacilityDatabase db;
  LoadScenery(db, scenery, true);
  if (json) {
    WriteDatabaseJson(std::cout, db, 2);
    std::cout << "\n";
  } else {
    PrintSummary(db);
  }
  return 0;
}

int DetailsCommand(Arguments args) {
  const bool json = args.Flag("--json");
  const std::vector<std::string> files = args.Rest();
  if (files.size() != 1) throw UsageError{};
  const DetailsReport report = simdata::CountDataDetails(files[0]).value_or(CountDetails(files[0]));
  if (!report.opened) {
    Tell(Message(files[0], "cannot open"));
    return 1;
  }
  if (json) {
    std::cout << DetailsJson(report).dump(2) << "\n";
    return 0;
  }
  const DetailsCounts& c = report.counts;
  const DetailsCounts& m = report.memory;
  std::printf("From: %s %s\nTo:   %s %s\n", text::Cp1252ToUtf8(report.fromLat).c_str(),
              text::Cp1252ToUtf8(report.fromLon).c_str(), text::Cp1252ToUtf8(report.toLat).c_str(),
              text::Cp1252ToUtf8(report.toLon).c_str());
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
  SceneryOptions scenery = TakeSceneryOptions(args);
  const auto lat = args.Value("--lat");
  const auto lon = args.Value("--lon");
  if (!lat || !lon) throw UsageError{};
  const double latDeg = Arguments::Number(*lat);
  const double lonDeg = Arguments::Number(*lon);
  const std::vector<std::string> files = args.Rest();
  if (files.empty()) throw UsageError{};
  scenery.files.insert(scenery.files.end(), files.begin(), files.end());
  FacilityDatabase db;
  LoadScenery(db, scenery);
  std::printf("%.6f\n", db.MagneticVariation(latDeg, lonDeg));
  return 0;
}

}  // namespace cli
