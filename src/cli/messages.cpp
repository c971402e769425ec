#include "cli/messages.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// One line of a library's text without its mention of `file`: at the front ("FILE: what",
// "FILE is ..."), or after a word and before the end, a colon or a parenthesis ("cannot write
// FILE: why", "Not a map file: FILE (why)"). A mention inside a sentence stays.
std::string WithoutFile(std::string_view line, const std::string& file) {
  if (line.substr(0, file.size()) == file) {
    std::string_view rest = line.substr(file.size());
    if (rest.empty()) return {};
    if (rest.substr(0, 2) == ": ") return std::string(rest.substr(2));
    if (rest.front() == ' ') return std::string(rest.substr(1));
  }
  for (std::size_t at = line.find(" " + file); at != std::string_view::npos; at = line.find(" " + file, at + 1)) {
    const std::string_view after = line.substr(at + 1 + file.size());
    if (!after.empty() && after.front() != ':' && after.substr(0, 2) != " (") continue;
    const std::size_t cut = at > 0 && line[at - 1] == ':' ? at - 1 : at;
    return std::string(line.substr(0, cut)) + std::string(after);
  }
  return std::string(line);
}

}  // namespace

std::string Message(const std::string& file, const std::string& what) {
  return "pelmar-cli: " + (file.empty() ? what : file + ": " + what);
}

std::string MessageAbout(const std::string& file, const std::string& text) {
  if (file.empty()) return Message(file, text);
  // A message box's text may hold a second line with the details: one line here.
  std::string what;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string line = WithoutFile(rest.substr(0, end), file);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.empty()) continue;
    what += (what.empty() ? "" : ": ") + line;
  }
  return Message(file, what.empty() ? text : what);
}

void Tell(const std::string& message) { std::cerr << message << "\n"; }

}  // namespace cli
