#include "cli/messages.h"

#include <iostream>
#include <string_view>

namespace cli {
namespace {

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string Message(const std::string& file, const std::string& what) {
  return "pelmar-cli: " + (file.empty() ? what : file + ": " + what);
}

std::string MessageAbout(const std::string& file, const std::string& text) {
  if (file.empty()) return Message(file, text);
  std::string_view what = text;
  if (StartsWith(what, file + ": ")) {
    what.remove_prefix(file.size() + 2);
  } else if (StartsWith(what, file + " ")) {
    what.remove_prefix(file.size() + 1);
  } else if (EndsWith(what, " " + file)) {
    what.remove_suffix(file.size() + 1);
    if (EndsWith(what, ":")) what.remove_suffix(1);
  }
  return Message(file, what.empty() ? text : std::string(what));
}

void Tell(const std::string& message) { std::cerr << message << "\n"; }

}  // namespace cli
