/*
 * Converts both ways between Windows-1252 bytes and QString; the way back searches the forward
 * conversion, so the two agree on bytes 0x80 to 0x9F.
 */
#pragma once

#include <string>

#include <QString>

#include "text/cp1252.h"

// The core's Windows-1252 text at the Qt boundary.
namespace platform::qt {

inline QString FromCp1252(const std::string& bytes) {
  return QString::fromStdString(text::Cp1252ToUtf8(bytes));
}

// Characters Windows-1252 lacks become '?'.
inline std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    // In these ranges the code point equals the byte: U+00E9 becomes 0xE9, while the euro sign
    // U+20AC goes to the search and gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char found = '?';
    for (int byte = 0x80; byte < 0xA0; ++byte) {
      const QString one = FromCp1252(std::string(1, static_cast<char>(byte)));
      if (one.size() == 1 && one.at(0).unicode() == c) found = static_cast<char>(byte);
    }
    out.push_back(found);
  }
  return out;
}

}  // namespace platform::qt
