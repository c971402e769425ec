#include "simdata/text_fields.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace simdata {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool RowCursor::Next(std::string_view& row, std::size_t& line) {
  while (m_at < m_text.size()) {
    const char* start = m_text.data() + m_at;
    const std::size_t left = m_text.size() - m_at;
    const void* nl = std::memchr(start, '\n', left);
    const std::size_t length =
        nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : left;
    m_at += length + (nl != nullptr ? 1 : 0);
    line = m_line++;
    std::size_t end = length;
    while (end > 0 && Blank(start[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && Blank(start[begin])) ++begin;
    if (begin == end) continue;
    row = std::string_view(start + begin, end - begin);
    return true;
  }
  return false;
}

std::optional<int> RowCode(std::string_view row) {
  int code = 0;
  std::size_t i = 0;
  while (i < row.size() && i < 6 && row[i] >= '0' && row[i] <= '9') code = code * 10 + (row[i++] - '0');
  if (i == 0 || (i < row.size() && !Blank(row[i]))) return std::nullopt;
  return code;
}

Fields::Fields(std::string_view row) : m_row(row) {
  std::size_t at = 0;
  while (at < row.size()) {
    while (at < row.size() && Blank(row[at])) ++at;
    if (at >= row.size()) break;
    std::size_t end = at;
    while (end < row.size() && !Blank(row[end])) ++end;
    if (m_count == kMaxFields) {
      m_truncated = true;
      break;
    }
    m_fields[m_count++] = row.substr(at, end - at);
    at = end;
  }
}

std::string_view Fields::Rest(std::size_t i) const {
  if (i >= m_count) return {};
  const std::size_t from = static_cast<std::size_t>(m_fields[i].data() - m_row.data());
  std::string_view rest = m_row.substr(from);
  while (!rest.empty() && Blank(rest.back())) rest.remove_suffix(1);
  return rest;
}

std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace simdata
