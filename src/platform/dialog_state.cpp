/*
 * Reads an integer in one left-to-right scan and writes `value` only after the whole text has
 * passed.
 */
#include "platform/dialog_state.h"

#include <cctype>
#include <cstdint>

namespace platform {

bool ParseDialogInteger(const std::string& text, std::int32_t& value) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  std::int64_t magnitude = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // One above INT32_MAX is let through for "-2147483648"; testing at each digit also keeps long
    // input from overflowing the 64-bit magnitude.
    if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
  }
  if (i == digitsStart) return false;
  while (i < text.size() && blank(text[i])) ++i;
  if (i != text.size()) return false;
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  // Refuses "2147483648" without a minus, which the loop let pass.
  if (signedValue > INT32_MAX || signedValue < INT32_MIN) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

}  // namespace platform
