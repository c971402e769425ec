#include "geo/dms.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace geo {

namespace {

constexpr char kDegreeSign = static_cast<char>(0xB0);  // Windows-1252
constexpr double kSplitBias = 8.726646259971648e-07;   // degree, added before splitting
constexpr double kPerMinute = 0.016666666666666666;    // degree per minute
constexpr double kPerSecond = 0.0002777777777777778;   // degree per second

// Writes `digits` right-aligned in a field of `width` padded with `pad`; returns the new end.
char* PutPadded(char* out, const char* digits, const char* digitsEnd, int width, char pad) {
  for (auto len = digitsEnd - digits; len < width; ++len) {
    *out++ = pad;
  }
  while (digits != digitsEnd) {
    *out++ = *digits++;
  }
  return out;
}

char* PutInt(char* out, int value, int width, char pad) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return PutPadded(out, digits, result.ptr, width, pad);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of a number that from_chars found out of range: what strtod gives, HUGE_VAL for an
// overflow and 0 for an underflow (told apart by a negative exponent).
double OutOfRangeValue(const char* first, const char* last, bool hex) {
  for (const char* p = first; p + 1 < last; ++p) {
    const char mark = hex ? 'p' : 'e';
    if ((*p == mark || *p == mark - ('a' - 'A')) && p[1] == '-') {
      return 0.0;
    }
  }
  return HUGE_VAL;
}

// Reads one number at text[pos] the way "%lf%n" does (leading white space, an optional sign,
// decimal, hexadecimal "0x...", "inf" or "nan"), in the C locale. On success stores it, moves pos
// past it and returns true; otherwise leaves pos alone and returns false.
bool ReadNumber(std::string_view text, std::size_t& pos, double& value) {
  std::size_t i = pos;
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  const bool hex = last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X');
  const char* digits = hex ? first + 2 : first;
  if (digits == last || *digits == '+' || *digits == '-') {
    // from_chars would take a sign here, "%lf" does not
    if (!hex) {
      return false;
    }
    digits = last;  // "0x" alone reads as the 0
  }
  double v = 0.0;
  const auto result =
      std::from_chars(digits, last, v, hex ? std::chars_format::hex : std::chars_format::general);
  const char* end = result.ptr;
  if (result.ec == std::errc::result_out_of_range) {
    v = OutOfRangeValue(digits, end, hex);
  } else if (result.ec != std::errc()) {
    if (!hex) {
      return false;
    }
    v = 0.0;  // "0x" without hexadecimal digits reads as the 0
    end = first + 1;
  }
  value = negative ? -v : v;
  pos = static_cast<std::size_t>(end - text.data());
  return true;
}

}  // namespace

Dms SplitDms(double value) {
  const double v = std::fabs(value) + kSplitBias;
  if (!(v < 2147483648.0)) {
    return Dms{};  // NaN, infinity or beyond an int of degrees
  }
  Dms dms;
  dms.degrees = static_cast<int>(v);
  const double m = (v - dms.degrees) * 60.0;
  dms.minutes = static_cast<int>(m);
  dms.seconds = std::floor((m - dms.minutes) * 600000.0) * 0.0001;
  return dms;
}

const char* FormatDms(double value, DmsKind kind, char* buffer) {
  const Dms dms = SplitDms(value);
  char hemisphere;
  if (kind == DmsKind::Latitude) {
    hemisphere = value < 0.0 ? 'S' : 'N';
  } else {
    hemisphere = value < 0.0 ? 'W' : 'E';
  }

  // "%3d%c %02d' %05.2lf\" %c", locale-independent.
  char* out = PutInt(buffer, dms.degrees, 3, ' ');
  *out++ = kDegreeSign;
  *out++ = ' ';
  out = PutInt(out, dms.minutes, 2, '0');
  *out++ = '\'';
  *out++ = ' ';
  char seconds[16];
  const auto result =
      std::to_chars(seconds, seconds + sizeof seconds, dms.seconds, std::chars_format::fixed, 2);
  out = PutPadded(out, seconds, result.ptr, 5, '0');  // seconds are never negative
  *out++ = '"';
  *out++ = ' ';
  *out++ = hemisphere;
  *out = '\0';

  return buffer[0] == ' ' ? buffer + 1 : buffer;
}

std::string FormatDms(double value, DmsKind kind) {
  char buffer[kDmsBufferSize];
  return FormatDms(value, kind, buffer);
}

double ParseDms(std::string_view text) {
  text = text.substr(0, text.find('\0'));  // the text ends where a C string would
  std::size_t pos = 0;
  const auto skipToBlank = [&] {
    while (pos < text.size() && text[pos] != ' ') {
      ++pos;
    }
  };

  double part = 0.0;
  if (!ReadNumber(text, pos, part)) {
    return 0.0;
  }
  double result = part;
  skipToBlank();  // passes the degree sign
  if (ReadNumber(text, pos, part)) {
    result += part * kPerMinute;
    skipToBlank();  // passes the minute mark
    if (ReadNumber(text, pos, part)) {
      result += part * kPerSecond;
      skipToBlank();  // passes the second mark
    }
  }

  while (pos < text.size() && text[pos] == ' ') {
    ++pos;
  }
  if (pos < text.size()) {
    const char c = text[pos];
    if (c == 'S' || c == 's' || c == 'W' || c == 'w') {
      result = -result;
    }
  }
  return result;
}

}  // namespace geo
