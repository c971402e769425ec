#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// Bad usage: the command prints its usage line and exits with status 2.
struct UsageError {};

// The words after the command name: options (--name [value]) and positional words.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> words) : m_words(std::move(words)) {}

  // Takes `--name VALUE`; UsageError when the value is missing.
  std::optional<std::string> Value(const std::string& name);
  // Takes a `--name` switch.
  bool Flag(const std::string& name);
  // Takes the first word when it is not an option: a command's subcommand.
  std::optional<std::string> TakeFirstWord();
  // Whatever is left, after checking that no unknown option remains.
  std::vector<std::string> Rest();

  static double Number(const std::string& text);
  static unsigned long Hex(const std::string& text);

 private:
  std::vector<std::string> m_words;
};

}  // namespace cli
