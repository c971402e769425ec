#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "platform/qt/page_output.h"
#include "scenery/facility_database.h"
#include "scenery/load_flags.h"

// The options several commands share, each taken and checked in one place.
namespace cli {

// The scenery a command reads: every `--scenery FILE` and `--flags HEX` (default 7FF).
struct SceneryOptions {
  std::vector<std::string> files;
  scenery::LoadFlags flags = scenery::kDefaultLoadFlags;
  std::string programDir;  // where the identifier list is looked for; empty: the bundled data
};
SceneryOptions TakeSceneryOptions(Arguments& args);

// The one scenery load of every command, telling on stderr which files it skips, and with
// `rowNotes` which rows of a data file.
void LoadScenery(scenery::FacilityDatabase& db, const SceneryOptions& options, bool rowNotes = false);

enum class OutputKind { Calls, Png, Svg, Pdf };  // Calls: the drawing calls as JSON

// Where a chart goes: `--out FILE` of one of the command's kinds, told by the extension
// (the drawing calls as JSON for .json), and the page: `--dpi N` (10..1200, default 150) and
// `--print` for a print device, where the command has them.
struct PageOptions {
  std::string out;
  OutputKind kind = OutputKind::Png;
  platform::qt::PageSpec page;
  bool Json() const { return kind == OutputKind::Calls; }
  platform::qt::PageFormat Format() const;  // the picture format of a kind other than Json
};
PageOptions TakePageOptions(Arguments& args, std::initializer_list<OutputKind> kinds,
                            bool pageSettings);

// `--show a,b,...`: the items named, each one of `known`; without the option, nothing given.
struct ShowList {
  bool given = false;
  std::set<std::string, std::less<>> items;
  // Whether `name` is drawn: listed, or `otherwise` when the option is absent.
  bool Shows(std::string_view name, bool otherwise = true) const {
    return given ? items.count(name) > 0 : otherwise;
  }
};
ShowList TakeShowList(Arguments& args, std::initializer_list<std::string_view> known);

}  // namespace cli
