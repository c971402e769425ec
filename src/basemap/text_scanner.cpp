/*
 * Reads characters and numbers from a text in memory, moving one shared offset forward. Blanks are
 * skipped before numbers and by NextChar, but not by Get, so names keep their inner blanks.
 */
#include "basemap/text_scanner.h"

#include <cctype>
#include <charconv>

namespace basemap {

bool TextScanner::SkipBlanks() {
  while (m_offset < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_offset]))) ++m_offset;
  return m_offset < m_text.size();
}

bool TextScanner::Get(char& c) {
  if (m_offset >= m_text.size()) return false;
  c = m_text[m_offset++];
  return true;
}

bool TextScanner::NextChar(char& c) { return SkipBlanks() && Get(c); }

bool TextScanner::ReadInteger(std::int64_t& value) {
  if (!SkipBlanks()) return false;
  const char* begin = m_text.data() + m_offset;
  const char* end = m_text.data() + m_text.size();
  const char* digits = begin;
  if (*digits == '+') ++digits;  // from_chars takes '-' but not '+'
  // Without this test "+-5" would be read as -5.
  if (digits != begin && digits < end && *digits == '-') return false;
  // Parsing stops at the first character that does not fit: "12.5" gives 12 and leaves ".5".
  const auto [stop, error] = std::from_chars(digits, end, value);
  if (error != std::errc()) return false;
  // Measured from `begin`, so a leading '+' is consumed too. On failure only the blanks have been
  // passed.
  m_offset += static_cast<std::size_t>(stop - begin);
  return true;
}

bool TextScanner::ReadReal(double& value) {
  if (!SkipBlanks()) return false;
  const char* begin = m_text.data() + m_offset;
  const char* end = m_text.data() + m_text.size();
  const char* digits = begin;
  if (*digits == '+') ++digits;
  if (digits != begin && digits < end && *digits == '-') return false;
  // The general format takes "12.5" as well as "1.25e1"; a value too large for a double fails.
  const auto [stop, error] = std::from_chars(digits, end, value, std::chars_format::general);
  if (error != std::errc()) return false;
  m_offset += static_cast<std::size_t>(stop - begin);
  return true;
}

}  // namespace basemap
