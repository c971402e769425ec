// pelmar-cli project: points from stdin through the projection engine, one per line.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/messages.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "projection/projection.h"

namespace cli {

namespace {

// The option is required and its whole text must be one number: "12x" leaves characters over, and
// "32768" is out of range for 16 bits. from_chars takes no leading plus sign, so "+5" fails as
// well.
std::int16_t SixteenBitOption(Arguments& args, const std::string& name) {
  const auto text = args.Value(name);
  if (!text) throw UsageError{};
  std::int16_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (text->empty() || error != std::errc{} || stop != end) throw UsageError{};
  return value;
}

double DegreesOption(Arguments& args, const std::string& name) {
  const auto text = args.Value(name);
  if (!text) throw UsageError{};
  return Arguments::Number(*text);
}

// The two numbers of a line in the order read, passed on in that order to Forward or Inverse.
struct IntegerPair {
  std::int32_t first;
  std::int32_t second;
};

// Exactly two signed 32-bit integers separated by blanks; a trailing CR is allowed.
std::optional<IntegerPair> ParsePair(const std::string& line) {
  const char* p = line.data();
  const char* end = p + line.size();
  // Lines from a Windows file keep their CR, since getline removes only the newline.
  if (p != end && end[-1] == '\r') --end;
  auto skipBlanks = [&] {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
  };
  std::int32_t values[2];
  for (std::int32_t& value : values) {
    // from_chars does not skip blanks itself, so this has to run before each number.
    skipBlanks();
    const auto [stop, error] = std::from_chars(p, end, value);
    if (error != std::errc{} || stop == p) return std::nullopt;
    // A number must end at a blank or at the end of the line, so "3.5 7" and "12,5" are refused.
    if (stop != end && *stop != ' ' && *stop != '\t') return std::nullopt;
    p = stop;
  }
  skipBlanks();
  // Something is left after the second number, such as a third one.
  if (p != end) return std::nullopt;
  return IntegerPair{values[0], values[1]};
}

}  // namespace

int ProjectCommand(Arguments args) {
  const bool inverse = args.Flag("--inverse");
  const projection::ProjectionParameters parameters{
      SixteenBitOption(args, "--kind"),  SixteenBitOption(args, "--datum"), DegreesOption(args, "--std1"),
      DegreesOption(args, "--std2"),     DegreesOption(args, "--midlat"),   DegreesOption(args, "--midlon"),
  };
  if (!args.Rest().empty()) throw UsageError{};
  const projection::Projection projection = projection::Projection::Make(parameters);

  int status = 0;
  std::string line;
  for (long lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
    const std::optional<IntegerPair> pair = ParsePair(line);
    if (!pair) {
      Tell(Message("standard input", "line " + std::to_string(lineNumber) + ": expected two 32-bit integers: \"" + line + "\""));
      status = 1;
      continue;
    }
    if (inverse) {
      // Parameters that cannot work (an unknown kind among them) invert nothing.
      double latDeg = 0.0;
      double lonDeg = 0.0;
      if (projection.Inverse(pair->first, pair->second, latDeg, lonDeg)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.9f %.9f", latDeg, lonDeg);
        std::cout << text << '\n';
      } else {
        std::cout << "-\n";
      }
    } else {
      projection::RunPoint point{pair->first, pair->second};
      projection.Forward(1, &point);
      std::cout << point.first << ' ' << point.second << '\n';
    }
  }
  return status;
}

}  // namespace cli
