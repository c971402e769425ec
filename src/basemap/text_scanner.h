#pragma once

#include <cstdint>
#include <string>

namespace basemap {

// Whitespace-insensitive token reading over a text held in memory, as formatted input reads
// numbers: leading blanks skipped, a number ends where its characters end. Locale-independent.
class TextScanner {
 public:
  explicit TextScanner(const std::string& text) : m_text(text) {}

  // Skips blanks; false at the end of the text.
  bool SkipBlanks();
  // The next non-blank character, consumed; false at the end.
  bool NextChar(char& c);
  // Consumes one character; false at the end.
  bool Get(char& c);
  // A decimal integer with optional sign; false (nothing consumed) when there is none or it
  // does not fit in 64 bits.
  bool ReadInteger(std::int64_t& value);
  // A decimal real number; false (nothing consumed) when there is none.
  bool ReadReal(double& value);
  bool AtEnd() const { return m_offset >= m_text.size(); }
  void Rewind() { m_offset = 0; }

 private:
  const std::string& m_text;
  std::size_t m_offset = 0;
};

}  // namespace basemap
