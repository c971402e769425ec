/*
 * Picks options and words out of a command line, removing each one as it is taken. Commands
 * therefore take their known options first and call Rest() last, when a leftover beginning with
 * "--" can only be one that was not asked for.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace cli {

// Takes the first occurrence only, so a repeated option is read by calling again until nothing
// comes back.
std::optional<std::string> Arguments::Value(const std::string& name) {
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    if (m_words[i] != name) continue;
    if (i + 1 >= m_words.size()) throw UsageError{};
    std::string value = m_words[i + 1];
    m_words.erase(m_words.begin() + static_cast<std::ptrdiff_t>(i),
                  m_words.begin() + static_cast<std::ptrdiff_t>(i + 2));
    return value;
  }
  return std::nullopt;
}

bool Arguments::Flag(const std::string& name) {
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    if (m_words[i] != name) continue;
    m_words.erase(m_words.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

std::optional<std::string> Arguments::TakeFirstWord() {
  if (m_words.empty() || m_words.front().rfind("--", 0) == 0) return std::nullopt;
  std::string word = std::move(m_words.front());
  m_words.erase(m_words.begin());
  return word;
}

std::vector<std::string> Arguments::Rest() {
  for (const std::string& word : m_words) {
    if (word.size() > 1 && word[0] == '-' && word[1] == '-') throw UsageError{};
  }
  return m_words;
}

double Arguments::Number(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The end test refuses "12ft", errno an overflow, and isfinite the "inf" and "nan" that strtod
  // accepts.
  if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) throw UsageError{};
  return value;
}

unsigned long Arguments::Hex(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(text.c_str(), &end, 16);
  // The limit is 16 bits; "-1" wraps to a huge value in strtoul and fails here too.
  if (text.empty() || *end != '\0' || errno != 0 || value > 0xFFFF) throw UsageError{};
  return value;
}

}  // namespace cli
