// pelmar-cli info: the texts of the Airport, Runway, Navigation Aid and Summary dialogs, beside
// their labels (or by control id in JSON).
#include <cctype>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "airport/dialog_labels.h"
#include "airport/facility_dialogs.h"
#include "airport/runway_dialog.h"
#include "cli/messages.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/render_output.h"
#include "scenery/facility_database.h"
#include "text/cp1252.h"

namespace cli {

namespace {

// Compares byte by byte; the length check comes first so that indexing b by a's length stays in
// range, and the unsigned char cast is needed because toupper is undefined for negative values,
// which high code page bytes could give.
bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Builds a runway end name without zero padding: 9 with 'L' gives "9L", and 9 with '\0' gives "9".
// A --runway of "09" therefore matches neither, since SameNoCase wants equal lengths.
std::string EndName(int number, char letter) {
  std::string name = std::to_string(number);
  if (letter != '\0') name += letter;
  return name;
}

// A control's text as the text form shows it: disabled ones say so.
std::string Shown(const airport::DialogControls& controls, int id) {
  if (id == 0) return {};
  return text::Cp1252ToUtf8(controls.Text(id)) + (controls.Enabled(id) ? "" : " (disabled)");
}

// The text form of a dialog: the caption, then its controls beside their labels as the window
// shows them (tab-separated), list boxes a line per item after their label.
void PrintText(const airport::DialogControls& controls, const std::string& kind) {
  std::cout << controls.caption << "\n";
  auto singles = [&](std::span<const airport::LabelledControl> labels) {
    for (const airport::LabelledControl& row : labels)
      std::cout << row.label << "\t" << Shown(controls, row.id) << "\n";
  };
  auto pairs = [&](std::span<const airport::LabelledPair> labels) {
    for (const airport::LabelledPair& row : labels)
      std::cout << row.label << "\t" << Shown(controls, row.first) << "\t"
                << Shown(controls, row.second) << "\n";
  };
  if (kind == "summary") {
    std::cout << "\tCount\tMemory\n";
    pairs(airport::SummaryLabels());
  } else if (kind == "airport") {
    std::cout << Shown(controls, airport::kAptName) << "\n";
    singles(airport::AirportLabels());
    std::cout << "Runways:\n";
    for (const std::string& line : controls.lists.count(airport::kAptRunways) != 0
                                       ? controls.lists.at(airport::kAptRunways)
                                       : std::vector<std::string>{})
      std::cout << "\t" << text::Cp1252ToUtf8(line) << "\n";
  } else if (kind == "navaid") {
    singles(airport::NavAidLabels());
    const std::string& approach = controls.Text(airport::kNavApproachLabel);
    std::cout << (approach.empty() ? std::string("Approach") : text::Cp1252ToUtf8(approach)) << "\t"
              << Shown(controls, airport::kNavApproach) << "\n";
  } else {
    singles(airport::RunwayLabels());
    std::cout << "\t" << Shown(controls, airport::kRwyNumber1) << "\t"
              << Shown(controls, airport::kRwyNumber2) << "\n";
    pairs(airport::RunwayEndLabels());
  }
}

void Print(const airport::DialogControls& controls, const std::string& kind, bool asJson) {
  if (!asJson) {
    PrintText(controls, kind);
    return;
  }
  {
    nlohmann::ordered_json texts = nlohmann::ordered_json::object(), lists = nlohmann::ordered_json::object();
    nlohmann::ordered_json disabled = nlohmann::ordered_json::array();
    for (const auto& [id, text] : controls.text)
      texts[std::to_string(id)] = text::Cp1252ToUtf8(text);
    for (const auto& [id, on] : controls.enabled)
      if (!on) disabled.push_back(id);
    for (const auto& [id, lines] : controls.lists) {
      nlohmann::ordered_json items = nlohmann::ordered_json::array();
      for (const std::string& line : lines) items.push_back(text::Cp1252ToUtf8(line));
      lists[std::to_string(id)] = std::move(items);
    }
    std::cout << nlohmann::ordered_json{{"caption", controls.caption}, {"controls", texts}, {"disabled", disabled},
                                        {"lists", lists}}
                     .dump(2)
              << "\n";
  }
}

}  // namespace

int InfoCommand(Arguments args) {
  std::string kind;
  for (const char* k : {"airport", "runway", "navaid", "summary"})
    if (kind.empty() && args.Flag(k)) kind = k;
  if (kind.empty()) throw UsageError{};
  SceneryOptions scenery = TakeSceneryOptions(args);
  const std::optional<std::string> airportText = args.Value("--airport");
  const std::optional<std::string> runwayText = args.Value("--runway");
  const std::optional<std::string> units = args.Value("--units");
  std::optional<std::string> navaid;
  int navaidKind = 0;
  for (const auto& [option, k] : {std::pair{"--vor", 1}, std::pair{"--localizer", 2}, std::pair{"--ndb", 3},
                                  std::pair{"--lom", 4}, std::pair{"--glideslope", 7}}) {
    if (std::optional<std::string> value = args.Value(option)) {
      if (navaid) throw UsageError{};
      navaid = value;
      navaidKind = k;
    }
  }
  const bool asJson = args.Flag("--json");
  for (const std::string& word : args.Rest()) scenery.files.push_back(word);
  if (scenery.files.empty()) throw UsageError{};
  if ((kind == "airport" || kind == "runway") && !airportText) throw UsageError{};
  if (kind == "runway" && !runwayText) throw UsageError{};
  if (kind == "navaid" && !navaid) throw UsageError{};
  const int unitFlag = units && Arguments::Number(*units) != 0 ? 1 : 0;

  scenery::FacilityDatabase db;
  LoadScenery(db, scenery);

  if (kind == "summary") {
    airport::CSummaryDlg dlg(db, 0, 0);
    dlg.OnInitDialog();
    Print(dlg.Controls(), kind, asJson);
    return 0;
  }
  if (kind == "navaid") {
    auto same = [&](const scenery::Ident& ident) { return SameNoCase(scenery::ToString(ident), *navaid); };
    std::optional<airport::CNavAidDlg> dlg;
    if (navaidKind == 1) {
      for (const scenery::VorRecord* vor : db.vorList)
        if (!dlg && same(vor->ident)) dlg.emplace(db, *vor, navaidKind, unitFlag);
    } else if (navaidKind == 2 || navaidKind == 7) {
      for (const scenery::AirportRecord* a : db.airportList)
        for (const scenery::RunwayRecord* r : a->runways)
          for (const scenery::IlsRecord* ils : {r->ils1, r->ils2})
            if (!dlg && ils != nullptr && same(ils->ident)) dlg.emplace(db, *ils, navaidKind, unitFlag);
    } else {
      for (const scenery::NdbRecord* ndb : navaidKind == 3 ? db.ndbList : db.lomList)
        if (!dlg && same(ndb->ident)) dlg.emplace(db, *ndb, navaidKind, unitFlag);
    }
    if (!dlg) {
      Tell(Message("", "no navigation aid " + *navaid));
      return 1;
    }
    dlg->OnInitDialog();
    Print(dlg->Controls(), kind, asJson);
    return 0;
  }

  const scenery::AirportRecord* airportRecord = FindAirportOrList(db, *airportText);
  if (airportRecord == nullptr) return 1;
  if (kind == "airport") {
    airport::CAirportDlg dlg(db, *airportRecord, unitFlag);
    dlg.OnInitDialog();
    Print(dlg.Controls(), kind, asJson);
    return 0;
  }
  std::vector<std::string> ends;
  for (scenery::RunwayRecord* runway : airportRecord->runways) {
    const scenery::RunwayLabels labels = db.RunwayEndLabels(*runway, airportRecord->loadOptions);
    const std::string end1 = EndName(labels.number1, labels.letter1), end2 = EndName(labels.number2, labels.letter2);
    if (SameNoCase(end1, *runwayText) || SameNoCase(end2, *runwayText)) {
      airport::CRunwayDlg dlg(db, *runway, *airportRecord, unitFlag);
      dlg.OnInitDialog();
      Print(dlg.Controls(), kind, asJson);
      return 0;
    }
    ends.push_back(end1 + "/" + end2);
  }
  std::string message = "no runway " + *runwayText + " at " + scenery::AirportDisplayName(*airportRecord) + "; runways:";
  for (const std::string& end : ends) message += " " + end;
  Tell(Message("", message));
  return 1;
}

}  // namespace cli
