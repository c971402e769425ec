/*
 * Takes the options that several commands share out of the argument list and turns their text into
 * typed settings, throwing UsageError for values a command cannot use. The list comes in by
 * reference and is used up as options are taken, so a command can go on to take its own options
 * and then the remaining words. For charts, the extension of the --out file decides the output
 * kind, and PageOptions::Format later turns that kind into the picture format.
 */
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace cli {

namespace {

// Searching for the last dot or slash together keeps a dot in a directory name from counting:
// "charts.v2/page" has no extension, while "out/Page.SVG" gives "svg".
std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return {};
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

SceneryOptions TakeSceneryOptions(Arguments& args) {
  SceneryOptions options;
  while (std::optional<std::string> file = args.Value("--scenery")) options.files.push_back(*file);
  if (const std::optional<std::string> flags = args.Value("--flags")) {
    options.flags = static_cast<scenery::LoadFlags>(Arguments::Hex(*flags));
  }
  return options;
}

platform::qt::PageFormat PageOptions::Format() const {
  switch (kind) {
    case OutputKind::Svg:
      return platform::qt::PageFormat::Svg;
    case OutputKind::Pdf:
      return platform::qt::PageFormat::Pdf;
    default:
      return platform::qt::PageFormat::Png;
  }
}

PageOptions TakePageOptions(Arguments& args, std::initializer_list<OutputKind> kinds,
                            bool pageSettings) {
  PageOptions options;
  const std::optional<std::string> out = args.Value("--out");
  if (!out) throw UsageError{};
  options.out = *out;
  const std::string extension = LowerExtension(*out);
  static constexpr std::pair<const char*, OutputKind> kExtensions[] = {{"json", OutputKind::Calls},
                                                                       {"png", OutputKind::Png},
                                                                       {"svg", OutputKind::Svg},
                                                                       {"pdf", OutputKind::Pdf}};
  const auto* named = std::find_if(std::begin(kExtensions), std::end(kExtensions),
                                   [&](const auto& entry) { return extension == entry.first; });
  // Two refusals in one: an extension outside the table, and a known one this command does not
  // offer. The first test must stay first, since `named` may not be read when it is the end.
  if (named == std::end(kExtensions) ||
      std::find(kinds.begin(), kinds.end(), named->second) == kinds.end()) {
    throw UsageError{};
  }
  options.kind = named->second;
  // Without pageSettings, --print and --dpi are not taken and stay in `args`.
  if (pageSettings) {
    options.page.printer = args.Flag("--print");
    if (const std::optional<std::string> dpi = args.Value("--dpi")) {
      const double value = Arguments::Number(*dpi);
      if (value < 10 || value > 1200) throw UsageError{};
      // A fraction is dropped after the range check, so 150.9 becomes 150.
      options.page.dotsPerInch = static_cast<int>(value);
    }
  }
  return options;
}

ShowList TakeShowList(Arguments& args, std::initializer_list<std::string_view> known) {
  ShowList list;
  const std::optional<std::string> text = args.Value("--show");
  if (!text) return list;
  // Set before the items are read, so an empty --show counts as given and Shows() is false for
  // each name.
  list.given = true;
  std::stringstream items(*text);
  // A trailing comma adds no item, but "a,,b" yields an empty one, which is refused unless `known`
  // lists it.
  for (std::string item; std::getline(items, item, ',');) {
    if (std::find(known.begin(), known.end(), item) == known.end()) throw UsageError{};
    list.items.insert(item);
  }
  return list;
}

}  // namespace cli
