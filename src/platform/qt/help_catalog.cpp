/*
 * Turns the text of the help catalogues into maps and lists. Each parser walks the text line by
 * line, drops blank and '#' lines, splits the rest and keeps an entry only if its target passes
 * IsSafeTarget. Nothing here checks that the page exists.
 */
#include "platform/qt/help_catalog.h"

#include <charconv>
#include <fstream>

namespace platform::qt {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Calls `line` for every line of `text`, without its end-of-line characters.
template <typename F>
void ForEachLine(std::string_view text, F line) {
  // A final newline yields no extra empty line, and a last line without a newline is still passed
  // on.
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view current = text.substr(0, end);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    line(current);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool SplitBar(std::string_view line, std::string_view& left, std::string_view& right) {
  // Splitting at the last bar lets a title hold bars: "A | B | c.html" gives "A | B" and "c.html".
  const auto bar = line.rfind('|');
  if (bar == std::string_view::npos) return false;
  left = Trim(line.substr(0, bar));
  right = Trim(line.substr(bar + 1));
  return !left.empty() && !right.empty();
}

}  // namespace

bool IsSafeTarget(std::string_view target) {
  if (target.empty() || target.front() == '/' || target.front() == '#') return false;
  // The rules below apply to the page part only, so an anchor may hold colons or dots. The length
  // test wants a name before the extension: "a.html" passes, ".html" does not.
  const std::string_view page = target.substr(0, target.find('#'));
  if (page.empty() || page.find(':') != std::string_view::npos ||
      page.find('\\') != std::string_view::npos)
    return false;
  if (page.find("..") != std::string_view::npos) return false;
  return page.size() > 5 && page.substr(page.size() - 5) == ".html";
}

std::map<std::uint32_t, std::string> ParseContexts(std::string_view text) {
  std::map<std::uint32_t, std::string> contexts;
  ForEachLine(text, [&](std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return;
    const auto space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return;
    std::string_view number = line.substr(0, space);
    const std::string_view target = Trim(line.substr(space));
    int base = 10;
    if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
      number.remove_prefix(2);
      base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, base);
    // A number must be used up to its last character: "12x" stops early and a value beyond 32 bits
    // sets `error`, so both lines are skipped. A bare "0x" stays decimal and stops at the x.
    if (error != std::errc{} || end != number.data() + number.size()) return;
    if (!IsSafeTarget(target) || target.find_first_of(" \t") != std::string_view::npos) return;
    contexts[value] = std::string(target);
  });
  return contexts;
}

std::vector<ContentsEntry> ParseContents(std::string_view text) {
  std::vector<ContentsEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    if (Trim(line).empty() || Trim(line).front() == '#') return;
    std::size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    std::string_view title, target;
    if (!SplitBar(line, title, target) || !IsSafeTarget(target)) return;
    // A level may deepen by one step at a time, so a stray indent cannot orphan an entry.
    int depth = static_cast<int>(spaces / 2);
    // After an entry of depth 0, six spaces ask for depth 3 but get 1. The first entry is held at
    // 0.
    const int deepest = entries.empty() ? 0 : entries.back().depth + 1;
    if (depth > deepest) depth = deepest;
    entries.push_back({depth, std::string(title), std::string(target)});
  });
  return entries;
}

std::vector<KeywordEntry> ParseKeywords(std::string_view text) {
  std::vector<KeywordEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    std::string_view keyword, target;
    if (Trim(line).empty() || Trim(line).front() == '#') return;
    if (!SplitBar(line, keyword, target) || !IsSafeTarget(target)) return;
    entries.push_back({std::string(keyword), std::string(target)});
  });
  return entries;
}

std::string ReadSmallFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  // Drops the unused zero bytes when the file is shorter than `limit`; a longer file is cut there
  // without notice.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace platform::qt
