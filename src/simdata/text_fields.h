#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Walking the rows of a data file and taking them apart.
namespace simdata {

// The rows of a text one at a time, numbered from `firstLine`. Blank rows are passed over.
class RowCursor {
 public:
  RowCursor(std::string_view text, std::size_t start, std::size_t firstLine)
      : m_text(text), m_at(start), m_line(firstLine) {}
  // The next row that is not blank, without its line break; false at the end.
  bool Next(std::string_view& row, std::size_t& line);

 private:
  std::string_view m_text;
  std::size_t m_at;
  std::size_t m_line;
};

// The row code: the leading whole number, read without splitting the row; nothing when the
// row does not start with one.
std::optional<int> RowCode(std::string_view row);

// A row split at blanks into at most kMaxFields fields; the text from any field to the end of
// the row stays at hand for names, which hold blanks.
class Fields {
 public:
  static constexpr std::size_t kMaxFields = 40;
  explicit Fields(std::string_view row);
  std::size_t size() const { return m_count; }
  std::string_view operator[](std::size_t i) const { return i < m_count ? m_fields[i] : std::string_view{}; }
  // From field `i` to the end of the row, trailing blanks dropped; empty past the last field.
  std::string_view Rest(std::size_t i) const;
  // Whether the row held more fields than were kept.
  bool Truncated() const { return m_truncated; }

 private:
  std::string_view m_row;
  std::array<std::string_view, kMaxFields> m_fields{};
  std::size_t m_count = 0;
  bool m_truncated = false;
};

// Whole text of a number; nothing for anything else ("abc", "1.5x", "", "nan", "inf").
std::optional<double> ParseNumber(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace simdata
